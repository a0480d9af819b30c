// chanwise-cli: the program's work from scripts, without the full screen.
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/cli_main.h"

int main(int argc, char** argv)
{
    // A radio that has gone away must not end the program through a pipe or a
    // hung-up line; every failure is reported by the command.
    std::signal(SIGPIPE, SIG_IGN);
    return run_chanwise_cli(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
