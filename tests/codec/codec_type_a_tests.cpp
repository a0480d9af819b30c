// The Type A layout: exact bytes, the group-scan conversion, the channel
// checks and the decoder's system count rules.
#include <gtest/gtest.h>

#include <cstring>

#include "codec/codec_support.h"
#include "codec/codec_type_a.h"

namespace {

// System 1 KDX group scan, 2 conventional, 3 Corvane (only its mode byte is
// stored); 800 MHz with the default test channels.
RadioConfiguration worked_configuration()
{
    RadioConfiguration c = cleared_configuration();
    RadioOptions& o = c.options;
    o.transmit_timeout = 3.0;
    o.scan_mode = 'X';
    o.conv_tx_disable_on_busy = 'n';
    o.scan_disable = 1;

    // set_mode resets the slot, so it has to come before the fields of that system are set.
    set_mode(c, 0, SystemMode::kdx_group_scan);
    KdxSystem& k = c.kdx[0];
    // The channels sit at the borders of the code: 600 is the last that can have an offset, 1 and
    // 920 are the ends of the band. Slot 4 stays empty to show what an unused slot holds.
    k.channels[0] = {600, 0, 0};
    k.channels[1] = {1, 1, 1};
    k.channels[2] = {920, 0, 0};
    k.channels[4] = {0, 1, 0};  // RIC without a channel
    k.interconnect_start_id = 1;
    k.interconnect_stop_id = 2;
    k.inhibit_start_id = 3;
    k.inhibit_stop_id = 4;
    k.priority1_id = 9;
    k.priority2_id = 10;
    k.groups[0] = {21, 22, 1, 1, 1};
    k.groups[1] = {23, 24, 0, 0, 0};  // only group 1 travels
    k.priority1_horn = 1;
    k.priority2_call_light = 1;
    k.home_repeater = 5;
    k.area = 1;
    k.scan_weighting = 2;

    set_mode(c, 1, SystemMode::conventional);
    ConventionalGroup& r1 = c.conventional[1].groups[0];
    r1.channel = 601;
    r1.rx_cg_value = 754;
    write_text(r1.rx_cg_type, " DCG");
    r1.tx_cg_value = 12;
    write_text(r1.tx_cg_type, " TCG");
    r1.tx_disable = 1;
    r1.send_turnoff = 0;
    r1.call_light = 1;
    c.conventional[1].groups[1].channel = 700;  // row 2 is not stored

    set_mode(c, 2, SystemMode::corvane);
    return c;
}

// Builds the expected bytes by hand. A channel code is 128 * Q + R. Up to channel 600 it is 479 +
// 2 * channel, less 1 with the offset; from 601 on it is 1079 + channel. So 600 gives 1679 (13,
// 15), 601 gives 1680 (13, 16), and 920 gives 1999 (15, 79).
ExpectedImage worked_image()
{
    ExpectedImage e;
    // Mode 0 is the group scan after its conversion, and the count of 3 includes the Corvane
    // system. The words are stored low byte first: 0x0AB5 is 2741, and the low ten bits of 0xC1F4
    // are 500, with flags above them. The last two bytes are test channel 1, 3 * 128 + 97 = 481.
    e.set(1, 0, {0, 3, 6, 1, 0xB5, 0x0A, 0xF4, 0xC1, 3, 3, 97});
    // Slots without a channel hold the code of channel 0 (Q 3, R 95 at 800 MHz).
    e.set(1, 11, {13, 15, 3, 96 | 0x80, 15, 79, 3, 95, 3, 95 | 0x80});
    // Slot n starts at byte 11 + 2 * (n - 1), so slot 20 fills bytes 49 and 50, right before the
    // IDs at 51.
    for (int slot = 6; slot <= 20; ++slot) e.set(1, 11 + 2 * (slot - 1), {3, 95});
    // Six IDs, then the group 1 decode and encode IDs and three flag bytes with horn as 1 and call
    // light as 2. 0x25 is home repeater 5 with the area bit 0x20.
    e.set(1, 51, {1, 2, 3, 4, 9, 10, 21, 22, 0x01, 0x02, 0x03, 0x25, 2});
    e.set(2, 0, {3});
    // Test channel n lies in bytes 9 and 10 of section n; here it is 120, code 719. Channel 601
    // follows, and the call guard values are split into hundreds and rest: 754 becomes 7, 54.
    e.set(2, 9, {5, 79, 13, 16, 7, 54, 0, 12, 0x9B, 0x02});
    e.set(3, 0, {4});
    e.set(3, 9, {6, 71});
    const int test_codes[][2] = {{7, 63}, {8, 55}, {9, 47}, {10, 39}, {11, 31}};  // 240 ... 480
    for (int n = 4; n <= 8; ++n) e.set(n, 9, {test_codes[n - 4][0], test_codes[n - 4][1]});
    // 7 is the mode of an unused system; the encoder writes it for each remaining system up to the
    // tenth.
    for (int n = 4; n <= 10; ++n) e.set(n, 0, {7});
    return e;
}

TEST(TypeAEncode, WorkedConfigurationGivesTheTabledBytes)
{
    RadioConfiguration c = worked_configuration();
    EepromImage image;
    // With this fill, each byte the table leaves at zero must really be written as zero by the
    // encoder.
    image.bytes.fill(0xAA);
    const EncodeResult r = encode_type_a(c, image, true);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(image_diff(image, worked_image().image), "");
    EXPECT_EQ(c.options.system_mode[0], SystemMode::kdx_standard);  // converted in the worksheet
}

TEST(TypeAEncode, NineHundredMegahertzWords)
{
    RadioConfiguration c = cleared_configuration();
    c.options.band = 900;
    reset_test_channels(c, 900);
    c.test_channels[0].test_offset = 1;  // no offset at 900 MHz
    EepromImage image;
    ASSERT_TRUE(encode_type_a(c, image, false).ok);
    // No system is in use, so the first mode is 7 and the count 0. Channel 1 is 1 * 128 + 33 =
    // 161, and the offset set above does not change it.
    const std::uint8_t want[] = {7, 0, 6, 0, 0xB8, 0x0A, 0x2B, 0x02, 0, 1, 33};  // 2744, 555, channel 1
    EXPECT_EQ(std::memcmp(image.section(1), want, sizeof want), 0);
}

TEST(TypeAEncode, ChannelChecksAndTheConversionUpToTheFailure)
{
    struct Case {
        int system;  // 0-based
        bool conventional;
        int channel;
        const char* message;
    };
    const Case cases[] = {
        {0, false, 921, "Invalid Channel data in System Number 1."},
        {3, false, -2, "Invalid Channel data in System Number 4."},
        {4, true, 921, "Invalid Channel data in System Number 5."},
    };
    for (const Case& k : cases) {
        RadioConfiguration c = cleared_configuration();
        // All ten systems start as group scan, so the modes afterwards show how far the encoder
        // got.
        for (int n = 0; n < 10; ++n) set_mode(c, n, SystemMode::kdx_group_scan);
        if (k.conventional) {
            set_mode(c, k.system, SystemMode::conventional);
            c.conventional[k.system].groups[0].channel = static_cast<std::int16_t>(k.channel);
        } else {
            // Uses the last of the 20 slots, so a check that stops early would miss it.
            c.kdx[k.system].channels[19].channel = static_cast<std::int16_t>(k.channel);
        }
        EepromImage image;
        image.bytes.fill(0x11);
        // A failed encode must leave the caller's image as it was, although the configuration may
        // already be partly converted.
        const EepromImage before = image;
        const EncodeResult r = encode_type_a(c, image, true);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, k.message);
        EXPECT_EQ(image_diff(image, before), "");
        for (int n = 0; n < 10; ++n) {
            if (k.conventional && n == k.system) continue;
            // The conversion reaches the failing system itself: with a bad channel in system 4,
            // systems 1 to 4 read 0 and 5 to 10 still read 1. A conventional failing system has
            // nothing to convert and is skipped.
            EXPECT_EQ(c.options.system_mode[n], n <= k.system ? 0 : 1) << "system " << n + 1;
        }
    }
}

// Values the layout does not store are not checked either, so out-of-range data in those places
// must not stop the encode.
TEST(TypeAEncode, NoEmergencyCheckAndNoRowsBeyondTheFirst)
{
    RadioConfiguration c = worked_configuration();
    c.kdx[0].emergency_system = 16;
    c.kdx[0].emergency_auto_tx = 1;
    c.conventional[1].groups[5].channel = 3000;
    c.test_channels[9].test_channel = 3000;  // test channels 9 and 10 do not travel
    EepromImage image;
    const EncodeResult r = encode_type_a(c, image, false);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(image.section(1)[0], 1);  // not converted
}

TEST(TypeAEncode, ChannelZeroIsStoredByItsCode)
{
    struct Case {
        int band;
        int offset;
        int q, r;
    };
    // At 800 MHz channel 0 has code 479 (3, 95), or 478 (3, 94) with the offset. At 900 MHz it is
    // 160 (1, 32) either way.
    const Case cases[] = {{800, 0, 3, 95}, {800, 1, 3, 94}, {900, 0, 1, 32}, {900, 1, 1, 32}};
    for (const Case& k : cases) {
        RadioConfiguration c = cleared_configuration();
        c.options.band = static_cast<std::int16_t>(k.band);
        reset_test_channels(c, k.band);
        set_mode(c, 0, SystemMode::kdx_standard);
        c.kdx[0].channels[0].offset = static_cast<std::int16_t>(k.offset);
        c.kdx[0].channels[19] = {0, 1, static_cast<std::int16_t>(k.offset)};
        set_mode(c, 1, SystemMode::conventional);
        c.conventional[1].groups[0].offset = static_cast<std::int16_t>(k.offset);
        EepromImage image;
        ASSERT_TRUE(encode_type_a(c, image, false).ok);
        const std::uint8_t* s1 = image.section(1);
        EXPECT_EQ(s1[11 + 2 * 19], k.q) << k.band;
        // The RIC flag is the top bit of the R byte; R itself stays below 128, so the two do not
        // collide.
        EXPECT_EQ(s1[12 + 2 * 19], k.r | 0x80) << k.band;  // with the RIC bit
        EXPECT_EQ(s1[11], k.q) << k.band;
        EXPECT_EQ(s1[12], k.r) << k.band;
        // A conventional system keeps its first row's channel in bytes 11 and 12, where a KDX
        // system has slot 1.
        EXPECT_EQ(image.section(2)[11], k.q) << k.band;
        EXPECT_EQ(image.section(2)[12], k.r) << k.band;

        RadioConfiguration back{};
        decode_type_a(image, false, back);
        EXPECT_EQ(back.kdx[0].channels[19].channel, 0);
        // The offset of an empty slot is lost on the way back, since code 478 also reads as plain
        // channel 0, while the RIC flag survives.
        EXPECT_EQ(back.kdx[0].channels[19].offset, 0);
        EXPECT_EQ(back.kdx[0].channels[19].ric, 1);
        EXPECT_EQ(back.conventional[1].groups[0].channel, 0);
    }
}

// Bytes 59-62 of a KDX section: priority 1, priority 2 and group 1 flags, then
// the home repeater with the area bit. Each row gives neighbouring bytes and
// bits different values, so a flag read from the wrong place shows.
TEST(TypeAEncode, GroupOneHornAndCallLightKeepToByte61)
{
    struct Case {
        std::int16_t p1_horn, p1_light, p2_horn, p2_light, g1_horn, g1_light;
        std::initializer_list<int> bytes59_to_62;
    };
    // Horn is 1 and call light 2 in each flag byte. In the first row priority 1 horn gives 0x01,
    // priority 2 call light 0x02 and group 1 horn 0x01.
    const Case cases[] = {
        {1, 0, 0, 1, 1, 0, {0x01, 0x02, 0x01, 0x25}},
        {0, 1, 1, 0, 0, 1, {0x02, 0x01, 0x02, 0x25}},
        {0, 0, 0, 0, 1, 1, {0x00, 0x00, 0x03, 0x25}},
        {1, 1, 1, 1, 0, 0, {0x03, 0x03, 0x00, 0x25}},
    };
    for (const Case& k : cases) {
        RadioConfiguration c = worked_configuration();
        KdxSystem& s = c.kdx[0];
        s.priority1_horn = k.p1_horn;
        s.priority1_call_light = k.p1_light;
        s.priority2_horn = k.p2_horn;
        s.priority2_call_light = k.p2_light;
        s.groups[0].horn = k.g1_horn;
        s.groups[0].call_light = k.g1_light;
        EepromImage image;
        ASSERT_TRUE(encode_type_a(c, image, true).ok);
        ExpectedImage want;
        // Starts from the encoder's own image and replaces only bytes 59 to 62, so the diff can
        // report nothing outside them.
        want.image = image;
        want.set(1, 59, k.bytes59_to_62);
        EXPECT_EQ(image_diff(image, want.image), "") << int(k.g1_horn) << int(k.g1_light);

        RadioConfiguration back{};
        decode_type_a(image, false, back);
        const KdxSystem& b = back.kdx[0];
        EXPECT_EQ(b.groups[0].horn, k.g1_horn);
        EXPECT_EQ(b.groups[0].call_light, k.g1_light);
        EXPECT_EQ(b.priority1_horn, k.p1_horn);
        EXPECT_EQ(b.priority1_call_light, k.p1_light);
        EXPECT_EQ(b.priority2_horn, k.p2_horn);
        EXPECT_EQ(b.priority2_call_light, k.p2_light);
        EXPECT_EQ(b.home_repeater, 5);
        EXPECT_EQ(b.area, 1);
    }
}

TEST(TypeADecode, WorkedImageGivesTheConfigurationBack)
{
    RadioConfiguration back{};
    decode_type_a(worked_image().image, false, back);
    const RadioOptions& o = back.options;
    EXPECT_EQ(o.band, 800);
    EXPECT_EQ(o.scan_mode, 'X');
    // Encoded from a lower-case 'n', it comes back as the capital letter.
    EXPECT_EQ(o.conv_tx_disable_on_busy, 'N');
    EXPECT_EQ(o.scan_disable, 1);
    EXPECT_DOUBLE_EQ(o.transmit_timeout, 3.0);
    EXPECT_EQ(o.system_mode[0], 0);
    EXPECT_EQ(o.system_mode[1], 3);
    EXPECT_EQ(o.system_mode[2], 7);  // Corvane is not a Type A mode
    // The image has only ten system sections, but the decoder must also mark the slots after them
    // as unused.
    for (int n = 3; n < 16; ++n) EXPECT_EQ(o.system_mode[n], 7);

    const KdxSystem& k = back.kdx[0];
    EXPECT_EQ(k.channels[0].channel, 600);
    EXPECT_EQ(k.channels[1].channel, 1);
    EXPECT_EQ(k.channels[1].offset, 1);
    EXPECT_EQ(k.channels[1].ric, 1);
    EXPECT_EQ(k.channels[2].channel, 920);
    EXPECT_EQ(k.channels[4].channel, 0);
    // Slot 5 holds only the RIC bit over the code of channel 0, so the flag comes back although
    // there is no channel.
    EXPECT_EQ(k.channels[4].ric, 1);
    EXPECT_EQ(k.groups[0].decode_id, 21);
    EXPECT_EQ(k.groups[0].horn, 1);
    EXPECT_EQ(k.groups[0].transpond, 0);  // not stored
    EXPECT_EQ(k.home_repeater, 5);
    EXPECT_EQ(k.area, 1);

    const ConventionalGroup& r1 = back.conventional[1].groups[0];
    EXPECT_EQ(r1.channel, 601);
    EXPECT_EQ(r1.rx_cg_value, 754);
    EXPECT_STREQ(r1.rx_cg_type, " DCG");
    EXPECT_STREQ(r1.tx_cg_type, " TCG");
    EXPECT_EQ(r1.tx_disable, 1);
    EXPECT_EQ(r1.send_turnoff, 0);
    EXPECT_EQ(back.conventional[1].groups[1].channel, 0);

    EXPECT_EQ(back.test_channels[0].test_channel, 1);
    EXPECT_EQ(back.test_channels[7].test_channel, 480);
    EXPECT_EQ(back.test_channels[8].test_channel, 0);  // 9 and 10 are not stored
}

TEST(TypeADecode, RoundTripReproducesTheImage)
{
    RadioConfiguration c = worked_configuration();
    // A Corvane mode byte is decoded as unused, so keeping that system would make the second image
    // differ from the first.
    set_mode(c, 2, SystemMode::unused);
    EepromImage first;
    ASSERT_TRUE(encode_type_a(c, first, true).ok);
    RadioConfiguration back{};
    decode_type_a(first, false, back);
    EepromImage second;
    // No conversion is asked for here: the first encode already stored system 1 as standard.
    ASSERT_TRUE(encode_type_a(back, second, false).ok);
    EXPECT_EQ(image_diff(second, first), "");
}

TEST(TypeADecode, SystemCountAndTheEightSystemMark)
{
    ExpectedImage e;
    e.set(1, 1, {3});
    for (int n = 1; n <= 10; ++n) e.set(n, 0, {0});
    e.set(5, 0, {1});  // group scan is read back as standard
    e.set(6, 0, {2});  // console is not a Type A mode
    RadioConfiguration back{};
    decode_type_a(e.image, false, back);
    // The count is 3, so systems 4 to 10 are unused although their mode bytes say otherwise.
    for (int n = 0; n < 10; ++n) EXPECT_EQ(back.options.system_mode[n], n < 3 ? 0 : 7) << n;

    // With the mark a count of 6 is read as 8, so systems 7 and 8 are in use. System 6 stays
    // unused because of its mode 2, and system 5 turns from 1 into 0.
    e.set(1, 1, {6});
    decode_type_a(e.image, true, back);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(back.options.system_mode[n], n == 5 || n >= 8 ? 7 : 0) << n;
    // The mark changes nothing for a count of 4. System 5 was in use after the previous decode, so
    // this also shows that the decoder resets it.
    e.set(1, 1, {4});
    decode_type_a(e.image, true, back);
    EXPECT_EQ(back.options.system_mode[4], 7);
}

// The count limits the section number and is not a tally of used modes: with 3, only sections 1 to
// 3 are looked at, so the systems in 5 and 9 are dropped.
TEST(TypeADecode, SpreadSystemsKeepOnlyTheFirst)
{
    ExpectedImage e;
    e.set(1, 1, {3});
    for (int n = 1; n <= 10; ++n) e.set(n, 0, {7});
    e.set(1, 0, {0});
    e.set(5, 0, {0});
    e.set(9, 0, {3});
    RadioConfiguration back{};
    decode_type_a(e.image, false, back);
    EXPECT_EQ(back.options.system_mode[0], 0);
    EXPECT_EQ(back.options.system_mode[4], 7);
    EXPECT_EQ(back.options.system_mode[8], 7);
}

// A zero in one byte alone says nothing: 4 * 128 + 0 = 512 is 479 + 2 * 17 - 1, a real channel.
// Code 50 lies below the 479 of channel 0 and gives no channel.
TEST(TypeADecode, TestChannelIsAbsentOnlyWhenBothCodeBytesAreZero)
{
    ExpectedImage e;
    e.set(1, 9, {4, 0});   // R 0: channel 17 with the offset, as the encoder writes it
    e.set(2, 9, {3, 96});  // channel 1 with the offset
    e.set(3, 9, {0, 50});  // Q 0 below the band
    RadioConfiguration back{};
    decode_type_a(e.image, false, back);
    EXPECT_EQ(back.test_channels[0].test_channel, 17);
    EXPECT_EQ(back.test_channels[0].test_offset, 1);
    EXPECT_EQ(back.test_channels[1].test_channel, 1);
    EXPECT_EQ(back.test_channels[1].test_offset, 1);
    EXPECT_EQ(back.test_channels[2].test_channel, 0);
    EXPECT_EQ(back.test_channels[3].test_channel, 0);  // 0, 0: no test channel
}

TEST(TypeADecode, KeepsThePhoneNumbersAndFindsTheBand)
{
    RadioConfiguration back{};
    // Set before the decode, because the decoder must leave what the image does not hold as it
    // was.
    write_text(back.phone_numbers[3].phone_number, "5550000");
    ExpectedImage e;
    e.set(1, 6, {0x2B, 0x02 | 0x80});  // 555 with the busy bit
    decode_type_a(e.image, false, back);
    EXPECT_EQ(back.options.band, 900);
    // Bytes 9 and 10 are both zero here, which means no test channel at 900 MHz as well.
    EXPECT_EQ(back.test_channels[0].test_channel, 0);
    EXPECT_STREQ(back.phone_numbers[3].phone_number, "5550000");
}

}  // namespace
