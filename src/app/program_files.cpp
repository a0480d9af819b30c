#include "app/program_files.h"

#include "app/settings.h"
#include "app/settings_file.h"
#include "storage/message_file.h"
#include "storage/config_file.h"
#include "ui/prompts.h"

void load_data_file_at_startup()
{
    ConfigFileResult r = read_configuration_at_startup(g_state.config_file_target());
    if (!r.message.empty()) ui::message_box(r.message);
}

void load_control_unit_file_at_startup()
{
    CuFileResult r = read_control_unit_file(g_control_unit_messages, g_control_unit_image, g_files.control_unit_file,
                                            false, g_state.disk);
    if (r.unit_found) select_control_unit_type(*r.unit_found);
    if (r.message) ui::message_box(r.message);
}

void save_data_file_at_quit()
{
    ConfigFileResult r = write_configuration_at_exit(g_config, g_files.start_directory, g_state.disk);
    if (!r.message.empty()) ui::message_box(r.message);
}

void save_control_unit_file_at_exit()
{
    write_control_unit_file_at_exit(g_control_unit_messages, g_files.start_directory, g_state.disk);
}

void save_settings_file_at_exit() { write_settings_file(in_start_directory(g_files.start_directory, settings_file_name)); }

void load_settings_file_at_startup() { read_settings_file(in_start_directory(g_files.start_directory, settings_file_name)); }
