// The control unit file operations as the commands and the start-up run them: the
// outcome's message, if any, in the message box.
#include "files/message_file_commands.h"

#include "app/settings.h"
#include "storage/message_file.h"
#include "ui/prompts.h"

namespace {

bool shown(const CuFileResult& r)
{
    if (r.message) ui::message_box(r.message);
    return r.ok;
}

}  // namespace

bool read_control_unit_file_command(const std::string& file_name, bool interactive)
{
    CuFileResult r = read_control_unit_file(g_control_unit_messages, g_control_unit_image, file_name, interactive,
                                            g_state.disk);
    if (r.unit_found) select_control_unit_type(*r.unit_found);
    return shown(r);
}

bool write_control_unit_file_command(const std::string& file_name)
{
    return shown(write_control_unit_file(g_control_unit_messages, file_name, g_state.disk));
}

bool read_control_unit_system_command(const std::string& file_name, int source, int target)
{
    return shown(read_control_unit_system(g_control_unit_messages, file_name, source, target, g_state.disk));
}

void read_control_unit_file_at_startup() { read_control_unit_file_command(g_files.control_unit_file, false); }
