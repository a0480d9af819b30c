// The KDX system worksheet: the form of one KDX system (modes 0-2) in the system
// window that the configuration worksheet has opened and selected.
#include <cstdio>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/prompts.h"
#include "checks/kdx_worksheet_checks.h"
#include "worksheets/kdx_worksheet_info.h"
#include "checks/radio_options.h"
#include "worksheets/system_form.h"
#include "worksheets/system_worksheets.h"

namespace {

// Edits one KDX system through one of two form layouts, a full one and a shorter one for Type A
// radios, which share the code for the ID lines and the channel table. Fields are added through
// KdxForm, which keeps the worksheet's own number next to the form's running index. The checks
// work with worksheet numbers and the form with indexes, so the callbacks translate in both
// directions. The chosen layout has to be set before any field is added, because the channel
// numbers depend on it.
constexpr int key_line_role = 13;
constexpr int text_role = 22;
constexpr int bottom_line_role = 23;

// The form numbers its fields in the order they are added; the worksheet's own
// numbers skip 8-12 in the Type A layout. `numbers` maps one to the other.
struct KdxForm : NumberedForm {
    bool type_a = false;
};

std::string number_text(int n)
{
    // The number is padded to two places so that units line up: 7 becomes " 7" and 12 stays "12".
    char text[16];
    std::snprintf(text, sizeof text, "%2d", n);
    return text;
}

ui::Field number(int row, int col, const char* prompt, int width, std::int16_t* v)
{
    return ui::int16_field(row, col, prompt, width, v);
}

ui::Field flag(int row, int col, const char* prompt, std::int16_t* v) { return ui::flag_field(row, col, prompt, v); }

// Rptr Interconnect, Transmit Inhibit (Block Transmit) and the two fixed priority
// lines, from `row` on; shared by both layouts.
void add_id_lines(KdxForm& ws, KdxSystem& s, int mode, int row, bool with_block_decode)
{
    // Row is a running position. With block decode the lines take six rows, 3 to 8 in the full
    // layout; without it they take four, 2 to 5 in the Type A layout.
    ui::Form& f = ws.form;
    f.add_text(row, 4, text_role, "Rptr Interconnect -");
    ws.add(kdx_field::interconnect_start, number(row, 23, "Start Id:", 3, &s.interconnect_start_id));
    ws.add(kdx_field::interconnect_stop, number(row, 41, "Stop Id:", 3, &s.interconnect_stop_id));
    ++row;
    // The mode changes only the caption; the same two fields and worksheet numbers serve both
    // wordings.
    f.add_text(row, 4, text_role, mode == SystemMode::kdx_console ? "Block Transmit   -" : "Transmit Inhibit -");
    ws.add(kdx_field::inhibit_start, number(row, 23, "Start Id:", 3, &s.inhibit_start_id));
    ws.add(kdx_field::inhibit_stop, number(row, 41, "Stop Id:", 3, &s.inhibit_stop_id));
    ++row;
    // The five fields in this branch are the ones whose numbers Type A skips. Leaving them out
    // shifts the form's indexes but not the worksheet numbers of the fields that follow.
    if (with_block_decode) {
        f.add_text(row, 4, text_role, "Block Decode     -");
        ws.add(kdx_field::block_decode_start, number(row, 23, "Start Id:", 3, &s.block_decode_start_id));
        ws.add(kdx_field::block_decode_stop, number(row, 41, "Stop Id:", 3, &s.block_decode_stop_id));
        ++row;
        ws.add(kdx_field::emergency_system, number(row, 4, "Emergency        - System:  ", 2, &s.emergency_system));
        ws.add(kdx_field::emergency_group, number(row, 41, "Group:  ", 2, &s.emergency_group));
        ws.add(kdx_field::emergency_auto_tx, flag(row, 59, "Auto-Tx (Y/N):", &s.emergency_auto_tx));
        ++row;
    }
    f.add_text(row, 4, text_role, "Fixed Priority 1 -");
    ws.add(kdx_field::priority1_id, number(row, 23, "      Id:", 3, &s.priority1_id));
    ws.add(kdx_field::priority1_call_light, flag(row, 41, "Call Light (Y/N):", &s.priority1_call_light));
    ws.add(kdx_field::priority1_horn, flag(row, 62, "Horn (Y/N):", &s.priority1_horn));
    ++row;
    f.add_text(row, 19, text_role, "2 -");
    ws.add(kdx_field::priority2_id, number(row, 23, "      Id:", 3, &s.priority2_id));
    ws.add(kdx_field::priority2_call_light, flag(row, 41, "Call Light (Y/N):", &s.priority2_call_light));
    ws.add(kdx_field::priority2_horn, flag(row, 62, "Horn (Y/N):", &s.priority2_horn));
}

// The channel table: header on `row`, five rows of four slots below it.
void add_channel_table(KdxForm& ws, KdxSystem& s, int row, bool offsets_protected)
{
    ws.form.add_text(row, 1, text_role,
                     "No. CHN Ofst RIC    No. CHN Ofst RIC    No. CHN Ofst RIC    No. CHN Ofst RIC");
    for (int k = 1; k <= kdx_channel_count; ++k) {
        // Slots run across and then down: slot 6 gives 5 / 4 = 1 and 5 % 4 = 1, so it lands on the
        // second row of the table at column 20.
        const int r = row + 1 + (k - 1) / 4;
        const int c = 20 * ((k - 1) % 4);
        KdxChannel& ch = s.channels[k - 1];
        // The first number of a slot depends on the layout; the offset and RIC flags take the two
        // numbers after it.
        const int chn = kdx_channel_field(ws.type_a, k);
        ws.form.add_text(r, c + 1, text_role, number_text(k));
        ui::Field f = number(r, c + 4, "", 3, &ch.channel);
        // Slot 1 is marked as a jump target in both layouts, matching the "Go to CHN" of the key
        // line.
        f.jump_target = k == 1;
        ws.add(chn, std::move(f));
        ui::Field ofst = flag(r, c + 10, "", &ch.offset);
        // The caller decides on protection; both layouts ask for it on the 900 band.
        ofst.is_protected = offsets_protected;
        ws.add(chn + 1, std::move(ofst));
        ws.add(chn + 2, flag(r, c + 14, "", &ch.ric));
    }
}

void build_full_layout(KdxForm& ws, KdxSystem& s, SystemLabel& label, int mode, RadioType type, int band)
{
    ui::Form& f = ws.form;
    f.add_text(0, 0, key_line_role,
               "F1=Help, F3=Go to CHN, F4=Clear, F5=Top, F6=Bottom, Ctrl+Enter=Accept, ESC=Abort");
    ws.add(kdx_field::label, ui::text_field(1, 49, radio_model(type).alpha_tag_labels ? "AlphaTag :" : "Note :", 7, label,
                                            system_label_size, "!!!!!!!"));
    ws.add(kdx_field::home_repeater, number(2, 4, "Home Repeater:", 2, &s.home_repeater));
    ws.add(kdx_field::area, number(2, 27, "Area:", 1, &s.area));
    ws.add(kdx_field::scan_weighting, number(2, 41, "Scan Weighting :", 1, &s.scan_weighting));
    // Starting at row 3, these lines end on row 8, which leaves room for the channel heading on
    // row 10. Another line added there would need the rows below moved.
    add_id_lines(ws, s, mode, 3, true);
    f.add_text(10, 20, text_role, "Channel Information      Offset = -12.5 KHz");
    add_channel_table(ws, s, 11, band == 900);
    f.add_text(17, 28, text_role, "Group Information");
    f.add_text(18, 1, text_role,
               "GR  Encode Decode Trnspnd Call Horn      GR  Encode Decode Trnspnd Call Horn");
    for (int g = 1; g <= kdx_group_count; ++g) {
        // Groups go in pairs, odd ones on the left and even ones on the right: groups 3 and 4 both
        // land on row 20, at column bases 0 and 41.
        const int r = 19 + (g - 1) / 2;
        const int b = (g % 2 == 1) ? 0 : 41;
        KdxGroup& grp = s.groups[g - 1];
        // False stands for the full layout, the only one with a group table. The other four items
        // of the group take the numbers following the encode ID, so they must be added in this
        // order.
        const int encode = kdx_group_encode_field(false, g);
        f.add_text(r, b + 1, text_role, number_text(g));
        ui::Field e = number(r, b + 6, "", 3, &grp.encode_id);
        // The full layout thus has a second jump target besides channel slot 1; the Type A layout
        // has only the channel one.
        e.jump_target = g == 1;
        ws.add(encode, std::move(e));
        ws.add(encode + 1, number(r, b + 13, "", 3, &grp.decode_id));
        ws.add(encode + 2, flag(r, b + 21, "", &grp.transpond));
        ws.add(encode + 3, flag(r, b + 27, "", &grp.call_light));
        ws.add(encode + 4, flag(r, b + 32, "", &grp.horn));
    }
    f.add_text(24, 0, bottom_line_role,
               "Edit KDX System Worksheet - Press F1 for Information-         Arrow Keys to Move");
}

void build_type_a_layout(KdxForm& ws, KdxSystem& s, SystemLabel& label, int mode, int band)
{
    ui::Form& f = ws.form;
    f.add_text(0, 0, key_line_role,
               "F1=Help, F3=Go to CHN, F4=Clear, F5=Top, F6=Bottom, Ctrl+Enter=Accept, ESC=Abort");
    ws.add(kdx_field::label, ui::text_field(1, 4, "Note :", 7, label, system_label_size, "!!!!!!!"));
    ws.add(kdx_field::home_repeater, number(1, 21, "Home Repeater:", 2, &s.home_repeater));
    ws.add(kdx_field::area, number(1, 42, "Area:", 1, &s.area));
    ws.add(kdx_field::scan_weighting, number(1, 55, "Scan Weighting :", 1, &s.scan_weighting));
    add_id_lines(ws, s, mode, 2, false);
    // Type A shows the first group alone, on one line with worksheet numbers of its own. It has no
    // transpond field, and the form gives no access to the other groups.
    KdxGroup& g1 = s.groups[0];
    ws.add(kdx_field::type_a_group_encode, number(6, 4, "Group Encode:", 3, &g1.encode_id));
    ws.add(kdx_field::type_a_group_decode, number(6, 25, "Decode:", 3, &g1.decode_id));
    ws.add(kdx_field::type_a_group_call_light, flag(6, 41, "Call Light (Y/N):", &g1.call_light));
    ws.add(kdx_field::type_a_group_horn, flag(6, 62, "Horn (Y/N):", &g1.horn));
    // The heading goes on row 7 and the slots on rows 8 to 12, right under the group line.
    add_channel_table(ws, s, 7, band == 900);
}

void show_kdx_information(const std::string& start_directory)
{
    // The lines given here are written over the text of the file at fixed positions, so they
    // depend on its layout. The trailing blanks of the last one cover what stood there. If the
    // file cannot be shown, the result is ignored and help does nothing.
    show_information_window(
        start_directory, "SYSINFO.win", "< KDX System Information >",
        {{4, 1, "2.  Group number one of an KDX radio must always be programmed."},
         {6, 1, "3.  Emergency System/Group setup only valid for Corvane compatible radios."},
         {20, 34, "Start FCC Channels  F3            "}});
}

}  // namespace

void edit_kdx_system(ProgramState& state, int mode)
{
    const int slot = current_system_slot(state);
    const RadioType type = state.settings.radio_type;
    const int band = worksheet_band(state.options_copy, state.config.options);
    KdxSystem& s = state.config.kdx[slot];
    SystemLabel& label = state.config.options.system_label[slot];

    KdxForm ws;
    // This must come before the build call, since add_channel_table reads it to number the channel
    // fields.
    ws.type_a = kdx_type_a_layout(type);
    if (ws.type_a) {
        build_type_a_layout(ws, s, label, mode, band);
    } else {
        build_full_layout(ws, s, label, mode, type, band);
    }

    ui::Form& f = ws.form;
    // The form passes its own index, which is turned into the worksheet number before the check.
    // The references held by the callbacks stay valid because the form is run inside this
    // function.
    f.check = [&](ui::Form&, int i) { return kdx_field_ok(s, label, type, band, ws.numbers[i]); };
    f.help = [&state](ui::Form&, int) { show_kdx_information(state.files.start_directory); };
    f.key_hook = [&state, slot](ui::Form& form, int key) { return clear_system_on_f4(state.config, form, key, slot); };
    f.accept_check = [&](ui::Form& form) {
        const AcceptFailure r = kdx_acceptance_checks(s, type);
        // Here the translation goes the other way: the check names a worksheet number and the form
        // needs the index to go to.
        return accepted_or_go_to(form, r, ws.index_of(r.field));
    };
    // The form runs in whichever window is selected, so the caller must have selected the system
    // window beforehand.
    f.run(ui::current());
}
