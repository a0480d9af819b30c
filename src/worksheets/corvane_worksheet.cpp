// The Corvane system worksheet: the form of one Corvane system (modes 4-6) in the
// 25-row system window that the configuration worksheet has opened and selected.
#include "ui/form.h"
#include "ui/prompts.h"
#include "checks/corvane_worksheet_checks.h"
#include "worksheets/kdx_worksheet_info.h"
#include "checks/radio_options.h"
#include "worksheets/system_form.h"
#include "worksheets/system_worksheets.h"

namespace {

// Builds a form whose fields point straight into the selected system of the configuration, hooks
// up the callbacks for checking, help, keys and acceptance, and then runs it. A field is known by
// its place in the order of the add_field calls, and the field check, the acceptance failure and
// the movement in the group table all use that same number. Adding, dropping or reordering a field
// therefore needs the corvane_field numbers and the checks changed with it.
constexpr int key_line_role = 13;
constexpr int text_role = 22;
constexpr int legend_role = 23;

ui::Field number(int row, int col, const char* prompt, int width, std::int16_t* v)
{
    return ui::int16_field(row, col, prompt, width, v);
}

ui::Field flag(int row, int col, const char* prompt, std::int16_t* v) { return ui::flag_field(row, col, prompt, v); }

// Captions take no number, only fields do. Counting from 0, the label is field 0, Home Repeater is
// 1 and the second priority's Horn is 20, so group g starts at 21 + 6 * (g - 1); group 3 starts at
// 33.
void build_corvane_form(ui::Form& f, CorvaneSystem& s, SystemLabel& label, RadioType type, int band)
{
    f.add_text(0, 0, key_line_role,
               "F1=Help, F3=Go to Grp Info,F4=Clear,F5=Top,F6=Bottom,Ctrl+Enter=Accept,ESC=Abort");
    f.add_field(ui::text_field(2, 4, radio_model(type).alpha_tag_labels ? "AlphaTag :" : "Note :", 7, label,
                               system_label_size, "!!!!!!!"));
    f.add_field(number(3, 4, "Home Repeater : ", 2, &s.home_repeater));
    f.add_field(ui::int32_field(3, 31, "Key  :", 5, &s.key));
    f.add_field(number(3, 59, "UID:", 4, &s.uid));
    f.add_field(number(4, 4, "Status Channel:", 3, &s.status_channel));
    f.add_field(number(4, 31, "Site ID:", 3, &s.site_id));
    f.add_field(number(5, 4, "Home  Channel :", 3, &s.home_channel));
    ui::Field offset = flag(5, 31, "Offset (-12.5 KHz):", &s.offset);
    // The offset is protected on the 900 band and open to entry on the others.
    offset.is_protected = band == 900;
    f.add_field(std::move(offset));

    f.add_text(6, 4, text_role, "Emergency        - System:");
    f.add_field(number(6, 33, "", 2, &s.emergency_system));
    ui::Field group = number(6, 43, "Group:", 2, &s.emergency_group);
    // The value column is set by hand here, which leaves a gap between the prompt, ending at
    // column 48, and the value at 51.
    group.value_col = 51;
    f.add_field(std::move(group));
    f.add_field(flag(6, 59, "Auto-Tx (Y/N):", &s.emergency_auto_tx));

    f.add_text(7, 4, text_role, "Transmit Inhibit -");
    f.add_field(number(7, 23, "Start Id:", 3, &s.inhibit_start_id));
    f.add_field(number(7, 41, "Stop Id:", 3, &s.inhibit_stop_id));
    f.add_text(8, 4, text_role, "Block Decode     -");
    f.add_field(number(8, 23, "Start Id:", 3, &s.block_decode_start_id));
    f.add_field(number(8, 41, "Stop Id:", 3, &s.block_decode_stop_id));
    f.add_text(9, 4, text_role, "Fixed Priority 1 -");
    f.add_field(number(9, 23, "      Id:", 3, &s.priority1_id));
    f.add_field(flag(9, 41, "Call Light (Y/N):", &s.priority1_call_light));
    f.add_field(flag(9, 62, "Horn (Y/N):", &s.priority1_horn));
    f.add_text(10, 19, text_role, "2 -");
    f.add_field(number(10, 23, "      Id:", 3, &s.priority2_id));
    f.add_field(flag(10, 41, "Call Light (Y/N):", &s.priority2_call_light));
    f.add_field(flag(10, 62, "Horn (Y/N):", &s.priority2_horn));

    f.add_text(12, 29, legend_role, "Group Information");
    f.add_text(13, 3, text_role, "Group       1     2     3     4     5     6     7     8     9    10    11");
    const char* titles[] = {"AlphaTag ", "Encode Id", "Decode Id", "Priority ", "Call Light", "Horn"};
    // The row titles must stay in the order in which the loop below adds the six items of a group,
    // on rows 15 to 20.
    for (int r = 0; r < 6; ++r) f.add_text(15 + r, 0, text_role, titles[r]);
    for (int g = 1; g <= corvane_group_count; ++g) {
        // Groups stand six columns apart: the tag of group 1 starts at column 13 and that of group
        // 11 at 73. The one-character items sit two columns further right, at 15 for group 1,
        // under the group number in the heading.
        const int d = 6 * (g - 1);
        CorvaneGroup& grp = s.groups[g - 1];
        ui::Field tag = ui::text_field(15, d + 13, "", 5, s.group_alpha_tags[g - 1], alpha_tag_size, "!!!!!");
        // Only the tag of group 1 is marked, as the place in the table that a jump leads to.
        tag.jump_target = g == 1;
        f.add_field(std::move(tag));
        f.add_field(number(16, d + 13, "", 3, &grp.encode_id));
        f.add_field(number(17, d + 13, "", 3, &grp.decode_id));
        f.add_field(number(18, d + 15, "", 1, &grp.priority));
        f.add_field(flag(19, d + 15, "", &grp.call_light));
        f.add_field(flag(20, d + 15, "", &grp.horn));
    }
    f.add_text(22, 2, legend_role, "GID Legend   0 - Unused   1-225 - Normal   236 - Auxiliary   237 - Telephone");
    f.add_text(24, 0, legend_role, "Edit Corvane System Worksheet - Press F1 for Information - Arrow Keys to Move ");
}

// Inside the group table Right and Left move along a row: to the same item of the
// next or previous group, six fields on or back.
bool corvane_row_move(ui::Form& form, int key)
{
    const int cur = form.current_field();
    // Fields above the table are not handled here, so the false result leaves their arrow keys
    // alone.
    if (cur < corvane_field::first_group) return false;
    // From group 10 the sum still falls inside group 11 and the move is made; from group 11 it
    // would pass the last field, so the key is reported as not handled.
    if (key == ui::key::right && cur + corvane_field::per_group <= corvane_field::last) {
        form.leave_to(cur + corvane_field::per_group);
        return true;
    }
    if (key == ui::key::left) {
        form.leave_to(cur - corvane_field::per_group);
        return true;
    }
    return false;
}

}  // namespace

void edit_corvane_system(ProgramState& state)
{
    // One slot number picks both the system record and its label, which is kept apart from it in
    // the options; the two must be indexed alike.
    const int slot = current_system_slot(state);
    const RadioType type = state.settings.radio_type;
    const int band = worksheet_band(state.options_copy, state.config.options);
    CorvaneSystem& s = state.config.corvane[slot];
    SystemLabel& label = state.config.options.system_label[slot];

    ui::Form f;
    build_corvane_form(f, s, label, type, band);
    // The callbacks hold references to locals of this function, which is sound because the form is
    // run before the function returns.
    f.check = [&](ui::Form&, int i) { return corvane_field_ok(s, label, band, i); };
    f.help = [&state](ui::Form&, int) {
        show_information_window(state.files.start_directory, "Sysinfo.win", "< Corvane System Information >");
    };
    f.pre_key = [](ui::Form& form, int& key) { return corvane_row_move(form, key); };
    f.key_hook = [&state, slot](ui::Form& form, int key) { return clear_system_on_f4(state.config, form, key, slot); };
    f.accept_check = [&](ui::Form& form) {
        const AcceptFailure r = corvane_acceptance_checks(s);
        // The failing field can be passed on unchanged, as the form's numbers are the worksheet's
        // numbers.
        return accepted_or_go_to(form, r, r.field);
    };
    f.run(ui::current());
}
