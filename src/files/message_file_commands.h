// The control unit file operations as the commands and the start-up run them: the
// outcome's message, if any, in the message box.
#pragma once

#include <string>

#include "state/command_context.h"

// A file of the earlier text form selects the unit type it names.
bool read_control_unit_file_command(const CommandContext& cx, const std::string& file_name, bool interactive);
bool write_control_unit_file_command(ProgramState& s, const std::string& file_name);
bool read_control_unit_system_command(ProgramState& s, const std::string& file_name, int source, int target);

// Start-up: reads the file the control-unit file name names (not interactive; a file
// that cannot be opened is still reported).
void read_control_unit_file_at_startup(const CommandContext& cx);
