// The Types B and C layout: exact bytes, every encoder check, the system count
// search, the duplex notices and round trips.
#include <gtest/gtest.h>

#include <cstring>

#include "codec/codec_support.h"
#include "codec/codec_type_bc.h"

namespace {

// Type C at 900 MHz: system 1 KDX console, 2 conventional, 3 Corvane console.
RadioConfiguration worked_configuration()
{
    // worked_image() tables the bytes of this configuration by hand, so a value changed here needs
    // its byte changed there. The check cases, the systems-in-use test and the round trip also
    // start from it, and rely on it passing each encoder check.
    RadioConfiguration c = cleared_configuration();
    RadioOptions& o = c.options;
    o.band = 900;
    // The 900 MHz defaults are 1, 79, 129 and so on in steps of 50 up to 479, the highest channel
    // accepted in this band; the check cases show 480 refused.
    reset_test_channels(c, 900);
    // 17 is the highest value the decoder keeps: a stored 18 falls back to 15.
    o.kill_setting = 17;
    o.fixed_revert = 1;
    // The lower-case letters here and in auxiliary_switch come back as 'M' and 'H', so a round
    // trip keeps the image but not these two characters.
    o.corvane_scan_mode = 'm';
    o.access_queuing = 1;
    o.transmit_timeout = 2.5;
    o.auxiliary_switch = 'h';

    set_mode(c, 0, SystemMode::kdx_console);
    KdxSystem& k = c.kdx[0];
    // The RIC flags of slots 1 and 17 land in two different bytes, slot 17 shows that a flag is
    // stored even without a channel, and slot 20 fills the last channel pair of the table.
    k.channels[0] = {100, 1, 0};
    k.channels[16] = {0, 1, 0};
    k.channels[19] = {479, 0, 0};
    k.interconnect_start_id = 1;
    k.interconnect_stop_id = 2;
    k.inhibit_start_id = 3;
    k.inhibit_stop_id = 4;
    k.block_decode_start_id = 5;
    k.block_decode_stop_id = 6;
    k.priority1_id = 7;
    k.priority2_id = 8;
    k.groups[0] = {11, 12, 1, 0, 1};
    k.groups[1] = {13, 14, 0, 1, 0};
    // A decode ID without an encode ID is still stored, but the group does not count as
    // programmed, so the leading group count is 2 and not 3.
    k.groups[2] = {15, 0, 0, 0, 0};
    k.priority1_horn = 1;
    k.priority2_call_light = 1;
    k.area = 1;
    k.home_repeater = 20;
    k.scan_weighting = 8;
    // The target is the Corvane system in slot 3. With Auto-Tx on, pointing at conventional system
    // 2 instead is refused.
    k.emergency_system = 3;
    k.emergency_group = 1;
    k.emergency_auto_tx = 1;

    set_mode(c, 1, SystemMode::conventional);
    ConventionalSystem& v = c.conventional[1];
    ConventionalGroup& r1 = v.groups[0];
    r1.channel = 479;
    r1.rx_cg_value = 754;
    write_text(r1.rx_cg_type, " DCG");
    r1.tx_cg_value = 123;
    write_text(r1.tx_cg_type, "IDCG");
    r1.tx_disable = 1;
    r1.talk_around = 1;
    r1.call_light = 1;
    ConventionalGroup& r2 = v.groups[1];
    r2.channel = 5;
    r2.offset = 1;  // no offset at 900 MHz
    r2.send_turnoff = 0;
    r2.horn = 1;
    v.groups[2].rx_cg_value = 15;  // an undefined row still carries its call guard
    write_text(v.groups[2].rx_cg_type, " TCG");

    set_mode(c, 2, SystemMode::corvane_console);
    CorvaneSystem& cv = c.corvane[2];
    // Each row begins with priority, decode ID and encode ID. Rows that are not set here come out
    // with priority 5.
    cv.groups[0] = {1, 1, 2, 1, 0};
    cv.groups[1] = {5, 225, 236, 0, 1};
    cv.emergency_auto_tx = 1;
    cv.site_id = 255;
    cv.status_channel = 479;
    // The key fills its two bytes and the site ID of 255 its single byte, so a dropped or swapped
    // high byte would show.
    cv.key = 65535;
    cv.uid = 1;
    cv.inhibit_start_id = 1;
    cv.inhibit_stop_id = 2;
    cv.block_decode_start_id = 3;
    cv.block_decode_stop_id = 4;
    cv.priority1_id = 225;
    cv.priority2_id = 236;
    cv.priority1_horn = 1;
    cv.priority1_call_light = 1;
    cv.home_channel = 1;
    cv.home_repeater = 30;
    return c;
}

// Sections and bytes are counted from 0, so system n lies in section n - 1. Radio-wide values are
// spread over the same sections, which is why sections of unused systems are not empty.
ExpectedImage worked_image()
{
    ExpectedImage e;
    const int modes[] = {2, 3, 6};
    // A 900 MHz channel is stored as 80 x (first - 3) + second. Channel 129 gives 4 and 49,
    // because 129 = 80 + 49, and channel 479 gives 8 and 79.
    const int tests[][2] = {{3, 1}, {3, 79}, {4, 49}, {5, 19}, {5, 69}, {6, 39}, {7, 9}, {7, 59}, {8, 29}, {8, 79}};
    for (int s = 0; s < 16; ++s) {
        // Each section repeats the header: mode code (7 when unused), number of systems in use,
        // and time-out in half-minutes, so 2.5 minutes is 5. Bytes 4-5 hold 2744 with the low byte
        // first, 0xB8 then 0x0A.
        e.set(s, 0, {s < 3 ? modes[s] : 7, 3, 5, 1, 0xB8, 0x0A, 0x77, 0x03, 0});
        // The ten test channels lie one to a section, so only sections 0 to 9 have this pair.
        if (s < 10) e.set(s, 9, {tests[s][0], tests[s][1]});
    }
    e.set(0, 98, {1, 8});
    // Byte 98 marks 900 MHz, 99 is the kill setting, 102 has bits 0 to 2 set for systems 1 to 3,
    // 106 is the scan delay times 4 (3 gives 12), and 108 is 1 for a Type C radio.
    e.set(1, 98, {1, 17, 0, 1, 0x07, 0x00, 1, 0, 12, 1, 1});

    // Section 0: KDX console.
    e.set(0, 11, {4, 20});
    // Channel pair 20 starts at 11 + 2 x 19 = 49. The interconnect, inhibit, block decode and
    // priority IDs follow it directly, from byte 51.
    e.set(0, 49, {8, 79, 1, 2, 3, 4, 5, 6, 7, 8});
    e.set(0, 59, {11, 13, 15});
    e.set(0, 69, {12, 14, 0});
    // The last two bytes share group flags with the emergency target: system 3 sits above bit 2 of
    // byte 81, giving 0x1D, and group 1 is in the high nibble of byte 82, giving 0x1A.
    e.set(0, 79, {0x02, 0x04, 0x05 | (3 << 3), 0x02 | 0x08 | (1 << 4)});
    // RIC bits are inverted and start at the top bit: slot 1 clears bit 7 of byte 91, and slot 17
    // clears bit 7 of byte 93. The low nibble of byte 93 is the area, hence 0x71. Home repeater,
    // scan weighting and the leading group count come next.
    e.set(0, 91, {0x7F, 0xFF, 0x71, 20, 8, 2, 1});

    // Section 1: conventional.
    e.set(1, 11, {8, 79, 3, 5});
    // Call guard values are split into hundreds and remainder, so 754 becomes 7 and 54. The third
    // pair is row 3, which has no channel but keeps its 15.
    e.set(1, 31, {7, 54, 0, 0, 0, 15});
    e.set(1, 51, {1, 23});
    e.set(1, 71, {0x7B, 0x80, 0x01});
    e.set(1, 81, {0x05, 0x02});
    e.set(1, 96, {2, 1});

    // Section 2: Corvane console.
    e.set(2, 11, {1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    e.set(2, 36, {1, 0, 0, 0, 255, 0x01, 0xDF});
    // Unlike the header word, the key and the UID are stored high byte first: UID 1 is 0x00, 0x01.
    e.set(2, 46, {0xFF, 0xFF, 0x00, 0x01, 1, 2, 3, 4, 225, 236, 1, 225});
    e.set(2, 67, {2, 236});
    e.set(2, 78, {0x06, 0x00, 0x04, 0x02});
    e.set(2, 91, {0x00, 0x01, 0});
    e.set(2, 96, {30, 1});
    return e;
}

TEST(TypeBCEncode, WorkedConfigurationGivesTheTabledBytes)
{
    const RadioConfiguration c = worked_configuration();
    EepromImage image;
    // The fill makes a byte the encoder fails to write show up in the comparison, as it would stay
    // 0xAA.
    image.bytes.fill(0xAA);
    const EncodeResult r = encode_type_bc(c, RadioType::type_c, image);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(image_diff(image, worked_image().image), "");

    // Type B differs in one byte.
    ASSERT_TRUE(encode_type_bc(c, RadioType::type_b, image).ok);
    ExpectedImage b = worked_image();
    b.set(1, 108, {0});
    EXPECT_EQ(image_diff(image, b.image), "");
}

// Covers what the 900 MHz configuration cannot: the other channel split, the channel offset, the
// busy bit and a system in the second in-use byte.
TEST(TypeBCEncode, EightHundredMegahertzRadioWideAndHeaderBytes)
{
    RadioConfiguration c = cleared_configuration();
    c.options.conv_tx_disable_on_busy = 'N';
    c.options.auto_registration = 1;
    c.options.rx_scan_delay = 3;
    c.options.transmit_timeout = 2.5;
    // At 800 MHz the split is 40 x (first - 6) + second, and the offset lowers the second number
    // by 1: 601 = 40 x 15 + 1 gives 21 and 0.
    c.test_channels[0] = {601, 1};
    c.test_channels[1] = {1, 1};
    set_mode(c, 13, SystemMode::corvane);
    CorvaneSystem& cv = c.corvane[13];
    cv.groups[4].decode_id = 9;
    cv.offset = 1;
    cv.uid = 9;
    cv.site_id = 9;
    cv.home_channel = 920;
    cv.status_channel = 920;
    cv.home_repeater = 1;
    EepromImage image;
    const EncodeResult r = encode_type_bc(c, RadioType::type_b, image);
    ASSERT_TRUE(r.ok) << r.message;
    const std::uint8_t head0[] = {7, 1, 5, 0, 0xB5, 0x0A, 0x20, 0x83, 3, 21, 0};  // 2741, 800 | busy, ch 601
    EXPECT_EQ(std::memcmp(image.section(0), head0, sizeof head0), 0);
    EXPECT_EQ(image.section(1)[9], 6);
    EXPECT_EQ(image.section(1)[10], 0);  // channel 1 with the offset: e 0
    EXPECT_EQ(image.section(1)[98], 0);
    EXPECT_EQ(image.section(1)[99], 15);
    EXPECT_EQ(image.section(1)[103], 0x20);  // system 14 in use
    EXPECT_EQ(image.section(1)[105], 1);
    EXPECT_EQ(image.section(1)[106], 12);
    EXPECT_EQ(image.section(13)[0], 4);
    EXPECT_EQ(image.section(13)[93], 1);
    EXPECT_EQ(image.section(13)[97], 5);  // first group with a decode ID
}

// The emergency system number needs more than three bits here: 14 << 3 is 0x70. Clearing group 1's
// call light and Auto-Tx also takes bit 0 out of byte 81 and bit 3 out of byte 82.
TEST(TypeBCEncode, EmergencySystemFourteenAndGroupOneCallLight)
{
    RadioConfiguration c = worked_configuration();
    set_mode(c, 13, SystemMode::corvane);
    // A complete Corvane record lets system 14 pass its own checks and gives the emergency group a
    // programmed target.
    c.corvane[13] = c.corvane[2];
    c.kdx[0].emergency_system = 14;
    c.kdx[0].emergency_auto_tx = 0;
    c.kdx[0].emergency_group = 1;
    c.kdx[0].groups[0] = {11, 12, 1, 0, 0};
    EepromImage image;
    const EncodeResult r = encode_type_bc(c, RadioType::type_b, image);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(image.section(0)[81], 0x74);
    EXPECT_EQ(image.section(0)[82], 0x12);  // group 1 << 4, group 2's horn
}

struct CheckCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they reach
    // the configuration only through the argument.
    void (*spoil)(RadioConfiguration&);
    const char* message;
};

// Cases that spoil two things at once pin the order of the checks. Test channel n is checked
// before system n, and system n before test channel n + 1. Within a KDX system the emergency
// target comes first, then the groups, then the channels; conventional rows are taken one after
// another.
const CheckCase check_cases[] = {
    {"test channel 480 at 900", [](RadioConfiguration& c) { c.test_channels[9].test_channel = 480; },
     "Invalid Test Channel Data."},
    {"test channel 921 at 800", [](RadioConfiguration& c) { c.options.band = 800; c.test_channels[0].test_channel = 921; },
     "Invalid Test Channel Data."},
    {"test channel before the system", [](RadioConfiguration& c) { c.test_channels[1].test_channel = -1; c.conventional[1].groups[0].channel = 0; },
     "Invalid Test Channel Data."},
    {"system before the next test channel", [](RadioConfiguration& c) { c.test_channels[1].test_channel = 500; c.kdx[0].groups[0].encode_id = 0; },
     "Group 1 of System # 1 not programmed."},
    {"KDX emergency first", [](RadioConfiguration& c) { c.kdx[0].emergency_group = 3; c.kdx[0].groups[0].encode_id = 0; },
     "Invalid Emergency System/Group Number in system 1."},
    {"KDX Auto-Tx to conventional", [](RadioConfiguration& c) { c.kdx[0].emergency_system = 2; },
     "Invalid Auto-Tx Emergency option in system 1."},
    {"KDX group 1 without decode", [](RadioConfiguration& c) { c.kdx[0].groups[0].decode_id = 0; },
     "Group 1 of System # 1 not programmed."},
    {"KDX gap", [](RadioConfiguration& c) { c.kdx[0].groups[1].encode_id = 0; c.kdx[0].groups[5] = {1, 2, 0, 0, 0}; },
     "System # 1 has Non-contiguous Groups Defined."},
    {"KDX groups before channels", [](RadioConfiguration& c) { c.kdx[0].groups[9] = {1, 2, 0, 0, 0}; c.kdx[0].channels[0].channel = 480; },
     "System # 1 has Non-contiguous Groups Defined."},
    {"KDX channel 480 at 900", [](RadioConfiguration& c) { c.kdx[0].channels[5].channel = 480; },
     "Invalid Channel data in System Number 1."},
    {"conventional emergency", [](RadioConfiguration& c) { c.conventional[1].emergency_system = 1; c.conventional[1].emergency_group = 4; },
     "Invalid Emergency System/Group Number in system 2."},
    {"conventional row 1 undefined", [](RadioConfiguration& c) { c.conventional[1].groups[0].channel = 0; },
     "Group 1 of System # 2 Not Defined."},
    {"conventional gap", [](RadioConfiguration& c) { c.conventional[1].groups[3].channel = 7; },
     "System # 2 has Non-contiguous Groups Defined."},
    {"conventional channel before the gap row", [](RadioConfiguration& c) { c.conventional[1].groups[1].channel = 600; c.conventional[1].groups[3].channel = 7; },
     "Invalid Channel data in System Number 2."},
    {"Corvane group 11 alone", [](RadioConfiguration& c) {
         // Only groups 1 to 10 satisfy the rule, so the decode ID left in group 11 must not rescue
         // the system.
         for (int g = 0; g < 10; ++g) { c.corvane[2].groups[g].decode_id = 0; }
         c.corvane[2].groups[10].decode_id = 3; },
     "Must have at least 1 valid group in System 3."},
    {"Corvane emergency", [](RadioConfiguration& c) { c.corvane[2].emergency_system = 1; c.corvane[2].emergency_group = 1; },
     "Invalid Auto-Tx Emergency option in system 3."},
    {"Corvane home channel 480 at 900", [](RadioConfiguration& c) { c.corvane[2].home_channel = 480; },
     "Invalid FCC home channel in system 3."},
    {"Corvane status channel", [](RadioConfiguration& c) { c.corvane[2].status_channel = 0; },
     "Invalid FCC status channel in system 3."},
};

TEST(TypeBCEncode, EachCheckGivesItsMessageAndLeavesTheImage)
{
    for (const CheckCase& k : check_cases) {
        RadioConfiguration c = worked_configuration();
        EepromImage first;
        // Encoding before the spoiling step ties the later failure to that one change.
        ASSERT_TRUE(encode_type_bc(c, RadioType::type_b, first).ok);
        k.spoil(c);
        EepromImage image;
        image.bytes.fill(0x5A);
        const EepromImage before = image;
        const EncodeResult r = encode_type_bc(c, RadioType::type_b, image);
        EXPECT_FALSE(r.ok) << k.name;
        EXPECT_EQ(r.message, k.message) << k.name;
        EXPECT_EQ(image_diff(image, before), "") << k.name;
    }
}

// With all ten entries programmed there is no empty one to end the count, so the count must end at
// the table size.
TEST(TypeBCEncode, LeadingGroupCountStopsAtTheTable)
{
    RadioConfiguration c = cleared_configuration();
    set_mode(c, 0, SystemMode::kdx_standard);
    for (int g = 0; g < 10; ++g) c.kdx[0].groups[g] = {static_cast<std::int16_t>(g + 1), static_cast<std::int16_t>(g + 1), 0, 0, 0};
    set_mode(c, 1, SystemMode::conventional);
    for (int r = 0; r < 10; ++r) c.conventional[1].groups[r].channel = static_cast<std::int16_t>(r + 1);
    EepromImage image;
    ASSERT_TRUE(encode_type_bc(c, RadioType::type_b, image).ok);
    EXPECT_EQ(image.section(0)[96], 10);
    EXPECT_EQ(image.section(1)[96], 10);
    EXPECT_EQ(image.section(0)[91], 0xFF);  // no RIC anywhere
    // Slots 17 to 20 have only the high nibble, all set without RIC, and the low nibble is area 0.
    EXPECT_EQ(image.section(0)[93], 0xF0);
}

// Section 1 bytes 102-103: system n sets bit (n-1) mod 8 of byte 102 + (n-1) div 8.
TEST(TypeBCEncode, SystemsInUseCrossIntoTheSecondByteAtSystemNine)
{
    // Each initializer_list only refers to its numbers, which live as long as the cases array
    // does. A Case copied out of this function would be left with a dangling list.
    struct Case {
        const char* name;
        std::initializer_list<int> systems;  // 1-based, in use as Corvane systems
        int byte102, byte103;
    };
    const Case cases[] = {
        {"system 8 alone", {8}, 0x80, 0x00},
        {"system 9 alone", {9}, 0x00, 0x01},
        {"all but 8 and 9", {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16}, 0x7F, 0xFE},
        {"1 and 16", {1, 16}, 0x01, 0x80},
    };
    for (const Case& k : cases) {
        RadioConfiguration c = worked_configuration();
        // The worked configuration already uses systems 1 to 3, and their bits would otherwise mix
        // with those under test.
        for (int n = 0; n < 16; ++n) set_mode(c, n, SystemMode::unused);
        for (int system : k.systems) {
            set_mode(c, system - 1, SystemMode::corvane);
            c.corvane[system - 1] = worked_configuration().corvane[2];
        }
        EepromImage image;
        const EncodeResult r = encode_type_bc(c, RadioType::type_b, image);
        ASSERT_TRUE(r.ok) << k.name << ": " << r.message;
        EXPECT_EQ(image.section(1)[102], k.byte102) << k.name;
        EXPECT_EQ(image.section(1)[103], k.byte103) << k.name;
    }
}

TEST(TypeBCDecode, WorkedImageGivesTheConfigurationBack)
{
    RadioConfiguration back{};
    // This layout has no phone numbers, so decoding must leave those of the caller in place.
    write_text(back.phone_numbers[0].phone_number, "KEEP");
    const DecodeResult r = decode_type_bc(worked_image().image, RadioType::type_c, back);
    EXPECT_EQ(r.notice, "");
    const RadioOptions& o = back.options;
    EXPECT_EQ(o.band, 900);
    EXPECT_EQ(o.auxiliary_switch, 'H');
    EXPECT_EQ(o.kill_setting, 17);
    EXPECT_EQ(o.fixed_revert, 1);
    EXPECT_EQ(o.corvane_scan_mode, 'M');
    EXPECT_EQ(o.access_queuing, 1);
    EXPECT_EQ(o.rx_scan_delay, 3);
    EXPECT_DOUBLE_EQ(o.transmit_timeout, 2.5);
    EXPECT_STREQ(back.phone_numbers[0].phone_number, "KEEP");
    EXPECT_EQ(o.system_mode[0], 2);
    EXPECT_EQ(o.system_mode[1], 3);
    EXPECT_EQ(o.system_mode[2], 6);
    EXPECT_EQ(o.system_mode[3], 7);
    EXPECT_EQ(back.test_channels[9].test_channel, 479);

    const KdxSystem& k = back.kdx[0];
    EXPECT_EQ(k.channels[0].channel, 100);
    EXPECT_EQ(k.channels[0].ric, 1);
    EXPECT_EQ(k.channels[1].ric, 0);
    EXPECT_EQ(k.channels[16].ric, 1);
    EXPECT_EQ(k.channels[19].channel, 479);
    EXPECT_EQ(k.groups[2].decode_id, 15);
    EXPECT_EQ(k.groups[0].transpond, 1);
    EXPECT_EQ(k.groups[0].call_light, 1);
    EXPECT_EQ(k.emergency_system, 3);
    EXPECT_EQ(k.emergency_group, 1);
    EXPECT_EQ(k.emergency_auto_tx, 1);
    EXPECT_EQ(k.area, 1);

    const ConventionalSystem& v = back.conventional[1];
    EXPECT_EQ(v.groups[1].channel, 5);
    EXPECT_EQ(v.groups[1].offset, 0);
    EXPECT_EQ(v.groups[0].tx_cg_value, 123);
    EXPECT_STREQ(v.groups[0].tx_cg_type, "IDCG");
    EXPECT_EQ(v.groups[2].rx_cg_value, 15);
    EXPECT_STREQ(v.groups[2].rx_cg_type, " TCG");
    EXPECT_STREQ(v.groups[9].rx_cg_type, "NONE");
    EXPECT_EQ(v.groups[9].send_turnoff, 1);

    const CorvaneSystem& cv = back.corvane[2];
    EXPECT_EQ(cv.key, 65535);
    EXPECT_EQ(cv.status_channel, 479);
    EXPECT_EQ(cv.groups[1].encode_id, 236);
    EXPECT_EQ(cv.priority1_call_light, 1);
    EXPECT_EQ(cv.home_repeater, 30);
}

// Going through both codecs twice compares images, then records. memcmp looks at whole records, so
// text fields must also agree in the bytes behind their terminator.
TEST(TypeBCDecode, RoundTripGivesTheSameRecords)
{
    const RadioConfiguration c = worked_configuration();
    EepromImage first;
    ASSERT_TRUE(encode_type_bc(c, RadioType::type_c, first).ok);
    RadioConfiguration back{};
    decode_type_bc(first, RadioType::type_c, back);
    EepromImage second;
    ASSERT_TRUE(encode_type_bc(back, RadioType::type_c, second).ok);
    EXPECT_EQ(image_diff(second, first), "");
    // No labels or tags in this layout, and the records were canonical: they come back whole.
    EXPECT_EQ(std::memcmp(&back.kdx[0], &c.kdx[0], sizeof(KdxSystem)), 0);
    ConventionalSystem want = c.conventional[1];
    want.groups[1].offset = 0;  // there is no offset at 900 MHz
    EXPECT_EQ(std::memcmp(&back.conventional[1], &want, sizeof(ConventionalSystem)), 0);
    EXPECT_EQ(std::memcmp(&back.corvane[2], &c.corvane[2], sizeof(CorvaneSystem)), 0);
}

// Byte 108 of section 1 names the kind of radio the image came from. A mismatch with the requested
// type only produces a notice and does not stop the decoding.
TEST(TypeBCDecode, DuplexAndStandardNotices)
{
    EepromImage image;
    const RadioConfiguration c = worked_configuration();
    ASSERT_TRUE(encode_type_bc(c, RadioType::type_c, image).ok);
    RadioConfiguration back{};
    EXPECT_EQ(decode_type_bc(image, RadioType::type_b, back).notice,
              "Reading Duplex Radio. Converted to Standard Radio.");
    EXPECT_EQ(back.options.system_mode[1], 3);  // decoded all the same
    ASSERT_TRUE(encode_type_bc(c, RadioType::type_b, image).ok);
    EXPECT_EQ(decode_type_bc(image, RadioType::type_c, back).notice,
              "Reading Standard Radio. Converted to Duplex Radio.");
    EXPECT_EQ(decode_type_bc(image, RadioType::type_b, back).notice, "");
}

TEST(TypeBCDecode, SystemCountSearchAndSpreadSystems)
{
    ExpectedImage e;
    // A system count of 0 sends the search on to the next section. The 6 half-minutes here would
    // give 3.0, so the expected 2.0 proves that the time-out was read from section 3.
    for (int s = 0; s < 16; ++s) e.set(s, 0, {7, 0, 6});
    e.set(3, 1, {3, 4});  // the first section that counts systems gives C and the time-out
    e.set(0, 0, {0});
    e.set(4, 0, {3});
    e.set(8, 0, {4});
    e.set(12, 0, {0});  // a fourth system beyond C
    e.set(8, 11, {5, 5});
    RadioConfiguration back{};
    decode_type_bc(e.image, RadioType::type_b, back);
    EXPECT_DOUBLE_EQ(back.options.transmit_timeout, 2.0);
    EXPECT_EQ(back.options.system_mode[0], 0);
    EXPECT_EQ(back.options.system_mode[4], 3);
    EXPECT_EQ(back.options.system_mode[8], 4);
    EXPECT_EQ(back.options.system_mode[12], 7);
    EXPECT_EQ(back.corvane[8].groups[0].priority, 5);
}

TEST(TypeBCDecode, NoSectionCountsASystem)
{
    ExpectedImage e;
    // Mode 0 would be a valid system, yet with a count of 0 in each section none is accepted.
    for (int s = 0; s < 16; ++s) e.set(s, 0, {0, 0, 4});
    RadioConfiguration back{};
    decode_type_bc(e.image, RadioType::type_b, back);
    for (int n = 0; n < 16; ++n) EXPECT_EQ(back.options.system_mode[n], 7);
    EXPECT_DOUBLE_EQ(back.options.transmit_timeout, 2.0);  // section 0 still says 4 half-minutes

    decode_type_bc(EepromImage{}, RadioType::type_b, back);
    EXPECT_DOUBLE_EQ(back.options.transmit_timeout, 3.0);  // nothing usable: the cleared value
    EXPECT_EQ(back.options.band, 800);
    EXPECT_EQ(back.test_channels[0].test_channel, 0);
}

TEST(TypeBCDecode, FallbacksForOutOfRangeBytes)
{
    ExpectedImage e;
    // The count of 2 is used up by sections 1 and 2. If the bad mode in section 0 counted, section
    // 2 would come back unused.
    e.set(0, 0, {9, 2});  // mode 9 is not a mode: unused, and it does not count
    e.set(1, 0, {0});
    // One step past both limits: 136 >> 3 is system 17 and 192 >> 4 is group 12, so both fall back
    // to 0.
    e.set(1, 81, {136, 192});
    e.set(2, 0, {0});
    // The highest values kept: 135 >> 3 is system 16 and 191 >> 4 is group 11. The low bits are
    // all set and must not leak into either number.
    e.set(2, 81, {135, 191});
    e.set(1, 4, {0xB8, 0x0A});  // 2744: 900 MHz even without byte 98
    e.set(1, 99, {18});
    // 36 / 4 is a scan delay of 9, which is replaced by 3; the 32 tried further down gives 8,
    // which is kept.
    e.set(1, 106, {36});
    e.set(0, 10, {0});
    RadioConfiguration back{};
    decode_type_bc(e.image, RadioType::type_b, back);
    EXPECT_EQ(back.options.system_mode[0], 7);
    EXPECT_EQ(back.options.system_mode[1], 0);
    EXPECT_EQ(back.kdx[1].emergency_system, 0);
    EXPECT_EQ(back.kdx[1].emergency_group, 0);
    EXPECT_EQ(back.kdx[2].emergency_system, 16);
    EXPECT_EQ(back.kdx[2].emergency_group, 11);
    EXPECT_EQ(back.kdx[2].emergency_auto_tx, 1);
    EXPECT_EQ(back.options.band, 900);
    EXPECT_EQ(back.options.kill_setting, 15);
    EXPECT_EQ(back.options.rx_scan_delay, 3);
    e.set(1, 106, {32});
    decode_type_bc(e.image, RadioType::type_b, back);
    EXPECT_EQ(back.options.rx_scan_delay, 8);
}

TEST(TypeBCDecode, FailureFreeDecodeLeavesNothingOfTheOldConfiguration)
{
    // Starts from a filled configuration, so that a field the decoder forgets to reset differs
    // from the cleared one.
    RadioConfiguration back = worked_configuration();
    write_text(back.options.notes, "old");
    decode_type_bc(EepromImage{}, RadioType::type_b, back);
    const RadioConfiguration fresh = cleared_configuration();
    EXPECT_EQ(std::memcmp(&back.options, &fresh.options, sizeof(RadioOptions)), 0);
    EXPECT_EQ(std::memcmp(back.kdx, fresh.kdx, sizeof back.kdx), 0);
}

}  // namespace
