// The commands of chanwise-cli, one file each (command_<name>.cpp).
#pragma once

#include "cli/cli_command.h"

// Each function declares on the given subcommand whatever options its command takes, and returns
// the runner to call once parsing is done. Option values are filled in between the two, so a
// runner called before parsing would see only defaults.
CommandRunner define_read_command(CLI::App& command);
CommandRunner define_write_command(CLI::App& command);
CommandRunner define_verify_command(CLI::App& command);
CommandRunner define_check_command(CLI::App& command);
CommandRunner define_image_command(CLI::App& command);
CommandRunner define_decode_command(CLI::App& command);
CommandRunner define_print_command(CLI::App& command);
CommandRunner define_map_command(CLI::App& command);
CommandRunner define_ports_command(CLI::App& command);
CommandRunner define_export_command(CLI::App& command);
CommandRunner define_import_command(CLI::App& command);
CommandRunner define_diff_command(CLI::App& command);
