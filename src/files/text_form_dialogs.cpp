// The text form's export and import dialogs.
#include "files/text_form_dialogs.h"

#include "files/directory_list.h"
#include "files/file_dialogs.h"
#include "files/file_dialogs_window.h"
#include "files/home_path.h"
#include "model/message_data.h"
#include "storage/config_file.h"
#include "storage/disk_file.h"
#include "textform/text_form.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/picklist.h"
#include "ui/prompts.h"

namespace {

using file_dialog::blank_row;

constexpr int status_row = 3;
// 16 MiB (16,777,216 bytes), the most that an import asks to be read from the file.
constexpr std::size_t text_limit = 16u << 20;
constexpr int problems_width = 74;
constexpr int problems_height = 15;

// Runs the name dialog in `w`; false when it was abandoned.
bool ask_name(ProgramState& s, ui::Window w, int hint_row)
{
    // Declared ahead of the form that is given it, so that it is destroyed after the form.
    DirectoryListKeys keys(s);
    ui::Form form;
    add_name_field(form, &s.dialogs.text_file_name, hint_row, keys);
    if (form.run(w) != 0) return false;
    blank_row(w, hint_row);
    // Blanks go before the "~" is expanded: "~" with a blank behind it would not count as a lone
    // "~" and would come back unchanged. The expanded path is stored in the dialog memory, so that
    // is what the next dialog starts from.
    drop_trailing_blanks(s.dialogs.text_file_name);
    s.dialogs.text_file_name = expand_home(s.dialogs.text_file_name);
    return true;
}

void show_status(ui::Window w, const char* text)
{
    ui::write(w, status_row, 1, -1, text);
    // The file work that follows holds up the program, so the text is pushed to the screen now.
    ui::flush();
}

void show_problems(const std::vector<textform::TextProblem>& problems)
{
    std::vector<std::string> texts;
    for (const textform::TextProblem& p : problems) texts.push_back(textform::problem_text(p));
    ui::PickList list;
    list.row = 4;
    list.col = 2;
    list.title = import_problems_title;
    list.items = problem_window_lines(texts, problems_width);
    list.hint = "Arrow keys, PgUp and PgDn to read; Enter or ESC to close.";
    list.height = problems_height;
    list.width = problems_width;
    list.wrap = false;
    ui::run_pick_list(list, 0);
}

}  // namespace

// Cuts each problem at its last space that fits, taking 4 characters off the room of continuation
// lines for the indent. With width 10, "abcdef ghijk" gives "abcdef" and "    ghijk". The width
// must be greater than 4, or a continuation has no room and the loop makes no progress. An empty
// problem gives no line.
std::vector<std::string> problem_window_lines(const std::vector<std::string>& problems, int width)
{
    std::vector<std::string> lines;
    const std::size_t w = static_cast<std::size_t>(width);
    for (const std::string& p : problems) {
        std::string rest = p;
        bool first = true;
        while (!rest.empty()) {
            const std::string lead = first ? "" : "    ";
            const std::size_t room = w - lead.size();
            std::size_t cut = rest.size();
            if (cut > room) {
                // The search includes position room itself: a space just past the last cell still
                // allows a completely full line.
                cut = rest.rfind(' ', room);
                // With no space to break at, or only one at the very start, the word is split at
                // the full width.
                if (cut == std::string::npos || cut == 0) cut = room;
            }
            lines.push_back(lead + rest.substr(0, cut));
            rest.erase(0, cut);
            // The space at the break is dropped, so the continuation starts right after its
            // indent.
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            first = false;
        }
    }
    return lines;
}

void export_configuration_text_command(ProgramState& s)
{
    const ui::Window home = ui::current();
    const ui::Window w = file_dialog::open(6, 70, export_text_title);
    if (!ask_name(s, w, 5)) {
        close_not_stored(w, home);
        return;
    }
    const std::string name = s.dialogs.text_file_name;
    // This comes before the text is built or the file touched, so a refusal leaves both the disk
    // and the state as they were.
    if (!may_write(s, name)) {
        ui::close(w, home);
        return;
    }

    const RadioType type = s.settings.radio_type;
    const std::string text = is_control_unit(type) ? textform::export_control_unit(s.unit_messages, type)
                                                   : textform::export_configuration(s.config, type);
    show_status(w, text_storing);
    const DiskStatus written = write_file_replacing(name, std::vector<std::uint8_t>(text.begin(), text.end()), {}, s.disk);
    if (written != DiskStatus::ok) ui::message_box(written == DiskStatus::cannot_open ? cfg_msg_cannot_open : cfg_msg_not_written);
    ui::close(w, home);
}

void import_configuration_text_command(ProgramState& s)
{
    // The question precedes the name dialog, so refusing it opens no window.
    if (!ui::confirm(read_confirm_text, false, true)) return;
    const ui::Window home = ui::current();
    const ui::Window w = file_dialog::open(7, 70, import_text_title);
    if (!ask_name(s, w, 6)) {
        ui::write(w, 6, 1, -1, read_any_key);
        ui::wait_key();
        ui::close(w, home);
        return;
    }
    const std::string name = s.dialogs.text_file_name;
    std::vector<std::uint8_t> bytes;
    show_status(w, text_reading);
    if (read_file_head(name, text_limit, bytes, {}, s.disk) != DiskStatus::ok) {
        ui::message_box(cfg_msg_cannot_open);
        ui::close(w, home);
        return;
    }
    const std::string text(bytes.begin(), bytes.end());
    const RadioType type = s.settings.radio_type;
    textform::ImportResult r;
    if (is_control_unit(type)) {
        // The import fills a fresh local object, and the state takes it over only when the whole
        // text was accepted. Importing straight into the state would leave it half changed after a
        // problem.
        ControlUnitMessages messages{};
        r = textform::import_control_unit(text, type, messages);
        if (r.ok) s.unit_messages = messages;
    } else {
        RadioConfiguration config{};
        r = textform::import_configuration(text, type, config);
        if (r.ok) s.config = config;
    }
    // The name dialog is gone before the problem list opens.
    ui::close(w, home);
    if (!r.ok) show_problems(r.problems);
}
