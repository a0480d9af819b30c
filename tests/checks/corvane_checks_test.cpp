// Corvane system worksheet checks: the GID rule, the check of each field as it is
// left, and the acceptance checks in their order with the field each one names.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "model/radio_config.h"
#include "checks/corvane_worksheet_checks.h"

namespace {

// A record that passes every acceptance check, so that a case can spoil one thing and know what
// caused the failure. Priorities start at 5 because 0 is refused, and group one has an encode and
// decode pair because at least one group must be programmed.
CorvaneSystem valid_system()
{
    CorvaneSystem s{};
    for (CorvaneGroup& g : s.groups) g.priority = 5;
    s.home_repeater = 1;
    s.uid = 1;
    s.site_id = 1;
    s.home_channel = 100;
    s.status_channel = 101;
    s.groups[0].encode_id = 10;
    s.groups[0].decode_id = 10;
    return s;
}

TEST(CorvaneGid, NormalAuxiliaryTelephoneAnd233)
{
    // 0 stands for an ID not entered and is accepted. The normal IDs end at 225; above them only
    // 233, 236 and 237 are taken, so their direct neighbours are the ones tested as refused.
    for (int id : {0, 1, 225, 233, 236, 237}) EXPECT_TRUE(is_corvane_gid(id)) << id;
    for (int id : {-1, 226, 232, 234, 235, 238, 250}) EXPECT_FALSE(is_corvane_gid(id)) << id;
}

// Has the same name as a struct in the conventional tests. The unnamed namespace keeps the two
// apart when both are linked into one program.
struct FieldCase {
    const char* what;
    int band;
    int field;
    std::function<void(CorvaneSystem&, SystemLabel&)> setup;
    bool ok;
};

class CorvaneFieldCheck : public ::testing::TestWithParam<FieldCase> {};

// The check gets the whole record, not just the value, because some fields depend on others:
// priority 2 on priority 1, for example.
TEST_P(CorvaneFieldCheck, RefusesOrTakesTheStoredValue)
{
    const FieldCase& c = GetParam();
    CorvaneSystem s = valid_system();
    SystemLabel label{};
    c.setup(s, label);
    EXPECT_EQ(corvane_field_ok(s, label, c.band, c.field), c.ok) << c.what;
}

using S = CorvaneSystem;
using L = SystemLabel;

// Fields 1 to 20 belong to the system; each group then has six, so group g starts at 21 + 6 * (g -
// 1) with its alpha tag. Group 4 starts at 39, which puts encode at 40 and decode at 41; group 11
// starts at 81 with its horn at 86. The inhibit and block decode ranges take normal IDs only, so
// 236 and 233 fail there, while the priority IDs and group IDs also take the special ones. Unlike
// a conventional group, the offset is allowed above channel 601.
const FieldCase field_cases[] = {
    {"label with tag characters", 800, 0, [](S&, L& l) { std::strcpy(l, "NORTH 1"); }, true},
    {"label with a dot", 800, 0, [](S&, L& l) { std::strcpy(l, "N.1"); }, false},
    {"home repeater 30", 800, 1, [](S& s, L&) { s.home_repeater = 30; }, true},
    {"home repeater 31", 800, 1, [](S& s, L&) { s.home_repeater = 31; }, false},
    {"home repeater 0", 800, 1, [](S& s, L&) { s.home_repeater = 0; }, false},
    {"key 65535", 800, 2, [](S& s, L&) { s.key = 65535; }, true},
    {"key 65536", 800, 2, [](S& s, L&) { s.key = 65536; }, false},
    {"key -1", 800, 2, [](S& s, L&) { s.key = -1; }, false},
    {"UID 8163", 800, 3, [](S& s, L&) { s.uid = 8163; }, true},
    {"UID 8164", 800, 3, [](S& s, L&) { s.uid = 8164; }, false},
    {"UID 0", 800, 3, [](S& s, L&) { s.uid = 0; }, false},
    {"status channel 920", 800, 4, [](S& s, L&) { s.status_channel = 920; }, true},
    {"status channel 0", 800, 4, [](S& s, L&) { s.status_channel = 0; }, false},
    {"status channel 921", 800, 4, [](S& s, L&) { s.status_channel = 921; }, false},
    {"site ID 255", 800, 5, [](S& s, L&) { s.site_id = 255; }, true},
    {"site ID 256", 800, 5, [](S& s, L&) { s.site_id = 256; }, false},
    {"site ID 0", 800, 5, [](S& s, L&) { s.site_id = 0; }, false},
    {"home channel 479 at 900", 900, 6, [](S& s, L&) { s.home_channel = 479; }, true},
    {"home channel 480 at 900", 900, 6, [](S& s, L&) { s.home_channel = 480; }, false},
    {"offset Y on 800 above 601", 800, 7, [](S& s, L&) { s.offset = 1; s.home_channel = 900; }, true},
    {"offset Y at 900", 900, 7, [](S& s, L&) { s.offset = 1; }, false},
    {"emergency system 16", 800, 8, [](S& s, L&) { s.emergency_system = 16; }, true},
    {"emergency system 17", 800, 8, [](S& s, L&) { s.emergency_system = 17; }, false},
    {"emergency group 12", 800, 9, [](S& s, L&) { s.emergency_group = 12; }, false},
    {"inhibit start 225", 800, 11, [](S& s, L&) { s.inhibit_start_id = 225; }, true},
    {"inhibit start 236", 800, 11, [](S& s, L&) { s.inhibit_start_id = 236; }, false},
    {"block decode stop 233", 800, 14, [](S& s, L&) { s.block_decode_stop_id = 233; }, false},
    {"priority 1 id 237", 800, 15, [](S& s, L&) { s.priority1_id = 237; }, true},
    {"priority 1 id 226", 800, 15, [](S& s, L&) { s.priority1_id = 226; }, false},
    {"priority 2 id 233 with priority 1", 800, 18, [](S& s, L&) { s.priority1_id = 1; s.priority2_id = 233; }, true},
    {"priority 2 id 238 with priority 1", 800, 18, [](S& s, L&) { s.priority1_id = 1; s.priority2_id = 238; }, false},
    {"priority 2 id 5 without priority 1", 800, 18, [](S& s, L&) { s.priority2_id = 5; }, false},
    {"alpha tag of group 11", 800, 81, [](S& s, L&) { std::strcpy(s.group_alpha_tags[10], "FIRE"); }, true},
    {"alpha tag with !", 800, 21, [](S& s, L&) { std::strcpy(s.group_alpha_tags[0], "A!"); }, false},
    {"group 4 encode 237", 800, 40, [](S& s, L&) { s.groups[3].encode_id = 237; }, true},
    {"group 4 encode 233", 800, 40, [](S& s, L&) { s.groups[3].encode_id = 233; }, true},
    {"group 4 encode 226", 800, 40, [](S& s, L&) { s.groups[3].encode_id = 226; }, false},
    {"group 4 decode 238", 800, 41, [](S& s, L&) { s.groups[3].decode_id = 238; }, false},
    {"group 1 priority 0", 800, 24, [](S& s, L&) { s.groups[0].priority = 0; }, false},
    {"group 11 priority 1", 800, 84, [](S& s, L&) { s.groups[10].priority = 1; }, true},
    {"group 11 priority 6", 800, 84, [](S& s, L&) { s.groups[10].priority = 6; }, false},
    {"horn of group 11", 800, 86, [](S& s, L&) { s.groups[10].horn = 1; }, true},
};

INSTANTIATE_TEST_SUITE_P(Fields, CorvaneFieldCheck, ::testing::ValuesIn(field_cases));

// One row of the acceptance table: a change to the valid record, then the message and field
// expected. For accepted rows the field is not looked at.
struct AcceptCase {
    const char* what;
    std::function<void(CorvaneSystem&)> setup;
    const char* message;   // nullptr: accepted
    int field;
};

class CorvaneAccept : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(CorvaneAccept, FirstFailureAndItsField)
{
    const AcceptCase& c = GetParam();
    CorvaneSystem s = valid_system();
    c.setup(s);
    const AcceptFailure r = corvane_acceptance_checks(s);
    // Accepted rows have to return here, because a null message must not reach the string
    // comparison further down.
    if (!c.message) {
        EXPECT_FALSE(r.failed) << c.what << ": " << r.message;
        return;
    }
    EXPECT_TRUE(r.failed) << c.what;
    EXPECT_EQ(r.message, c.message) << c.what;
    EXPECT_EQ(r.field, c.field) << c.what;
}

// A few rows break two rules to fix the order: a bad emergency reference is reported before an
// open inhibit range. An incomplete range names its stop field, 12 or 14, whichever end is
// missing. An incomplete ID pair names the encode field, so group 11 with only a decode ID gives
// 82.
const AcceptCase accept_cases[] = {
    {"valid", [](S&) {}, nullptr, 0},
    {"emergency group without system", [](S& s) { s.emergency_group = 2; }, "Invalid Emergency System/Group.", 9},
    {"emergency system without group", [](S& s) { s.emergency_system = 2; }, "Invalid Emergency System/Group.", 9},
    {"emergency before the ID ranges", [](S& s) { s.emergency_system = 2; s.inhibit_start_id = 9; },
     "Invalid Emergency System/Group.", 9},
    {"inhibit 9/0", [](S& s) { s.inhibit_start_id = 9; }, "Transmit Inhibit Start/Stop GIDs incorrect.", 12},
    {"inhibit 9/9", [](S& s) { s.inhibit_start_id = s.inhibit_stop_id = 9; }, nullptr, 0},
    {"priority 2 without 1", [](S& s) { s.priority2_id = 4; }, "Priority 1 must be entered if priority 2 is used.", 18},
    {"block decode 0/4", [](S& s) { s.block_decode_stop_id = 4; }, "Block Decode Start/Stop GIDs incorrect.", 14},
    {"group 4 encode 12 decode 0", [](S& s) { s.groups[3].encode_id = 12; }, "An Encode/Decode Id pair is incorrect.", 40},
    {"group 11 decode only", [](S& s) { s.groups[10].decode_id = 12; }, "An Encode/Decode Id pair is incorrect.", 82},
    {"only group 11 programmed",
     [](S& s) {
         // Takes away the IDs of group one, the only programmed group of the valid record. Group
         // 11 does not count towards the required group, so this fails at field 22, the encode ID
         // of group one.
         s.groups[0] = CorvaneGroup{5, 0, 0, 0, 0};
         s.groups[10] = CorvaneGroup{5, 30, 30, 0, 0};
     },
     "Must have at least 1 valid group.", 22},
    {"group 10 is enough",
     [](S& s) {
         // The same change with group 10 in place of group 11, which is the last group that
         // counts.
         s.groups[0] = CorvaneGroup{5, 0, 0, 0, 0};
         s.groups[9] = CorvaneGroup{5, 30, 30, 0, 0};
     },
     nullptr, 0},
    {"priority 1 conflict", [](S& s) { s.priority1_id = 10; s.priority1_horn = 1; },
     "Fixed Priority/Group Option Conflict", 16},
    {"priority 2 conflict",
     [](S& s) {
         // Priority 1 must be set, or the row would stop at the earlier rule about priority 2. No
         // group has ID 3, so priority 1 causes no conflict itself. Priority 2 has the ID of group
         // one, 10, but its call light differs from the group's, and the failure names field 19.
         s.priority1_id = 3;
         s.priority2_id = 10;
         s.priority2_call_light = 1;
     },
     "Fixed Priority/Group Option Conflict", 19},
    {"group 11 takes no part in the priorities",
     [](S& s) {
         // Only group 11 has ID 40, and its horn is off while that of priority 1 is on. In groups
         // 1 to 10 such a difference would be a conflict.
         s.priority1_id = 40;
         s.priority1_horn = 1;
         s.groups[10] = CorvaneGroup{5, 40, 40, 0, 0};
     },
     nullptr, 0},
};

// The prefix Steps and the row's index form the test name, so the failure text relies on the row's
// what to say which case it was.
INSTANTIATE_TEST_SUITE_P(Steps, CorvaneAccept, ::testing::ValuesIn(accept_cases));

}  // namespace
