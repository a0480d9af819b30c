#include "app/program_files.h"

#include "app/settings.h"
#include "app/settings_file.h"
#include "storage/message_file.h"
#include "storage/config_file.h"
#include "ui/prompts.h"

void load_data_file_at_startup()
{
    ConfigFileResult r = read_configuration_at_startup();
    if (!r.message.empty()) ui::message_box(r.message);
}

void load_control_unit_file_at_startup()
{
    CuFileResult r = read_control_unit_file(g_files.control_unit_file, false);
    if (r.message) ui::message_box(r.message);
}

void save_data_file_at_quit()
{
    ConfigFileResult r = write_configuration_at_exit();
    if (!r.message.empty()) ui::message_box(r.message);
}

void save_control_unit_file_at_exit() { write_control_unit_file_at_exit(); }

void save_settings_file_at_exit() { write_settings_file(start_directory_path(settings_file_name)); }

void load_settings_file_at_startup() { read_settings_file(start_directory_path(settings_file_name)); }
