// The Corvane system worksheet on the headless screen: layout, the row-wise Right
// and Left of the group table, the protected offset on 900 MHz, F1/F3/F4 and the
// acceptance failure.
#include <gtest/gtest.h>

#include <cstring>

#include "worksheets/kdx_screen_support.h"
#include "worksheets/system_worksheets.h"

namespace {

using namespace systest;

// Drives the Corvane editor with a script written in advance: a test prepares a configuration
// slot, queues keys, snapshots and probes on the headless terminal, and then calls run(), which
// opens the system window and plays the queue. Nothing in the queue happens before run(), so the
// variables given to cursor_at and beeps_at are filled during it and have to be read afterwards. A
// script must end by leaving the editor, through Esc and Y or an accepted Ctrl+Enter. The editor
// works directly on state.config, which is where the tests look for stored values.
class CorvaneScreen : public SystemScreen {
protected:
    // Upper fields that pass their checks when they are left.
    CorvaneSystem& ready(int slot)
    {
        // The reference points into state.config, so later changes reach the editor and reads
        // after run() see its results. Call this after prepare(), which clears the slot and would
        // wipe these values.
        CorvaneSystem& s = state.config.corvane[slot];
        s.home_repeater = 1;
        s.uid = 1;
        s.site_id = 1;
        s.home_channel = 10;
        s.status_channel = 11;
        return s;
    }
    void run() { run_in_system_window([this] { edit_corvane_system(state); }); }
};

TEST_F(CorvaneScreen, LayoutOfTypeB)
{
    prepare(RadioType::type_b, 3, SystemMode::corvane_scan);
    CorvaneSystem& s = state.config.corvane[3];
    s.key = 4321;
    std::strcpy(s.group_alpha_tags[1], "FIRE");
    // Index 1 is group 2, and 236 is the id that the legend on row 22 lists as Auxiliary.
    s.groups[1].encode_id = 236;
    // Queued ahead of the abort keys, so it catches the form as first drawn.
    term.push_snapshot();
    abort_keys();
    run();

    const ui::ScreenText& t = snap(0);
    EXPECT_EQ(t[0], row_of({{0, "F1=Help, F3=Go to Grp Info,F4=Clear,F5=Top,F6=Bottom,Ctrl+Enter=Accept,ESC=Abort"}}));
    EXPECT_EQ(t[2], row_of({{4, "Note :"}}));
    EXPECT_EQ(t[3], row_of({{4, "Home Repeater :  0"}, {31, "Key  : 4321"}, {59, "UID:   0"}}));
    EXPECT_EQ(t[4], row_of({{4, "Status Channel:  0"}, {31, "Site ID:  0"}}));
    EXPECT_EQ(t[5], row_of({{4, "Home  Channel :  0"}, {31, "Offset (-12.5 KHz):N"}}));
    EXPECT_EQ(t[6], row_of({{4, "Emergency        - System:"}, {33, " 0"}, {43, "Group:   0"}, {59, "Auto-Tx (Y/N):N"}}));
    EXPECT_EQ(t[7], row_of({{4, "Transmit Inhibit -"}, {23, "Start Id:  0"}, {41, "Stop Id:  0"}}));
    EXPECT_EQ(t[8], row_of({{4, "Block Decode     -"}, {23, "Start Id:  0"}, {41, "Stop Id:  0"}}));
    EXPECT_EQ(t[9], row_of({{4, "Fixed Priority 1 -"}, {23, "      Id:  0"}, {41, "Call Light (Y/N):N"},
                            {62, "Horn (Y/N):N"}}));
    EXPECT_EQ(t[10], row_of({{19, "2 -"}, {23, "      Id:  0"}, {41, "Call Light (Y/N):N"}, {62, "Horn (Y/N):N"}}));
    EXPECT_EQ(t[12], row_of({{29, "Group Information"}}));
    EXPECT_EQ(t[13], row_of({{3, "Group       1     2     3     4     5     6     7     8     9    10    11"}}));
    EXPECT_EQ(t[15], row_of({{0, "AlphaTag "}, {19, "FIRE"}}));
    std::string encode = row_of({{0, "Encode Id"}});
    std::string priority = row_of({{0, "Priority "}});
    std::string horn = row_of({{0, "Horn"}});
    for (int g = 1; g <= 11; ++g) {
        // Each group takes six columns. Group 2 has d = 6, so its ids start at column 19 and its
        // one-letter fields stand at 21; for group 11, d = 60 gives 73 and 75.
        const int d = 6 * (g - 1);
        encode.replace(d + 13, 3, g == 2 ? "236" : "  0");
        priority.replace(d + 15, 1, "5");
        horn.replace(d + 15, 1, "N");
    }
    EXPECT_EQ(t[16], encode);
    EXPECT_EQ(t[17].substr(0, 9), "Decode Id");
    EXPECT_EQ(t[18], priority);
    EXPECT_EQ(t[19].substr(0, 16), "Call Light     N");
    EXPECT_EQ(t[20], horn);
    EXPECT_EQ(t[22], row_of({{2, "GID Legend   0 - Unused   1-225 - Normal   236 - Auxiliary   237 - Telephone"}}));
    EXPECT_EQ(t[24], row_of({{0, "Edit Corvane System Worksheet - Press F1 for Information - Arrow Keys to Move "}}));
}

TEST_F(CorvaneScreen, TypePCallsTheLabelAlphaTag)
{
    prepare(RadioType::type_p, 0, SystemMode::corvane);
    term.push_snapshot();
    abort_keys();
    run();
    EXPECT_EQ(snap(0)[2].substr(4, 10), "AlphaTag :");
}

TEST_F(CorvaneScreen, RightAndLeftMoveAlongARowOfTheGroupTable)
{
    prepare(RadioType::type_b, 0, SystemMode::corvane);
    ready(0);
    int r[5] = {}, c[5] = {};
    // F3 enters the table at group 1's alpha tag. Two Rights reach group 3 and two Downs its
    // Decode Id, at column 6 * 2 + 13 = 25.
    term.push_keys({key::f3, key::right, key::right, key::down, key::down});
    cursor_at(r[0], c[0]);   // Decode Id of group 3
    term.push_key(key::right);
    cursor_at(r[1], c[1]);   // Decode Id of group 4
    // The fields are numbered group by group, six to a group, so a step along a row is six fields.
    // Three Lefts reach group 1; the fourth has no group left and still counts back six, past
    // Encode Id, the alpha tag and the three priority 2 fields.
    term.push_keys({key::left, key::left, key::left, key::left});
    cursor_at(r[2], c[2]);   // six fields back from group 1: priority 1 Horn
    term.push_key(key::f6);
    for (int i = 0; i < 5; ++i) term.push_key(key::left);
    cursor_at(r[3], c[3]);   // from Horn of group 11 along row 20 to Horn of group 6
    term.push_keys({key::f3});
    for (int i = 0; i < 10; ++i) term.push_key(key::right);
    term.push_key(key::right);
    cursor_at(r[4], c[4]);   // Right on group 11's alpha tag: the next field, its Encode Id
    abort_keys();
    run();
    EXPECT_EQ(r[0], 17); EXPECT_EQ(c[0], 25);
    EXPECT_EQ(r[1], 17); EXPECT_EQ(c[1], 31);
    EXPECT_EQ(r[2], 9);  EXPECT_EQ(c[2], 73);
    EXPECT_EQ(r[3], 20); EXPECT_EQ(c[3], 6 * 5 + 15);
    EXPECT_EQ(r[4], 16); EXPECT_EQ(c[4], 73);
}

TEST_F(CorvaneScreen, OffsetIsPassedOverOn900)
{
    prepare(RadioType::type_b, 0, SystemMode::corvane, 900);
    ready(0);
    int row = 0, col = 0;
    // Six Rights from the label end on Home Channel. The seventh would stop at the offset if it
    // could be entered, but lands on the emergency system at row 6, column 33.
    for (int i = 0; i < 7; ++i) term.push_key(key::right);
    cursor_at(row, col);
    abort_keys();
    run();
    EXPECT_EQ(row, 6);
    EXPECT_EQ(col, 33);
}

TEST_F(CorvaneScreen, KeyAbove65535Beeps)
{
    prepare(RadioType::type_b, 0, SystemMode::corvane);
    ready(0);
    int beeps = -1;
    // Home Repeater comes first after the label, then Key.
    term.push_keys({key::right, key::right});
    term.type_text("65536");
    term.push_key(key::right);
    beeps_at(beeps);
    // The refused Right left the cursor in Key, so these digits replace the bad ones. 65535 is the
    // largest value of 16 unsigned bits and must still be accepted.
    term.type_text("65535");
    term.push_key(key::right);
    abort_keys();
    run();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(state.config.corvane[0].key, 65535);
}

TEST_F(CorvaneScreen, F4ClearsToPriorityFive)
{
    prepare(RadioType::type_b, 0, SystemMode::corvane);
    CorvaneSystem& s = ready(0);
    // Any value other than the default 5 will do here; it proves that F4 writes the priorities.
    for (CorvaneGroup& g : s.groups) g.priority = 2;
    std::strcpy(state.config.options.system_label[0], "X");
    term.push_key(key::f4);
    term.push_snapshot();
    abort_keys();
    run();
    EXPECT_EQ(s.home_repeater, 0);
    EXPECT_EQ(s.groups[10].priority, 5);
    EXPECT_EQ(state.config.options.system_label[0][0], '\0');
    // Columns 15 and 21 are the priorities of groups 1 and 2, so the screen was redrawn as well as
    // the data cleared.
    EXPECT_EQ(snap(0)[18].substr(15, 7), "5     5");
}

TEST_F(CorvaneScreen, AcceptanceNamesTheGroupsEncodeId)
{
    prepare(RadioType::type_b, 0, SystemMode::corvane);
    CorvaneSystem& s = ready(0);
    // Group 1 has a matching pair and passes. Group 4 has an Encode Id of 12 but no Decode Id, so
    // it is the one that fails.
    s.groups[0].encode_id = s.groups[0].decode_id = 5;
    s.groups[3].encode_id = 12;
    int row = 0, col = 0;
    term.push_key(key::ctrl_enter);
    term.push_snapshot();
    // Closes the message box, after which the cursor should be on group 4's Encode Id, at column 6
    // * 3 + 13 = 31.
    term.push_key(' ');
    cursor_at(row, col);
    term.push_key(key::down);   // Decode Id of group 4
    term.type_text("12");
    term.push_key(key::ctrl_enter);
    run();
    EXPECT_EQ(cells(snap(0)[11], 13, 38), "An Encode/Decode Id pair is incorrect.");
    EXPECT_EQ(row, 16);
    EXPECT_EQ(col, 31);
    EXPECT_EQ(s.groups[3].decode_id, 12);
    // If the first Ctrl+Enter had closed the form, the later keys would still be queued.
    EXPECT_TRUE(term.script_empty());
}

TEST_F(CorvaneScreen, F1ShowsSysinfoTitled)
{
    // Has to stay in scope until run() returns, because the file is looked up only when F1 is
    // played.
    cfgtest::DataFolders folders{state.files};
    // The title in the file differs from the expected one on purpose: the editor must put its own
    // title on the window.
    folders.start.write("Sysinfo.win", dotted_window_file(20, 70, "< x >"));
    prepare(RadioType::type_b, 0, SystemMode::corvane);
    term.push_key(key::f1);
    term.push_snapshot();
    term.push_key(' ');
    abort_keys();
    run();
    EXPECT_NE(snap(0)[0].find("< Corvane System Information >"), std::string::npos) << snap(0)[0];
}

}  // namespace
