// The control unit file operations as the commands and the start-up run them: the
// outcome's message, if any, in the message box.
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
    return shown(read_control_unit_file(file_name, interactive));
}

bool write_control_unit_file_command(const std::string& file_name) { return shown(write_control_unit_file(file_name)); }

bool read_control_unit_system_command(const std::string& file_name, int source, int target)
{
    return shown(read_control_unit_system(file_name, source, target));
}

void read_control_unit_file_at_startup() { read_control_unit_file_command(g_files.control_unit_file, false); }
