/*
 * Runs the control unit editor as a loop over full-screen forms that share one Editor. Each pass
 * repaints the screen and opens the form named by `next`; that form's key handler names its
 * successor through move_on, or after_accept names the accept step. A form that ends without
 * naming one leaves `none`, which ends the loop. The program state is read at the start and
 * written only after an accept, so an abandoned edit costs nothing but the copy.
 */
#include "ctrlunit/message_editor.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "model/message_data.h"
#include "worksheets/unit_screen.h"
#include "ui/form.h"
#include "ui/picklist.h"
#include "ui/window.h"

namespace {

constexpr int editor_role = 22;
constexpr const char* key_line = " Ctrl-Enter = Accept,  Esc = Abort";
constexpr const char* delay_hint = "Hit Enter To Edit";

// The form to open next.
enum class Next { settings, groups, status, accept, none };

// Holds what must outlive a single form, since each form function builds its window and fields
// anew and closes them before returning.
struct Editor {
    RadioType unit = RadioType::kdx_control_unit;
    std::string file_name;     // the current file name, on the bottom row
    ControlUnitMessages edit;  // the edit copy
    int system = 0;            // the current system, 0-15
    Next next = Next::settings;
    bool first_entry = true;
    ui::Window screen = ui::no_window;
};

// PgUp and PgDn belong to the editor while its forms are open, and F5 does nothing:
// the form's own top-field and bottom-field moves are unbound (each form has its
// own copy of the keys, so they come back when it closes).
void free_page_keys(ui::Form& f)
{
    for (std::vector<int>* keys : {&f.keys.next_field, &f.keys.previous_field}) {
        keys->erase(std::remove_if(keys->begin(), keys->end(),
                                   [](int k) { return k == ui::key::pgup || k == ui::key::pgdn; }),
                    keys->end());
    }
    f.keys.top = 0;
    // Cleared only while it is PgDn; a different binding for the bottom field stays.
    if (f.keys.bottom == ui::key::pgdn) f.keys.bottom = 0;
}

ui::Window open_form_window(int rows, int cols, int row, int col)
{
    ui::Window w = ui::create(rows, cols, editor_role);
    ui::place(w, row, col);
    ui::show(w);
    return w;
}

// Ends the form as accepted (what was typed stays in the edit copy) and names the
// form that follows.
void move_on(ui::Form& f, Editor& e, Next next)
{
    f.store_current();
    e.next = next;
    f.end(true);
}

// The format must take exactly one int; a result longer than 31 characters is cut.
std::string numbered(const char* format, int n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

// --- settings ------------------------------------------------------------------

void choose_delay(int& working_delay)
{
    ui::PickList list;
    list.row = 4;
    list.col = 55;
    list.title = " Turn-off Delay ";
    // Items are added in code order, so the index picked is the delay code itself.
    for (int code = 0; code < 8; ++code) list.items.push_back(turn_off_delay_text(code));
    // The mask keeps the starting entry within the eight items: a stored 9 would start on 1.
    ui::PickResult r = ui::run_pick_list(list, working_delay & 7);
    // Leaving the list with another key, or with nothing chosen, keeps the earlier delay.
    if (r.key == ui::key::enter && r.index >= 0) working_delay = r.index;
}

// The delay and the inverted flags are edited in locals and reach the header only when the form
// returns 0. The note and the status key are bound straight to the edit copy.
void run_settings_form(Editor& e)
{
    const bool corvane = is_corvane_unit(e.unit);
    ControlUnitHeader& h = e.edit.header;
    ui::Window w = open_form_window(corvane ? 6 : 4, 80, 2, 0);

    int working_delay = h.turn_off_delay;
    std::string delay_text = turn_off_delay_text(working_delay);
    // The header stores "off" flags while the form asks whether the key is on, so the values are
    // turned round here and back again after the run: a stored 0 shows as yes.
    std::int16_t horn_yes = h.horn_key_off == 0 ? 1 : 0;
    std::int16_t emergency_yes = h.emergency_off == 0 ? 1 : 0;

    ui::Form f;
    free_page_keys(f);
    f.add_field(ui::text_field(0, 2, "Note:", cu_note_edit_chars, h.note, sizeof h.note));
    const int delay_field = f.add_field(ui::string_field(2, 2, "Turn-off Delay:  ", 12, &delay_text));
    f.add_field(ui::flag_field(3, 2, "Horn Key (Y/N):  ", &horn_yes));
    if (corvane) {
        f.add_field(ui::flag_field(4, 2, "Emergency (Y/N): ", &emergency_yes));
        f.add_field(ui::flag_field(5, 2, "Status Key (Y/N):", &h.status_key));
    }
    // The last field depends on the unit: index 2 (horn key) normally, index 4 (status key) on a
    // Corvane unit.
    const int last = f.field_count() - 1;
    for (int i = delay_field + 1; i <= last; ++i) f.field(i).picture = "!";

    // The first opening starts on the note; coming back from the groups, on the last field.
    bool start_on_last = !e.first_entry;
    e.first_entry = false;
    f.on_field_entry = [&](ui::Form& form, int i) {
        if (start_on_last) {
            // Cleared before the jump, so the redirect happens once and the last field's own entry
            // is not sent on again.
            start_on_last = false;
            form.go_to(last);
            return;
        }
        if (i == delay_field) ui::write(w, 2, 35, -1, delay_hint);
    };
    // Returning true means the key has been dealt with here; false leaves it to the form's own
    // handling.
    f.pre_key = [&](ui::Form& form, int& k) {
        const int i = form.current_field();
        if (i == delay_field) {
            if (k == ui::key::enter) {
                choose_delay(working_delay);
                delay_text = turn_off_delay_text(working_delay);
                form.redraw_field(delay_field);
                return true;
            }
            if (k == ui::key::up || k == ui::key::down) {
                // Seventeen blanks cover the hint exactly as the cursor leaves the delay field; a
                // longer hint would need more.
                ui::write(w, 2, 35, -1, std::string(17, ' '));
                return false;
            }
            // These must get past the beep below, or the form could not be accepted or abandoned
            // from the delay field.
            if (k == form.keys.accept || k == form.keys.abort) return false;
            ui::beep();  // the delay text is chosen, never typed
            return true;
        }
        if (i == last && k == ui::key::down) {
            move_on(form, e, Next::groups);
            return true;
        }
        return false;
    };
    f.after_accept = [&](ui::Form&) { e.next = Next::accept; };

    if (f.run(w) == 0) {
        h.horn_key_off = horn_yes ? 0 : 1;
        if (corvane) h.emergency_off = emergency_yes ? 0 : 1;
        h.turn_off_delay = static_cast<std::int16_t>(working_delay);
    }
    ui::close(w, e.screen);
}

// --- groups of one system ----------------------------------------------------------

void run_group_form(Editor& e)
{
    const bool corvane = is_corvane_unit(e.unit);
    ui::Window w = open_form_window(16, 40, 9, 3);
    // Bound to the system current at opening. The page keys change e.system while this form is
    // ending, which affects the next form and not the fields here.
    SystemMessages& sys = e.edit.systems[e.system];

    ui::Form f;
    free_page_keys(f);
    f.add_text(0, 9, -1, numbered("System %d Messages", e.system + 1));
    f.add_text(14, 1, -1, "Press PgUp for Last, PgDn for Next");
    if (corvane) f.add_text(15, 1, -1, "Right Arrow for Status Messages");
    // The unit type decides how many groups are shown. Field g sits on row g + 2 and is labelled
    // from 1, so field 0 is "Group  1".
    for (int g = 0; g < control_unit_group_count(e.unit); ++g) {
        f.add_field(ui::text_field(g + 2, 6, numbered("Group %2d: ", g + 1), cu_text_chars, sys.group_message[g],
                                   cu_text_size, "!!!!!!!!!!"));
    }
    f.pre_key = [&](ui::Form& form, int& k) {
        // Up leaves the form only from the first group; on the others it stays an ordinary field
        // move.
        if (k == ui::key::up && form.current_field() == 0) {
            move_on(form, e, Next::settings);
        } else if (k == ui::key::right && corvane) {
            move_on(form, e, Next::status);
        } else if (k == ui::key::pgdn) {
            // Paging ends this form and asks for the groups form again, so the loop repaints the
            // screen and rebuilds the fields for the new system.
            move_on(form, e, Next::groups);
            e.system = (e.system + 1) % cu_systems;
        } else if (k == ui::key::pgup) {
            move_on(form, e, Next::groups);
            // Adding cu_systems first keeps the remainder from going negative: with 16 systems, 0
            // becomes 15 % 16 = 15, while PgDn takes 15 back to 0.
            e.system = (e.system + cu_systems - 1) % cu_systems;
        } else {
            return false;
        }
        return true;
    };
    f.after_accept = [&](ui::Form&) { e.next = Next::accept; };
    f.run(w);
    ui::close(w, e.screen);
}

// --- status texts (Corvane unit) -------------------------------------------------

void run_status_form(Editor& e)
{
    ui::Window w = open_form_window(12, 35, 9, 41);
    ui::Form f;
    free_page_keys(f);
    f.add_text(0, 9, -1, "Status Messages");
    f.add_text(11, 1, -1, "Left Arrow for System Messages");
    // Status labels count from 0, unlike the group labels, so the number shown equals the array
    // index.
    for (int k = 0; k < cu_status_texts; ++k) {
        f.add_field(ui::text_field(k + 2, 6, numbered("Status %2d: ", k), cu_text_chars,
                                   e.edit.status.status_message[k], cu_text_size, "!!!!!!!!!!"));
    }
    f.pre_key = [&](ui::Form& form, int& k) {
        if (k != ui::key::left) return false;
        move_on(form, e, Next::groups);
        return true;
    };
    f.after_accept = [&](ui::Form&) { e.next = Next::accept; };
    f.run(w);
    ui::close(w, e.screen);
}

}  // namespace

void run_control_unit_editor(ProgramState& s, ui::Window screen)
{
    Editor e;
    e.unit = s.settings.radio_type;
    e.file_name = s.files.current_file;
    e.edit = s.unit_messages;
    // A remembered system outside the valid range falls back to the first one, since it is used to
    // index the systems array.
    e.system = s.remembered_system >= 0 && s.remembered_system < cu_systems ? s.remembered_system : 0;
    e.screen = screen;

    std::string keys = key_line;
    // Padded to the full 80 columns so that the key line fills its row.
    keys.resize(80, ' ');
    ui::write(e.screen, 0, 0, -1, keys);

    for (;;) {
        paint_control_unit_screen(e.screen, e.edit, e.unit, e.file_name, e.system, true);
        const Next form = e.next;
        // Reset before the form runs, so that a stale value cannot reopen the same form after Esc.
        e.next = Next::none;
        if (form == Next::settings) {
            run_settings_form(e);
        } else if (form == Next::groups) {
            run_group_form(e);
        } else if (form == Next::status && is_corvane_unit(e.unit)) {
            run_status_form(e);
        } else {
            // Puts back the value taken at the top of this pass, which was reset to `none`;
            // without it the test after the loop would not see the accept.
            e.next = form;
            break;
        }
    }
    // Messages and remembered system are stored together, so after Esc the next opening starts
    // again on the system remembered before.
    if (e.next == Next::accept) {
        s.unit_messages = e.edit;
        s.remembered_system = e.system;
    }
}

void open_control_unit_editor(ProgramState& s)
{
    ui::Window screen = ui::create(25, 80, editor_role);
    ui::place(screen, 0, 0);
    ui::show(screen);
    run_control_unit_editor(s, screen);
    ui::close(screen);
}
