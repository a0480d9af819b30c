// The file and system commands as the main menu runs them: each runs its dialog to
// the end. The menu repaints the main screen afterwards where it does so for the
// command.
#pragma once

#include "state/command_context.h"

// Files: "Read Configuration From File" and "Write Configuration to File".
void read_configuration_file_command(const CommandContext& cx);
void write_configuration_file_command(ProgramState& s);

// System: "Read a System From a Stored File" and "Copy a System From this
// Radio/Unit" make the system read or copied the worksheet's current system.
void read_system_from_file_command(const CommandContext& cx);
void copy_system_command(ProgramState& s);
// "Delete a System", after the menu's confirmation prompt.
void delete_system_command(ProgramState& s);
// "Print a System Configuration".
void print_system_command(ProgramState& s);
