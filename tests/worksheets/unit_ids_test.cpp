// The Corvane UID worksheet: one line per Corvane system, its checks, and the
// message when there is no Corvane system.
#include <gtest/gtest.h>

#include <cstring>

#include "worksheets/kdx_screen_support.h"
#include "worksheets/small_worksheets.h"
#include "worksheets/unit_ids.h"

namespace {

using namespace systest;

// Drives the Corvane UID worksheet on a scripted terminal and tests the two functions behind it.
// corvane_slots picks the systems with a Corvane mode among the first ones of the configuration,
// and the worksheet gives each a line with its unit ID and group tags. unit_id_ok limits the ID.
// Without such a system the worksheet shows a message and waits for a key.
class UnitIdScreen : public SystemScreen {};

TEST_F(UnitIdScreen, OneLinePerCorvaneSystem)
{
    set_radio_type(state, RadioType::type_b);
    state.config.options.system_mode[1] = SystemMode::corvane;
    state.config.options.system_mode[8] = SystemMode::corvane_console;
    // Not a Corvane system, so it must not take a line: index 1 is on row 7, index 8 follows
    // directly on row 8, and row 9 stays empty.
    state.config.options.system_mode[4] = SystemMode::kdx_standard;
    state.config.corvane[1].uid = 12;
    state.config.corvane[8].uid = 8163;
    // Index 10 is the eleventh tag, which has to appear under the last heading.
    std::strcpy(state.config.corvane[8].group_alpha_tags[10], "LAST");
    term.push_snapshot();
    abort_keys();
    run_unit_id_worksheet(state);
    const ui::ScreenText& t = snap(0);
    EXPECT_EQ(cells(t[2], 1, 78), row_of({{34, "Corvane UID"}}).substr(0, 78));
    EXPECT_EQ(cells(t[3], 1, 78), row_of({{17, "Only Programmed Corvane Systems are Displyed"}}).substr(0, 78));
    EXPECT_EQ(cells(t[5], 2, 47), "Sys  Unique                    Group AlphaTags ");
    EXPECT_EQ(cells(t[6], 2, 74), "Num  ID      1     2     3     4     5     6     7     8     9    10    11");
    EXPECT_EQ(cells(t[7], 2, 2), " 2");
    EXPECT_EQ(cells(t[8], 1, 78), row_of({{1, " 9"}, {4, "8163"}, {71, "LAST"}}).substr(0, 78));
    EXPECT_EQ(cells(t[9], 1, 78), row_of({}).substr(0, 78));
    EXPECT_EQ(cells(t[23], 19, 36), "Ctrl+Enter to Accept,   ESC to Abort");
}

TEST_F(UnitIdScreen, SystemsBeyondTheSystemCountAreNotShown)
{
    // The second argument is the number of systems the radio has. Index 14 is the fifteenth, so it
    // is left out at 14 and found at 16.
    EXPECT_EQ(corvane_slots(state.config, 14).size(), 0u);
    state.config.options.system_mode[14] = SystemMode::corvane;
    // The scan mode counts as Corvane too. The slots come back in rising order, not in the order
    // they were set.
    state.config.options.system_mode[3] = SystemMode::corvane_scan;
    EXPECT_EQ(corvane_slots(state.config, 14), std::vector<int>{3});
    EXPECT_EQ(corvane_slots(state.config, 16), (std::vector<int>{3, 14}));
}

TEST_F(UnitIdScreen, UidAndAlphaTagChecks)
{
    set_radio_type(state, RadioType::type_p);
    state.config.options.system_mode[0] = SystemMode::corvane;
    state.config.corvane[0].uid = 5;
    int beeps[3] = {-1, -1, -1};
    // Valid IDs run from 1 to 8163, so 0 and 8164 are the nearest refused values on either side.
    term.type_text("0");
    term.push_key(key::right);
    beeps_at(beeps[0]);
    term.type_text("8164");
    term.push_key(key::right);
    beeps_at(beeps[1]);
    term.type_text("8163");
    term.push_key(key::right);
    // The '!' is what gets refused, since the lower-case "fire" below is accepted and stored in
    // capitals.
    term.type_text("a!");
    term.push_key(key::right);
    beeps_at(beeps[2]);
    term.push_key(key::clear_field);
    term.type_text("fire");
    term.push_keys({key::right, key::ctrl_enter});
    run_unit_id_worksheet(state);
    EXPECT_EQ(beeps[0], 1);
    EXPECT_EQ(beeps[1], 2);
    EXPECT_EQ(beeps[2], 3);
    EXPECT_EQ(state.config.corvane[0].uid, 8163);
    EXPECT_STREQ(state.config.corvane[0].group_alpha_tags[0], "FIRE");
    // An empty script shows that the worksheet took each queued key and did not end early.
    EXPECT_TRUE(term.script_empty());
}

TEST_F(UnitIdScreen, NoCorvaneSystemDefined)
{
    set_radio_type(state, RadioType::type_b);
    state.config.options.system_mode[0] = SystemMode::kdx_standard;
    term.push_snapshot();
    // This one key has to end the worksheet. If it went on to the entry screen, the script would
    // have nothing left to close it.
    term.push_key(' ');
    run_unit_id_worksheet(state);
    EXPECT_EQ(cells(snap(0)[11], 13, 25), "No Corvane system defined");
    EXPECT_TRUE(term.script_empty());
}

TEST(UnitIdCheck, Range)
{
    EXPECT_FALSE(unit_id_ok(0));
    EXPECT_TRUE(unit_id_ok(1));
    EXPECT_TRUE(unit_id_ok(8163));
    EXPECT_FALSE(unit_id_ok(8164));
}

}  // namespace
