// Conventional system worksheet checks: the call guard rules, the check of each
// field as it is left, the "NONE" rule of the type fields, the acceptance check
// and the channel band check of the configuration worksheet.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "model/radio_config.h"
#include "checks/conventional_worksheet_checks.h"

namespace {

// Gives the starting record for the tests: no channels, and both call guard types of the groups at
// NONE. The mode is set before clear_system runs so that it finds a conventional system in slot 0.
// The result is a copy, so tests may change it freely.
ConventionalSystem cleared_system()
{
    RadioConfiguration config{};
    config.options.system_mode[0] = SystemMode::conventional;
    clear_system(config, 0);
    return config.conventional[0];
}

// Copies exactly call_guard_type_size bytes, so the code passed in must be at least that long. The
// reference to an array makes the compiler refuse a destination of another size.
void set_type(char (&type)[call_guard_type_size], const char* code) { std::memcpy(type, code, call_guard_type_size); }

TEST(CallGuardDigitalRule, OctalDigitsWrittenInDecimal)
{
    // The value is a decimal number whose digits must each be 0 to 7, up to 777. So 77 passes,
    // while 78 and 178 fail on the digit 8, and 1000 fails although its digits are octal. Zero is
    // no code.
    for (int v : {1, 7, 10, 23, 77, 100, 123, 707, 777}) EXPECT_TRUE(call_guard_digital_ok(v)) << v;
    for (int v : {0, -1, 8, 78, 80, 178, 780, 800, 1000}) EXPECT_FALSE(call_guard_digital_ok(v)) << v;
}

TEST(CallGuardValue, ByType)
{
    // The last argument of call_guard_value_ok is true for the receive side. It matters for the
    // external types: on receive they take 0 to 9, on transmit the digital rule applies.
    char type[call_guard_type_size];
    set_type(type, cg_none);
    EXPECT_TRUE(call_guard_value_ok(type, 0, true));
    EXPECT_FALSE(call_guard_value_ok(type, 1, true));
    set_type(type, cg_tone);
    // 39 is the highest tone number and 0 is refused, so a tone type always needs a value.
    EXPECT_TRUE(call_guard_value_ok(type, 39, false));
    EXPECT_FALSE(call_guard_value_ok(type, 40, false));
    EXPECT_FALSE(call_guard_value_ok(type, 0, false));
    set_type(type, cg_inverted_digital);
    EXPECT_TRUE(call_guard_value_ok(type, 23, false));
    EXPECT_FALSE(call_guard_value_ok(type, 78, false));
    set_type(type, cg_external_negative);
    EXPECT_TRUE(call_guard_value_ok(type, 9, true));
    EXPECT_TRUE(call_guard_value_ok(type, 0, true));
    EXPECT_FALSE(call_guard_value_ok(type, 10, true));
    // On the transmit side an external type is checked as a digital code.
    EXPECT_FALSE(call_guard_value_ok(type, 9, false));
    EXPECT_TRUE(call_guard_value_ok(type, 7, false));
    // An empty type (a record cleared by Clear Worksheet) counts as digital.
    char empty[call_guard_type_size] = {};
    // 0 would be accepted if the empty type were treated as NONE.
    EXPECT_FALSE(call_guard_value_ok(empty, 0, true));
    EXPECT_TRUE(call_guard_value_ok(empty, 1, true));
}

using S = ConventionalSystem;
using L = SystemLabel;

// One row of the field table. setup changes a cleared record before the check, and field is the
// worksheet's field number.
struct FieldCase {
    const char* what;
    RadioType type;
    int band;
    int field;
    std::function<void(S&, L&)> setup;
    bool ok;
};

class ConventionalFieldCheck : public ::testing::TestWithParam<FieldCase> {};

// The value is stored first and then judged in place, so each row needs its own fresh record and
// label.
TEST_P(ConventionalFieldCheck, RefusesOrTakesTheStoredValue)
{
    const FieldCase& c = GetParam();
    S s = cleared_system();
    L label{};
    c.setup(s, label);
    EXPECT_EQ(conventional_field_ok(s, label, c.type, c.band, c.field), c.ok) << c.what;
}

constexpr RadioType B = RadioType::type_b;
constexpr RadioType P = RadioType::type_p;
constexpr RadioType A = RadioType::type_a;

// Field 0 is the label and each group then has 11 fields, so group g starts at 1 + 11 * (g - 1).
// Group 10 starts at 100 with its channel, and field 15 is the fourth field of group 2, the
// receive value. Fields from 111 on are the emergency line. The rows sit on both sides of each
// limit: channel 920 at 800 and 479 at 900, offset up to channel 601, emergency system 16 and
// group 11.
const FieldCase field_cases[] = {
    {"label", B, 800, 0, [](S&, L& l) { std::strcpy(l, "CH 1"); }, true},
    {"label with a comma", B, 800, 0, [](S&, L& l) { std::strcpy(l, "A,B"); }, false},
    {"CHN 920", B, 800, 1, [](S& s, L&) { s.groups[0].channel = 920; }, true},
    {"CHN 921", B, 800, 1, [](S& s, L&) { s.groups[0].channel = 921; }, false},
    {"CHN 480 at 900 (group 10)", B, 900, 100, [](S& s, L&) { s.groups[9].channel = 480; }, false},
    {"CHN 479 at 900 (group 10)", B, 900, 100, [](S& s, L&) { s.groups[9].channel = 479; }, true},
    {"Off-set Y on 601", B, 800, 2, [](S& s, L&) { s.groups[0].channel = 601; s.groups[0].offset = 1; }, true},
    {"Off-set Y on 602", B, 800, 2, [](S& s, L&) { s.groups[0].channel = 602; s.groups[0].offset = 1; }, false},
    {"Off-set Y at 900, Type A", A, 900, 2, [](S& s, L&) { s.groups[0].channel = 5; s.groups[0].offset = 1; }, false},
    {"RX TCG 39", B, 800, 4, [](S& s, L&) { set_type(s.groups[0].rx_cg_type, cg_tone); s.groups[0].rx_cg_value = 39; }, true},
    {"RX TCG 40", B, 800, 4, [](S& s, L&) { set_type(s.groups[0].rx_cg_type, cg_tone); s.groups[0].rx_cg_value = 40; }, false},
    {"RX TCG 0", B, 800, 4, [](S& s, L&) { set_type(s.groups[0].rx_cg_type, cg_tone); }, false},
    {"RX DCG 23", B, 800, 4, [](S& s, L&) { set_type(s.groups[0].rx_cg_type, cg_digital); s.groups[0].rx_cg_value = 23; }, true},
    {"RX DCG 78", B, 800, 4, [](S& s, L&) { set_type(s.groups[0].rx_cg_type, cg_digital); s.groups[0].rx_cg_value = 78; }, false},
    {"RX DCG 800", B, 800, 4, [](S& s, L&) { set_type(s.groups[0].rx_cg_type, cg_digital); s.groups[0].rx_cg_value = 800; }, false},
    {"RX NONE 0", B, 800, 4, [](S&, L&) {}, true},
    {"RX NONE 5", B, 800, 4, [](S& s, L&) { s.groups[0].rx_cg_value = 5; }, false},
    {"RX EXT- 9 on Type P (group 2)", P, 800, 15,
     [](S& s, L&) { set_type(s.groups[1].rx_cg_type, cg_external_negative); s.groups[1].rx_cg_value = 9; }, true},
    {"RX EXT- 10 on Type P (group 2)", P, 800, 15,
     [](S& s, L&) { set_type(s.groups[1].rx_cg_type, cg_external_negative); s.groups[1].rx_cg_value = 10; }, false},
    {"TX TCG 1", B, 800, 6, [](S& s, L&) { set_type(s.groups[0].tx_cg_type, cg_tone); s.groups[0].tx_cg_value = 1; }, true},
    {"TX IDCG 0", B, 800, 6, [](S& s, L&) { set_type(s.groups[0].tx_cg_type, cg_inverted_digital); }, false},
    {"TX NONE 3", B, 800, 6, [](S& s, L&) { s.groups[0].tx_cg_value = 3; }, false},
    {"emergency system 16", B, 800, 111, [](S& s, L&) { s.emergency_system = 16; }, true},
    {"emergency system 17", B, 800, 111, [](S& s, L&) { s.emergency_system = 17; }, false},
    {"emergency group 11", B, 800, 112, [](S& s, L&) { s.emergency_group = 11; }, true},
    {"emergency group 12", B, 800, 112, [](S& s, L&) { s.emergency_group = 12; }, false},
    {"flags take anything", B, 800, 113, [](S& s, L&) { s.emergency_auto_tx = 1; }, true},
};

// Makes one test of each row, so a new row needs no other change.
INSTANTIATE_TEST_SUITE_P(Fields, ConventionalFieldCheck, ::testing::ValuesIn(field_cases));

// The first argument selects the Type A layout. Field numbers are shared by both layouts, and the
// fields Type A lacks are left out rather than renumbered.
TEST(ConventionalFields, TypeALayoutHasNoTalkAroundAndNoEmergencyLine)
{
    EXPECT_TRUE(conventional_field_exists(true, 8));
    EXPECT_FALSE(conventional_field_exists(true, 9));
    EXPECT_TRUE(conventional_field_exists(true, 11));
    // By the common numbering this would be the channel of group 2, which the Type A layout does
    // not have.
    EXPECT_FALSE(conventional_field_exists(true, 12));
    EXPECT_FALSE(conventional_field_exists(true, 111));
    EXPECT_TRUE(conventional_field_exists(false, 113));
    // Group 10 starts at 100 and the horn is 10 further on. For group 3 the start is 23, and the
    // receive type is 2 further on, at 25.
    EXPECT_EQ(conventional_group_field(10, conventional_item::horn), 110);
    EXPECT_EQ(conventional_group_field(3, conventional_item::rx_type), 25);
}

TEST(ConventionalTypeField, NoneSetsItsValueToZero)
{
    S s = cleared_system();
    // The transmit type is still NONE from the cleared record, so this value does not fit it. The
    // receive side gets the same value with a digital type, to show that only the field named in
    // the call is treated.
    s.groups[2].tx_cg_value = 23;
    s.groups[2].rx_cg_value = 23;
    set_type(s.groups[2].rx_cg_type, cg_digital);
    // The result tells whether the type was NONE and the value was therefore set to 0.
    EXPECT_TRUE(apply_call_guard_type(s, conventional_group_field(3, conventional_item::tx_type)));
    EXPECT_EQ(s.groups[2].tx_cg_value, 0);
    EXPECT_FALSE(apply_call_guard_type(s, conventional_group_field(3, conventional_item::rx_type)));
    EXPECT_EQ(s.groups[2].rx_cg_value, 23);
}

TEST(ConventionalAccept, GroupOneMustBeProgrammed)
{
    S s = cleared_system();
    // A later group does not make up for an empty group one, and the failure names field 1, the
    // channel of group one.
    s.groups[1].channel = 10;
    AcceptFailure r = conventional_acceptance_check(s);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.message, "Group one must always be programmed.");
    EXPECT_EQ(r.field, 1);
    s.groups[0].channel = 10;
    EXPECT_FALSE(conventional_acceptance_check(s).failed);
}

TEST(ConventionalChannelBandCheck, FirstGroupBeyondTheBand)
{
    RadioConfiguration config{};
    // 480 is beyond the 900 limit but fine at 800, while 921 is beyond both. So at 800 the first
    // bad group is the ninth, and at 900 it is the fourth. The number after "Channel" in the
    // message is the group's, not the channel's, and slot 2 is shown as system 3.
    config.conventional[2].groups[3].channel = 480;
    config.conventional[2].groups[8].channel = 921;
    EXPECT_FALSE(check_conventional_channels(config, 2, 800).ok);
    EXPECT_EQ(check_conventional_channels(config, 2, 800).message, "Channel 9 in Conv System 3 is Invalid.");
    EXPECT_EQ(check_conventional_channels(config, 2, 900).message, "Channel 4 in Conv System 3 is Invalid.");
    // The highest channel of the 800 band, so the limit itself is accepted.
    config.conventional[2].groups[8].channel = 920;
    EXPECT_TRUE(check_conventional_channels(config, 2, 800).ok);
}

TEST(CallGuardLists, TheExternalCodesOnlyOnTheReceiveSideOfTypeP)
{
    // Puts the text in a zeroed array of the stored size first, as the codes are compared in their
    // stored form and not as loose text.
    auto offered = [](const char* text, RadioType type, bool receive) {
        char c[call_guard_type_size] = {};
        write_text(c, text);
        return call_guard_code_offered(c, type, receive);
    };
    EXPECT_TRUE(offered("EXT+", RadioType::type_p, true));
    EXPECT_TRUE(offered("EXT-", RadioType::type_p, true));
    EXPECT_FALSE(offered("EXT+", RadioType::type_p, false));
    EXPECT_FALSE(offered("EXT-", RadioType::type_b, true));
    EXPECT_TRUE(offered(" TCG", RadioType::type_a, false));
    EXPECT_TRUE(offered("IDCG", RadioType::type_c, true));
    EXPECT_FALSE(offered("TCG", RadioType::type_p, true));   // the stored code begins with a space
    // The empty type is judged as digital by the value rule, yet it is not a choice in the list.
    EXPECT_FALSE(offered("", RadioType::type_p, true));
}

}  // namespace
