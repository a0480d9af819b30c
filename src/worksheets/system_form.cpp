/*
 * Ties a form's field order to a worksheet's own field numbers and gives the worksheets shared
 * handling of F4 and of a failed acceptance check.
 */
#include "worksheets/system_form.h"

#include <utility>

#include "model/radio_config.h"
#include "ui/prompts.h"

void NumberedForm::add(int number, ui::Field f)
{
    // Both lists must grow together; a field added to the form directly would shift every later
    // number.
    form.add_field(std::move(f));
    numbers.push_back(number);
}

int NumberedForm::index_of(int number) const
{
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] == number) return static_cast<int>(i);
    }
    // 0 is also the first field's real index, so callers cannot tell the two apart.
    return 0;
}

int NumberedForm::number_at(int index) const
{
    return index >= 0 && index < static_cast<int>(numbers.size()) ? numbers[index] : -1;
}

bool clear_system_on_f4(RadioConfiguration& config, ui::Form& form, int key, int slot)
{
    if (key != ui::key::f4) return false;
    clear_system(config, slot);
    form.redraw_fields();
    return true;
}

bool accepted_or_go_to(ui::Form& form, const AcceptFailure& r, int index)
{
    if (!r.failed) return true;
    ui::message_box(r.message);
    form.go_to(index);
    return false;
}
