// The conventional system worksheet: the form of one conventional system (mode 3)
// in the system window that the configuration worksheet has opened and selected.
// Types B, C and P get the ten-group grid, Type A the one-group row.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/prompts.h"
#include "worksheets/call_guard_list.h"
#include "checks/conventional_worksheet_checks.h"
#include "worksheets/kdx_worksheet_info.h"
#include "checks/radio_options.h"
#include "worksheets/system_form.h"
#include "worksheets/system_worksheets.h"

namespace {

// Edits one conventional system in the selected window, with fields that work directly on the
// configuration's data. edit_conventional_system builds one of two layouts and runs the form with
// hooks for checks, cursor movement, help and the call guard lists. Each field has a number that
// is independent of its form index; ws.add ties the two together, and the hooks convert with
// number_at and index_of. Entering a type field only marks its list as due: the next request for a
// key runs the list and returns a key that stands for its result, so the form carries on as if
// that key had been pressed.
constexpr int key_line_role = 13;
constexpr int text_role = 22;
constexpr int bottom_line_role = 23;

namespace item = conventional_item;

// One grid item and the screen column of its value. The order of a table is also the order in
// which its fields are added, so each value must directly follow its type: the field check redraws
// index i + 1 after a type.
struct Column {
    int item;
    int col;
};

// Grid columns of the value of each item.
constexpr Column ten_group_columns[] = {
    {item::channel, 5},      {item::offset, 11},      {item::rx_type, 17},       {item::rx_value, 23},
    {item::tx_type, 29},     {item::tx_value, 35},    {item::tx_disable, 45},    {item::send_turnoff, 53},
    {item::talk_around, 60}, {item::call_light, 67},  {item::horn, 73},
};
// There is no talk-around item here. Up and Down on Type A walk the fields in index order, so this
// order is also the cursor's path.
constexpr Column type_a_columns[] = {
    {item::channel, 3},      {item::offset, 10},      {item::rx_type, 18},       {item::rx_value, 24},
    {item::tx_type, 30},     {item::tx_value, 36},    {item::tx_disable, 47},    {item::send_turnoff, 56},
    {item::call_light, 65},  {item::horn, 71},
};

// What the hooks share while the form runs. The system and label pointers refer into the program
// state and own nothing, so the state must outlive the form.
struct ConventionalForm : NumberedForm {
    bool type_a = false;
    ConventionalSystem* system = nullptr;
    SystemLabel* label = nullptr;
    RadioType type = RadioType::type_b;
    int band = 800;
    bool list_due = false;      // a type field was entered: its list opens before the next key

    // Type A has no emergency line, so its last field differs. Up from the label wraps to this
    // field, and Down stops on it.
    int last_number() const { return type_a ? conventional_field::type_a_last : conventional_field::last; }
};

// Binds the field to the group's own storage, so the group must stay in place while the form
// exists. An item without a case of its own becomes the horn flag.
ui::Field grid_field(ConventionalGroup& g, int it, int row, int col)
{
    switch (it) {
    case item::channel: return ui::int16_field(row, col, "", 3, &g.channel);
    case item::offset: return ui::flag_field(row, col, "", &g.offset);
    case item::rx_type: return ui::text_field(row, col, "", 4, g.rx_cg_type, call_guard_type_size);
    case item::rx_value: return ui::int16_field(row, col, "", 3, &g.rx_cg_value);
    case item::tx_type: return ui::text_field(row, col, "", 4, g.tx_cg_type, call_guard_type_size);
    case item::tx_value: return ui::int16_field(row, col, "", 3, &g.tx_cg_value);
    case item::tx_disable: return ui::flag_field(row, col, "", &g.tx_disable);
    case item::send_turnoff: return ui::flag_field(row, col, "", &g.send_turnoff);
    case item::talk_around: return ui::flag_field(row, col, "", &g.talk_around);
    case item::call_light: return ui::flag_field(row, col, "", &g.call_light);
    default: return ui::flag_field(row, col, "", &g.horn);
    }
}

void build_ten_group_layout(ConventionalForm& ws, ConventionalSystem& s, SystemLabel& label)
{
    ui::Form& f = ws.form;
    f.add_text(0, 0, key_line_role,
               "  F1=Help,   F4=Clear,   F5=Top,   F6=Bottom,   Ctrl+Enter=Accept,   ESC=Abort  ");
    ws.add(conventional_field::label, ui::text_field(3, 4, radio_model(ws.type).alpha_tag_labels ? "AlphaTag:" : "Note :", 7,
                                                     label, system_label_size, "!!!!!!!"));
    f.add_text(5, 32, text_role, "Group Information");
    f.add_text(7, 2, text_role, "GR  CHN  Off-     RX CG       TX CG        TX    Send    Talk-  Call");
    f.add_text(8, 2, text_role, "No  NUM  set    Type Value  Type Value   Disable Turnoff Around Light Horn");
    // Groups count from 1 on the screen and in the field numbers but from 0 in the array: group 1
    // is groups[0] on row 9, group 10 is groups[9] on row 18.
    for (int k = 1; k <= conventional_group_count; ++k) {
        char n[16];
        std::snprintf(n, sizeof n, "%2d", k);
        f.add_text(8 + k, 2, text_role, n);
        for (const Column& c : ten_group_columns) {
            ui::Field field = grid_field(s.groups[k - 1], c.item, 8 + k, c.col);
            // On the 900 band the offset is shown but closed to the cursor.
            if (c.item == item::offset) field.is_protected = ws.band == 900;
            ws.add(conventional_group_field(k, c.item), std::move(field));
        }
    }
    f.add_text(21, 4, text_role, "Emergency - System :");
    // These three fields need consecutive numbers with the Auto-Tx flag last, because Down in
    // grid_target steps along the line with number + 1.
    ws.add(conventional_field::emergency_system, ui::int16_field(21, 24, "", 2, &s.emergency_system));
    ws.add(conventional_field::emergency_group, ui::int16_field(21, 31, "Group:", 2, &s.emergency_group));
    ws.add(conventional_field::emergency_auto_tx, ui::flag_field(21, 45, "Auto-Tx (Y/N):", &s.emergency_auto_tx));
    f.add_text(24, 0, bottom_line_role,
               "Edit Conventional System Worksheet -Press F1 for Information- Arrow Keys to Move");
}

void build_type_a_layout(ConventionalForm& ws, ConventionalSystem& s, SystemLabel& label)
{
    ui::Form& f = ws.form;
    f.add_text(0, 0, bottom_line_role,
               "  F1=Help,   F4=Clear,    Ctrl+Enter=Accept,   ESC=Abort,   Arrow Keys to Move  ");
    ws.add(conventional_field::label, ui::text_field(2, 4, "Note :", 7, label, system_label_size, "!!!!!!!"));
    f.add_text(4, 4, text_role, "CHN   Off-       RX CG       TX CG          TX     Send      Call");
    f.add_text(5, 4, text_role, "NUM   set      Type Value  Type Value     Disable  Turnoff   Light Horn");
    // The offset stays open on 900 MHz here; its check refuses Y there.
    for (const Column& c : type_a_columns) ws.add(conventional_group_field(1, c.item), grid_field(s.groups[0], c.item, 6, c.col));
}

// The item is looked at only once conventional_grid_field has accepted the number, so the label
// and the emergency fields give false.
bool is_type_field(int number)
{
    int group = 0, it = 0;
    return conventional_grid_field(number, group, it) && (it == item::rx_type || it == item::tx_type);
}

bool is_value_field(int number)
{
    int group = 0, it = 0;
    return conventional_grid_field(number, group, it) && (it == item::rx_value || it == item::tx_value);
}

// Without a value column of its own, a field's value starts right after its prompt: "Group:" at
// column 31 puts it at 37.
int value_column(const ui::Field& f)
{
    return f.value_col >= 0 ? f.value_col : f.col + static_cast<int>(f.prompt.size());
}

// The field among `candidates` whose value stands nearest to `col`.
int nearest(const ConventionalForm& ws, const std::vector<int>& candidates, int col)
{
    // The list must not be empty, since its first entry is read at once. On equal distances the
    // earlier candidate stays.
    int best = candidates.front();
    int best_distance = 1000;
    for (int number : candidates) {
        const int d = std::abs(value_column(ws.form.field(ws.index_of(number))) - col);
        if (d < best_distance) {
            best = number;
            best_distance = d;
        }
    }
    return best;
}

// Up and Down on the ten-group layout: the field above or below in the grid;
// from the label down into group 1, from group 10 down to the emergency line,
// from its last field down to the top, and from the top up to the last field.
int grid_target(const ConventionalForm& ws, int number, bool down)
{
    using namespace conventional_field;
    const int col = value_column(ws.form.field(ws.index_of(number)));
    if (number == label) return down ? conventional_group_field(1, item::channel) : last;
    int group = 0, it = 0;
    if (conventional_grid_field(number, group, it)) {
        if (down) {
            if (group < conventional_group_count) return conventional_group_field(group + 1, it);
            // With the values standing right after their prompts at columns 24, 37 and 59, Down
            // from the TX value at 35 measures 11, 2 and 24 and lands on the emergency group.
            return nearest(ws, {emergency_system, emergency_group, emergency_auto_tx}, col);
        }
        if (group > 1) return conventional_group_field(group - 1, it);
        return label;
    }
    // The emergency line.
    if (down) return number == last ? label : number + 1;
    std::vector<int> row10;
    for (int i = 0; i < item::per_group; ++i) row10.push_back(conventional_group_field(conventional_group_count, i));
    // From the emergency system at column 24 the nearest value in group 10 is the RX value at
    // column 23.
    return nearest(ws, row10, col);
}

// Handles Up and Down and returns false for other keys, or when the current field has no number,
// so that the form treats those itself.
bool arrow_key(ConventionalForm& ws, int key)
{
    ui::Form& f = ws.form;
    const int number = ws.number_at(f.current_field());
    if (number < 0) return false;
    if (key != ui::key::up && key != ui::key::down) return false;
    const bool down = key == ui::key::down;
    int target = 0;
    if (!ws.type_a) {
        target = grid_target(ws, number, down);
    } else if (down) {
        if (number == ws.last_number()) return true;   // nothing below the last field
        // Stepping by one index stays inside numbers because the last field has returned just
        // above; on the way up the label, which is the first field, wraps instead of stepping
        // back.
        target = ws.numbers[static_cast<std::size_t>(f.current_field() + 1)];
    } else {
        target = number == conventional_field::label ? ws.last_number()
                                                     : ws.numbers[static_cast<std::size_t>(f.current_field() - 1)];
    }
    // A protected offset (900 MHz) passes the cursor on to the next open field.
    f.leave_to(ws.index_of(target));
    return true;
}

// The call guard list of a type field the cursor has just entered; the key that
// carries its result on to the form.
int run_type_list(ConventionalForm& ws, CallGuardPicker& picker)
{
    ui::Form& f = ws.form;
    const int index = f.current_field();
    const int number = ws.number_at(index);
    int group = 0, it = 0;
    // The result is not tested, so the cursor must be on a type field. The key source makes sure
    // of that; on another field group would stay 0 and the index below would be -1.
    conventional_grid_field(number, group, it);
    ConventionalGroup& g = ws.system->groups[group - 1];
    const bool receive = it == item::rx_type;
    // A reference to the array itself, so the chosen code lands directly in the group and the type
    // keeps its size.
    char (&code)[call_guard_type_size] = receive ? g.rx_cg_type : g.tx_cg_type;
    const bool full = call_guard_full_list(ws.type, receive);

    const CallGuardPicker::Result r = picker.run(full, code, f.keys.accept, group);
    switch (r.move) {
    case CallGuardMove::choose:
        // The code is stored before Enter is returned, so the field check that follows the move
        // already sees the new type and can adjust the value.
        std::memcpy(code, r.code, call_guard_type_size);
        f.redraw_field(index);
        return ui::key::enter;
    // The remaining moves leave the stored type as it was and only carry the cursor on; Right
    // serves for any move not named here.
    case CallGuardMove::previous_field: return ui::key::left;
    case CallGuardMove::grid_down: return ui::key::down;
    case CallGuardMove::grid_up: return ui::key::up;
    default: return ui::key::right;
    }
}

void show_conventional_help(const std::string& start_directory, const ConventionalForm& ws, int index)
{
    // Call guard values have a help window of their own; the rest of the form shares the system
    // information.
    if (is_value_field(ws.number_at(index))) {
        show_information_window(start_directory, "CGinfo.win", nullptr);
        return;
    }
    show_information_window(start_directory, "SYSINFO.win", "< Conventional System Information >",
                            {{4, 1, "3.  Emergency System/Group setup only valid for Corvane compatible radios."}});
}

}  // namespace

// Relies on what edit_system has set up: the slot in current_system, and the system window shown
// and selected.
void edit_conventional_system(ProgramState& state)
{
    const ui::Window window = ui::current();   // the system window, before the list's help window exists
    const int slot = current_system_slot(state);
    ConventionalForm ws;
    // Type, layout and band must be set before a layout is built, since the builders read them to
    // choose the label prompt and to protect the offset.
    ws.type = state.settings.radio_type;
    ws.type_a = conventional_type_a_layout(ws.type);
    ws.band = worksheet_band(state.options_copy, state.config.options);
    ws.system = &state.config.conventional[slot];
    ws.label = &state.config.options.system_label[slot];
    ConventionalSystem& s = *ws.system;
    if (ws.type_a) {
        build_type_a_layout(ws, s, *ws.label);
    } else {
        build_ten_group_layout(ws, s, *ws.label);
    }

    // One picker serves all the lists opened during this run, and it is declared out here so that
    // it lasts as long as the hooks that refer to it.
    CallGuardPicker picker;
    ui::Form& f = ws.form;
    f.check = [&](ui::Form& form, int i) {
        const int number = ws.numbers[static_cast<std::size_t>(i)];
        if (is_type_field(number)) {
            // A type of "NONE" takes no value.
            if (apply_call_guard_type(s, number)) form.redraw_field(i + 1);
            return true;
        }
        return conventional_field_ok(s, *ws.label, ws.type, ws.band, number);
    };
    f.on_field_entry = [&](ui::Form&, int i) { ws.list_due = is_type_field(ws.number_at(i)); };
    f.key_source = [&](ui::Form& form) {
        // The field is tested again because the cursor may have moved on since the entry hook ran.
        if (ws.list_due && is_type_field(ws.number_at(form.current_field()))) {
            // Cleared before the list runs, so the list opens once per entry; staying on the field
            // afterwards reads the keyboard again.
            ws.list_due = false;
            return run_type_list(ws, picker);
        }
        ws.list_due = false;
        return ui::wait_key();
    };
    f.pre_key = [&](ui::Form&, int& key) {
        // Type A has no F5 of its own: the form gets it as PgDn.
        if (ws.type_a && key == ui::key::f5) key = ui::key::pgdn;
        return arrow_key(ws, key);
    };
    f.help = [&](ui::Form&, int i) { show_conventional_help(state.files.start_directory, ws, i); };
    // The slot is captured by value, so F4 clears the system this form was opened for.
    f.key_hook = [&state, slot](ui::Form& form, int key) { return clear_system_on_f4(state.config, form, key, slot); };
    f.accept_check = [&](ui::Form& form) {
        const AcceptFailure r = conventional_acceptance_check(s);
        // The check names a field number, which has to become a form index before the cursor can
        // go there.
        return accepted_or_go_to(form, r, ws.index_of(r.field));
    };
    // The hooks hold references to locals of this function, so the form has to finish its run
    // before the function returns.
    f.run(window);
}
