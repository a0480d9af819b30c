// The control unit file operations as the commands and the start-up run them: the
// outcome's message, if any, in the message box.
#include "files/message_file_commands.h"

#include "storage/config_file.h"
#include "storage/message_file.h"
#include "ui/prompts.h"

namespace {

// The message, with the name of the file it is about on the next line.
bool shown(const CuFileResult& r, const std::string& file_name)
{
    if (r.message) ui::file_message_box(r.message, file_name);
    return r.ok;
}

}  // namespace

bool read_control_unit_file_command(const CommandContext& cx, const std::string& file_name, bool interactive)
{
    ProgramState& s = cx.state;
    CuFileResult r = read_control_unit_file(s.unit_messages, s.unit_image, file_name, interactive, s.disk);
    if (r.unit_found) select_control_unit_type(cx, *r.unit_found);
    return shown(r, file_name);
}

bool write_control_unit_file_command(ProgramState& s, const std::string& file_name)
{
    // A write that failed is said (the old file is as it was), as for a data file.
    CuFileResult r = write_control_unit_file(s.unit_messages, file_name, s.disk);
    if (!r.ok) r.message = cfg_msg_cannot_open;
    return shown(r, file_name);
}

bool read_control_unit_system_command(ProgramState& s, const std::string& file_name, int source, int target)
{
    return shown(read_control_unit_system(s.unit_messages, file_name, source, target, s.disk), file_name);
}

void read_control_unit_file_at_startup(const CommandContext& cx)
{
    read_control_unit_file_command(cx, cx.state.files.control_unit_file, false);
}
