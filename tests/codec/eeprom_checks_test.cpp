// The checks before a write: every failure in the order the write meets them,
// the first of them as the encoder's message, and a reporter that stops early.
#include <gtest/gtest.h>

#include <vector>

#include "codec/codec_support.h"
#include "codec/eeprom_checks.h"
#include "codec/eeprom_codec.h"

namespace {

// Test channel 1, KDX system 1, conventional system 2 and Corvane system 3
// each fail, some more than once.
RadioConfiguration faulty_mobile()
{
    RadioConfiguration c = cleared_configuration();
    // One above the highest value used in the passing configuration below, where 920 is accepted.
    c.test_channels[0].test_channel = 921;
    set_mode(c, 0, SystemMode::kdx_standard);
    c.kdx[0].groups[0] = {1, 2, 0, 0, 0};
    // Group 2 stays empty between groups 1 and 3, which makes the list non-contiguous.
    c.kdx[0].groups[2] = {3, 4, 0, 0, 0};
    c.kdx[0].channels[5].channel = 921;
    c.kdx[0].channels[7].channel = 950;
    set_mode(c, 1, SystemMode::conventional);
    // Group 1 stays empty, which costs two failures: group 1 is not defined, and the defined group
    // 2 follows a gap.
    c.conventional[1].groups[1].channel = 5;
    set_mode(c, 2, SystemMode::corvane);
    CorvaneSystem& cv = c.corvane[2];
    cv.groups[0].decode_id = 1;
    cv.home_repeater = 1;
    cv.status_channel = 5;
    cv.site_id = 1;
    return c;  // uid and home channel 0
}

RadioConfiguration faulty_portable()
{
    RadioConfiguration c = cleared_configuration();
    c.options.phone_system = 1;  // not a Corvane system: its group is not looked at
    c.options.phone_group = 1;
    c.options.band = 900;
    // Comes before the two assignments below, so that the reset cannot overwrite them.
    reset_test_channels(c, 900);
    c.test_channels[4].test_channel = 601;  // this radio takes up to 601 at 900 MHz
    c.test_channels[5].test_channel = 602;
    set_mode(c, 0, SystemMode::kdx_group_scan);
    c.kdx[0].emergency_system = 16;
    // 480 is refused as a system channel at this band, although 601 passes as a test channel.
    c.kdx[0].channels[19].channel = 480;
    return c;  // home system and group 0
}

// One radio type with the function that builds its configuration and the complete list of failures
// expected, in order. A failure's system counts from 1, and 0 marks one that belongs to the radio
// as a whole.
struct Case {
    const char* name;
    RadioType type;
    RadioConfiguration (*config)();
    std::vector<CheckFailure> failures;
};

// Two bad slots of one system give the same message, so only the field name tells them apart.
const char* const invalid_channel_1 = "Invalid Channel data in System Number 1.";

TEST(EepromChecks, EveryFailureInTheOrderOfTheWrite)
{
    const Case cases[] = {
        {"Type B", RadioType::type_b, faulty_mobile,
         {{1, "test channel 1", "Invalid Test Channel Data."},
          {1, "groups", "System # 1 has Non-contiguous Groups Defined."},
          {1, "channel slot 6", invalid_channel_1},
          {1, "channel slot 8", invalid_channel_1},
          {2, "row 1", "Group 1 of System # 2 Not Defined."},
          {2, "row 2", "System # 2 has Non-contiguous Groups Defined."},
          {3, "UID", "Invalid UID number in system 3."},
          {3, "home channel", "Invalid FCC home channel in system 3."}}},
        {"Type P", RadioType::type_p, faulty_portable,
         {{0, "phone system", "Phone System must be a Corvane System."},
          {0, "test channel 6", "Invalid Test Channel Data."},
          {0, "home system/group", "Invalid Home System/Group."},
          {1, "emergency system/group", "Invalid Emergency System Number in system 1."},
          {1, "channel slot 20", invalid_channel_1}}},
        {"Type A takes the same slots", RadioType::type_a, faulty_mobile,
         {{1, "channel slot 6", invalid_channel_1}, {1, "channel slot 8", invalid_channel_1}}},
    };
    for (const Case& k : cases) {
        const RadioConfiguration c = k.config();
        const std::vector<CheckFailure> all = all_check_failures(c, k.type);
        // Has to stop the test on a mismatch, because the loop indexes k.failures up to
        // all.size().
        ASSERT_EQ(all.size(), k.failures.size()) << k.name;
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].system, k.failures[i].system) << k.name << " " << i;
            EXPECT_EQ(all[i].field, k.failures[i].field) << k.name << " " << i;
            EXPECT_EQ(all[i].message, k.failures[i].message) << k.name << " " << i;
        }

        // The screens get the first one, from the encoder, which then writes nothing.
        RadioConfiguration copy = c;
        EepromImage image;
        // A known pattern, so that even a partial write before the refusal would appear in
        // image_diff.
        image.bytes.fill(0x33);
        const EepromImage before = image;
        const EncodeResult r = encode_eeprom(copy, k.type, image);
        EXPECT_FALSE(r.ok) << k.name;
        EXPECT_EQ(r.message, k.failures.front().message) << k.name;
        EXPECT_EQ(image_diff(image, before), "") << k.name;

        int reported = 0;
        // The callback returns true to go on and false to stop. It answers true at the first
        // failure and false at the second, so type B reports 2 of its 8.
        validate_eeprom(c, k.type, [&](const CheckFailure&) { return ++reported < 2; });
        EXPECT_EQ(reported, std::min<int>(2, static_cast<int>(k.failures.size()))) << k.name;
    }
}

TEST(EepromChecks, AConfigurationThatPassesHasNoFailures)
{
    // Starts from the faulty configuration and replaces each bad value, so the accepted values
    // stand directly against the refused ones.
    RadioConfiguration c = faulty_mobile();
    c.test_channels[0].test_channel = 920;
    // Fills the gap between groups 1 and 3.
    c.kdx[0].groups[1] = {5, 6, 0, 0, 0};
    c.kdx[0].channels[5].channel = 920;
    // 0 is accepted in a channel slot, whereas a home channel of 0 is a failure.
    c.kdx[0].channels[7].channel = 0;
    c.conventional[1].groups[0].channel = 4;
    c.corvane[2].uid = 8163;
    c.corvane[2].home_channel = 920;
    EXPECT_TRUE(all_check_failures(c, RadioType::type_c).empty());
    // The three entry points have to agree: an empty list, an ok result and no first failure.
    EXPECT_TRUE(validate_eeprom(c, RadioType::type_c).ok);
    EXPECT_FALSE(first_check_failure(c, RadioType::type_b).has_value());
    EXPECT_TRUE(all_check_failures(c, RadioType::kdx_control_unit).empty());  // no radio layout
}

}  // namespace
