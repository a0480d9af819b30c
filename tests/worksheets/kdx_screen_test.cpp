// The KDX system worksheet on the headless screen: the full and the Type A
// layouts, protected offsets on 900 MHz, the keys (F1, F3, F4, F5, F6, Esc) and
// what acceptance does with a failure.
#include <gtest/gtest.h>

#include <cstring>

#include "worksheets/kdx_screen_support.h"
#include "worksheets/system_worksheets.h"

namespace {

using namespace systest;

// Plays key scripts against the KDX editor in its two layouts, the full screen and the shorter
// Type A form in the lower 13 rows. Each test prepares a slot, queues its keys and probes, runs
// the editor in the system window, and then compares snapshots, cursor positions and state.config.
// The expected positions follow the grid: channel slots run four to a row from row 12, or row 20
// on Type A, and groups two to a row from row 19. Probe variables hold their results only after
// run_in_system_window returns.
class KdxScreen : public SystemScreen {};

TEST_F(KdxScreen, FullLayoutOfTypeB)
{
    prepare(RadioType::type_b, 2, SystemMode::kdx_standard);
    KdxSystem& s = state.config.kdx[2];
    s.home_repeater = 3;
    // Index 4 is slot 5, the first slot on the second channel row, so it shows at row 13, column
    // 4.
    s.channels[4].channel = 123;
    s.channels[4].ric = 1;
    // Groups stand in pairs, odd numbers on the left and even on the right. Group 2 therefore
    // shares row 19 with group 1, and group 10 ends the table on row 23.
    s.groups[1].encode_id = 7;
    s.groups[1].decode_id = 8;
    s.groups[9].horn = 1;
    term.push_snapshot();
    std::uint8_t key_line_attr = 0, bottom_line_attr = 0;
    // Snapshots hold text only, so the colours have to be read while the form is still open.
    term.push_action([&] {
        key_line_attr = term.attr_at(0, 0);
        bottom_line_attr = term.attr_at(24, 0);
    });
    abort_keys();
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_standard); });

    const ui::ScreenText& t = snap(0);
    EXPECT_EQ(t[0], row_of({{0, "F1=Help, F3=Go to CHN, F4=Clear, F5=Top, F6=Bottom, Ctrl+Enter=Accept, ESC=Abort"}}));
    EXPECT_EQ(t[1], row_of({{49, "Note :"}}));
    // The scan weighting of 1 was not set by this test; it is the default that clearing the system
    // leaves.
    EXPECT_EQ(t[2], row_of({{4, "Home Repeater: 3"}, {27, "Area:0"}, {41, "Scan Weighting :1"}}));
    EXPECT_EQ(t[3], row_of({{4, "Rptr Interconnect -"}, {23, "Start Id:  0"}, {41, "Stop Id:  0"}}));
    EXPECT_EQ(t[4], row_of({{4, "Transmit Inhibit -"}, {23, "Start Id:  0"}, {41, "Stop Id:  0"}}));
    EXPECT_EQ(t[5], row_of({{4, "Block Decode     -"}, {23, "Start Id:  0"}, {41, "Stop Id:  0"}}));
    EXPECT_EQ(t[6], row_of({{4, "Emergency        - System:   0"}, {41, "Group:   0"}, {59, "Auto-Tx (Y/N):N"}}));
    EXPECT_EQ(t[7], row_of({{4, "Fixed Priority 1 -"}, {23, "      Id:  0"}, {41, "Call Light (Y/N):N"},
                            {62, "Horn (Y/N):N"}}));
    EXPECT_EQ(t[8], row_of({{19, "2 -"}, {23, "      Id:  0"}, {41, "Call Light (Y/N):N"}, {62, "Horn (Y/N):N"}}));
    EXPECT_EQ(t[9], row_of({}));
    EXPECT_EQ(t[10], row_of({{20, "Channel Information      Offset = -12.5 KHz"}}));
    EXPECT_EQ(t[11], row_of({{1, "No. CHN Ofst RIC    No. CHN Ofst RIC    No. CHN Ofst RIC    No. CHN Ofst RIC"}}));
    EXPECT_EQ(t[12], row_of({{1, " 1"}, {4, "  0"}, {10, "N"}, {14, "N"}, {21, " 2"}, {24, "  0"}, {30, "N"},
                             {34, "N"}, {41, " 3"}, {44, "  0"}, {50, "N"}, {54, "N"}, {61, " 4"}, {64, "  0"},
                             {70, "N"}, {74, "N"}}));
    // A slot takes 20 columns, so the first 20 cells are slot 5 alone.
    EXPECT_EQ(t[13].substr(0, 20), row_of({{1, " 5"}, {4, "123"}, {10, "N"}, {14, "Y"}}).substr(0, 20));
    EXPECT_EQ(t[16].substr(60), row_of({{61, "20"}, {64, "  0"}, {70, "N"}, {74, "N"}}).substr(60));
    EXPECT_EQ(t[17], row_of({{28, "Group Information"}}));
    EXPECT_EQ(t[18], row_of({{1, "GR  Encode Decode Trnspnd Call Horn      GR  Encode Decode Trnspnd Call Horn"}}));
    EXPECT_EQ(t[19], row_of({{1, " 1"}, {6, "  0"}, {13, "  0"}, {21, "N"}, {27, "N"}, {32, "N"},
                             {42, " 2"}, {47, "  7"}, {54, "  8"}, {62, "N"}, {68, "N"}, {73, "N"}}));
    EXPECT_EQ(t[23].substr(41), row_of({{42, "10"}, {47, "  0"}, {54, "  0"}, {62, "N"}, {68, "N"}, {73, "Y"}}).substr(41));
    EXPECT_EQ(t[24], row_of({{0, "Edit KDX System Worksheet - Press F1 for Information-         Arrow Keys to Move"}}));
    // The key line and the bottom line in their colour roles.
    EXPECT_EQ(key_line_attr, ui::role_attr(13));
    EXPECT_EQ(bottom_line_attr, ui::role_attr(23));
}

TEST_F(KdxScreen, TypePLabelAndConsoleLine)
{
    prepare(RadioType::type_p, 0, SystemMode::kdx_console);
    term.push_snapshot();
    abort_keys();
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_console); });
    EXPECT_EQ(snap(0)[1].substr(49, 10), "AlphaTag :");
    // Console mode changes this label but keeps it 18 characters wide, so the fields to its right
    // stay in their columns.
    EXPECT_EQ(snap(0)[4].substr(4, 18), "Block Transmit   -");
}

TEST_F(KdxScreen, TypeALayoutBelowTheConfigurationWorksheet)
{
    prepare(RadioType::type_a, 1, SystemMode::kdx_standard);
    state.config.kdx[1].groups[0].encode_id = 12;
    // Index 19 is slot 20, the last one, which falls on the bottom screen row in this layout.
    state.config.kdx[1].channels[19].channel = 600;
    term.push_snapshot();
    abort_keys();
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_standard); });

    const ui::ScreenText& t = snap(0);
    // Snapshots cover the whole screen, and the window starts at row 12, so its first line is
    // t[12].
    EXPECT_EQ(t[12], row_of({{0, "F1=Help, F3=Go to CHN, F4=Clear, F5=Top, F6=Bottom, Ctrl+Enter=Accept, ESC=Abort"}}));
    EXPECT_EQ(t[13], row_of({{4, "Note :"}, {21, "Home Repeater: 0"}, {42, "Area:0"}, {55, "Scan Weighting :1"}}));
    EXPECT_EQ(t[14], row_of({{4, "Rptr Interconnect -"}, {23, "Start Id:  0"}, {41, "Stop Id:  0"}}));
    EXPECT_EQ(t[15], row_of({{4, "Transmit Inhibit -"}, {23, "Start Id:  0"}, {41, "Stop Id:  0"}}));
    EXPECT_EQ(t[16], row_of({{4, "Fixed Priority 1 -"}, {23, "      Id:  0"}, {41, "Call Light (Y/N):N"},
                             {62, "Horn (Y/N):N"}}));
    EXPECT_EQ(t[17], row_of({{19, "2 -"}, {23, "      Id:  0"}, {41, "Call Light (Y/N):N"}, {62, "Horn (Y/N):N"}}));
    // This layout shows group 1 only, on a single line. The three-character Encode field starts at
    // column 17, directly after "Encode:".
    EXPECT_EQ(t[18], row_of({{4, "Group Encode: 12"}, {25, "Decode:  0"}, {41, "Call Light (Y/N):N"},
                             {62, "Horn (Y/N):N"}}));
    EXPECT_EQ(t[19], row_of({{1, "No. CHN Ofst RIC    No. CHN Ofst RIC    No. CHN Ofst RIC    No. CHN Ofst RIC"}}));
    EXPECT_EQ(t[20].substr(0, 20), row_of({{1, " 1"}, {4, "  0"}, {10, "N"}, {14, "N"}}).substr(0, 20));
    EXPECT_EQ(t[24].substr(60), row_of({{61, "20"}, {64, "600"}, {70, "N"}, {74, "N"}}).substr(60));
}

TEST_F(KdxScreen, GoToFieldsTopBottomAndProtectedOffsetsOn900)
{
    prepare(RadioType::type_b, 0, SystemMode::kdx_group_scan, 900);
    // One pair of entries for each stop, in the order the script reaches them.
    int r[6] = {}, c[6] = {};
    term.push_key(key::f3);
    cursor_at(r[0], c[0]);   // CHN of slot 1
    term.push_key(key::right);
    cursor_at(r[1], c[1]);   // Ofst is passed over: RIC of slot 1
    // The target of F3 depends on where the cursor is: from a channel field it goes to the group
    // table, and from there back to the channels.
    term.push_key(key::f3);
    cursor_at(r[2], c[2]);   // Encode of group 1
    term.push_key(key::f3);
    cursor_at(r[3], c[3]);   // back to CHN of slot 1
    term.push_key(key::f6);
    cursor_at(r[4], c[4]);   // Horn of group 10
    term.push_key(key::f5);
    cursor_at(r[5], c[5]);   // the label
    abort_keys();
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_group_scan); });
    EXPECT_EQ(r[0], 12); EXPECT_EQ(c[0], 4);
    EXPECT_EQ(r[1], 12); EXPECT_EQ(c[1], 14);
    EXPECT_EQ(r[2], 19); EXPECT_EQ(c[2], 6);
    EXPECT_EQ(r[3], 12); EXPECT_EQ(c[3], 4);
    EXPECT_EQ(r[4], 23); EXPECT_EQ(c[4], 73);
    // The label text starts at column 49 and is six characters long, so its field begins at 55.
    EXPECT_EQ(r[5], 1);  EXPECT_EQ(c[5], 55);
}

TEST_F(KdxScreen, FieldChecksBeepAndKeepThePreviousValue)
{
    prepare(RadioType::type_b, 0, SystemMode::kdx_standard, 900);
    int beeps = -1, row = 0, col = 0;
    term.push_key(key::f3);
    // On 900 MHz, 480 is the first channel number refused and 479 the last one taken, so the pair
    // pins the limit from both sides.
    term.type_text("480");
    term.push_key(key::right);
    beeps_at(beeps);
    // Read after the refused Right: row 12, column 4 is still the CHN field of slot 1.
    cursor_at(row, col);
    // Typing after a refusal starts the field afresh, so no key is needed to erase 480.
    term.type_text("479");
    term.push_key(key::right);
    abort_keys();
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_standard); });
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 4);
    EXPECT_EQ(state.config.kdx[0].channels[0].channel, 479);
}

TEST_F(KdxScreen, OffsetAbove601BeepsOn800)
{
    prepare(RadioType::type_b, 0, SystemMode::kdx_standard, 800);
    // An offset is allowed up to channel 601. Slot 1 lies just above that limit and slot 2 exactly
    // on it, so the same Y is refused in one and stored in the other.
    state.config.kdx[0].channels[0].channel = 602;
    state.config.kdx[0].channels[1].channel = 601;
    int beeps = -1;
    // F3 goes to CHN of slot 1 and Right to its Ofst. The second Right tries to leave with Y and
    // must beep.
    term.push_keys({key::f3, key::right, 'Y', key::right});
    // Counted before slot 2 is reached, so the single beep belongs to slot 1.
    beeps_at(beeps);
    // Still on slot 1's Ofst; on to slot 2's.
    term.push_keys({'N', key::right, key::right, key::right, 'Y', key::right});
    abort_keys();
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_standard); });
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(state.config.kdx[0].channels[0].offset, 0);
    EXPECT_EQ(state.config.kdx[0].channels[1].offset, 1);
}

TEST_F(KdxScreen, F4EmptiesTheSystemWithoutAQuestion)
{
    prepare(RadioType::type_b, 4, SystemMode::kdx_standard);
    // A reference into the configuration, so the checks after the run see what F4 did to this
    // slot.
    KdxSystem& s = state.config.kdx[4];
    std::strcpy(state.config.options.system_label[4], "OLD");
    // Clearing sets this field to 1, not 0, so its starting value must be neither.
    s.scan_weighting = 5;
    s.home_repeater = 2;
    s.channels[7].channel = 300;
    s.groups[0] = KdxGroup{4, 4, 1, 1, 1};
    s.interconnect_start_id = 9;
    // No Y or N is queued after F4; the form has to clear at once, and the next key it gets is the
    // Esc that ends the test.
    term.push_key(key::f4);
    term.push_snapshot();
    int row = -1, col = -1;
    cursor_at(row, col);
    abort_keys();
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_standard); });
    EXPECT_EQ(state.config.options.system_label[4][0], '\0');
    EXPECT_EQ(s.scan_weighting, 1);
    EXPECT_EQ(s.home_repeater, 0);
    EXPECT_EQ(s.channels[7].channel, 0);
    EXPECT_EQ(s.groups[0].encode_id, 0);
    EXPECT_EQ(s.interconnect_start_id, 0);
    EXPECT_EQ(snap(0)[1], row_of({{49, "Note :"}}));
    EXPECT_EQ(snap(0)[2], row_of({{4, "Home Repeater: 0"}, {27, "Area:0"}, {41, "Scan Weighting :1"}}));
    // Slot 8 is the fourth on row 13, with its number at column 61 and its empty channel at 64.
    EXPECT_EQ(snap(0)[13].substr(61, 6), " 8   0");
    // The cursor is back in the label field, not after the last field redrawn.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 55);
}

TEST_F(KdxScreen, EscKeepsWhatWasStoredAndNReturnsToTheForm)
{
    prepare(RadioType::type_b, 0, SystemMode::kdx_standard);
    term.type_text("ab");   // the picture turns letters to upper case
    // Leaving a field is what stores it; Right does so here for the label and below for the home
    // repeater.
    term.push_key(key::right);
    term.type_text("7");
    term.push_key(key::right);
    // N must return to the same field. The 1 typed next is meant for Area and would end up
    // elsewhere if the cursor moved.
    term.push_keys({key::esc, 'N'});
    term.type_text("1");
    term.push_key(key::right);
    term.push_keys({key::esc, 'Y'});
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_standard); });
    EXPECT_STREQ(state.config.options.system_label[0], "AB");
    // Esc with Y gives up the form but does not roll back: values stored when their fields were
    // left remain in the configuration.
    EXPECT_EQ(state.config.kdx[0].home_repeater, 7);
    EXPECT_EQ(state.config.kdx[0].area, 1);
}

TEST_F(KdxScreen, AcceptanceFailureShowsItsMessageAndGoesToTheField)
{
    prepare(RadioType::type_b, 0, SystemMode::kdx_standard);
    KdxSystem& s = state.config.kdx[0];
    // A matching pair in group 1 satisfies the group check, so the empty channel of the home
    // repeater's slot is what makes acceptance fail.
    s.groups[0] = KdxGroup{5, 5, 0, 0, 0};
    s.home_repeater = 3;
    int row = 0, col = 0;
    term.push_key(key::ctrl_enter);
    term.push_snapshot();
    term.push_key(' ');   // closes the message box
    // The cursor should be on CHN of slot 3, the third slot in row 12: 2 * 20 + 4 = 44.
    cursor_at(row, col);
    // Program slot 3 where the cursor now stands and accept.
    term.type_text("250");
    // The 250 has not been left with an arrow key, so Ctrl+Enter has to store the current field
    // before it checks the form. This time it must succeed, as no abort keys follow.
    term.push_key(key::ctrl_enter);
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_standard); });
    // cells() counts screen cells, not bytes, so frame characters of several bytes left of the
    // message do not shift the comparison.
    EXPECT_EQ(cells(snap(0)[11], 13, 40), "Home repeater channel must be programmed");
    EXPECT_EQ(cells(snap(0)[13], 13, 27), "Press any key to continue: ");
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 44);
    EXPECT_EQ(s.channels[2].channel, 250);
    // Keys would be left over if the first Ctrl+Enter had closed the form instead of reporting the
    // failure.
    EXPECT_TRUE(term.script_empty());
}

TEST_F(KdxScreen, TypeAFailureNamesItsOwnFieldNumbers)
{
    prepare(RadioType::type_a, 0, SystemMode::kdx_standard);
    state.config.kdx[0].home_repeater = 3;
    // Slot 1 is programmed but slot 3, the home repeater's, is not. Group 1 is empty as well, and
    // the first acceptance must report that before the channel.
    state.config.kdx[0].channels[0].channel = 10;
    int row = 0, col = 0;
    term.push_keys({key::ctrl_enter, ' '});
    cursor_at(row, col);   // group 1 Encode, field 19
    term.type_text("5");
    term.push_keys({key::right});
    term.type_text("5");
    // With group 1 now complete, this acceptance gets as far as the missing channel.
    term.push_keys({key::ctrl_enter, ' '});
    int row2 = 0, col2 = 0;
    // Group 1 takes fields 19 to 22 and each slot three more, so slot 1 starts at 23, slot 2 at 26
    // and slot 3 at 29. Field numbers of the full layout would put the cursor elsewhere.
    cursor_at(row2, col2);   // CHN of slot 3, field 29
    abort_keys();
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_standard); });
    EXPECT_EQ(row, 18);
    EXPECT_EQ(col, 17);
    EXPECT_EQ(row2, 20);
    EXPECT_EQ(col2, 44);
}

TEST_F(KdxScreen, F1ShowsTheInformationWindowWithItsTitleAndNotes)
{
    cfgtest::DataFolders folders{state.files};
    // The file's title lacks "KDX", which the editor must add. The dots filling the window show
    // exactly which cells the editor writes over.
    folders.start.write("SYSINFO.win", dotted_window_file(23, 78, "< System Information >"));
    prepare(RadioType::type_b, 0, SystemMode::kdx_standard);
    term.push_key(key::f1);
    term.push_snapshot();
    // Taken by the information window, so it must not end up in the label field.
    term.push_key('x');
    term.push_snapshot();
    abort_keys();
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_standard); });
    const ui::ScreenText& t = snap(0);
    EXPECT_NE(t[0].find("< KDX System Information >"), std::string::npos) << t[0];
    EXPECT_EQ(cells(t[5], 2, 63), "2.  Group number one of an KDX radio must always be programmed.");
    // The note covers columns 2 to 64; from 65 on, the dots of the file must be untouched.
    EXPECT_EQ(cells(t[5], 65, 3), "...");
    EXPECT_EQ(cells(t[7], 2, 74), "3.  Emergency System/Group setup only valid for Corvane compatible radios.");
    // The trailing blanks belong to the text written, so they cover dots up to column 68.
    EXPECT_EQ(cells(t[21], 35, 34), "Start FCC Channels  F3            ");
    EXPECT_EQ(cells(t[21], 32, 3), "...");
    // Any key closes it and the worksheet is back.
    EXPECT_EQ(snap(1)[0].substr(0, 8), "F1=Help,");
}

TEST_F(KdxScreen, F1WithoutTheWindowFileShowsNothing)
{
    // Both scratch folders stay empty, so the search for the window file finds nothing.
    cfgtest::DataFolders folders{state.files};
    prepare(RadioType::type_b, 0, SystemMode::kdx_standard);
    term.push_key(key::f1);
    term.push_snapshot();
    // No key is queued to close a window. F1 has to come straight back to the form, or the Esc
    // would be spent on something else.
    abort_keys();
    run_in_system_window([this] { edit_kdx_system(state, SystemMode::kdx_standard); });
    EXPECT_EQ(snap(0)[0].substr(0, 8), "F1=Help,");
}

}  // namespace
