// The phone number worksheet of the portable radio: eight numbers with their
// descriptions and write-protect flags.
#include "worksheets/phone_numbers.h"

#include <cstdio>
#include <cstring>

#include "ui/form.h"
#include "ui/window.h"
#include "worksheets/small_worksheets.h"
#include "state/program_state.h"

namespace {

// Shows the phone numbers in a window of its own, with two form fields for each entry that point
// straight into the configuration, and closes the window when the form ends. The clearing command
// zeroes the entries first and then opens the same worksheet on them.
constexpr int window_role = 22;
constexpr int window_cols = 50;

}  // namespace

void clear_phone_numbers(RadioConfiguration& config)
{
    std::memset(config.phone_numbers, 0, sizeof config.phone_numbers);
}

void run_phone_number_worksheet(ProgramState& state)
{
    // The selected window is noted before the new one is created, so that closing can return to
    // it.
    const ui::Window before = ui::current();
    const ui::Window w = ui::create(14, window_cols, window_role);
    ui::place(w, 5, 10);
    ui::border(w, window_role, ui::Line::single);
    ui::title(w, window_role, "< Phone Numbers Worksheet >");
    ui::show(w);

    ui::Form f;
    const char* heading = "Maximum of 14 characters per phone #";
    f.add_text(0, ui::centred_column(window_cols, heading), -1, heading);
    f.add_text(3, 3, -1, "Number & Description           Write Protect");
    for (int n = 1; n <= phone_number_count; ++n) {
        PhoneNumber& p = state.config.phone_numbers[n - 1];
        char number[16];
        std::snprintf(number, sizeof number, "%2d", n);
        // Entries 1 to 8 take rows 4 to 11, which keeps them clear of the key line on row 13, the
        // last row of the window.
        f.add_text(n + 3, 2, -1, number);
        f.add_field(ui::text_field(n + 3, 6, "", phone_number_max_chars, p.phone_number, phone_number_size,
                                   "!!!!!!!!!!!!!!"));
        f.add_field(ui::flag_field(n + 3, 38, "", &p.write_protect));
    }
    f.add_text(13, 1, -1, "Press: Ctrl+Enter to Accept,  ESC to Abort");
    // Fields alternate: number, write protect, for entries 1-8.
    f.check = [&state](ui::Form&, int i) {
        // Field 5, for example, gives entry index 2 and is odd, so it is the write-protect flag of
        // the third number. A further field per entry would break this arithmetic.
        const PhoneNumber& p = state.config.phone_numbers[i / 2];
        return i % 2 == 0 ? phone_number_ok(p) : write_protect_ok(p);
    };
    f.run(w);
    ui::close(w, before);
}

void run_clear_phone_numbers(ProgramState& state)
{
    // Clearing has to come first so that the form opens on the emptied entries.
    clear_phone_numbers(state.config);
    run_phone_number_worksheet(state);
}
