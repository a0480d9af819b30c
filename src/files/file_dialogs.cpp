// The read and write dialogs.
#include "files/file_dialogs.h"

#include <cerrno>
#include <string>

#include "files/message_file_commands.h"
#include "storage/message_file.h"
#include "storage/config_file.h"
#include "files/directory_list.h"
#include "storage/disk_file.h"
#include "files/file_dialogs_window.h"
#include "files/home_path.h"
#include "files/system_commands.h"
#include "ui/form.h"
#include "ui/prompts.h"

// MS-DOS ignored blanks after a file name; a name typed with trailing blanks must
// not become a different file on Linux.
void drop_trailing_blanks(std::string& name)
{
    // The cut falls just after the last character that is not a blank: "AB.DAT  " finds index 5
    // and erases from 6. A name that is empty or all blanks finds none and is erased from 0,
    // leaving it empty.
    const std::size_t end = name.find_last_not_of(' ');
    name.erase(end == std::string::npos ? 0 : end + 1);
}

namespace {

using file_dialog::blank_row;

// The field shows 40 characters and scrolls to hold a whole Linux path.
constexpr int name_width = file_dialog::path_field_width;

// Where the dialogs show the file's progress text.
constexpr int read_status_row = 4;
constexpr int write_status_row = 3;

}  // namespace

// Must be called before other fields are added, because the directory list answers F2, and refills
// the name, only in field 0. The form keeps a pointer to the name and a reference to the keys, so
// both must outlive it; the dialogs declare the keys ahead of the form for that reason.
void add_name_field(ui::Form& form, std::string* name, int hint_row, DirectoryListKeys& keys)
{
    ui::Field field = ui::string_field(1, 1, filename_prompt, name_width, name);
    field.length = static_cast<int>(max_path_text);
    form.add_field(std::move(field));
    form.add_text(hint_row, 1, -1, dialog_hint);
    form.key_source = [&keys](ui::Form& f) { return keys.next_key(f); };
    form.abort_confirm = [](ui::Form&) { return true; };
}

namespace {

// Returns a function that holds its own copy of the window and row. The flush puts the text on the
// screen at once, since no key is being waited for while the file is worked on.
FileStatusFn status_on_row(ui::Window w, int row)
{
    return [w, row](const char* text) {
        ui::write(w, row, 1, -1, text);
        ui::flush();
    };
}

// The outcome of a data file read or write: its text in the message box, or, for
// the one that belongs at the cursor, written there.
void show_outcome(const ConfigFileResult& r, ui::Window w, const std::string& file_name)
{
    if (r.message.empty()) return;
    if (r.message_at_cursor) ui::write(w, -1, -1, -1, r.message);  // "Can't open file %s" names it
    else ui::file_message_box(r.message, file_name);
}

}  // namespace

bool file_exists(ProgramState& s, const std::string& path)
{
    // The state may supply its own stat call; the system's is used when it has none.
    const FileStatCall stat_call = s.disk.stat_call ? s.disk.stat_call : ::stat;
    for (;;) {
        struct stat st {};
        if (stat_call(path.c_str(), &st) == 0) return true;
        // Saved at once, before a later call can change errno.
        const int err = errno;
        // An ordinary error answers false without troubling the handler. For other errors the
        // handler decides: true goes round the loop to test again, false ends it.
        if (is_ordinary_file_error(err) || !critical_error(s, err, false)) return false;
    }
}

bool may_write(ProgramState& s, const std::string& name)
{
    // file_exists answers false both for a missing file and for an aborted device error, and only
    // this flag tells them apart. It is reset first so that an abort left from an earlier command
    // cannot block the write.
    s.critical_error_abort = 0;
    if (file_exists(s, name)) return ui::confirm(write_confirm_text, false, true);
    return !s.critical_error_abort;
}

int read_file_dialog(const CommandContext& cx, bool one_system)
{
    ProgramState& s = cx.state;
    if (!ui::confirm(read_confirm_text, false, true)) return 0;

    const ui::Window home = ui::current();
    const ui::Window w = file_dialog::open(7, 70, one_system ? read_one_title : read_title);
    DirectoryListKeys keys(s);
    ui::Form form;
    add_name_field(form, &s.files.current_file, 6, keys);
    if (one_system) {
        // The source starts at 1 each time the dialog opens, while the target keeps the number
        // from the last use.
        s.dialogs.copy_source = 1;
        form.add_field(ui::int16_field(3, 1, copy_prompt_source, 2, &s.dialogs.copy_source));
        form.add_field(ui::int16_field(4, 1, copy_prompt_target, 2, &s.dialogs.copy_target));
        // A file holds 16 systems whatever the radio type.
        file_dialog::limit_system_numbers(form, 1, 2, max_systems);
    }
    // Any result but 0 means the form was abandoned: nothing has been read, and the window that
    // was current before the dialog is made current again.
    if (form.run(w) != 0) {
        ui::write(w, 6, 1, -1, read_any_key);
        ui::wait_key();
        ui::close(w, home);
        return 0;
    }

    blank_row(w, 6);
    blank_row(w, 3);
    drop_trailing_blanks(s.files.current_file);
    s.files.current_file = expand_home(s.files.current_file);
    const std::string name = s.files.current_file;
    s.critical_error_abort = 0;
    // A missing file does not end the dialog here; the read below still runs and has its own
    // outcome to show. Only a device error that was aborted stops it.
    if (!file_exists(s, name) && s.critical_error_abort) {
        ui::close(w, home);
        return 0;
    }

    const int source = s.dialogs.copy_source;
    const int target = s.dialogs.copy_target;
    int result = 0;
    bool repaint = false;
    if (is_control_unit(s.settings.radio_type)) {
        s.files.control_unit_file = name;
        if (one_system) {
            read_control_unit_system_command(s, name, source, target);
            // The target is typed counting from 1 and returned counting from 0, so 5 gives 4.
            result = target - 1;
        } else {
            read_control_unit_file_command(cx, name, true);
        }
    } else {
        s.files.data_file = name;
        const FileStatusFn status = status_on_row(w, read_status_row);
        if (one_system) {
            SystemReadResult r = read_system_from_file(s.config_file_target(), name, source, target, status);
            show_outcome(r.file, w, name);
            if (r.file.ok) {
                result = r.target_index;
                repaint = true;
            }
        } else {
            show_outcome(read_configuration_from_dialog(s.config_file_target(), name, status), w, name);
        }
    }
    ui::close(w, home);
    // Done after the close, because the line belongs to the window underneath. It is wanted only
    // when one system was read successfully from a data file.
    if (repaint) repaint_system_line(s, home, result);
    return result;
}

void close_not_stored(ui::Window w, ui::Window home)
{
    blank_row(w, 5);
    ui::write(w, 3, 1, -1, write_not_stored);
    ui::write(w, 5, 1, -1, write_any_key);
    ui::wait_key();
    ui::close(w, home);
}

void write_file_dialog(ProgramState& s)
{
    const ui::Window home = ui::current();
    const ui::Window w = file_dialog::open(6, 70, write_title);
    DirectoryListKeys keys(s);
    ui::Form form;
    // The write dialog edits its own remembered name, not the current file name that the read
    // dialog uses.
    add_name_field(form, &s.dialogs.write_file_name, 5, keys);
    if (form.run(w) != 0) {
        close_not_stored(w, home);
        return;
    }

    blank_row(w, 5);
    drop_trailing_blanks(s.dialogs.write_file_name);
    s.dialogs.write_file_name = expand_home(s.dialogs.write_file_name);
    const std::string name = s.dialogs.write_file_name;
    // Covers both a declined overwrite and an aborted device error; either way the dialog closes
    // with nothing written.
    if (!may_write(s, name)) {
        ui::close(w, home);
        return;
    }

    if (is_control_unit(s.settings.radio_type)) write_control_unit_file_command(s, name);
    else show_outcome(write_configuration_file(s.config, name, status_on_row(w, write_status_row), s.disk), w, name);
    ui::close(w, home);
}
