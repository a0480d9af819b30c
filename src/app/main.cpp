// chanwise: programs trunked land-mobile radios and their control units.
#include <string>
#include <vector>

#include "app/program.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return run_program(args, terminal_environment());
}
