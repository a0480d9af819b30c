// The copy, delete and print dialogs of the System menu and what they do.
#include "files/system_commands.h"

#include <cstring>

#include "model/message_data.h"
#include "reports/config_report.h"
#include "reports/control_unit_report.h"
#include "files/file_dialogs_window.h"
#include "files/print_commands.h"
#include "model/radio_config.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "worksheets/config_summary.h"
#include "reports/system_print.h"

namespace {

using file_dialog::blank_row;

// Slots count from 0, the dialogs' numbers from 1. The bound is max_systems, not the current
// system count, which only the dialogs enforce.
bool valid_slot(int slot) { return slot >= 0 && slot < max_systems; }

// The delete and print dialog: one system number, 1 to the system count. True when
// accepted; the dialog is closed either way.
bool ask_system_number(ProgramState& s, const char* prompt)
{
    const ui::Window home = ui::current();
    const ui::Window w = file_dialog::open(5, 40);
    ui::Form form;
    form.add_field(ui::int16_field(1, 1, prompt, 2, &s.dialogs.delete_print_system));
    form.add_text(3, 1, -1, number_dialog_hint);
    // The form has a single field, number 0, so the checked range runs from 0 to 0.
    file_dialog::limit_system_numbers(form, 0, 0, s.settings.system_count);
    file_dialog::accept_on_enter(form);
    const bool accepted = form.run(w) == 0;
    ui::close(w, home);
    return accepted;
}

}  // namespace

// ---------------------------------------------------------------------------
// The control unit's group texts.

void copy_control_unit_system(ProgramState& s, int source, int target)
{
    // A slot out of range, or a copy onto itself, leaves the messages untouched.
    if (!valid_slot(source) || !valid_slot(target) || source == target) return;
    s.unit_messages.systems[target] = s.unit_messages.systems[source];
}

void clear_control_unit_system(ProgramState& s, int slot)
{
    if (!valid_slot(slot)) return;
    // Zeroing the bytes is valid only while SystemMessages stays a plain struct; a std::string or
    // other owning member in it would need a different reset.
    std::memset(&s.unit_messages.systems[slot], 0, sizeof(SystemMessages));
}

// ---------------------------------------------------------------------------
// The work of the three commands.

void copy_system(ProgramState& s, int source, int target)
{
    if (!valid_slot(source) || !valid_slot(target)) return;
    if (is_control_unit(s.settings.radio_type)) {
        copy_control_unit_system(s, source, target);
        return;
    }
    const int mode = s.config.options.system_mode[source];
    s.config.options.system_mode[target] = static_cast<std::int16_t>(mode);
    if (source == target) return;
    std::memcpy(s.config.options.system_label[target], s.config.options.system_label[source], system_label_size);
    // Only the record that belongs to the source's mode is copied. Whatever the target holds in
    // the other two record arrays stays there, without effect on the mode just set.
    if (is_conventional_mode(mode)) s.config.conventional[target] = s.config.conventional[source];
    else if (is_kdx_mode(mode)) s.config.kdx[target] = s.config.kdx[source];
    else s.config.corvane[target] = s.config.corvane[source];   // modes 4 to 7
}

void delete_system(ProgramState& s, int slot)
{
    if (!valid_slot(slot)) return;
    if (is_control_unit(s.settings.radio_type)) {
        clear_control_unit_system(s, slot);
        return;
    }
    // The clearing picks its defaults by the slot's mode, so it has to come before the mode is set
    // to unused.
    clear_system(s.config, slot);
    s.config.options.system_mode[slot] = SystemMode::unused;
}

// The slot is passed on without a range check here; print_system_dialog hands in a number its form
// has already limited.
void write_one_system_printout(std::ostream& out, const ProgramState& s, int slot)
{
    if (is_control_unit(s.settings.radio_type)) {
        write_control_unit_system_printout(out, s.unit_messages, s.settings.radio_type, slot);
        return;
    }
    write_system_printout(out, s.config, s.settings.radio_type, slot);
}

void repaint_system_line(const ProgramState& s, ui::Window w, int slot)
{
    // The window may be absent or already closed, in which case there is nothing to repaint.
    if (w == ui::no_window || !ui::exists(w) || !valid_slot(slot)) return;
    if (is_control_unit(s.settings.radio_type)) return;
    int row = 0, col = 0;
    if (!system_line_position(s.settings.radio_type, s.settings.system_count, slot, row, col)) return;
    // The blank goes first because the new text can be shorter than the old one, whose tail would
    // otherwise remain on the screen.
    ui::write(w, row, col, -1, system_line_blank(slot));
    ui::write(w, row, col, -1, system_line_text(slot, s.config.options.system_mode[slot]));
    ui::write(w, row, col + 22, -1, read_text(s.config.options.system_label[slot]));
}

// ---------------------------------------------------------------------------
// The dialogs.

int copy_system_dialog(ProgramState& s)
{
    const ui::Window home = ui::current();
    const bool unit = is_control_unit(s.settings.radio_type);
    // Both numbers start afresh at each call, unlike the delete and print number, which keeps its
    // last value. The target's 0 lies outside 1 to the system count, so the form cannot be
    // accepted until a target is typed.
    s.dialogs.copy_source = 1;
    s.dialogs.copy_target = 0;

    const ui::Window w = file_dialog::open(5, 70, unit ? copy_title_unit : copy_title_radio);
    ui::Form form;
    form.add_field(ui::int16_field(1, 1, copy_prompt_source, 2, &s.dialogs.copy_source));
    form.add_field(ui::int16_field(2, 1, copy_prompt_target, 2, &s.dialogs.copy_target));
    form.add_text(4, 1, -1, copy_hint);
    file_dialog::limit_system_numbers(form, 0, 1, s.settings.system_count);
    // Any result but 0 means the form was abandoned; the notice then stays up until a key is
    // pressed, and nothing has been copied.
    if (form.run(w) != 0) {
        blank_row(w, 2);
        ui::write(w, 2, 1, -1, copy_abandoned);
        ui::write(w, 4, 1, -1, copy_any_key);
        ui::wait_key();
        ui::close(w, home);
        return 0;
    }
    blank_row(w, 4);
    // Typed numbers become slots: system 3 is slot 2. The questions below add the 1 back so that
    // they name the system as it was typed.
    const int source = s.dialogs.copy_source - 1;
    const int target = s.dialogs.copy_target - 1;

    bool go = true;
    // For a control unit the question comes every time, since its messages have no mode that tells
    // an empty system from a used one. A radio's target is asked about only when its mode is not
    // unused.
    if (unit) go = ui::confirm(file_dialog::format(copy_confirm_unit, target + 1), false, true);
    else if (s.config.options.system_mode[target] != SystemMode::unused)
        go = ui::confirm(file_dialog::format(copy_confirm_radio, target + 1), false, true);
    if (!go) {
        ui::close(w, home);
        return 0;
    }
    copy_system(s, source, target);
    // The dialog is closed before the repaint, which writes to the window underneath it.
    ui::close(w, home);
    repaint_system_line(s, home, target);
    return target;
}

void delete_system_dialog(ProgramState& s)
{
    // The dialog is already closed when this returns, so the current window taken below for the
    // repaint is not the dialog's.
    if (!ask_system_number(s, delete_prompt)) return;
    const int slot = s.dialogs.delete_print_system - 1;
    delete_system(s, slot);
    repaint_system_line(s, ui::current(), slot);
}

void print_system_dialog(ProgramState& s)
{
    if (!ask_system_number(s, print_prompt)) return;
    const int slot = s.dialogs.delete_print_system - 1;
    // The slot is captured by value and the state by reference; that holds because print_report
    // runs the body before it returns.
    print_report(s, [&s, slot](std::ostream& out) { write_one_system_printout(out, s, slot); });
}
