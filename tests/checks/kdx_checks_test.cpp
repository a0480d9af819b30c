// KDX system worksheet checks: the check of each field as it is left, the
// acceptance checks in their order with the field each failure names, and the
// channel band check of the configuration worksheet.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "model/radio_config.h"
#include "checks/kdx_worksheet_checks.h"

namespace {

using Setup = std::function<void(KdxSystem&, SystemLabel&)>;

// A system that passes every acceptance check: group 1 programmed and the home
// repeater's channel slot set.
KdxSystem valid_system()
{
    // Fields not set below start at zero. The acceptance checks treat zero as an unused id or
    // emergency entry, so a case has to set just the fields it is about.
    KdxSystem s{};
    // Zero would be refused when this field is left: the table below takes 8 and refuses 0 and 9.
    s.scan_weighting = 1;
    s.home_repeater = 1;
    // Home repeater n is looked up in channels[n - 1], so repeater 1 needs a nonzero slot 0.
    // Changing only home_repeater to 3 leads to the empty channels[2] and fails acceptance.
    s.channels[0].channel = 100;
    // Group 1 must hold both ids, since clearing either one gives the "Group one" message. The
    // horn case for priority 2 also relies on this id being 5.
    s.groups[0].encode_id = 5;
    s.groups[0].decode_id = 5;
    return s;
}

// One edit to a valid system and the verdict expected for one field number. The number means
// nothing without the type: 19 is the first CHN on Type B but group 1's encode id on Type A.
struct FieldCase {
    const char* what;
    RadioType type;
    // Sets the channel limit, 920 at 800 and 479 at 900, and bears on the offset: Y on channel 100
    // is refused at 900.
    int band;
    int field;
    // Gets the label next to the system because kdx_field_ok takes the two as separate arguments.
    Setup setup;
    bool ok;
};

class KdxFieldCheck : public ::testing::TestWithParam<FieldCase> {};

// Only the field named by the row is checked, so a row says nothing about how the other fields
// would fare.
TEST_P(KdxFieldCheck, RefusesOrTakesTheStoredValue)
{
    const FieldCase& c = GetParam();
    KdxSystem s = valid_system();
    // Starts empty and is filled with strcpy by the label rows, so their text must fit together
    // with its terminator. The longest, "A(1)*+/", needs eight characters.
    SystemLabel label{};
    // Runs after the defaults are in place, so rules that span two fields see both values: the
    // offset rows set a channel with the offset, and the priority 2 rows set priority 1 as well.
    c.setup(s, label);
    EXPECT_EQ(kdx_field_ok(s, label, c.type, c.band, c.field), c.ok) << c.what;
}

constexpr RadioType B = RadioType::type_b;
constexpr RadioType A = RadioType::type_a;
constexpr RadioType P = RadioType::type_p;

// Most limits are pinned from both sides, for example 250 and 251 for ids or 601 and 602 for
// offset Y at 800. The type matters too: emergency system 16 passes on B, while P stops at 14.
// Slot n's CHN is field 19 + 3 * (n - 1) on the full layout, so slot 20 is 76, and group n's
// encode id is 79 + 5 * (n - 1), with the decode id one further.
const FieldCase field_cases[] = {
    {"label of tag characters", B, 800, 0, [](KdxSystem&, SystemLabel& l) { std::strcpy(l, "A(1)*+/"); }, true},
    {"label with #", B, 800, 0, [](KdxSystem&, SystemLabel& l) { std::strcpy(l, "AB#"); }, false},
    {"label with lower case", B, 800, 0, [](KdxSystem&, SystemLabel& l) { std::strcpy(l, "ab"); }, false},
    {"home repeater 0", B, 800, 1, [](KdxSystem& s, SystemLabel&) { s.home_repeater = 0; }, false},
    {"home repeater 30", B, 800, 1, [](KdxSystem& s, SystemLabel&) { s.home_repeater = 30; }, true},
    {"home repeater 31", B, 800, 1, [](KdxSystem& s, SystemLabel&) { s.home_repeater = 31; }, false},
    {"area 1", B, 800, 2, [](KdxSystem& s, SystemLabel&) { s.area = 1; }, true},
    {"area 2", B, 800, 2, [](KdxSystem& s, SystemLabel&) { s.area = 2; }, false},
    {"scan weighting 0", B, 800, 3, [](KdxSystem& s, SystemLabel&) { s.scan_weighting = 0; }, false},
    {"scan weighting 8", B, 800, 3, [](KdxSystem& s, SystemLabel&) { s.scan_weighting = 8; }, true},
    {"scan weighting 9", B, 800, 3, [](KdxSystem& s, SystemLabel&) { s.scan_weighting = 9; }, false},
    {"interconnect start 250", B, 800, 4, [](KdxSystem& s, SystemLabel&) { s.interconnect_start_id = 250; }, true},
    {"interconnect start 251", B, 800, 4, [](KdxSystem& s, SystemLabel&) { s.interconnect_start_id = 251; }, false},
    {"interconnect stop -1", B, 800, 5, [](KdxSystem& s, SystemLabel&) { s.interconnect_stop_id = -1; }, false},
    {"inhibit stop 251", B, 800, 7, [](KdxSystem& s, SystemLabel&) { s.inhibit_stop_id = 251; }, false},
    {"block decode start 251", B, 800, 8, [](KdxSystem& s, SystemLabel&) { s.block_decode_start_id = 251; }, false},
    {"block decode stop 250", B, 800, 9, [](KdxSystem& s, SystemLabel&) { s.block_decode_stop_id = 250; }, true},
    {"emergency system 14 on P", P, 800, 10, [](KdxSystem& s, SystemLabel&) { s.emergency_system = 14; }, true},
    {"emergency system 15 on P", P, 800, 10, [](KdxSystem& s, SystemLabel&) { s.emergency_system = 15; }, false},
    {"emergency system 16 on B", B, 800, 10, [](KdxSystem& s, SystemLabel&) { s.emergency_system = 16; }, true},
    {"emergency system 17 on B", B, 800, 10, [](KdxSystem& s, SystemLabel&) { s.emergency_system = 17; }, false},
    {"emergency group 11", B, 800, 11, [](KdxSystem& s, SystemLabel&) { s.emergency_group = 11; }, true},
    {"emergency group 12", B, 800, 11, [](KdxSystem& s, SystemLabel&) { s.emergency_group = 12; }, false},
    {"priority 1 id 251", B, 800, 13, [](KdxSystem& s, SystemLabel&) { s.priority1_id = 251; }, false},
    {"priority 2 id 12 without priority 1", B, 800, 16, [](KdxSystem& s, SystemLabel&) { s.priority2_id = 12; }, false},
    {"priority 2 id 12 with priority 1", B, 800, 16,
     [](KdxSystem& s, SystemLabel&) { s.priority1_id = 3; s.priority2_id = 12; }, true},
    {"priority 2 id 251 with priority 1", B, 800, 16,
     [](KdxSystem& s, SystemLabel&) { s.priority1_id = 3; s.priority2_id = 251; }, false},
    {"priority 2 id 12, Type A", A, 800, 16, [](KdxSystem& s, SystemLabel&) { s.priority2_id = 12; }, false},
    {"CHN 920 at 800", B, 800, 19, [](KdxSystem& s, SystemLabel&) { s.channels[0].channel = 920; }, true},
    {"CHN 921 at 800", B, 800, 19, [](KdxSystem& s, SystemLabel&) { s.channels[0].channel = 921; }, false},
    {"CHN -1 at 800", B, 800, 19, [](KdxSystem& s, SystemLabel&) { s.channels[0].channel = -1; }, false},
    {"CHN 479 at 900", B, 900, 19, [](KdxSystem& s, SystemLabel&) { s.channels[0].channel = 479; }, true},
    {"CHN 480 at 900 (slot 20)", B, 900, 76, [](KdxSystem& s, SystemLabel&) { s.channels[19].channel = 480; }, false},
    {"Ofst Y on 601", B, 800, 20,
     [](KdxSystem& s, SystemLabel&) { s.channels[0].channel = 601; s.channels[0].offset = 1; }, true},
    {"Ofst Y on 602", B, 800, 20,
     [](KdxSystem& s, SystemLabel&) { s.channels[0].channel = 602; s.channels[0].offset = 1; }, false},
    {"Ofst Y at 900", B, 900, 20,
     [](KdxSystem& s, SystemLabel&) { s.channels[0].channel = 100; s.channels[0].offset = 1; }, false},
    {"Ofst N on 602", B, 800, 20, [](KdxSystem& s, SystemLabel&) { s.channels[0].channel = 602; }, true},
    {"RIC takes anything", B, 800, 21, [](KdxSystem& s, SystemLabel&) { s.channels[0].ric = 1; }, true},
    {"group 1 encode 251", B, 800, 79, [](KdxSystem& s, SystemLabel&) { s.groups[0].encode_id = 251; }, false},
    {"group 10 decode 251", B, 800, 125, [](KdxSystem& s, SystemLabel&) { s.groups[9].decode_id = 251; }, false},
    {"group 10 decode 250", B, 800, 125, [](KdxSystem& s, SystemLabel&) { s.groups[9].decode_id = 250; }, true},
    // Type A: group 1 is fields 19-22, the channel table starts at 23.
    {"Type A group encode 251", A, 800, 19, [](KdxSystem& s, SystemLabel&) { s.groups[0].encode_id = 251; }, false},
    {"Type A group decode 251", A, 800, 20, [](KdxSystem& s, SystemLabel&) { s.groups[0].decode_id = 251; }, false},
    {"Type A CHN 921", A, 800, 23, [](KdxSystem& s, SystemLabel&) { s.channels[0].channel = 921; }, false},
    {"Type A Ofst Y on 602", A, 800, 24,
     [](KdxSystem& s, SystemLabel&) { s.channels[0].channel = 602; s.channels[0].offset = 1; }, false},
    {"Type A CHN of slot 3 is field 29", A, 900, 29, [](KdxSystem& s, SystemLabel&) { s.channels[2].channel = 480; }, false},
};

// gtest numbers the cases by their position in the table, so a row inserted in the middle
// renumbers those after it. The text in what stays the steady way to identify a row.
INSTANTIATE_TEST_SUITE_P(Fields, KdxFieldCheck, ::testing::ValuesIn(field_cases));

// These numbers tie the worksheet to the failures: acceptance reports a field number, and both
// tables in this file are written in the same numbering.
TEST(KdxFieldNumbers, FullAndTypeALayouts)
{
    // Slots and groups are counted from 1 here. The full layout gives 19 + 3 * 2 = 25, and Type A,
    // whose channel table starts at 23, gives 23 + 3 * 2 = 29.
    EXPECT_EQ(kdx_channel_field(false, 3), 25);
    EXPECT_EQ(kdx_channel_field(true, 3), 29);
    // Five fields per group: 79 + 5 * 3 = 94.
    EXPECT_EQ(kdx_group_encode_field(false, 4), 94);
    // Type A has fields for group 1 alone, so asking for group 4 still gives 19, a field the
    // cursor can go to.
    EXPECT_EQ(kdx_group_encode_field(true, 4), 19);
    // Group 10 starts at 124 and has five fields, ending at 128. On Type A the channel table comes
    // last, and its 20 slots of three fields end at 23 + 60 - 1 = 82.
    EXPECT_EQ(kdx_last_field(false), 128);
    EXPECT_EQ(kdx_last_field(true), 82);
    // Type A keeps the numbers of the full layout and leaves gaps where it has no field, here the
    // block decode start and, at 12, Auto-Tx.
    EXPECT_EQ(kdx_field_ref(true, 8).item, KdxItem::none);
    EXPECT_EQ(kdx_field_ref(true, 12).item, KdxItem::none);
    EXPECT_EQ(kdx_field_ref(false, 128).item, KdxItem::group_horn);
    // The index in a field reference counts from 0, unlike the arguments above, so group 10 comes
    // back as 9 and slot 20 as 19.
    EXPECT_EQ(kdx_field_ref(false, 128).index, 9);
    EXPECT_EQ(kdx_field_ref(true, 82).item, KdxItem::channel_ric);
    EXPECT_EQ(kdx_field_ref(true, 82).index, 19);
}

// One edit to a valid system and the outcome of the whole acceptance run, not of a single field.
struct AcceptCase {
    const char* what;
    RadioType type;
    std::function<void(KdxSystem&)> setup;
    const char* message;   // nullptr: accepted
    // Where the failure should point. Accepted rows carry 0 here, and it is not compared for them.
    int field;
};

class KdxAccept : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(KdxAccept, FirstFailureAndItsField)
{
    const AcceptCase& c = GetParam();
    KdxSystem s = valid_system();
    c.setup(s);
    // No band is passed, so channel limits play no part in this test; check_kdx_channels covers
    // them at the end.
    const AcceptFailure r = kdx_acceptance_checks(s, c.type);
    // Accepted rows must leave here, because their null message cannot go into the string
    // comparison below.
    if (!c.message) {
        EXPECT_FALSE(r.failed) << c.what << ": " << r.message;
        return;
    }
    // Not fatal, so a row that unexpectedly passes still reports its message and field.
    EXPECT_TRUE(r.failed) << c.what;
    EXPECT_EQ(r.message, c.message) << c.what;
    EXPECT_EQ(r.field, c.field) << c.what;
}

// A start/stop pair passes as 0/0 or with both set and start not above stop: 5/5 is fine, while
// 5/0, 0/5 and 7/5 fail and name the stop field. A broken encode/decode pair names the encode
// field even if only decode is set. An empty home repeater slot names that slot's CHN, 25 for slot
// 3, but repeaters 0 and 21 have no slot and name field 1.
const AcceptCase accept_cases[] = {
    {"valid", B, [](KdxSystem&) {}, nullptr, 0},
    {"interconnect 0/0", B, [](KdxSystem& s) { s.interconnect_start_id = s.interconnect_stop_id = 0; }, nullptr, 0},
    {"interconnect 5/5", B, [](KdxSystem& s) { s.interconnect_start_id = s.interconnect_stop_id = 5; }, nullptr, 0},
    {"interconnect 5/0", B, [](KdxSystem& s) { s.interconnect_start_id = 5; }, "RIC Start/Stop GIDs incorrect.", 5},
    {"interconnect 0/5", B, [](KdxSystem& s) { s.interconnect_stop_id = 5; }, "RIC Start/Stop GIDs incorrect.", 5},
    {"interconnect 7/5", B, [](KdxSystem& s) { s.interconnect_start_id = 7; s.interconnect_stop_id = 5; },
     "RIC Start/Stop GIDs incorrect.", 5},
    {"inhibit 7/5 in mode 2 too", B, [](KdxSystem& s) { s.inhibit_start_id = 7; s.inhibit_stop_id = 5; },
     "Transmit Inhibit Start/Stop GIDs incorrect.", 7},
    {"interconnect before inhibit", B,
     [](KdxSystem& s) { s.interconnect_start_id = 7; s.inhibit_start_id = 7; },
     "RIC Start/Stop GIDs incorrect.", 5},
    {"priority 2 without priority 1", B, [](KdxSystem& s) { s.priority2_id = 12; },
     "Priority 1 must be entered if priority 2 is used.", 16},
    {"block decode 7/5", B, [](KdxSystem& s) { s.block_decode_start_id = 7; s.block_decode_stop_id = 5; },
     "Block Decode Start/Stop GIDs incorrect.", 9},
    {"block decode not on Type A", A, [](KdxSystem& s) { s.block_decode_start_id = 7; }, nullptr, 0},
    {"group 1 encode 0", B, [](KdxSystem& s) { s.groups[0].encode_id = 0; }, "Group one must always be programmed.", 79},
    {"group 1 decode 0, Type A", A, [](KdxSystem& s) { s.groups[0].decode_id = 0; },
     "Group one must always be programmed.", 19},
    {"group 4 encode 12 decode 0", B, [](KdxSystem& s) { s.groups[3].encode_id = 12; },
     "An Encode/Decode Id pair is incorrect.", 94},
    {"group 10 decode only", B, [](KdxSystem& s) { s.groups[9].decode_id = 12; },
     "An Encode/Decode Id pair is incorrect.", 124},
    {"Type A: a hidden group names group 1's Encode", A, [](KdxSystem& s) { s.groups[5].decode_id = 12; },
     "An Encode/Decode Id pair is incorrect.", 19},
    {"transpond group inside the interconnect range", B,
     [](KdxSystem& s) {
         // The range itself must be valid, or the earlier "RIC Start/Stop" failure would hide the
         // conflict under test.
         s.interconnect_start_id = 10;
         s.interconnect_stop_id = 20;
         // The members are encode id, decode id, call light, horn and transpond. Id 15 lies within
         // 10 to 20, and the failure names group 2's encode field, 79 + 5 = 84.
         s.groups[1] = KdxGroup{15, 15, 0, 0, 1};
     },
     "RIC/Transpond GID conflict.", 84},
    {"transpond group outside the interconnect range", B,
     [](KdxSystem& s) {
         s.interconnect_start_id = 10;
         s.interconnect_stop_id = 20;
         // Id 21 is the first one past the stop id, so the transpond flag no longer matters.
         s.groups[1] = KdxGroup{21, 21, 0, 0, 1};
     },
     nullptr, 0},
    {"empty transpond group without interconnect", B, [](KdxSystem& s) { s.groups[1].transpond = 1; }, nullptr, 0},
    {"priority 1 conflict", B,
     [](KdxSystem& s) {
         s.priority1_id = 20;
         s.priority1_call_light = 1;
         // Group 4 shares id 20 with priority 1 but has its call light off while the priority has
         // it on. The failure names field 14, the one after the priority 1 id.
         s.groups[3] = KdxGroup{20, 20, 0, 0, 0};
     },
     "Fixed Priority/Group Option Conflict", 14},
    {"priority 1 matching", B,
     [](KdxSystem& s) {
         s.priority1_id = 20;
         s.priority1_call_light = 1;
         // Same id as in the case above, now with the call light on in both places, so the options
         // agree.
         s.groups[3] = KdxGroup{20, 20, 1, 0, 0};
     },
     nullptr, 0},
    {"priority 2 conflict on the horn", B,
     [](KdxSystem& s) {
         // Priority 2 is refused without priority 1, so one is needed here. Id 5 is also group
         // 1's, and it raises no conflict because both have their options at zero.
         s.priority1_id = 5;
         s.priority2_id = 30;
         // Group 7 has the horn on and priority 2 has it off, which names field 17 instead of 14.
         s.groups[6] = KdxGroup{30, 30, 0, 1, 0};
     },
     "Fixed Priority/Group Option Conflict", 17},
    {"priority conflict in a hidden group on Type A", A,
     [](KdxSystem& s) {
         s.priority1_id = 20;
         s.priority1_horn = 1;
         // Type A has no fields for group 9, yet its stored record is still compared with the
         // priority.
         s.groups[8] = KdxGroup{20, 20, 0, 0, 0};
     },
     "Fixed Priority/Group Option Conflict", 14},
    {"home repeater slot empty", B, [](KdxSystem& s) { s.home_repeater = 3; },
     "Home repeater channel must be programmed", 25},
    {"home repeater slot empty, Type A", A, [](KdxSystem& s) { s.home_repeater = 3; },
     "Home repeater channel must be programmed", 29},
    {"home repeater 20 programmed", B, [](KdxSystem& s) { s.home_repeater = 20; s.channels[19].channel = 7; },
     nullptr, 0},
    {"home repeater 21 names no slot", B, [](KdxSystem& s) { s.home_repeater = 21; },
     "Home repeater channel must be programmed", 1},
    {"home repeater 0 (from a file)", B, [](KdxSystem& s) { s.home_repeater = 0; },
     "Home repeater channel must be programmed", 1},
    {"emergency system without group", B, [](KdxSystem& s) { s.emergency_system = 3; },
     "Invalid Emergency System/Group.", 10},
    {"emergency group without system", B, [](KdxSystem& s) { s.emergency_group = 3; },
     "Invalid Emergency System/Group.", 10},
    {"emergency pair", B, [](KdxSystem& s) { s.emergency_system = 3; s.emergency_group = 2; }, nullptr, 0},
    {"Auto-Tx without system", B, [](KdxSystem& s) { s.emergency_auto_tx = 1; }, "Invalid Auto-Tx Emergency.", 12},
    // Type A shows no emergency line, yet a record from a file is checked all the same.
    {"Type A: emergency system without group", A, [](KdxSystem& s) { s.emergency_system = 3; },
     "Invalid Emergency System/Group.", 10},
    {"Type A: Auto-Tx without system", A, [](KdxSystem& s) { s.emergency_auto_tx = 1; },
     "Invalid Auto-Tx Emergency.", 12},
};

INSTANTIATE_TEST_SUITE_P(Steps, KdxAccept, ::testing::ValuesIn(accept_cases));

TEST(KdxChannelBandCheck, FirstChannelBeyondTheBand)
{
    RadioConfiguration config{};
    // Array positions count from 0 and the message from 1: kdx[5] and channels[6] are reported as
    // system 6 and channel 7.
    config.kdx[5].channels[6].channel = 921;
    // Also out of range, but in a later slot, so it shows that the lowest slot is the one
    // reported.
    config.kdx[5].channels[9].channel = 999;
    CheckResult r = check_kdx_channels(config, 5, 800);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Channel 7 in KDX System 6 is Invalid.");

    config = RadioConfiguration{};
    // 920 is the last channel at 800 and far above the limit at 900, so one value gives both
    // outcomes. The other slots stay at zero, which passes on both bands.
    config.kdx[0].channels[19].channel = 920;
    EXPECT_TRUE(check_kdx_channels(config, 0, 800).ok);
    r = check_kdx_channels(config, 0, 900);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Channel 20 in KDX System 1 is Invalid.");
    // 479 and 480 sit on either side of the limit at 900.
    config.kdx[0].channels[19].channel = 479;
    EXPECT_TRUE(check_kdx_channels(config, 0, 900).ok);
    config.kdx[0].channels[19].channel = 480;
    EXPECT_FALSE(check_kdx_channels(config, 0, 900).ok);
}

}  // namespace
