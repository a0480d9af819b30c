// The option fields on the screen: laid into the configuration worksheet's form
// over their summary lines, checked as they are left, the kill option field with
// its hint and list, Type P's moves across the two columns, the band information
// window, and the Frequency Change Notice of an accepted band change.
#pragma once

#include "ui/form.h"
#include "checks/radio_options.h"
#include "state/program_state.h"

// What the option fields edit besides the options working copy itself.
struct OptionFormState {
    RadioType type = RadioType::type_a;
    int count = 0;               // option fields, numbered 0..count-1
    int first_system_field = 0;  // where Down from Type P's field 8 goes
    // transmit_timeout is a double at a 4-aligned offset of the options record;
    // the field edits this copy of it, which a passing check writes back.
    double timeout_edit = 0.0;
    char kill_text[26] = {};     // the kill option name the kill field shows
};

// Adds the option fields of state.type to the form (they must be its first
// fields) and fills the state from the working copy of `program` (options and kill
// option index).
void add_option_fields(ProgramState& program, ui::Form& form, OptionFormState& state);

// The field check of option field i, the value already stored by the form. Shows
// the band information window ("mhz.win") for a new band.
bool check_option_field(ProgramState& program, int i, OptionFormState& state);

// On entering option field i: the kill option field's hint.
void enter_option_field(ui::Form& form, int i, const OptionFormState& state);

// Keys while the cursor stands on option field i: the kill option field takes
// Enter (the list) and refuses typing; Type P moves across its columns. True when
// the key was taken.
bool option_field_key(ProgramState& program, ui::Form& form, int i, int key, OptionFormState& state);

// The keys a field that takes no typing (the kill option field, a system field)
// lets through to the configuration worksheet's form; every other key is refused
// there.
bool passes_untyped_field(int key, const ui::Form& form);

// Copy-back of an accepted worksheet (the working copy's options and kill option
// index into the configuration), with the Frequency Change Notice when the band
// changed.
void accept_options(ProgramState& program, int system_count);
