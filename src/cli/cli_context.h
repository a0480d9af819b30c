// What every chanwise-cli command is handed: the streams it writes to, whether
// progress is wanted and how it is shown, and the exit codes scripts rely on.
#pragma once

#include <ostream>
#include <string>

enum ExitCode : int {
    exit_ok = 0,
    exit_problems = 1,  // the configuration has problems, or the radio differs
    exit_usage = 2,     // unknown command or option, missing argument
    exit_link = 3,      // no response, transfer failed, port cannot be opened
    exit_file = 4,      // cannot open, read or write a file; incompatible or incomplete file
};

// The worse of two outcomes: the higher code.
inline int worst_exit(int a, int b) { return a > b ? a : b; }

inline constexpr const char* cli_program_name = "chanwise-cli";

class LineOpener;

struct CliContext {
    std::ostream& out;               // results: reports, listings, check lines
    std::ostream& err;               // messages and progress
    bool quiet = false;              // no progress at all
    bool err_is_terminal = false;    // progress as a bar rather than lines
    LineOpener* lines = nullptr;     // how the devices named are opened
    std::string backup_directory;    // where backups/ of every transferred image go; empty keeps none

    // A message of the program: "chanwise-cli: " and the text on its own line.
    void message(const std::string& text) const;
};
