// chanwise-cli: the program's work from scripts, without the full screen.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>

#include "cli/cli_main.h"

int main(int argc, char** argv)
{
    // A radio that has gone away must not end the program through a pipe or a
    // hung-up line; every failure is reported by the command.
    std::signal(SIGPIPE, SIG_IGN);
    // Every image read or written is kept under backups/ of the folder the
    // command runs in, as the screens keep theirs in their start directory.
    char cwd[4096];
    const std::string here = getcwd(cwd, sizeof cwd) ? cwd : "";
    return run_chanwise_cli(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) == 1, nullptr, here);
}
