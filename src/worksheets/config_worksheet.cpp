// The configuration worksheet: window, form, keys, help and acceptance.
#include "worksheets/config_worksheet.h"

#include <cstdlib>

#include "model/text_field.h"
#include "ui/prompts.h"
#include "worksheets/config_summary.h"
#include "worksheets/config_worksheet_parts.h"
#include "worksheets/help_window.h"

namespace {

// Runs the configuration worksheet as one form painted over the configuration summary.
// run_configuration_worksheet prepares the options copy, window and form, then installs hooks that
// send keys, field checks, help and acceptance to the functions above it. Field indexes carry
// meaning: the option fields come first, then two system fields per row, then the note, so the
// order in build_form is what the index tests elsewhere depend on. Mode changes go into the
// configuration at once, while the note is edited in state.options_copy, which accept_options
// takes up after acceptance and which is dropped when the form ends.
constexpr const char* key_line =
    " F1=Help, F3=Go to System Num, F5=Top, F6=Bottom, Ctrl+Enter=Accept, ESC=Abort  ";
constexpr const char* hint_line =
    "  Arrow Keys to move and Enter to Edit system,  F2 to change the mode.          ";

// Below the option fields of the type: 5 rows on Type A, 14 on Type P, 13 on B/C.
int hint_row(RadioType type)
{
    switch (radio_model(type).option_fields) {
    case OptionFields::type_a: return 5;
    case OptionFields::type_p: return 14;
    default: return 13;
    }
}

// The list starts directly under the hint line: row 6 on Type A, 15 on Type P and 14 on the
// others.
int first_list_row(RadioType type) { return hint_row(type) + 1; }

// The field nearest below (step +1) or above (step -1) field `from`: on the
// nearest row in that direction that holds a field, the one whose column is
// closest. -1 when there is none.
int field_beside(const ui::Form& form, int from, int step)
{
    const ui::Field& here = form.field(from);
    int best = -1, best_row = 0, best_distance = 0;
    for (int i = 0; i < form.field_count(); ++i) {
        const ui::Field& f = form.field(i);
        if (f.is_protected || (step > 0 ? f.row <= here.row : f.row >= here.row)) continue;
        int distance = std::abs(f.col - here.col);
        bool nearer_row = best < 0 || (step > 0 ? f.row < best_row : f.row > best_row);
        // Down from the left column (4) meets the next row's fields at columns 4 and 44 with
        // distances 0 and 40, so the left one is kept. On equal distances the field added first
        // stays, because the comparison is strict.
        if (nearer_row || (f.row == best_row && distance < best_distance)) {
            best = i;
            best_row = f.row;
            best_distance = distance;
        }
    }
    return best;
}

// Returns true when the key has been dealt with here and false to leave it to the form. The key
// comes by reference because option_field_key gets it that way too.
bool on_key(ConfigWorksheet& ws, ui::Form& form, int& key)
{
    const int i = form.current_field();
    if (i < 0) return false;

    if (ws.is_system_field(i)) {
        const int slot = ws.slot_of_field(i);
        if (key == ui::key::enter) {
            // An unused slot has no worksheet to open, so Enter asks for a mode first;
            // select_system_mode then goes on to edit_system itself.
            if (is_unused_mode(ws.state.config.options.system_mode[slot])) select_system_mode(ws, i);
            else edit_system(ws, i);
            return true;
        }
        if (key == ui::key::f2) {
            select_system_mode(ws, i);
            return true;
        }
        // A system field displays the mode name and is not typed into, so a key that would change
        // the text ends in a beep.
        if (!passes_untyped_field(key, form)) {
            ui::error_beep();
            return true;
        }
    } else if (i < ws.options.count) {
        // The note field matches neither branch, so its keys go on to the form, apart from Up and
        // Down on Type A below.
        if (option_field_key(ws.state, form, i, key, ws.options)) return true;
    }

    // The list (and every field of Type A) moves by rows with Down and Up.
    const bool by_rows = ws.type == RadioType::type_a || ws.is_system_field(i);
    if (by_rows && (key == ui::key::down || key == ui::key::up)) {
        int target = field_beside(form, i, key == ui::key::down ? 1 : -1);
        // With no field in that direction the cursor stays, but the key still counts as handled,
        // so the form does not apply its own Up or Down.
        if (target >= 0) form.leave_to(target);
        return true;
    }
    return false;
}

// Checks the configuration together with the options copy, because accept_options has not run yet
// at this point. Returning false keeps the worksheet open after the message.
bool acceptance(ConfigWorksheet& ws, ui::Form& form)
{
    const int on_field = form.current_field();
    AcceptFailure f = configuration_acceptance_checks(ws.state.config, ws.state.options_copy.options, ws.type,
                                                      ws.system_count, ws.calls->channel_checks);
    if (!f.failed) return true;
    ui::message_box(f.message);
    ui::select(ws.window);
    // As the form layer has always done: the cursor goes to the field the check
    // names only when Ctrl+Enter was pressed on the first field.
    if (on_field == 0 && f.field >= 0 && f.field < form.field_count()) form.go_to(f.field);
    return false;
}

void build_form(ConfigWorksheet& ws, ui::Form& form)
{
    ws.options.type = ws.type;
    add_option_fields(ws.state, form, ws.options);
    form.add_text(hint_row(ws.type), 0, 13, hint_line);

    const int first_row = first_list_row(ws.type);
    // Must be read after the option fields are added and before the first system field, since
    // slot_of_field counts from here.
    ws.first_system_field = form.field_count();
    ws.options.first_system_field = ws.first_system_field;
    for (int k = 0; k < ws.half; ++k) {
        const int row = first_row + k;
        // Left and right fields are added in turn, so with 10 systems the first row holds slots 0
        // and 5 as consecutive fields. slot_of_field and system_field_number both rely on this
        // alternation.
        for (int side = 0; side < 2; ++side) {
            const int slot = k + side * ws.half;
            const int base = side == 0 ? 0 : 40;
            char number[16];
            std::snprintf(number, sizeof number, "%2d-", slot + 1);
            form.add_text(row, base + 1, -1, number);
            ui::Field f = ui::text_field(row, base + 4, "", 18, ws.system_text[slot], system_field_size);
            if (slot == 0) f.jump_target = true;
            form.add_field(std::move(f));
            form.add_text(row, base + 23, -1, read_text(ws.state.config.options.system_label[slot]));
        }
    }
    // The note edits the options copy, so leaving with Esc discards it along with the copy.
    ws.note_field = form.add_field(ui::text_field(23, 1, "Notes: ", notes_max_chars,
                                                  ws.state.options_copy.options.notes, notes_max_chars + 1));
}

void paint_worksheet_window(const ConfigWorksheet& ws)
{
    ui::select(ws.window);
    paint_configuration_summary(ws.state);
    ui::write(ws.window, 0, 0, 13, key_line);
    if (ws.type == RadioType::type_a) {
        // The fills cover columns 0-28 and 48-79; the 17 characters of the title, written from
        // column 31, end exactly at 47.
        ui::fill(ws.window, 11, 0, 29, 23, 196);
        ui::fill(ws.window, 11, 48, 32, 23, 196);
        ui::write(ws.window, 11, 31, 23, "Edit System Data ");
    }
    ui::write(ws.window, 24, 0, 13,
              ws.type == RadioType::type_p ? "Edit Harbor Radio Configuration Worksheet."
                                           : "Edit mobile Radio Configuration Worksheet.");
}

}  // namespace

// The inverse of ConfigWorksheet::slot_of_field. With first 20 and 10 systems, slot 2 gives 24 and
// slot 7, on the right of the same row, gives 25.
int system_field_number(int first, int system_count, int slot)
{
    const int half = system_count / 2;
    return slot < half ? first + 2 * slot : first + 2 * (slot - half) + 1;
}

int run_configuration_worksheet(ProgramState& state, const SystemWorksheetCalls& calls)
{
    if (is_control_unit(state.settings.radio_type)) return 1;

    ConfigWorksheet ws(state);
    ws.type = state.settings.radio_type;
    // The cap keeps every listed slot inside system_text, which has max_systems rows.
    ws.system_count = state.settings.system_count < max_systems ? state.settings.system_count : max_systems;
    ws.half = ws.system_count / 2;
    ws.calls = &calls;

    // 1. Help window, system field texts, kill option index.
    ws.help = create_help_window();
    for (int n = 0; n < max_systems; ++n) write_text(ws.system_text[n], mode_short_name(state.config.options.system_mode[n]));
    state.options_copy.kill_index = kill_option_index(state.config.options.kill_setting);
    // The copy must be filled before build_form, whose note field takes its text from it.
    take_options_copy(state.options_copy, state.config.options);

    // 2.-5. The window over the summary, the form, the Type A line and the title.
    ws.window = ui::create(25, 80, 22);
    ui::place(ws.window, 0, 0);
    paint_worksheet_window(ws);
    ui::show(ws.window);

    ui::Form form;
    // select_system_mode and edit_system redraw their field through this pointer, so it is set
    // before any key can reach them.
    ws.form = &form;
    build_form(ws, form);

    // 6.-7. Hooks.
    form.on_start = [&state](ui::Form&) { take_options_copy(state.options_copy, state.config.options); };
    // System fields and the note have no check of their own and pass.
    form.check = [&ws](ui::Form&, int i) { return i < ws.options.count ? check_option_field(ws.state, i, ws.options) : true; };
    // The check looks at the whole configuration, not at the field being left, so a failure holds
    // the cursor on whichever field it is.
    form.field_exit = [&ws](ui::Form&, int) {
        CheckResult r = radio_type_check(ws.state.config, ws.type, ws.system_count);
        if (r.ok) return true;
        ui::message_box(r.message);
        ui::select(ws.window);
        return false;
    };
    form.on_field_entry = [&ws](ui::Form& f, int i) {
        if (i < ws.options.count) enter_option_field(f, i, ws.options);
    };
    form.pre_key = [&ws](ui::Form& f, int& key) { return on_key(ws, f, key); };
    form.help = [&ws](ui::Form&, int i) {
        OptionFieldList list = option_fields(ws.type);
        std::string topic = i >= 0 && i < list.count ? list.fields[i].help_topic : "General";
        show_help(ws.state.files.start_directory, ws.help, topic, ws.type, ws.window);
    };
    form.accept_check = [&ws](ui::Form& f) { return acceptance(ws, f); };
    form.after_accept = [&ws](ui::Form&) {
        accept_options(ws.state, ws.system_count);
        ui::select(ws.window);
    };
    form.abort_confirm = [](ui::Form&) { return ui::abort_confirmation(); };

    // 8. Run, then put everything away.
    int result = form.run(ws.window);
    // Needed after acceptance and abort alike; by now after_accept has already used the copy if
    // the worksheet was accepted.
    drop_options_copy(state.options_copy);
    ui::close(ws.help);
    ui::close(ws.window);
    return result;
}
