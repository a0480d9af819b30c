// The option fields of the configuration worksheet on the screen.
#include "worksheets/radio_options_form.h"

#include <cstring>

#include "model/text_field.h"
#include "ui/picklist.h"
#include "ui/prompts.h"
#include "worksheets/window_file.h"

namespace {

constexpr const char* kill_hint = "Hit Enter To Edit";

// Where the kill option field's hint stands.
void kill_hint_place(RadioType type, int& row, int& col)
{
    // Drawing and erasing the hint both ask here for its place, so a changed position moves both
    // together. The hint runs along one row from this column: 17 characters from column 15 for
    // Type P, or from column 62 otherwise.
    if (type == RadioType::type_p) {
        row = 12;
        col = 15;
    } else {
        row = 10;
        col = 62;
    }
}

// The width comes from the hint string itself, so a reworded hint is still blanked to its full
// length.
void erase_kill_hint(ui::Form& form, RadioType type)
{
    int row = 0, col = 0;
    kill_hint_place(type, row, col);
    ui::fill(form.window(), row, col, static_cast<int>(std::strlen(kill_hint)), -1);
}

// Esc, or a result outside the list, leaves the index and the shown text as they were. A valid
// pick changes both together: kill_index is the value that is kept, while state.kill_text is only
// what the field displays, so the field must be redrawn after the text is rewritten.
void choose_kill_option(int& kill_index, ui::Form& form, int i, OptionFormState& state)
{
    ui::PickList list;
    list.row = 13;
    list.col = 2;
    list.role = 1;
    list.border_role = 5;
    list.highlight_role = 9;
    list.title = " Kill Option Selection ";
    for (int k = 0; k < kill_option_count; ++k) {
        std::string name = kill_option_name(k);
        // Padding the name to 26 characters lines the descriptions up in one column; resize would
        // also cut a longer name to 26.
        name.resize(26, ' ');
        list.items.push_back(name + kill_option_description(k));
    }
    // An index outside the list only moves the starting bar to the first entry. The index itself
    // stays unchanged until something is picked.
    int start = kill_index >= 0 && kill_index < kill_option_count ? kill_index : 0;
    ui::PickResult r = ui::run_pick_list(list, start);
    if (r.key != ui::key::esc && r.index >= 0 && r.index < kill_option_count) {
        kill_index = r.index;
        write_text(state.kill_text, kill_option_name(r.index));
        form.redraw_field(i);
    }
}

// Binds a field to the storage it edits. Most point straight into the options working copy, so a
// typed value lands there without a copying step; the timeout and the kill option name go through
// the form state instead. Both objects must therefore stay in place for as long as the form is
// used.
ui::Field make_field(RadioOptions& o, const OptionField& f, OptionFormState& state)
{
    switch (f.id) {
    case OptionId::band: return ui::int16_field(f.row, f.column, f.prompt, f.width, &o.band);
    case OptionId::return_hang_time: return ui::int16_field(f.row, f.column, f.prompt, f.width, &o.return_hang_time);
    case OptionId::tx_scan_delay: return ui::int16_field(f.row, f.column, f.prompt, f.width, &o.tx_scan_delay);
    case OptionId::rx_scan_delay: return ui::int16_field(f.row, f.column, f.prompt, f.width, &o.rx_scan_delay);
    case OptionId::home_system: return ui::int16_field(f.row, f.column, f.prompt, f.width, &o.home_system);
    case OptionId::home_group: return ui::int16_field(f.row, f.column, f.prompt, f.width, &o.home_group);
    case OptionId::phone_system: return ui::int16_field(f.row, f.column, f.prompt, f.width, &o.phone_system);
    case OptionId::phone_group: return ui::int16_field(f.row, f.column, f.prompt, f.width, &o.phone_group);
    case OptionId::auxiliary_switch: return ui::letter_field(f.row, f.column, f.prompt, &o.auxiliary_switch);
    case OptionId::conv_tx_disable_on_busy:
        return ui::letter_field(f.row, f.column, f.prompt, &o.conv_tx_disable_on_busy);
    case OptionId::scan_mode: return ui::letter_field(f.row, f.column, f.prompt, &o.scan_mode);
    case OptionId::corvane_scan_mode: return ui::letter_field(f.row, f.column, f.prompt, &o.corvane_scan_mode);
    case OptionId::clear_to_talk_tone: return ui::letter_field(f.row, f.column, f.prompt, &o.clear_to_talk_tone);
    case OptionId::save_settings: return ui::letter_field(f.row, f.column, f.prompt, &o.save_settings);
    case OptionId::rtn_option: return ui::letter_field(f.row, f.column, f.prompt, &o.rtn_option);
    case OptionId::scan_disable: return ui::flag_field(f.row, f.column, f.prompt, &o.scan_disable);
    case OptionId::fixed_revert: return ui::flag_field(f.row, f.column, f.prompt, &o.fixed_revert);
    case OptionId::auto_registration: return ui::flag_field(f.row, f.column, f.prompt, &o.auto_registration);
    case OptionId::access_queuing: return ui::flag_field(f.row, f.column, f.prompt, &o.access_queuing);
    case OptionId::group_alpha_tag: return ui::flag_field(f.row, f.column, f.prompt, &o.group_alpha_tag);
    // What is typed here reaches only timeout_edit; check_option_field carries it on to the
    // options once the value passes.
    case OptionId::transmit_timeout: {
        ui::Field field = ui::real_field(f.row, f.column, f.prompt, f.width, 1, &state.timeout_edit);
        field.picture = "#.#";
        return field;
    }
    case OptionId::kill_option:
        return ui::text_field(f.row, f.column, f.prompt, f.width, state.kill_text, sizeof state.kill_text);
    }
    // Reached only by an id that matches no case above, so that every path returns a field.
    return ui::text_field(f.row, f.column, f.prompt, f.width, state.kill_text, sizeof state.kill_text);
}

// The window selected on entry is remembered before the notice is created and handed to close,
// which selects it again after the key press.
void show_frequency_change_notice(bool to_900)
{
    ui::Window before = ui::current();
    ui::Window w = ui::create(6, 40, 19);
    ui::place(w, 5, 20);
    ui::border(w, 19, ui::Line::single);
    ui::title(w, 19, " Frequency Change Notice ");
    ui::write(w, 0, 2, -1, "The Test Channels have been reset.");
    ui::write(w, 1, 2, -1, "Examine the validity of all channel");
    ui::write(w, 2, 2, -1, "assignments.");
    if (to_900) {
        ui::write(w, -1, -1, -1, "  All 12.5 KHz channel ");
        ui::write(w, 3, 2, -1, "offset requests are cleared.");
    }
    ui::write(w, 5, 2, -1, "Enter any key to continue...");
    ui::show(w);
    ui::wait_key();
    ui::close(w, before);
}

}  // namespace

// The type in the state must be set before this call, since it picks the field list. The fields go
// in list order into a form that has none yet, so form index i is also list index i; the check and
// key functions below look fields up by that index.
void add_option_fields(ProgramState& program, ui::Form& form, OptionFormState& state)
{
    OptionFieldList list = option_fields(state.type);
    state.count = list.count;
    RadioOptions& options = program.options_copy.options;
    state.timeout_edit = options.transmit_timeout;
    write_text(state.kill_text, kill_option_name(program.options_copy.kill_index));
    for (int i = 0; i < list.count; ++i) form.add_field(make_field(options, list.fields[i], state));
}

// An index outside the option list passes at once, so a caller may hand over the form's other
// fields too.
bool check_option_field(ProgramState& program, int i, OptionFormState& state)
{
    OptionFieldList list = option_fields(state.type);
    if (i < 0 || i >= list.count) return true;
    const OptionField& f = list.fields[i];
    if (f.id == OptionId::transmit_timeout) {
        // A refused timeout leaves the previous value in the working copy, because the write-back
        // comes after the check.
        if (!timeout_value_ok(state.timeout_edit)) return false;
        program.options_copy.options.transmit_timeout = state.timeout_edit;
        return true;
    }
    // The stored configuration still holds the old band here, as the worksheet's edits reach it
    // only in accept_options. That lets the check compare the edited band with the one in force.
    OptionVerdict v = check_option(f, program.options_copy.options, program.config.options.band);
    if (v == OptionVerdict::refuse) return false;
    // The result is ignored on purpose of the flow: a missing information file does not keep the
    // band from being taken.
    if (v == OptionVerdict::accept_band_info) show_window_file(program.files.start_directory, "mhz.win");
    return true;
}

void enter_option_field(ui::Form& form, int i, const OptionFormState& state)
{
    if (i != kill_option_field(state.type)) return;
    int row = 0, col = 0;
    kill_hint_place(state.type, row, col);
    ui::write(form.window(), row, col, -1, kill_hint);
}

bool passes_untyped_field(int key, const ui::Form& form)
{
    using namespace ui::key;
    switch (key) {
    case esc: case f1: case f3: case f5: case f6: case f9: case f10:
    case up: case down: case left: case right: case ctrl_pgup: case ctrl_pgdn:
        return true;
    // The accept key is a setting of the form, not a constant, so it cannot be a case label and is
    // compared here.
    default: return key == form.keys.accept;
    }
}

// The kill option rules come first and the Type P moves second, and one key can pass through both:
// Right on the kill option field first erases the hint and then jumps. False leaves the key to the
// caller.
bool option_field_key(ProgramState& program, ui::Form& form, int i, int key, OptionFormState& state)
{
    OptionFieldList list = option_fields(state.type);
    if (i < 0 || i >= list.count) return false;

    if (i == kill_option_field(state.type)) {
        // Enter has to be caught before the filter below, which does not list it and would
        // normally answer with a beep.
        if (key == ui::key::enter) {
            choose_kill_option(program.options_copy.kill_index, form, i, state);
            return true;
        }
        if (!passes_untyped_field(key, form)) {
            ui::error_beep();
            return true;
        }
        // A key that gets this far may take the cursor off the field, so the hint is removed
        // before any move; enter_option_field draws it again.
        erase_kill_hint(form, state.type);
    }

    if (state.type == RadioType::type_p) {
        const OptionField& f = list.fields[i];
        // A negative neighbour means there is none on that side, and the key then falls through to
        // the final false.
        if (key == ui::key::right && f.right >= 0) {
            form.leave_to(f.right);
            return true;
        }
        if (key == ui::key::left && f.left >= 0) {
            form.leave_to(f.left);
            return true;
        }
        // The caller must have set first_system_field; at its default of 0, Down would lead back
        // to the form's first field.
        if (key == ui::key::down && i == 8) {
            form.leave_to(state.first_system_field);
            return true;
        }
    }
    return false;
}

void accept_options(ProgramState& program, int system_count)
{
    RadioConfiguration& config = program.config;
    AcceptedOptions done = apply_accepted_options(config, program.options_copy.options, program.options_copy.kill_index,
                                                  system_count);
    // The band is read after the copy-back, so it is the new one: a change from 800 to 900 adds
    // the sentence about cleared offsets.
    if (done.band_changed) show_frequency_change_notice(config.options.band == 900);
}
