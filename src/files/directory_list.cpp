// The directory list: the directory entry, the change of directory, the listing of
// plain files and the pick list, and the keys they hand to the dialog form.
#include "files/directory_list.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "storage/disk_file.h"
#include "files/file_dialogs_window.h"
#include "files/home_path.h"
#include "ui/keys.h"
#include "ui/picklist.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

// The dialog row that carries its key hint; it is blanked while the list is up.
constexpr int dialog_hint_row = 6;

using file_dialog::blank_row;

// A name the file-name field takes key by key (control characters it does not).
bool typeable(const std::string& name)
{
    if (name.empty() || name.size() > max_path_text) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return ui::key::is_char(static_cast<unsigned char>(c)); });
}

// Marks a name cut to fit the list: the arrow of code page 437.
constexpr char cut_mark = '\x1a';

}  // namespace

std::vector<std::string> list_plain_files(const std::string& directory)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return names;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        names.push_back(std::move(name));
    }
    ::closedir(dir);
    // std::string compares its bytes as unsigned characters: plain byte order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string list_entry_text(const std::string& name, std::size_t room)
{
    std::string text = ui::utf8_to_cp437(name);
    if (text.size() > room && room > 0) {
        text.resize(room - 1);
        text += cut_mark;
    }
    return text;
}

DirectoryChange change_to_directory(ProgramState& s, const std::string& directory)
{
    if (directory.empty()) return DirectoryChange::no_drive;
    for (;;) {
        if (::chdir(directory.c_str()) == 0) return DirectoryChange::ok;
        const int err = errno;
        if (is_ordinary_file_error(err) || !critical_error(s, err, false)) return DirectoryChange::no_path;
    }
}

int DirectoryListKeys::next_key(ui::Form& form)
{
    for (;;) {
        if (!pending_.empty()) {
            int k = pending_.front();
            pending_.pop_front();
            return k;
        }
        int k = ui::wait_key();
        if (k != ui::key::f2 || form.current_field() != 0) return k;
        run_directory_list(form);
    }
}

bool DirectoryListKeys::enter_directory(ui::Window w)
{
    ui::Form entry;
    // Linux names are case-sensitive: the directory is taken as typed.
    ui::Field field = ui::string_field(2, 1, dir_prompt, file_dialog::path_field_width, &state_.settings.data_directory);
    field.length = static_cast<int>(max_path_text);
    entry.add_field(std::move(field));
    entry.add_text(3, 1, -1, dir_hint_enter);
    // Enter lists the files (Ctrl+Enter too); Esc leaves at once.
    file_dialog::accept_on_enter(entry);
    entry.abort_confirm = [](ui::Form&) { return true; };
    return entry.run(w) == 0;
}

void DirectoryListKeys::queue_name(const std::string& name)
{
    pending_.push_back(ui::key::clear_field);
    for (char c : name) pending_.push_back(static_cast<unsigned char>(c));
    pending_.push_back(ui::key::ctrl_left);
}

void DirectoryListKeys::run_directory_list(ui::Form& form)
{
    const ui::Window w = form.window();
    // Whatever happens, the dialog's other fields are shown again afterwards: the
    // directory entry and the list's hints are written over the rows below the
    // file-name field. That field itself (row 1) is never covered, and its edit
    // is kept as it stands; the cursor goes back into it.
    struct Restore {
        ui::Form& form;
        ~Restore()
        {
            const int current = form.current_field();
            for (int i = 0; i < form.field_count(); ++i) {
                if (i != current) form.redraw_field(i);
            }
            if (current < 0) return;
            const ui::Field& f = form.field(current);
            const int value_col = f.value_col >= 0 ? f.value_col : f.col + static_cast<int>(f.prompt.size());
            ui::set_cursor(form.window(), f.row, value_col + std::min(form.edit_pos(), f.width - 1));
            ui::cursor_on(form.window(), true);
        }
    } restore{form};

    if (!enter_directory(w)) {
        blank_row(w, 2);
        blank_row(w, 3);
        return;
    }

    state_.settings.data_directory = expand_home(state_.settings.data_directory);
    switch (change_to_directory(state_, state_.settings.data_directory)) {
    case DirectoryChange::ok:
        break;
    case DirectoryChange::no_drive:
        ui::message_box(dir_msg_no_drive);
        blank_row(w, 3);
        pending_.push_back(ui::key::home);
        return;
    case DirectoryChange::no_path:
        ui::file_message_box(dir_msg_no_path, state_.settings.data_directory);
        blank_row(w, 3);
        pending_.push_back(ui::key::home);
        return;
    }

    blank_row(w, dialog_hint_row);
    ui::write(w, 3, 1, -1, dir_hint_select);
    ui::write(w, 4, 1, -1, dir_hint_move);

    std::vector<std::string> names = list_plain_files(".");
    if (names.empty()) {
        ui::file_message_box(dir_msg_no_files, state_.settings.data_directory);
        blank_row(w, 3);
        blank_row(w, 4);
        pending_.push_back(ui::key::clear_field);
        return;
    }

    ui::PickList list;
    list.row = dir_list_row;
    list.col = dir_list_col;
    list.role = 22;
    list.border_role = 5;
    list.highlight_role = 1;
    list.title = dir_list_title;
    list.height = dir_list_height;
    // Entries stand one column in, with a blank after them; the list ends at the
    // screen's edge, and longer names are cut there.
    std::size_t widest = list.title.size();
    for (const std::string& n : names) widest = std::max(widest, ui::utf8_to_cp437(n).size() + 2);
    list.width = static_cast<int>(std::min<std::size_t>(widest, dir_list_width));
    for (const std::string& n : names) list.items.push_back(list_entry_text(n, static_cast<std::size_t>(list.width) - 2));
    list.wrap = false;
    list.end_keys = {ui::key::left, ui::key::right, ui::key::ctrl_enter};
    ui::PickResult chosen = ui::run_pick_list(list, 0);

    blank_row(w, 3);
    blank_row(w, 4);
    if (chosen.key == ui::key::enter && chosen.index >= 0 && chosen.index < static_cast<int>(names.size())) {
        const std::string& name = names[static_cast<std::size_t>(chosen.index)];
        if (typeable(name)) {
            queue_name(name);
        } else if (ui::Field& f = form.field(0); f.str) {
            // A control character cannot be typed: the name goes into the field whole.
            *f.str = name;
            form.redraw_field(0);
        }
    } else {
        pending_.push_back(chosen.key);
    }
}
