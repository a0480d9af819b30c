// How a chanwise-cli command is put together: it adds its options to its own
// subcommand and hands back the function that runs it once the command line has
// been parsed. The commands are listed in one table (cli_commands.cpp); a new
// command is one file and one line there.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "model/radio_type.h"

using CommandRunner = std::function<int(const CliContext&)>;
using CommandDefinition = CommandRunner (*)(CLI::App& command);

struct CliCommand {
    const char* name;
    const char* description;
    const char* usage;   // the usage line shown after a usage error
    CommandDefinition define;
};

// The commands in the order --help lists them.
const std::vector<CliCommand>& cli_commands();

// --type T: P, A, B, C, kdx-unit, corvane-unit, in any case. Required.
void add_type_option(CLI::App& command, RadioType& type);

// --port DEV, once. Empty when not given: the program's COM1 device is meant.
void add_port_option(CLI::App& command, std::string& port);

// The port to use: the one given, else the program's COM1 device.
std::string chosen_port(const std::string& given);

// --convert-group-scan: the answer Y to the Type A question whether systems in
// KDX group scan mode are to be written as KDX standard.
void add_group_scan_option(CLI::App& command, bool& convert);

// A failed outcome's message and its exit code.
int report_failure(const CliContext& cx, const std::string& message, int code);

// The steps most commands share, each reporting its own failure: the data file
// read for the type (exit 4 on failure), and what a write of it would send
// (exit 1 when a write refuses it). exit_ok when the step went through.
struct Worksheet;
struct WritePlan;
struct FileOutcome;
int load_worksheet_step(const CliContext& cx, RadioType type, const std::string& file, std::unique_ptr<Worksheet>& out);
int plan_write_step(const CliContext& cx, const Worksheet& worksheet, bool convert_group_scan, WritePlan& plan);
// A file written by a command: exit 4 with the message and the path when it failed.
int saved_step(const CliContext& cx, const FileOutcome& outcome, const std::string& path);
