// What the forms of the system worksheets share: fields numbered the worksheet's
// own way, F4 that empties the system, and an acceptance check that shows its
// failure and goes to the field.
#pragma once

#include <vector>

#include "ui/form.h"
#include "checks/radio_options.h"
#include "model/radio_config.h"

// The form numbers its fields in the order they are added; a worksheet's own
// numbers may skip some (the Type A layouts do). `numbers` maps one to the other.
struct NumberedForm {
    ui::Form form;
    std::vector<int> numbers;  // form index -> field number

    void add(int number, ui::Field f);
    int index_of(int number) const;  // 0 for a number the form does not have
    int number_at(int index) const;  // -1 outside the form
};

// F4 empties system `slot` (0-based) of `config` at once, without a question, and the form
// shows it. True when `key` was F4.
bool clear_system_on_f4(RadioConfiguration& config, ui::Form& form, int key, int slot);

// True when the acceptance check `r` passed; otherwise its message is shown and
// the form goes to field `index`.
bool accepted_or_go_to(ui::Form& form, const AcceptFailure& r, int index);
