#include "app/program_files.h"

#include "app/quit_guard.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "storage/config_file.h"
#include "storage/file_stamp.h"
#include "storage/message_file.h"
#include "ui/prompts.h"

namespace {

// A relative name is taken from the start directory, where the program runs.
std::string at_start(const std::string& name)
{
    if (!name.empty() && name[0] == '/') return name;
    return in_start_directory(g_files.start_directory, name);
}

struct Saved {
    std::string path;
    std::string failure;  // the message; empty when written
};

// Writes the three files Quit replaces, noting each one written.
std::vector<Saved> save_exit_files()
{
    std::vector<Saved> out;
    ExitFiles& known = g_quit_guard.exit_files;

    const std::string data = known.path(ExitFile::data);
    ConfigFileResult r = write_configuration_file(g_config, data, {}, g_state.disk);
    out.push_back({data, r.ok ? "" : (r.message.empty() ? cfg_msg_not_written : r.message)});

    const std::string unit = known.path(ExitFile::control_unit);
    CuFileResult u = write_control_unit_file(g_control_unit_messages, unit, g_state.disk);
    out.push_back({unit, u.ok ? "" : cfg_msg_cannot_open});

    const std::string settings = known.path(ExitFile::settings);
    out.push_back({settings, write_settings_file(settings) ? "" : cfg_msg_cannot_open});

    for (const Saved& s : out)
        if (s.failure.empty()) known.note_read_or_written(s.path);
    return out;
}

}  // namespace

void load_data_file_at_startup()
{
    const std::string name = g_files.current_file;
    const std::string path = at_start(name);
    ConfigFileResult r = read_configuration_at_startup(g_state.config_file_target());
    if (r.configuration_replaced) {
        g_quit_guard.exit_files.note_read_or_written(path);
    } else if (!r.message.empty()) {
        g_quit_guard.exit_files.note_unreadable_at_start(path);
    } else if (file_stamp(path).exists || name != default_data_file_name) {
        // Only a chanwise.dat that is not there yet (the first run) goes unmentioned;
        // a mistyped name must not give a blank worksheet without a word.
        g_quit_guard.exit_files.note_unreadable_at_start(path);
        r.message = cfg_msg_cannot_open;
    }
    if (r.message.empty()) return;
    if (r.message_at_cursor) ui::message_box(r.message);  // the text dump's own "Can't open file" names it
    else ui::file_message_box(r.message, name);
}

void load_control_unit_file_at_startup()
{
    const std::string name = g_files.control_unit_file;
    const std::string path = at_start(name);
    CuFileResult r = read_control_unit_file(g_control_unit_messages, g_control_unit_image, name, false, g_state.disk);
    if (r.unit_found) select_control_unit_type(*r.unit_found);
    if (r.ok) g_quit_guard.exit_files.note_read_or_written(path);
    else if (file_stamp(path).exists) g_quit_guard.exit_files.note_unreadable_at_start(path);
    if (r.message) ui::file_message_box(r.message, name);
}

void load_settings_file_at_startup()
{
    const std::string path = in_start_directory(g_files.start_directory, settings_file_name);
    if (read_settings_file(path)) g_quit_guard.exit_files.note_read_or_written(path);
    else if (file_stamp(path).exists) g_quit_guard.exit_files.note_unreadable_at_start(path);
}

bool save_files_at_quit()
{
    bool all = true;
    for (const Saved& s : save_exit_files()) {
        if (s.failure.empty()) continue;
        all = false;
        ui::file_message_box(s.failure, s.path);
    }
    return all;
}

std::vector<std::string> save_files_quietly()
{
    std::vector<std::string> failures;
    for (const Saved& s : save_exit_files())
        if (!s.failure.empty()) failures.push_back(s.failure + " " + s.path);
    return failures;
}
