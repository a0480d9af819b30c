// The configuration worksheet's acceptance checks and their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/config_worksheet_checks.h"

namespace {

// Channel checks that fail for one chosen slot and record the slots they saw, so
// the place of the channel checks in the order can be seen.
struct RecordingChecks {
    // Slots count from zero, so -1 matches none and every channel check passes.
    int failing_slot = -1;
    std::vector<std::string> calls;
    // The callbacks hold a pointer to this object, so it must outlive them. They read failing_slot
    // at the time of the call, and calls keeps growing over several runs in one test.
    ChannelChecks checks()
    {
        ChannelChecks c;
        c.kdx = [this](const RadioConfiguration&, int slot, int band) {
            // Recorded before the result is chosen, so a failing call is in the list too.
            calls.push_back("kdx " + std::to_string(slot) + " " + std::to_string(band));
            return slot == failing_slot ? CheckResult{false, "kdx channel"} : CheckResult{};
        };
        c.conventional = [this](const RadioConfiguration&, int slot, int band) {
            calls.push_back("conv " + std::to_string(slot) + " " + std::to_string(band));
            return slot == failing_slot ? CheckResult{false, "conv channel"} : CheckResult{};
        };
        return c;
    }
};

// Each test starts from a cleared configuration, programs a few systems and runs the acceptance
// checks. The helpers take system numbers from one and subtract one for the arrays, so system 4 is
// slot 3.
class Acceptance : public ::testing::Test {
protected:
    void SetUp() override { clear_configuration(c); }
    void mode(int system, int m) { c.options.system_mode[system - 1] = static_cast<std::int16_t>(m); }
    // Passes the configuration's own options. The test of the band calls the checks directly
    // instead, to hand over a changed copy.
    AcceptFailure run(RadioType type, int count)
    {
        return configuration_acceptance_checks(c, c.options, type, count, rec.checks());
    }
    // A KDX system with group one programmed.
    void kdx(int system, int m = SystemMode::kdx_standard)
    {
        mode(system, m);
        // Both IDs are needed for Type P to take group one as programmed; with either at 0 it is
        // refused.
        c.kdx[system - 1].groups[0].decode_id = 1;
        c.kdx[system - 1].groups[0].encode_id = 1;
    }
    void conventional(int system)
    {
        mode(system, SystemMode::conventional);
        // A channel other than 0 is what makes a conventional group count as programmed.
        c.conventional[system - 1].groups[0].channel = 100;
    }
    RadioConfiguration c{};
    RecordingChecks rec;
};

TEST_F(Acceptance, AllUnusedPassesOnEveryType)
{
    for (RadioType t : {RadioType::type_a, RadioType::type_b, RadioType::type_c, RadioType::type_p}) {
        EXPECT_FALSE(run(t, system_count_of(t)).failed);
    }
    // Unused systems do not reach the channel checks at all.
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(Acceptance, TypePGroupOneMessages)
{
    mode(2, SystemMode::conventional);
    AcceptFailure f = run(RadioType::type_p, 14);
    // The conventional message has two spaces before the number and the KDX message one. The texts
    // are compared exactly, so both spellings have to stay.
    EXPECT_EQ(f.message, "Group one of system  2 is not programmed.");
    EXPECT_EQ(f.field, 18);

    // Repairs system 2, since the checks stop at the first failure and would not get to system 3.
    conventional(2);
    mode(3, SystemMode::kdx_standard);
    c.kdx[2].groups[0].decode_id = 5;   // encode 0
    f = run(RadioType::type_p, 14);
    EXPECT_EQ(f.message, "Group one of system 3 is not programmed.");
    // On Types B and C group one is not required.
    EXPECT_FALSE(run(RadioType::type_b, 16).failed);
}

TEST_F(Acceptance, OrderWithinASystemKdx)
{
    // KDX: emergency reference before group one and the channel check.
    kdx(1);
    c.kdx[0].groups[0].encode_id = 0;
    // Refers to group 3 of system 1, which has no IDs. With encode 0 and the failing channel
    // check, three faults are present at once; taking them away one by one shows the order.
    c.kdx[0].emergency_system = 1;
    c.kdx[0].emergency_group = 3;
    rec.failing_slot = 0;
    EXPECT_EQ(run(RadioType::type_p, 14).message, "Invalid Emergency System/Group Number in system 1.");
    // Clearing the system alone is enough to pass the reference check, though emergency_group is
    // still 3.
    c.kdx[0].emergency_system = 0;
    EXPECT_EQ(run(RadioType::type_p, 14).message, "Group one of system 1 is not programmed.");
    c.kdx[0].groups[0].encode_id = 1;
    EXPECT_EQ(run(RadioType::type_p, 14).message, "kdx channel");
}

TEST_F(Acceptance, OrderWithinASystemConventional)
{
    // Conventional: group one, then the channel check, then the emergency reference.
    mode(4, SystemMode::conventional);
    // System 9 is unused, so the reference is bad from the start, but it is reported only after
    // the other two faults are gone.
    c.conventional[3].emergency_system = 9;
    c.conventional[3].emergency_group = 1;
    rec.failing_slot = 3;
    EXPECT_EQ(run(RadioType::type_p, 14).message, "Group one of system  4 is not programmed.");
    c.conventional[3].groups[0].channel = 10;
    EXPECT_EQ(run(RadioType::type_p, 14).message, "conv channel");
    rec.failing_slot = -1;
    EXPECT_EQ(run(RadioType::type_p, 14).message, "Invalid Emergency System/Group Number in system 4.");
}

TEST_F(Acceptance, SystemsInOrderUpToTheSystemCountWithTheCopysBand)
{
    // Programmed out of order on purpose: the calls must come by system number, not in the order
    // of programming.
    kdx(3);
    conventional(1);
    kdx(12);   // beyond Type A's ten
    RadioOptions copy = c.options;
    // Only the copy has this band, so seeing 900 in the calls shows that the band is taken from
    // the options argument and not from the configuration.
    copy.band = 900;
    AcceptFailure f = configuration_acceptance_checks(c, copy, RadioType::type_a, 10, rec.checks());
    EXPECT_FALSE(f.failed);
    // Systems 1 and 3 appear as slots 0 and 2. System 12 would be slot 11, past the count of 10,
    // and is not checked.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"conv 0 900", "kdx 2 900"}));
}

TEST_F(Acceptance, CorvaneEmergencyReference)
{
    mode(5, SystemMode::corvane_scan);
    c.corvane[4].emergency_system = 2;
    c.corvane[4].emergency_group = 1;
    c.corvane[4].emergency_auto_tx = 1;
    // Gives the reference a programmed target, so the failure left to report is the Auto-Tx
    // option.
    kdx(2);
    AcceptFailure f = run(RadioType::type_b, 16);
    EXPECT_EQ(f.message, "Invalid Auto-Tx Emergency option in system 5.");
    EXPECT_EQ(f.field, 9);
}

TEST_F(Acceptance, TypePOptionChecksComeAfterTheSystems)
{
    mode(6, SystemMode::conventional);   // group one missing
    // Both faults are present for the first run, and the group one message has to win.
    c.options.home_system = 3;            // unused
    EXPECT_EQ(run(RadioType::type_p, 14).message, "Group one of system  6 is not programmed.");
    conventional(6);
    AcceptFailure f = run(RadioType::type_p, 14);
    EXPECT_EQ(f.message, "Home System is not programmed.");
    EXPECT_EQ(f.field, 5);
    // Types B and C have no such options.
    EXPECT_FALSE(run(RadioType::type_b, 16).failed);
}

TEST_F(Acceptance, NonContiguousGroupsOnTypesBAndC)
{
    mode(2, SystemMode::conventional);
    // Groups 1, 2 and 4 are used, which leaves a gap at group 3. Filling index 2 further on closes
    // it.
    for (int g : {0, 1, 3}) c.conventional[1].groups[g].channel = 200;
    AcceptFailure f = run(RadioType::type_b, 16);
    EXPECT_EQ(f.message, "System 2 has Non-contiguous Groups Defined.");
    EXPECT_EQ(f.field, 9);
    EXPECT_EQ(run(RadioType::type_c, 16).message, "System 2 has Non-contiguous Groups Defined.");
    EXPECT_FALSE(run(RadioType::type_a, 10).failed);

    c.conventional[1].groups[2].channel = 200;
    EXPECT_FALSE(run(RadioType::type_b, 16).failed);

    // KDX: a group with only a decode ID counts as used; one gap anywhere fails.
    mode(16, SystemMode::kdx_console);
    // Group 1 has only an encode ID and group 10 only a decode ID; both count as used, so groups 2
    // to 9 are the gap.
    c.kdx[15].groups[0].encode_id = 4;
    c.kdx[15].groups[9].decode_id = 4;
    EXPECT_EQ(run(RadioType::type_b, 16).message, "System 16 has Non-contiguous Groups Defined.");
    // Corvane and unused systems are not looked at.
    mode(16, SystemMode::corvane);
    // The KDX groups with their gap are still stored, but the system's mode decides which records
    // are examined.
    EXPECT_FALSE(run(RadioType::type_b, 16).failed);
}

TEST_F(Acceptance, TypeANoKdxBesideCorvane)
{
    kdx(1);
    mode(4, SystemMode::corvane);
    AcceptFailure f = run(RadioType::type_a, 10);
    EXPECT_EQ(f.message, "You can not mix KDX and Corvane Systems.");
    EXPECT_EQ(f.field, 5);
    EXPECT_FALSE(run(RadioType::type_b, 16).failed);
    // The IDs of system 1 stay in place; changing its mode is enough to end the conflict.
    mode(1, SystemMode::unused);
    EXPECT_FALSE(run(RadioType::type_a, 10).failed);
}

}  // namespace
