/*
 * Loads the data, control unit and settings files at start-up and writes all three back at the
 * end, recording each outcome in the quit guard's exit_files. That record also supplies the paths
 * for saving, so the loaders must run before a save. Both ways of saving share one routine and
 * differ only in how they report failures: message boxes or returned text.
 */
#include "app/program_files.h"

#include "app/commands.h"
#include "app/program_object.h"
#include "app/settings_file.h"
#include "storage/config_file.h"
#include "storage/file_stamp.h"
#include "storage/message_file.h"
#include "ui/prompts.h"

namespace {

// A relative name is taken from the start directory, where the program runs.
std::string at_start(const Program& program, const std::string& name)
{
    if (!name.empty() && name[0] == '/') return name;
    // The guard is given this full path, while the start-up messages show the name as it was
    // given.
    return in_start_directory(program.state.files.start_directory, name);
}

struct Saved {
    std::string path;
    std::string failure;  // the message; empty when written
};

// Writes the three files Quit replaces, noting each one written.
std::vector<Saved> save_exit_files(Program& program)
{
    // A failed write does not stop the others: each file gets its own entry in the result.
    ProgramState& state = program.state;
    std::vector<Saved> out;
    ExitFiles& known = program.quit_guard.exit_files;

    const std::string data = known.path(ExitFile::data);
    ConfigFileResult r = write_configuration_file(state.config, data, {}, state.disk);
    // A failure without a message gets a general one, because an empty text here means written.
    out.push_back({data, r.ok ? "" : (r.message.empty() ? cfg_msg_not_written : r.message)});

    const std::string unit = known.path(ExitFile::control_unit);
    CuFileResult u = write_control_unit_file(state.unit_messages, unit, state.disk);
    out.push_back({unit, u.ok ? "" : cfg_msg_cannot_open});

    const std::string settings = known.path(ExitFile::settings);
    out.push_back({settings, write_settings_file(state.settings, settings) ? "" : cfg_msg_cannot_open});

    for (const Saved& s : out)
        if (s.failure.empty()) known.note_read_or_written(s.path);
    return out;
}

}  // namespace

void load_data_file_at_startup(Program& program)
{
    ExitFiles& known = program.quit_guard.exit_files;
    const std::string name = program.state.files.current_file;
    const std::string path = at_start(program, name);
    ConfigFileResult r = read_configuration_at_startup(program.state.config_file_target());
    // Tested before the message, so a file that replaced the configuration counts as read even if
    // it also brought a message, which is still shown below.
    if (r.configuration_replaced) {
        known.note_read_or_written(path);
    } else if (!r.message.empty()) {
        known.note_unreadable_at_start(path);
    } else if (file_stamp(path).exists || name != default_data_file_name) {
        // Only a chanwise.dat that is not there yet (the first run) goes unmentioned;
        // a mistyped name must not give a blank worksheet without a word.
        known.note_unreadable_at_start(path);
        r.message = cfg_msg_cannot_open;
    }
    if (r.message.empty()) return;
    if (r.message_at_cursor) ui::message_box(r.message);  // the text dump's own "Can't open file" names it
    else ui::file_message_box(r.message, name);
}

void load_control_unit_file_at_startup(Program& program)
{
    ProgramState& state = program.state;
    ExitFiles& known = program.quit_guard.exit_files;
    const std::string name = state.files.control_unit_file;
    const std::string path = at_start(program, name);
    CuFileResult r = read_control_unit_file(state.unit_messages, state.unit_image, name, false, state.disk);
    // The unit type found in the file is applied whether or not the read as a whole succeeded.
    if (r.unit_found) select_control_unit_type(program, *r.unit_found);
    if (r.ok) known.note_read_or_written(path);
    else if (file_stamp(path).exists) known.note_unreadable_at_start(path);
    if (r.message) ui::file_message_box(r.message, name);
}

void load_settings_file_at_startup(Program& program)
{
    ExitFiles& known = program.quit_guard.exit_files;
    const std::string path = in_start_directory(program.state.files.start_directory, settings_file_name);
    if (read_settings_file(program.state, path)) known.note_read_or_written(path);
    else if (file_stamp(path).exists) known.note_unreadable_at_start(path);
}

bool save_files_at_quit(Program& program)
{
    bool all = true;
    // All three writes are over before the first message box opens.
    for (const Saved& s : save_exit_files(program)) {
        if (s.failure.empty()) continue;
        all = false;
        ui::file_message_box(s.failure, s.path);
    }
    return all;
}

std::vector<std::string> save_files_quietly(Program& program)
{
    std::vector<std::string> failures;
    for (const Saved& s : save_exit_files(program))
        if (!s.failure.empty()) failures.push_back(s.failure + " " + s.path);
    return failures;
}
