// The test channel setup on the headless screen: the 800 and 900 MHz layouts and
// the channel check of each band.
#include <gtest/gtest.h>

#include "worksheets/kdx_screen_support.h"
#include "worksheets/small_worksheets.h"
#include "worksheets/test_channels.h"

namespace {

using namespace systest;

// Checks which test channels each band accepts and drives the setup window on a scripted terminal.
// The first test calls the check alone, around the highest channels: 920 for 800 MHz and 479 for
// other bands. The screen tests queue their keys and probes in order, run the worksheet until the
// abort keys end it, and then compare the screen, the beeps and state.config. The 800 MHz window
// has an offset field beside each channel, the 900 MHz window has none.
TEST(TestChannelCheck, ByBand)
{
    EXPECT_TRUE(test_channel_ok(0, 800));
    EXPECT_TRUE(test_channel_ok(920, 800));
    EXPECT_FALSE(test_channel_ok(921, 800));
    EXPECT_FALSE(test_channel_ok(-1, 800));
    EXPECT_TRUE(test_channel_ok(479, 900));
    EXPECT_FALSE(test_channel_ok(480, 900));
    EXPECT_FALSE(test_channel_ok(480, 0));   // any band but 800 is shown and checked as 900
}

class TestChannelScreen : public SystemScreen {};

TEST_F(TestChannelScreen, Layout800WithOffsets)
{
    set_radio_type(state, RadioType::type_b);
    term.push_snapshot();
    abort_keys();
    run_test_channel_worksheet(state);
    const ui::ScreenText& t = snap(0);
    EXPECT_NE(t[2].find("< Test Channel Setup >"), std::string::npos) << t[2];
    EXPECT_EQ(cells(t[3], 10, 30), row_of({{9, "800 MHz Radio"}}).substr(0, 30));
    EXPECT_EQ(cells(t[5], 16, 19), "  FCC     -12.5 KHz");
    EXPECT_EQ(cells(t[6], 16, 18), "Channel     Offset");
    // Channel n is on row 6 + n, so 2 is on row 8 and 10 on row 16.
    EXPECT_EQ(cells(t[8], 10, 30), row_of({{2, " 2"}, {8, "120"}, {20, "N"}}).substr(0, 30));
    EXPECT_EQ(cells(t[16], 10, 30), row_of({{2, "10"}, {8, "600"}, {20, "N"}}).substr(0, 30));
    EXPECT_EQ(cells(t[18], 11, 27), "Press: Ctrl+Enter to Accept");
    EXPECT_EQ(cells(t[19], 18, 12), "ESC to Abort");
}

TEST_F(TestChannelScreen, ChecksOn800AndEscKeepsWhatWasLeft)
{
    set_radio_type(state, RadioType::type_b);
    int beeps[2] = {-1, -1};
    term.type_text("921");
    term.push_key(key::right);
    beeps_at(beeps[0]);
    // A refused value keeps the cursor in its field and the next typing replaces it, so no clear
    // key is needed between the tries.
    term.type_text("-1");
    term.push_key(key::right);
    beeps_at(beeps[1]);
    term.type_text("920");
    term.push_keys({key::right, 'Y', key::right});
    abort_keys();
    run_test_channel_worksheet(state);
    EXPECT_EQ(beeps[0], 1);
    EXPECT_EQ(beeps[1], 2);
    // Esc does not undo the entry: a field is stored once the cursor leaves it with a valid value.
    EXPECT_EQ(state.config.test_channels[0].test_channel, 920);
    EXPECT_EQ(state.config.test_channels[0].test_offset, 1);
    EXPECT_EQ(ui::current(), ui::no_window);   // the selection before it is back
}

TEST_F(TestChannelScreen, Layout900WithoutOffsets)
{
    set_radio_type(state, RadioType::type_p);
    state.config.options.band = 900;
    // The channels are reset for the same band that was just set, so the values on the screen fit
    // the 900 MHz check.
    reset_test_channels(state.config, 900);
    // Sets an offset that this layout does not show, to see at the end that the worksheet leaves
    // it alone.
    state.config.test_channels[1].test_offset = 1;
    int beeps = -1, row = 0, col = 0;
    term.push_snapshot();
    term.type_text("480");
    term.push_key(key::right);
    beeps_at(beeps);
    term.type_text("479");
    term.push_key(key::right);
    cursor_at(row, col);   // the next channel, no offset field between
    abort_keys();
    run_test_channel_worksheet(state);
    const ui::ScreenText& t = snap(0);
    EXPECT_EQ(cells(t[3], 10, 30), row_of({{9, "900 MHz Radio"}}).substr(0, 30));
    EXPECT_EQ(cells(t[5], 10, 30), row_of({{13, "  FCC"}}).substr(0, 30));
    EXPECT_EQ(cells(t[6], 10, 30), row_of({{13, "Channel"}}).substr(0, 30));
    EXPECT_EQ(cells(t[8], 10, 30), row_of({{7, " 2"}, {15, " 79"}}).substr(0, 30));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(row, 8);
    // Column 10 of the window plus 15 is where channel 2's value " 79" starts.
    EXPECT_EQ(col, 25);
    EXPECT_EQ(state.config.test_channels[0].test_channel, 479);
    EXPECT_EQ(state.config.test_channels[1].test_offset, 1);   // not shown, not changed
}

}  // namespace
