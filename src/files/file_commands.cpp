// The entry points of the file and system commands.
#include "files/file_commands.h"

#include "files/file_dialogs.h"
#include "files/system_commands.h"
#include "model/radio_config.h"
#include "app/settings.h"

void read_configuration_file_command() { read_file_dialog(false); }

void write_configuration_file_command() { write_file_dialog(); }

void read_system_from_file_command() { g_current_system = read_file_dialog(true); }

void copy_system_command() { g_current_system = copy_system_dialog(); }

void delete_system_command() { delete_system_dialog(); }

void print_system_command() { print_system_dialog(); }
