// The phone number worksheet: layout, the number and write-protect checks, and
// Clear Phone Numbers.
#include <gtest/gtest.h>

#include <cstring>

#include "worksheets/kdx_screen_support.h"
#include "worksheets/phone_numbers.h"
#include "worksheets/small_worksheets.h"

namespace {

using namespace systest;

// Runs the phone number worksheet and its clear command on a scripted terminal. A screen test sets
// the radio type and queues keys, snapshots and beep probes before it starts the worksheet,
// because the run takes its input from that queue. Afterwards it compares the captured screen, the
// beep counts and state.config, which the worksheet edits in place. The last test calls the field
// checks directly, without a screen.
class PhoneScreen : public SystemScreen {};

TEST_F(PhoneScreen, Layout)
{
    set_radio_type(state, RadioType::type_p);
    std::strcpy(state.config.phone_numbers[1].phone_number, "555-1234 HOME");
    state.config.phone_numbers[1].write_protect = 1;
    term.push_snapshot();
    abort_keys();
    run_phone_number_worksheet(state);
    const ui::ScreenText& t = snap(0);
    EXPECT_NE(t[4].find("< Phone Numbers Worksheet >"), std::string::npos) << t[4];
    EXPECT_EQ(cells(t[5], 10, 50), row_of({{7, "Maximum of 14 characters per phone #"}}).substr(0, 50));
    EXPECT_EQ(cells(t[8], 13, 44), "Number & Description           Write Protect");
    // Entry n stands on row 8 + n: index 1 is shown as " 2" on row 10, entry 8 on row 16.
    EXPECT_EQ(cells(t[10], 10, 50), row_of({{2, " 2"}, {6, "555-1234 HOME "}, {38, "Y"}}).substr(0, 50));
    EXPECT_EQ(cells(t[16], 10, 50), row_of({{2, " 8"}, {38, "N"}}).substr(0, 50));
    EXPECT_EQ(cells(t[18], 11, 42), "Press: Ctrl+Enter to Accept,  ESC to Abort");
}

TEST_F(PhoneScreen, ChecksOfNumberAndWriteProtect)
{
    set_radio_type(state, RadioType::type_p);
    // The -1 tells a probe that never ran from a count of zero.
    int beeps[2] = {-1, -1};
    term.push_keys({key::right, 'Y', key::right});   // entry 1 is empty: refused
    beeps_at(beeps[0]);
    // The refused Y keeps the cursor in its field, so N must replace it before the cursor can move
    // on.
    term.push_keys({'N', key::right});
    term.type_text("911#");
    term.push_key(key::right);
    beeps_at(beeps[1]);
    term.push_key(key::clear_field);
    // Lower case is accepted and stored in capitals, while the '#' before it was refused.
    term.type_text("911 (fire)");
    term.push_keys({key::right, 'Y', key::ctrl_enter});
    run_phone_number_worksheet(state);
    EXPECT_EQ(beeps[0], 1);
    EXPECT_EQ(beeps[1], 2);
    EXPECT_STREQ(state.config.phone_numbers[1].phone_number, "911 (FIRE)");
    EXPECT_EQ(state.config.phone_numbers[1].write_protect, 1);
    EXPECT_EQ(state.config.phone_numbers[0].write_protect, 0);
}

TEST_F(PhoneScreen, ClearPhoneNumbersThenEscLeavesThemEmpty)
{
    set_radio_type(state, RadioType::type_p);
    for (PhoneNumber& p : state.config.phone_numbers) {
        std::strcpy(p.phone_number, "123");
        p.write_protect = 1;
    }
    abort_keys();
    run_clear_phone_numbers(state);
    for (const PhoneNumber& p : state.config.phone_numbers) {
        EXPECT_EQ(p.write_protect, 0);
        // Looks at the whole array, so digits left behind a terminator would also fail.
        for (char c : p.phone_number) EXPECT_EQ(c, '\0');
    }
}

TEST(PhoneChecks, WriteProtectNeedsANumber)
{
    PhoneNumber p{};
    p.write_protect = 1;
    EXPECT_FALSE(write_protect_ok(p));
    std::strcpy(p.phone_number, "1");
    EXPECT_TRUE(write_protect_ok(p));
    std::strcpy(p.phone_number, "1.2");
    EXPECT_FALSE(phone_number_ok(p));
}

}  // namespace
