// The command line: an optional file name first, then switches in any order.
//
//   /n  display prompts off        /h  display prompts on
//   /p  EEPROM map dump on         /e  palette restore on
//   /cN COM port N (N - '1')       /l  monochrome on
//
// Every argument is matched by its first two characters, either case, so /nothing
// counts as /n; an argument that matches no switch is ignored. An argument that
// begins with "/" and holds a second "/" is an absolute path, never a switch.
// --help (-h) and --version (-V, -v) print and end the program. Any other argument
// beginning with "-" is a usage error (exit status 2), unless it follows "--",
// which ends the options (so "-- -odd.dat" names a file).
#pragma once

#include <string>
#include <vector>

#include "state/program_state.h"

// Exit statuses of the program.
inline constexpr int exit_ok = 0;
inline constexpr int exit_usage = 2;  // a usage error, or a terminal it cannot run on

enum class CommandLineAction {
    run,
    show_help,
    show_version,
    usage_error,
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::run;
    std::string file_name;  // empty: none given
    std::string error;      // usage_error: the message (ends with a line end)
    bool monochrome_switched_on = false;  // /l seen: install the monochrome palette now
};

// Looks for --help and --version (anywhere on the line), unknown options and the
// file name.
// `args` are the arguments after the program name.
CommandLine parse_command_line(const std::vector<std::string>& args);

// Applies the switches to the state's settings, in order, and the file name to its
// file names: the control-unit file for the two control-unit types, else the data file.
void apply_command_line(ProgramState& state, const std::vector<std::string>& args, const CommandLine& parsed);

// True when `arg` is an absolute path rather than a switch.
bool is_path_argument(const std::string& arg);

std::string help_text(const char* program_name);
std::string version_text();
