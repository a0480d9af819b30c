// The conventional system worksheet on the headless screen: the ten-group and
// one-group layouts, the call guard type list that opens by itself, the grid
// moves, the protected offsets on 900 MHz, F1 and the acceptance check.
#include <gtest/gtest.h>

#include <cstring>

#include "worksheets/kdx_screen_support.h"
#include "worksheets/system_worksheets.h"

namespace {

using namespace systest;

// The record is edited in place: tests that leave through abort_keys() still expect typed values
// and an F4 clearing in state.config. A result after an abort therefore says what the fields took,
// not what was accepted.
class ConventionalScreen : public SystemScreen {
protected:
    void run() { run_in_system_window([this] { edit_conventional_system(state); }); }
    // The list's interior starts at screen row 10, column 42; the kit draws each
    // entry one column in, so entry `i` reads from row 10 + i, column 43.
    std::string list_entry(const ui::ScreenText& t, int i, int n) { return cells(t[10 + i], 43, n); }
};

// The row of a group with default values, k counting from 1. The single Y at column 53 is Send
// Turnoff, which is on by default; the numbers are right-aligned in three cells.
std::string ten_group_row(int k, const char* rx = "NONE", const char* tx = "NONE")
{
    // Two digits and the terminator fit for the groups 1 to 10.
    char n[4];
    std::snprintf(n, sizeof n, "%2d", k);
    return row_of({{2, n}, {5, "  0"}, {11, "N"}, {17, rx}, {23, "  0"}, {29, tx}, {35, "  0"},
                   {45, "N"}, {53, "Y"}, {60, "N"}, {67, "N"}, {73, "N"}});
}

TEST_F(ConventionalScreen, TenGroupLayout)
{
    prepare(RadioType::type_b, 5, SystemMode::conventional);
    term.push_snapshot();
    abort_keys();
    run();
    const ui::ScreenText& t = snap(0);
    EXPECT_EQ(t[0], row_of({{0, "  F1=Help,   F4=Clear,   F5=Top,   F6=Bottom,   Ctrl+Enter=Accept,   ESC=Abort  "}}));
    EXPECT_EQ(t[3], row_of({{4, "Note :"}}));
    EXPECT_EQ(t[5], row_of({{32, "Group Information"}}));
    EXPECT_EQ(t[7], row_of({{2, "GR  CHN  Off-     RX CG       TX CG        TX    Send    Talk-  Call"}}));
    EXPECT_EQ(t[8], row_of({{2, "No  NUM  set    Type Value  Type Value   Disable Turnoff Around Light Horn"}}));
    // Group k is on screen row 8 + k, so the ten groups fill rows 9 to 18. The cursor checks
    // further down rest on the same sum.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(t[8 + k], ten_group_row(k)) << "group " << k;
    EXPECT_EQ(t[21], row_of({{4, "Emergency - System : 0"}, {31, "Group: 0"}, {45, "Auto-Tx (Y/N):N"}}));
    EXPECT_EQ(t[24], row_of({{0, "Edit Conventional System Worksheet -Press F1 for Information- Arrow Keys to Move"}}));
}

TEST_F(ConventionalScreen, TypePCallsTheLabelAlphaTag)
{
    prepare(RadioType::type_p, 0, SystemMode::conventional);
    term.push_snapshot();
    abort_keys();
    run();
    EXPECT_EQ(snap(0)[3], row_of({{4, "AlphaTag:"}}));
}

TEST_F(ConventionalScreen, TypeALayoutHasOneGroupNoTalkAroundNoEmergency)
{
    prepare(RadioType::type_a, 2, SystemMode::conventional);
    state.config.conventional[2].groups[0].channel = 77;
    term.push_snapshot();
    abort_keys();
    run();
    const ui::ScreenText& t = snap(0);
    // The type A window starts on row 12, so its key line is there instead of on row 0, and its
    // one group is on row 18.
    EXPECT_EQ(t[12], row_of({{0, "  F1=Help,   F4=Clear,    Ctrl+Enter=Accept,   ESC=Abort,   Arrow Keys to Move  "}}));
    EXPECT_EQ(t[14], row_of({{4, "Note :"}}));
    EXPECT_EQ(t[16], row_of({{4, "CHN   Off-       RX CG       TX CG          TX     Send      Call"}}));
    EXPECT_EQ(t[17], row_of({{4, "NUM   set      Type Value  Type Value     Disable  Turnoff   Light Horn"}}));
    EXPECT_EQ(t[18], row_of({{3, " 77"}, {10, "N"}, {18, "NONE"}, {24, "  0"}, {30, "NONE"}, {36, "  0"},
                             {47, "N"}, {56, "Y"}, {65, "N"}, {71, "N"}}));
    // Nothing follows the group: no emergency fields and no line at the bottom of the screen.
    for (int r = 19; r < 25; ++r) EXPECT_EQ(t[r], row_of({})) << r;
}

TEST_F(ConventionalScreen, TheListOpensByItselfOnATypeField)
{
    prepare(RadioType::type_b, 0, SystemMode::conventional);
    // Five bytes are the four characters of the type and the terminator. The leading blank of "
    // DCG" is part of the stored text.
    std::memcpy(state.config.conventional[0].groups[0].rx_cg_type, cg_digital, 5);
    state.config.conventional[0].groups[0].rx_cg_value = 23;
    std::uint8_t highlight = 0;
    // From the label over channel and Off-set to the RX type. Arriving there is enough to open the
    // list, so no Enter is sent.
    term.push_keys({key::right, key::right, key::right});
    term.push_snapshot();   // the list of the RX type is open now
    // The list must start on the type already stored: " DCG" is entry 2, which is row 10 + 2 = 12.
    term.push_action([&] { highlight = term.attr_at(12, 43); });
    term.push_key(key::esc);   // left to the right, unchanged
    int row = 0, col = 0;
    cursor_at(row, col);
    term.push_snapshot();
    abort_keys();
    run();
    const ui::ScreenText& t = snap(0);
    EXPECT_NE(t[9].find("< Call Guard Types >"), std::string::npos) << t[9];
    EXPECT_EQ(list_entry(t, 0, 24), "NONE - No Callguard Used");
    EXPECT_EQ(list_entry(t, 1, 21), " TCG - Tone Callguard");
    EXPECT_EQ(list_entry(t, 2, 24), " DCG - Digital Callguard");
    EXPECT_EQ(list_entry(t, 3, 33), "IDCG - Inverted Digital Callguard");
    EXPECT_EQ(list_entry(t, 4, 3), "\u2500\u2500\u2500");   // the short list on Type B ends with the border
    EXPECT_EQ(highlight, ui::role_attr(9));
    EXPECT_EQ(cells(t[20], 5, 46), " Use Up and Down Arrows to Select, then Enter.");
    EXPECT_EQ(cells(t[21], 5, 49), " Use PGUP and PGDN for Up and Down arrows to move");
    EXPECT_EQ(cells(t[22], 5, 46), " on main grid for duration of Call Guard Menu.");
    // Leaving the list with Esc moves on to the RX value at column 23 instead of staying on the
    // type, where the list would be open again.
    EXPECT_EQ(row, 9);
    EXPECT_EQ(col, 23);
    EXPECT_EQ(snap(1)[20], row_of({}));   // the help window is hidden again
    EXPECT_EQ(cells(snap(1)[9], 17, 4), " DCG");
    EXPECT_STREQ(state.config.conventional[0].groups[0].rx_cg_type, " DCG");
}

TEST_F(ConventionalScreen, TypePReceiveListHasTheExternalTypes)
{
    prepare(RadioType::type_p, 0, SystemMode::conventional);
    term.push_keys({key::right, key::right, key::right});
    term.push_snapshot();
    // Type P has six receive entries, so End lands on index 5, "EXT-".
    term.push_keys({key::end, key::enter});   // EXT- and on to the RX value
    // 10 is refused with a beep for an external type and the 9 typed next is taken.
    term.type_text("10");
    term.push_key(key::right);
    int beeps = -1;
    beeps_at(beeps);
    term.type_text("9");
    term.push_key(key::right);   // the TX type: its list is the short one
    term.push_snapshot();
    term.push_key(key::esc);
    abort_keys();
    run();
    EXPECT_EQ(list_entry(snap(0), 4, 30), "EXT+ - External +             ");
    EXPECT_EQ(list_entry(snap(0), 5, 30), "EXT- - External -             ");
    EXPECT_EQ(beeps, 1);
    const ConventionalGroup& g = state.config.conventional[0].groups[0];
    EXPECT_STREQ(g.rx_cg_type, "EXT-");
    EXPECT_EQ(g.rx_cg_value, 9);
    // The border in place of entry 4 shows that the transmit list has four entries on type P too.
    EXPECT_EQ(list_entry(snap(1), 4, 3), "\u2500\u2500\u2500");
}

TEST_F(ConventionalScreen, ToneValueAndNoneType)
{
    prepare(RadioType::type_b, 0, SystemMode::conventional);
    ConventionalGroup& g = state.config.conventional[0].groups[0];
    std::memcpy(g.tx_cg_type, cg_digital, 5);
    g.tx_cg_value = 23;
    int beeps[2] = {-1, -1};
    term.push_keys({key::right, key::right, key::right});
    term.push_keys({key::down, key::enter});   // " TCG"
    // For a tone both neighbours of the range are refused, 40 and 0, and 39 is taken. The beep
    // counts are running totals, hence 1 and then 2.
    term.type_text("40");
    term.push_key(key::right);
    beeps_at(beeps[0]);
    term.type_text("0");
    term.push_key(key::right);
    beeps_at(beeps[1]);
    term.type_text("39");
    term.push_key(key::right);                 // on to the TX type: " DCG" highlighted
    // The list opens on " DCG", entry 2, so Up twice reaches "NONE". Choosing it also resets the
    // value, here from 23 to 0.
    term.push_keys({key::up, key::up, key::enter});   // "NONE": the TX value becomes 0
    term.push_snapshot();
    abort_keys();
    run();
    EXPECT_EQ(beeps[0], 1);
    EXPECT_EQ(beeps[1], 2);
    EXPECT_STREQ(g.rx_cg_type, " TCG");
    EXPECT_EQ(g.rx_cg_value, 39);
    EXPECT_STREQ(g.tx_cg_type, "NONE");
    EXPECT_EQ(g.tx_cg_value, 0);
    // The cursor has gone on to the TX value, which shows its new 0.
    EXPECT_EQ(cells(snap(0)[9], 29, 4), "NONE");
    // The field under the cursor shows its number from the left, unlike the right-aligned "  0" in
    // ten_group_row().
    EXPECT_EQ(cells(snap(0)[9], 35, 3), "0  ");
}

TEST_F(ConventionalScreen, LeftAndPgDnAndPgUpFromTheList)
{
    prepare(RadioType::type_b, 0, SystemMode::conventional);
    int r[4] = {}, c[4] = {};
    term.push_keys({key::right, key::right, key::right});
    term.push_key(key::left);                // back to the Off-set
    cursor_at(r[0], c[0]);
    term.push_keys({key::down, key::down});   // Off-set of group 3
    term.push_key(key::right);                // RX type of group 3: its list
    term.push_key(key::pgdn);                 // down the grid: RX type of group 4, its list again
    term.push_key(key::esc);
    cursor_at(r[1], c[1]);                    // RX value of group 4
    term.push_keys({key::f6, key::up});       // emergency Auto-Tx, up to group 10's Talk-Around
    term.push_keys({key::left, key::left, key::left, key::left});   // TX type of group 10: its list
    term.push_key(key::pgdn);                 // on row 10 PgDn goes up: TX type of group 9
    term.push_key(key::esc);
    cursor_at(r[2], c[2]);                    // TX value of group 9
    term.push_keys({key::left});              // TX type of group 9: its list
    term.push_key(key::pgup);                 // TX type of group 8
    term.push_key(key::right);
    cursor_at(r[3], c[3]);                    // TX value of group 8
    abort_keys();
    run();
    // By row 8 + k the last three stops are groups 4, 9 and 8. Column 11 is the Off-set, 23 the RX
    // value and 35 the TX value.
    EXPECT_EQ(r[0], 9);  EXPECT_EQ(c[0], 11);
    EXPECT_EQ(r[1], 12); EXPECT_EQ(c[1], 23);
    EXPECT_EQ(r[2], 17); EXPECT_EQ(c[2], 35);
    EXPECT_EQ(r[3], 16); EXPECT_EQ(c[3], 35);
}

TEST_F(ConventionalScreen, UpOnTheFirstFieldAndDownOnTheLast)
{
    prepare(RadioType::type_b, 0, SystemMode::conventional);
    int r[2] = {}, c[2] = {};
    term.push_key(key::up);
    cursor_at(r[0], c[0]);   // emergency Auto-Tx
    term.push_key(key::down);
    cursor_at(r[1], c[1]);   // the label
    abort_keys();
    run();
    // The Auto-Tx text starts at column 45 and is 14 cells long, which puts its field at 59. The
    // label field follows "Note :" in the same way, 4 + 6 = 10.
    EXPECT_EQ(r[0], 21); EXPECT_EQ(c[0], 59);
    EXPECT_EQ(r[1], 3);  EXPECT_EQ(c[1], 10);
}

TEST_F(ConventionalScreen, OffsetsProtectedOn900AndChannelBand)
{
    prepare(RadioType::type_b, 0, SystemMode::conventional, 900);
    int beeps = -1, row = 0, col = 0;
    term.push_key(key::right);
    // 480 is refused once and 479, the last channel of the 900 band, is taken. Since the Off-set
    // cannot be entered on this band, a single Right reaches the RX type, and Esc from its list
    // ends on the RX value.
    term.type_text("480");
    term.push_key(key::right);
    beeps_at(beeps);
    term.type_text("479");
    term.push_key(key::right);   // the Off-set is passed over: the RX type and its list
    term.push_key(key::esc);
    cursor_at(row, col);
    abort_keys();
    run();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(state.config.conventional[0].groups[0].channel, 479);
    EXPECT_EQ(row, 9);
    EXPECT_EQ(col, 23);
}

TEST_F(ConventionalScreen, OffsetAbove601Beeps)
{
    prepare(RadioType::type_b, 0, SystemMode::conventional);
    // One above the last channel that may have an offset. The Y is refused when the field is left,
    // so N is typed before the abort keys.
    state.config.conventional[0].groups[0].channel = 602;
    int beeps = -1;
    term.push_keys({key::right, key::right, 'Y', key::right});
    beeps_at(beeps);
    term.push_keys({'N'});
    abort_keys();
    run();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(state.config.conventional[0].groups[0].offset, 0);
}

TEST_F(ConventionalScreen, GroupOneMustBeProgrammed)
{
    prepare(RadioType::type_b, 0, SystemMode::conventional);
    // Group 2 has a channel and group 1 has none, which is what the acceptance check refuses.
    state.config.conventional[0].groups[1].channel = 5;
    int row = 0, col = 0;
    term.push_key(key::ctrl_enter);
    term.push_snapshot();
    term.push_key(' ');
    cursor_at(row, col);
    // After the message the cursor is already on the channel of group 1, so typing fills the gap
    // and the second Ctrl+Enter closes the worksheet. No abort keys are queued; the empty script
    // at the end shows that the first attempt did not close it.
    term.type_text("100");
    term.push_key(key::ctrl_enter);
    run();
    EXPECT_EQ(cells(snap(0)[11], 13, 36), "Group one must always be programmed.");
    EXPECT_EQ(row, 9);
    EXPECT_EQ(col, 5);
    EXPECT_EQ(state.config.conventional[0].groups[0].channel, 100);
    EXPECT_TRUE(term.script_empty());
}

TEST_F(ConventionalScreen, F4ClearsToNoneWithSendTurnoff)
{
    prepare(RadioType::type_b, 0, SystemMode::conventional);
    ConventionalSystem& s = state.config.conventional[0];
    s.groups[4].channel = 50;
    std::memcpy(s.groups[4].rx_cg_type, cg_tone, 5);
    s.groups[4].rx_cg_value = 5;
    // Set to the opposite of the default, so that the 1 expected below can only come from the
    // clearing.
    s.groups[4].send_turnoff = 0;
    s.emergency_system = 3;
    term.push_key(key::f4);
    term.push_snapshot();
    abort_keys();
    run();
    EXPECT_EQ(s.groups[4].channel, 0);
    EXPECT_STREQ(s.groups[4].rx_cg_type, "NONE");
    EXPECT_EQ(s.groups[4].send_turnoff, 1);
    EXPECT_EQ(s.emergency_system, 0);
    EXPECT_EQ(snap(0)[13], ten_group_row(5));
}

TEST_F(ConventionalScreen, F1ChoosesTheWindowByField)
{
    // Lives until the end of the test and makes a scratch folder the start directory, so the two
    // window files written there are the ones found.
    cfgtest::DataFolders folders{state.files};
    folders.start.write("SYSINFO.win", dotted_window_file(23, 78, "< System Information >"));
    folders.start.write("CGinfo.win", dotted_window_file(10, 60, "< Call Guard Information >"));
    prepare(RadioType::type_b, 0, SystemMode::conventional);
    term.push_key(key::f1);
    term.push_snapshot();
    term.push_key(' ');
    // Three times Right opens the list of the RX type and Esc goes on to the RX value, where F1
    // must choose the call guard window instead of the system one.
    term.push_keys({key::right, key::right, key::right, key::esc});   // RX value of group 1
    term.push_key(key::f1);
    term.push_snapshot();
    term.push_key(' ');
    abort_keys();
    run();
    // The file's own title is "< System Information >"; the worksheet has to show it with the kind
    // of system added.
    EXPECT_NE(snap(0)[0].find("< Conventional System Information >"), std::string::npos) << snap(0)[0];
    EXPECT_EQ(cells(snap(0)[5], 2, 74), "3.  Emergency System/Group setup only valid for Corvane compatible radios.");
    EXPECT_NE(snap(1)[0].find("< Call Guard Information >"), std::string::npos) << snap(1)[0];
}

TEST_F(ConventionalScreen, TypeAGivesF5ToTheFormAsPgDnAndUpWrapsToTheLastField)
{
    prepare(RadioType::type_a, 0, SystemMode::conventional, 900);
    int beeps = -1, r[2] = {}, c[2] = {};
    // F5 has no meaning of its own here: it gives one beep and the cursor stays on the label. Up
    // then wraps to column 71, the Horn, because type A has no emergency fields after it.
    term.push_key(key::f5);
    beeps_at(beeps);
    cursor_at(r[0], c[0]);
    term.push_key(key::up);
    cursor_at(r[1], c[1]);
    abort_keys();
    run();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(r[0], 14); EXPECT_EQ(c[0], 10);
    EXPECT_EQ(r[1], 18); EXPECT_EQ(c[1], 71);
}

TEST_F(ConventionalScreen, TypeAOffsetStaysOpenOn900ButRefusesY)
{
    prepare(RadioType::type_a, 0, SystemMode::conventional, 900);
    int beeps = -1;
    // Unlike on type B, the Off-set is not passed over on 900 here: the second Right stops on it,
    // and the Y is refused when the field is left.
    term.push_keys({key::right, key::right, 'Y', key::right});
    beeps_at(beeps);
    abort_keys();
    run();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(state.config.conventional[0].groups[0].offset, 0);
}

}  // namespace
