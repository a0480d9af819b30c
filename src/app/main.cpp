// chanwise: programs trunked land-mobile radios and their control units.
#include <string>
#include <vector>

#include "app/program.h"
#include "app/program_object.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    Program program;  // everything of this run
    return run_program(program, args, terminal_environment());
}
