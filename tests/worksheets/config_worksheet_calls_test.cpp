// The channel band checks the configuration worksheet binds into its acceptance.
#include <gtest/gtest.h>

#include "checks/config_worksheet_checks.h"
#include "worksheets/config_worksheet.h"

namespace {

// The program's own channel checks, as the worksheet binds them.
TEST(AcceptanceWithSystemWorksheets, ChannelBandChecksOfTheSystemWorksheets)
{
    RadioConfiguration c{};
    clear_configuration(c);
    c.options.system_mode[0] = SystemMode::kdx_standard;
    c.kdx[0].groups[0] = KdxGroup{1, 1, 0, 0, 0};
    c.kdx[0].channels[2].channel = 600;
    c.options.system_mode[1] = SystemMode::conventional;
    c.conventional[1].groups[0].channel = 470;
    ProgramState state;
    ChannelChecks checks = system_worksheet_calls(state).channel_checks;

    // The checks take the band from this copy, not from c.options: only the copy goes to 900
    // below, and channel 600, accepted before, then fails. The message counts from one, so index 2
    // of slot 0 is Channel 3 in System 1.
    RadioOptions copy = c.options;
    EXPECT_FALSE(configuration_acceptance_checks(c, copy, RadioType::type_b, 16, checks).failed);
    copy.band = 900;
    EXPECT_EQ(configuration_acceptance_checks(c, copy, RadioType::type_b, 16, checks).message,
              "Channel 3 in KDX System 1 is Invalid.");
    // 479 passes on 900 and 480 does not, so the complaint moves from the KDX system to slot 1,
    // Conv System 2.
    c.kdx[0].channels[2].channel = 479;
    c.conventional[1].groups[0].channel = 480;
    EXPECT_EQ(configuration_acceptance_checks(c, copy, RadioType::type_b, 16, checks).message,
              "Channel 1 in Conv System 2 is Invalid.");
}

}  // namespace
