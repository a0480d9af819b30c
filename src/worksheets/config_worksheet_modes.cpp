// The system list of the configuration worksheet: choosing a system's mode and
// opening the system's worksheet.
#include <cstring>

#include "model/text_field.h"
#include "ui/picklist.h"
#include "ui/prompts.h"
#include "worksheets/config_summary.h"
#include "worksheets/config_worksheet_parts.h"
#include "checks/config_worksheet_checks.h"
#include "checks/radio_options.h"

namespace {

// The mode families: a change within one keeps the system's data.
int mode_family(int mode)
{
    if (is_kdx_mode(mode)) return 0;
    if (is_conventional_mode(mode)) return 1;
    if (is_corvane_mode(mode)) return 2;
    // A mode that none of the three tests claims forms a family of its own, so giving a real mode
    // to an unused slot counts as a change of family.
    return 3;
}

ui::PickList mode_list()
{
    ui::PickList list;
    list.row = 5;
    list.col = 10;
    list.role = 1;
    list.border_role = 5;
    list.highlight_role = 9;
    list.title = "Mode Selection";
    list.hint = std::string("\x1E") + " or " + "\x1F" + ", then Enter";
    // Items are added in mode order, which lets select_system_mode use the picked index directly
    // as the mode number.
    for (int mode = 0; mode < system_mode_count; ++mode) {
        std::string name = mode_list_name(mode);
        // Pads or cuts each name to 18 characters so that the descriptions line up.
        name.resize(18, ' ');
        list.items.push_back(name + mode_description(mode));
    }
    return list;
}

// Writes both places: with the configuration alone, copying the options back on accept would bring
// the old mode back.
void set_mode(ProgramState& state, int slot, int mode)
{
    state.config.options.system_mode[slot] = static_cast<std::int16_t>(mode);
    state.options_copy.options.system_mode[slot] = static_cast<std::int16_t>(mode);
}

void repaint_system_line(const ConfigWorksheet& ws, int slot)
{
    int row = 0, col = 0;
    if (!system_line_position(ws.type, ws.system_count, slot, row, col)) return;
    // Blanking first removes what a longer earlier text would leave behind.
    ui::write(ws.window, row, col, -1, system_line_blank(slot));
    ui::write(ws.window, row, col, -1, system_line_text(slot, ws.state.config.options.system_mode[slot]));
    ui::write(ws.window, row, col + 22, -1, read_text(ws.state.config.options.system_label[slot]));
}

// Runs the worksheet of the slot's mode in the selected window; false when the
// mode has none here.
bool opens_worksheet(const ConfigWorksheet& ws, int mode)
{
    if (is_kdx_mode(mode)) return static_cast<bool>(ws.calls->edit_kdx);
    if (is_conventional_mode(mode)) return static_cast<bool>(ws.calls->edit_conventional);
    if (is_corvane_mode(mode)) return ws.type != RadioType::type_a && static_cast<bool>(ws.calls->edit_corvane);
    return false;
}

// Call only after opens_worksheet has returned true. The last branch takes any remaining mode as
// Corvane, and calling an empty std::function would throw.
void run_worksheet(const ConfigWorksheet& ws, int mode)
{
    if (is_kdx_mode(mode)) ws.calls->edit_kdx(mode);
    else if (is_conventional_mode(mode)) ws.calls->edit_conventional();
    else ws.calls->edit_corvane();
}

}  // namespace

void select_system_mode(ConfigWorksheet& ws, int field)
{
    const int slot = ws.slot_of_field(field);
    const int old_mode = ws.state.config.options.system_mode[slot];
    const ui::PickList list = mode_list();
    const int start = is_unused_mode(old_mode) ? 0 : old_mode;

    int mode = -1;
    for (;;) {
        ui::PickResult r = ui::run_pick_list(list, start);
        // Leaving the list without a choice keeps the old mode and does not open the system's
        // worksheet.
        if (r.key == ui::key::esc || r.index < 0 || r.index >= system_mode_count) {
            ui::select(ws.window);
            return;
        }
        // A refused mode shows its reason and the list opens again, starting from the old mode,
        // since start does not change.
        if (const char* why = mode_refusal(ws.type, r.index)) {
            ui::message_box(why);
            continue;
        }
        mode = r.index;
        break;
    }
    ui::select(ws.window);

    // The new mode is stored before the question below; answering no puts the old one back.
    set_mode(ws.state, slot, mode);
    // Going from mode 0 to 2 stays in one family and keeps the data; going from 2 to 3 leaves it
    // and asks first.
    if (mode != old_mode && mode_family(mode) != mode_family(old_mode)) {
        // An unused slot has no data worth a warning, so it is cleared without asking.
        if (is_unused_mode(old_mode)) {
            clear_system(ws.state.config, slot);
        } else if (ui::confirm("All Data in System will be lost.", true, true)) {
            clear_system(ws.state.config, slot);
        } else {
            set_mode(ws.state, slot, old_mode);
        }
        ui::select(ws.window);
    }
    // Reads the mode back from the configuration because the old one may have been restored.
    write_text(ws.system_text[slot], mode_short_name(ws.state.config.options.system_mode[slot]));
    ws.form->redraw_field(field);
    edit_system(ws, field);
}

void edit_system(ConfigWorksheet& ws, int field)
{
    const int slot = ws.slot_of_field(field);
    const int mode = ws.state.config.options.system_mode[slot];
    // Must be set before the worksheet runs: the conventional editor, for one, finds its slot
    // through the state and not through an argument.
    ws.state.current_system = slot;

    if (opens_worksheet(ws, mode)) {
        ui::Window w;
        // Type A uses the lower 13 rows, 12 to 24, and leaves the upper part of the worksheet in
        // view; the other types cover all 25 rows.
        if (ws.type == RadioType::type_a) {
            w = ui::create(13, 80, 22);
            ui::place(w, 12, 0);
        } else {
            w = ui::create(25, 80, 22);
            ui::place(w, 0, 0);
            ui::writef(w, 1, 4, -1, "System: %2d          Mode: %s               ", slot + 1,
                       mode_short_name(mode));
        }
        ui::show(w);
        // The conventional editor takes the currently selected window as its own, so this must
        // come before run_worksheet.
        ui::select(w);
        run_worksheet(ws, mode);
        ui::close(w, ws.window);
    }

    // A label changed in the system worksheet must survive the copy-back.
    std::memcpy(ws.state.options_copy.options.system_label[slot], ws.state.config.options.system_label[slot],
                system_label_size);
    ui::select(ws.window);
    repaint_system_line(ws, slot);
    ws.form->redraw_field(field);
}
