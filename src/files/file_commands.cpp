// The entry points of the file and system commands.
#include "files/file_commands.h"

#include "files/file_dialogs.h"
#include "files/system_commands.h"
#include "model/radio_config.h"

void read_configuration_file_command(const CommandContext& cx) { read_file_dialog(cx, false); }

void write_configuration_file_command(ProgramState& s) { write_file_dialog(s); }

// The dialog's result becomes the current system, counted from 0: reading into system 5 stores 4,
// and a dialog left early returns 0, which stands for the first system.
void read_system_from_file_command(const CommandContext& cx) { cx.state.current_system = read_file_dialog(cx, true); }

void copy_system_command(ProgramState& s) { s.current_system = copy_system_dialog(s); }

void delete_system_command(ProgramState& s) { delete_system_dialog(s); }

void print_system_command(ProgramState& s) { print_system_dialog(s); }
