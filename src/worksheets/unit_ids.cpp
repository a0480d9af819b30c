// The Corvane UID worksheet: the unique ID and the eleven group alpha tags of every
// Corvane system, one line each.
#include "worksheets/unit_ids.h"

#include <cstdio>

#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/window.h"
#include "worksheets/small_worksheets.h"
#include "state/program_state.h"

namespace {

constexpr int window_role = 22;
constexpr int window_cols = 78;

}  // namespace

std::vector<int> corvane_slots(const RadioConfiguration& config, int system_count)
{
    std::vector<int> slots;
    // The cap keeps the loop inside system_mode when the count is larger than the table; a count
    // of zero or less gives an empty list.
    const int count = system_count < max_systems ? system_count : max_systems;
    for (int n = 0; n < count; ++n) {
        if (is_corvane_mode(config.options.system_mode[n])) slots.push_back(n);
    }
    return slots;
}

void run_unit_id_worksheet(ProgramState& state)
{
    // The slots are gathered before any window is created, so the early return has nothing to
    // close.
    const std::vector<int> slots = corvane_slots(state.config, state.settings.system_count);
    if (slots.empty()) {
        ui::message_box("No Corvane system defined");
        return;
    }
    const ui::Window before = ui::current();
    const ui::Window w = ui::create(22, window_cols, window_role);
    ui::place(w, 2, 1);
    ui::border(w, window_role, ui::Line::single);
    ui::show(w);

    ui::Form f;
    const char* title = "Corvane UID";
    const char* subtitle = "Only Programmed Corvane Systems are Displyed";
    f.add_text(0, ui::centred_column(window_cols, title), -1, title);
    f.add_text(1, ui::centred_column(window_cols, subtitle), -1, subtitle);
    f.add_text(3, 1, -1, "Sys  Unique                    Group AlphaTags ");
    f.add_text(4, 1, -1, "Num  ID      1     2     3     4     5     6     7     8     9    10    11");
    // Which slot each field belongs to, and whether it is the UID.
    struct Owner {
        int slot;
        bool uid;
    };
    // This list runs parallel to the form's fields, so each add_field needs its push_back in the
    // same order. With eleven tags a line has 12 fields: indexes 0 to 11 are the first system, and
    // index 12 is the second system's UID.
    std::vector<Owner> owners;
    int row = 5;
    for (int slot : slots) {
        CorvaneSystem& s = state.config.corvane[slot];
        char number[16];
        // Slots count from 0 but systems are shown from 1, so slot 0 appears as system 1.
        std::snprintf(number, sizeof number, "%2d", slot + 1);
        f.add_text(row, 1, -1, number);
        f.add_field(ui::int16_field(row, 4, "", 4, &s.uid));
        owners.push_back({slot, true});
        for (int t = 0; t < corvane_group_count; ++t) {
            // Each tag takes five columns and a gap: tag 0 starts at column 11, tag 10 at 71,
            // ending at 75 inside the 78-column window.
            f.add_field(ui::text_field(row, 11 + 6 * t, "", 5, s.group_alpha_tags[t], alpha_tag_size, "!!!!!"));
            owners.push_back({slot, false});
        }
        ++row;
    }
    f.add_text(21, 18, -1, "Ctrl+Enter to Accept,   ESC to Abort");
    // The check reads owners by reference, which holds because the form runs to its end before
    // this function returns.
    f.check = [&](ui::Form& form, int i) {
        const ui::Field& field = form.field(i);
        if (owners[static_cast<std::size_t>(i)].uid) return unit_id_ok(*field.i16);
        return is_tag_text(field.text, field.text_size);
    };
    f.run(w);
    ui::close(w, before);
}
