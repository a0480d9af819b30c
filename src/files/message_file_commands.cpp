// The control unit file operations as the commands and the start-up run them: the
// outcome's message, if any, in the message box.
#include "files/message_file_commands.h"

#include "storage/message_file.h"
#include "ui/prompts.h"

namespace {

bool shown(const CuFileResult& r)
{
    if (r.message) ui::message_box(r.message);
    return r.ok;
}

}  // namespace

bool read_control_unit_file_command(const CommandContext& cx, const std::string& file_name, bool interactive)
{
    ProgramState& s = cx.state;
    CuFileResult r = read_control_unit_file(s.unit_messages, s.unit_image, file_name, interactive, s.disk);
    if (r.unit_found) select_control_unit_type(cx, *r.unit_found);
    return shown(r);
}

bool write_control_unit_file_command(ProgramState& s, const std::string& file_name)
{
    return shown(write_control_unit_file(s.unit_messages, file_name, s.disk));
}

bool read_control_unit_system_command(ProgramState& s, const std::string& file_name, int source, int target)
{
    return shown(read_control_unit_system(s.unit_messages, file_name, source, target, s.disk));
}

void read_control_unit_file_at_startup(const CommandContext& cx)
{
    read_control_unit_file_command(cx, cx.state.files.control_unit_file, false);
}
