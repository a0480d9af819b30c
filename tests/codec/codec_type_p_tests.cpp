// The Type P layout: exact bytes of a worked configuration, every encoder
// check, decoding fallbacks and round trips.
#include <gtest/gtest.h>

#include <cstring>

#include "codec/codec_support.h"
#include "codec/codec_type_p.h"

namespace {

// System 1 KDX group scan, 2 conventional, 3 Corvane, 4 Corvane console; 800 MHz.
RadioConfiguration worked_configuration()
{
    // worked_image() holds the bytes expected for this configuration, so the two change together.
    // It must also pass every encoder check, because the check cases spoil one copy of it at a
    // time.
    RadioConfiguration c = cleared_configuration();
    RadioOptions& o = c.options;
    // A home system or home group of 0 is refused.
    o.home_system = 1;
    o.home_group = 1;
    o.transmit_timeout = 2.5;
    o.rtn_option = 'L';
    o.corvane_scan_mode = 'M';
    o.kill_setting = 16;
    o.fixed_revert = 1;
    o.auto_registration = 1;

    set_mode(c, 0, SystemMode::kdx_group_scan);
    set_label(c, 0, "AB");
    KdxSystem& k = c.kdx[0];
    k.channels[0] = {1, 1, 0};
    // Channel slot 3 is far above 600, where neighbouring channels lie closer together, so it
    // exercises the second channel spacing as well.
    k.channels[2] = {700, 0, 0};
    k.channels[9] = {0, 1, 0};
    k.groups[0] = {5, 6, 1, 0, 1};
    // Unlike the Types B and C layout, an encode ID without a decode ID is dropped here, together
    // with the group's flags.
    k.groups[1] = {0, 9, 0, 1, 0};  // no decode ID: not stored
    k.groups[8] = {200, 201, 0, 1, 0};
    k.priority1_id = 5;
    k.priority2_id = 200;
    k.priority1_horn = 1;
    k.priority2_call_light = 1;
    k.interconnect_start_id = 1;
    k.interconnect_stop_id = 2;
    k.inhibit_start_id = 3;
    k.inhibit_stop_id = 4;
    k.block_decode_start_id = 7;
    k.block_decode_stop_id = 8;
    k.home_repeater = 12;
    k.area = 1;
    k.scan_weighting = 4;
    k.emergency_auto_tx = 1;
    k.emergency_system = 3;
    k.emergency_group = 2;

    set_mode(c, 1, SystemMode::conventional);
    ConventionalSystem& v = c.conventional[1];
    ConventionalGroup& r1 = v.groups[0];
    r1.channel = 10;
    r1.offset = 1;
    r1.rx_cg_value = 23;
    write_text(r1.rx_cg_type, " DCG");
    r1.tx_cg_value = 5;
    write_text(r1.tx_cg_type, " TCG");
    r1.call_light = 1;
    ConventionalGroup& r2 = v.groups[1];
    r2.channel = 650;
    r2.talk_around = 1;
    r2.rx_cg_value = 754;
    write_text(r2.rx_cg_type, "IDCG");
    r2.tx_cg_value = 3;
    // Stored as a tone type on the transmit side: it comes back as " TCG".
    write_text(r2.tx_cg_type, "EXT-");
    r2.send_turnoff = 0;
    r2.tx_disable = 1;
    r2.horn = 1;
    v.groups[2].rx_cg_value = 12;  // undefined row: nothing stored
    write_text(v.groups[2].rx_cg_type, " TCG");
    v.groups[3].channel = 20;

    set_mode(c, 2, SystemMode::corvane);
    set_label(c, 2, "CV1");
    CorvaneSystem& cv = c.corvane[2];
    cv.offset = 1;
    cv.groups[0].priority = 2;
    cv.groups[0].decode_id = 10;
    cv.groups[0].encode_id = 11;
    cv.groups[0].call_light = 1;
    cv.groups[1].decode_id = 237;
    cv.groups[1].encode_id = 12;
    cv.groups[1].horn = 1;
    cv.priority1_horn = 1;
    cv.priority2_call_light = 1;
    cv.inhibit_start_id = 20;
    cv.inhibit_stop_id = 30;
    cv.home_repeater = 7;
    cv.priority1_id = 10;
    cv.priority2_id = 237;
    cv.block_decode_start_id = 40;
    cv.block_decode_stop_id = 50;
    // Wider than the two bytes available: only the low 16 bits, 0x2345, are stored.
    cv.key = 0x12345;
    // The largest UID accepted; 8164 is refused.
    cv.uid = 8163;
    cv.home_channel = 900;
    cv.status_channel = 901;
    cv.site_id = 9;

    set_mode(c, 3, SystemMode::corvane_console);
    // Sharing site 9 with system 3 makes this console the next system on that site, although its
    // own section stores no Corvane data.
    c.corvane[3].site_id = 9;

    std::memset(c.phone_numbers, 0, sizeof c.phone_numbers);
    // memcpy is needed because a string copy would end at the embedded NUL and lose "CD".
    std::memcpy(c.phone_numbers[1].phone_number, "AB\0CD", 5);  // bytes after a NUL still travel
    c.phone_numbers[1].write_protect = 1;
    c.phone_numbers[7].write_protect = 1;
    write_text(c.phone_numbers[0].phone_number, "5551234 HOME");
    return c;
}

// System n lies in section n here, since section 0 holds the radio-wide data and section 15 the
// phone numbers. That leaves room for 14 systems.
ExpectedImage worked_image()
{
    ExpectedImage e;
    // Section 0: test channels 1, 120, ..., 600 (800 MHz default), no offsets.
    e.set(0, 0, {0x01, 0xF7, 100, 0x01, 0xF9, 82, 0x01, 0xFA, 74, 0x01, 0xFB, 66, 0x01, 0xFC, 58,
                 0x01, 0xFD, 50, 0x01, 0xFE, 42, 0x01, 0xFF, 34, 0x02, 0x00, 26, 0x02, 0x01, 18});
    // Bytes 35-36 form 0x128D, high byte first. Its clear top bit goes with 800 MHz.
    e.set(0, 30, {13, 28, 0xFD, 0, 128, 0x12, 0x8D});
    // Byte 40 has one bit for each system in use, 0x0F for systems 1 to 4, the console included.
    // Byte 42 has bits 1 and 7 for the write-protected phone numbers 2 and 8. The last byte is the
    // time-out in half-minutes.
    e.set(0, 37, {0x81, 1, 1, 0x0F, 0x00, 0x82, 3, 3, 3, 5});
    e.set(0, 47, {1, 1, 1});  // systems 1-3; system 4 is stored as code 2
    e.set(0, 61, {0x27, 0, 0, 1});

    // Section 1: KDX group scan.
    e.set(1, 0, {0x01, 0xF7, 100});
    // Each channel is a high byte, a low byte and a remainder, worth 128 x Q + R. From 650 (R 68)
    // to 700 (R 118) the value grows by 1 a channel, while between 1 and 600 it grows by 2.
    e.set(1, 6, {0x02, 0x01, 118});
    e.set(1, 60, {'A', 'B', ' ', ' ', ' ', ' ', ' ', 1, 0x01, 0x01, 0x09});
    // After the ID ranges comes 0x8C, the home repeater 12 with the area in the top bit, then the
    // scan weighting 4 and the encode ID of group 1.
    e.set(1, 78, {0x02, 0, 0x01, 0x02, 1, 2, 3, 4, 7, 8, 0x8C, 4, 6});
    e.set(1, 98, {201, 0, 5});
    // Encode IDs start at byte 90 and decode IDs at 100, so group 9 lands at 98 and 108. The
    // entries of group 2 stay 0.
    e.set(1, 108, {200, 0, 5, 200, 0x01, 0x02});
    // The emergency bytes are Auto-Tx, system and group, in this order.
    e.set(1, 124, {1, 3, 2});

    // Section 2: conventional.
    e.set(2, 0, {0x01, 0xF7, 117, 0x02, 0x01, 68});
    // Channel 20 belongs to row 4, whose triple starts at 3 x 3 = 9; the undefined row 3 leaves a
    // hole before it.
    e.set(2, 9, {0x01, 0xF8, 10});
    // The transmit table starts at byte 30. A normal row lies 3 below its receive value: R 117
    // becomes 114. Talk-around adds 3600 to that, which takes channel 650 from 65729 to 69329, or
    // Q 541 R 81.
    e.set(2, 30, {0x01, 0xF7, 114, 0x02, 0x1D, 81});
    e.set(2, 39, {0x01, 0xF8, 7});
    // 0x0B marks rows 1, 2 and 4 as defined, leaving bit 2 clear for row 3.
    e.set(2, 60, {' ', ' ', ' ', ' ', ' ', ' ', ' ', 3, 0x0B, 0, 0x01, 0x3A, 0, 0x00});
    // Four bytes a row, receive before transmit. The first byte of a pair has the last two digits,
    // one in each nibble; the second has the type above the hundreds digit. Thus IDCG 754 is 0x54,
    // 0xF7 and DCG 23 is 0x23, 0x70.
    e.set(2, 80, {0x23, 0x70, 0x05, 0x10, 0x54, 0xF7, 0x03, 0x10});

    // Section 3: Corvane.
    e.set(3, 48, {1, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    e.set(3, 60, {'C', 'V', '1', ' ', ' ', ' ', ' ', 4, 0x03, 0, 0x01, 0x02});
    e.set(3, 81, {0x02, 0x01, 20, 30, 0, 11, 12});
    e.set(3, 97, {7, 10, 237, 10, 237});
    e.set(3, 111, {40, 50, 4});  // the next system on site 9 is the console system 4
    // Key, UID, home channel and status channel are stored high byte first: UID 8163 is 0x1F, 0xE3
    // and channel 900 is 0x03, 0x84. The site ID ends the section.
    e.set(3, 116, {0x23, 0x45, 0x1F, 0xE3, 0x03, 0x84, 0x03, 0x85, 0, 0, 0, 9});

    // Systems 4 (Corvane console) and 5-14 (unused) are stored as mode code 2.
    for (int s = 4; s <= 14; ++s) e.set(s, 67, {2});

    // Section 15: phone numbers, 14 characters and two spaces each.
    for (int p = 0; p < 8; ++p) e.fill(15, 16 * p, 16, ' ');
    e.set(15, 0, {'5', '5', '5', '1', '2', '3', '4', ' ', 'H', 'O', 'M', 'E'});
    e.set(15, 16, {'A', 'B', ' ', 'C', 'D'});
    return e;
}

TEST(TypePEncode, WorkedConfigurationGivesTheTabledBytes)
{
    const RadioConfiguration c = worked_configuration();
    EepromImage image;
    // Starting from 0xAA shows that the result does not depend on what the caller's image held
    // before.
    image.bytes.fill(0xAA);
    const EncodeResult r = encode_type_p(c, image);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(image_diff(image, worked_image().image), "");
}

TEST(TypePEncode, NineHundredMegahertzConstantsAndCodes)
{
    RadioConfiguration c = cleared_configuration();
    c.options.band = 900;
    // The worked configuration's channels do not suit this band, so the test builds a small one of
    // its own with the band's test channels.
    reset_test_channels(c, 900);
    c.options.home_system = 2;
    c.options.home_group = 3;
    c.test_channels[2].test_channel = 601;  // this layout takes up to 601 at 900 MHz
    set_mode(c, 0, SystemMode::conventional);
    c.conventional[0].groups[0].channel = 1;
    c.conventional[0].groups[1].channel = 1;
    c.conventional[0].groups[1].talk_around = 1;
    EepromImage image;
    ASSERT_TRUE(encode_type_p(c, image).ok);
    const std::uint8_t* s0 = image.section(0);
    // In this band one channel is one unit: 601 lies 600 above channel 1, and 600 = 4 x 128 + 88
    // takes Q 571 R 1 to Q 575 R 89.
    const std::uint8_t want0[] = {0x02, 0x3B, 1, 0x02, 0x3B, 79, 0x02, 0x3F, 89};  // 1, 79, 601
    EXPECT_EQ(std::memcmp(s0, want0, sizeof want0), 0);
    // The last two bytes are 0x9A31, with bit 15 set, and it is from this word that the decoder
    // recognises 900 MHz.
    const std::uint8_t want30[] = {48, 13, 0, 0xF5, 128, 0x9A, 0x31};
    EXPECT_EQ(std::memcmp(s0 + 30, want30, sizeof want30), 0);
    const std::uint8_t* s1 = image.section(1);
    // Both rows use channel 1, so the difference is talk-around alone: 24 x 128 + 48 = 3120 units
    // here, against 3600 at 800 MHz.
    const std::uint8_t transmit[] = {0x02, 0x30, 1, 0x02, 0x48, 49};  // Q 560 R 1, Q 584 R 49
    EXPECT_EQ(std::memcmp(s1 + 30, transmit, sizeof transmit), 0);
}

struct CheckCase {
    const char* name;
    // Gets a configuration that has just been encoded successfully, and must break it so that the
    // expected message is the first one reached.
    void (*spoil)(RadioConfiguration&);
    const char* message;
};

// Cases with two faults fix the order: phone system, test channels, home system and group, then
// the systems by number. Inside a system the emergency target precedes the channels, and for
// Corvane the UID precedes the home channel.
const CheckCase check_cases[] = {
    {"phone system not Corvane", [](RadioConfiguration& c) { c.options.phone_system = 1; c.options.phone_group = 1; },
     "Phone System must be a Corvane System."},
    {"phone group without system", [](RadioConfiguration& c) { c.options.phone_group = 2; },
     "Phone System must be a Corvane System."},
    {"phone system beyond the slots", [](RadioConfiguration& c) { c.options.phone_system = 40; },
     "Phone System must be a Corvane System."},
    {"phone group not 237", [](RadioConfiguration& c) { c.options.phone_system = 3; c.options.phone_group = 1; },
     "Invalid Corvane Phone Group."},
    {"phone group 0", [](RadioConfiguration& c) { c.options.phone_system = 3; }, "Invalid Corvane Phone Group."},
    {"phone before test channels",
     [](RadioConfiguration& c) { c.options.phone_system = 1; c.test_channels[0].test_channel = 921; },
     "Phone System must be a Corvane System."},
    {"test channel above 920", [](RadioConfiguration& c) { c.test_channels[9].test_channel = 921; },
     "Invalid Test Channel Data."},
    {"test channel negative", [](RadioConfiguration& c) { c.test_channels[4].test_channel = -1; },
     "Invalid Test Channel Data."},
    {"test channel above 601 at 900", [](RadioConfiguration& c) { c.options.band = 900; c.test_channels[0].test_channel = 602; },
     "Invalid Test Channel Data."},
    {"test channels before home", [](RadioConfiguration& c) { c.options.home_group = 0; c.test_channels[0].test_channel = 921; },
     "Invalid Test Channel Data."},
    {"home system 0", [](RadioConfiguration& c) { c.options.home_system = 0; }, "Invalid Home System/Group."},
    {"home group 0", [](RadioConfiguration& c) { c.options.home_group = 0; }, "Invalid Home System/Group."},
    {"KDX channel above 920", [](RadioConfiguration& c) { c.kdx[0].channels[19].channel = 921; },
     "Invalid Channel data in System Number 1."},
    {"KDX channel at 900 MHz", [](RadioConfiguration& c) { c.options.band = 900; reset_test_channels(c, 900);
                                   // Home channel 900 and status channel 901 do not fit the 900
                                   // MHz band, so both are brought into range along with the test
                                   // channels.
                                   c.corvane[2].home_channel = 400; c.corvane[2].status_channel = 401;
                                   // One above the limit of 479. It replaces channel 700, which
                                   // would be refused in this band as well.
                                   c.kdx[0].channels[2].channel = 480; },
     "Invalid Channel data in System Number 1."},
    {"KDX emergency before channels", [](RadioConfiguration& c) { c.kdx[0].channels[0].channel = 921; c.kdx[0].emergency_group = 3; },
     "Invalid Emergency System/Group Number in system 1."},
    {"emergency system 16 on Type P", [](RadioConfiguration& c) { c.kdx[0].emergency_system = 16; },
     "Invalid Emergency System Number in system 1."},
    {"conventional Auto-Tx to a KDX system", [](RadioConfiguration& c) {
         // System 1 group 1 is programmed, so the target itself exists and the refusal comes from
         // Auto-Tx pointing at a KDX system.
         c.conventional[1].emergency_auto_tx = 1; c.conventional[1].emergency_system = 1; c.conventional[1].emergency_group = 1; },
     "Invalid Auto-Tx Emergency option in system 2."},
    {"conventional channel above 920", [](RadioConfiguration& c) { c.conventional[1].groups[9].channel = 1000; },
     "Invalid Channel data in System Number 2."},
    {"Corvane without group 1-10", [](RadioConfiguration& c) {
         // With groups 1 to 10 empty, the ID in group 11 does not count as a valid group.
         for (int g = 0; g < 10; ++g) { c.corvane[2].groups[g].decode_id = 0; }
         c.corvane[2].groups[10].decode_id = 4; },
     "Must have at least 1 valid group in System 3."},
    {"Corvane emergency", [](RadioConfiguration& c) { c.corvane[2].emergency_system = 4; c.corvane[2].emergency_group = 1; },
     "Invalid Emergency System/Group Number in system 3."},
    {"Corvane home repeater 0", [](RadioConfiguration& c) { c.corvane[2].home_repeater = 0; },
     "Invalid home repeater number in system 3."},
    {"Corvane home repeater 31", [](RadioConfiguration& c) { c.corvane[2].home_repeater = 31; },
     "Invalid home repeater number in system 3."},
    {"Corvane UID 8164", [](RadioConfiguration& c) { c.corvane[2].uid = 8164; }, "Invalid UID number in system 3."},
    {"Corvane UID 0", [](RadioConfiguration& c) { c.corvane[2].uid = 0; }, "Invalid UID number in system 3."},
    {"Corvane status channel 921", [](RadioConfiguration& c) { c.corvane[2].status_channel = 921; },
     "Invalid FCC status channel in system 3."},
    {"Corvane status channel 480 at 900", [](RadioConfiguration& c) { c.options.band = 900; reset_test_channels(c, 900);
                                              // Systems 1 and 2 are checked before system 3, so
                                              // their channels 700 and 650 have to come down first
                                              // or they would be reported instead.
                                              c.kdx[0].channels[2].channel = 5; c.conventional[1].groups[1].channel = 6;
                                              // 479 passes as home channel, which lets the check
                                              // reach the status channel one above it.
                                              c.corvane[2].home_channel = 479; c.corvane[2].status_channel = 480; },
     "Invalid FCC status channel in system 3."},
    {"Corvane site 0", [](RadioConfiguration& c) { c.corvane[2].site_id = 0; }, "Invalid site ID number in system 3."},
    {"Corvane site 256", [](RadioConfiguration& c) { c.corvane[2].site_id = 256; }, "Invalid site ID number in system 3."},
    {"Corvane home channel 0", [](RadioConfiguration& c) { c.corvane[2].home_channel = 0; },
     "Invalid FCC home channel in system 3."},
    {"Corvane checks in order", [](RadioConfiguration& c) { c.corvane[2].home_channel = 0; c.corvane[2].uid = 0; },
     "Invalid UID number in system 3."},
};

TEST(TypePEncode, EachCheckGivesItsMessageAndLeavesTheImage)
{
    for (const CheckCase& k : check_cases) {
        RadioConfiguration c = worked_configuration();
        EepromImage first;
        ASSERT_TRUE(encode_type_p(c, first).ok);
        k.spoil(c);
        EepromImage image;
        image.bytes.fill(0x5A);
        const EepromImage before = image;
        // A failed encode must leave the configuration as it was, just as it must leave the image.
        const RadioConfiguration copy = c;
        const EncodeResult r = encode_type_p(c, image);
        EXPECT_FALSE(r.ok) << k.name;
        EXPECT_EQ(r.message, k.message) << k.name;
        EXPECT_EQ(image_diff(image, before), "") << k.name;
        EXPECT_EQ(std::memcmp(&c, &copy, sizeof c), 0) << k.name;
    }
}

TEST(TypePEncode, ConsoleAndUnusedSystemsAreNotChecked)
{
    RadioConfiguration c = worked_configuration();
    set_mode(c, 4, SystemMode::kdx_console);
    // Far outside the band: if console systems were checked, this would fail the encoding.
    c.kdx[4].channels[0].channel = 5000;
    c.corvane[3].uid = 0;  // system 4 is a Corvane console: stored as code 2, no data
    set_mode(c, 13, SystemMode::unused);
    c.kdx[13].channels[0].channel = 5000;
    EepromImage image;
    const EncodeResult r = encode_type_p(c, image);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(image.section(5)[67], 2);
    // The impossible channel leaves no trace either, since a system stored as code 2 has no
    // channel data written.
    EXPECT_EQ(image.section(5)[0], 0);
    EXPECT_EQ(image.section(0)[40], 0x1F);  // system 5 counts as in use
}

// Eleven tags of five characters need 55 bytes, but only bytes 0 to 47 are free in front of the
// priorities. The rest takes over the seven label bytes from 60, so a Corvane system has either
// tags or a label.
TEST(TypePEncode, AlphaTagsReplaceTheLabelOfCorvaneSystems)
{
    RadioConfiguration c = worked_configuration();
    c.options.group_alpha_tag = 1;
    CorvaneSystem& cv = c.corvane[2];
    for (int g = 0; g < 9; ++g) write_text(cv.group_alpha_tags[g], "T");
    write_text(cv.group_alpha_tags[0], "ALPHA");
    // Six bytes take in the text behind the embedded NUL and the closing NUL.
    std::memcpy(cv.group_alpha_tags[9], "AB\0DE", 6);  // NUL as space: the bytes after it travel
    write_text(cv.group_alpha_tags[10], "ELEVN");
    EepromImage image;
    ASSERT_TRUE(encode_type_p(c, image).ok);
    const std::uint8_t* s = image.section(3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s), 10), "ALPHAT    ");
    // Nine tags fill 45 bytes, so tag 10 is cut after three characters, its NUL already turned
    // into a space. Its last two characters and tag 11 follow from byte 60.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s + 45), 3), "AB ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s + 60), 7), "DEELEVN");
    // This bit tells the decoder to read tags where the label would otherwise be.
    EXPECT_EQ(image.section(0)[61] & 0x08, 0x08);

    RadioConfiguration back = cleared_configuration();
    decode_type_p(image, back);
    EXPECT_STREQ(back.corvane[2].group_alpha_tags[0], "ALPHA");
    // Short tags come back padded with spaces to five characters, so the decoded text is not
    // identical to the text that was set.
    EXPECT_STREQ(back.corvane[2].group_alpha_tags[1], "T    ");
    EXPECT_STREQ(back.corvane[2].group_alpha_tags[9], "AB DE");
    EXPECT_STREQ(back.corvane[2].group_alpha_tags[10], "ELEVN");
    EXPECT_STREQ(back.options.system_label[2], "");  // not stored with alpha tags
    EXPECT_STREQ(back.options.system_label[0], "AB     ");  // KDX keeps its label
}

TEST(TypePDecode, WorkedImageGivesTheConfigurationBack)
{
    RadioConfiguration back{};
    // Decoding must clear this: the layout has no notes, and old ones must not survive into the
    // new configuration.
    write_text(back.options.notes, "old notes");
    decode_type_p(worked_image().image, back);  // a pure function: the read command resets the file name
    const RadioOptions& o = back.options;
    EXPECT_EQ(o.band, 800);
    EXPECT_EQ(o.rtn_option, 'L');
    EXPECT_EQ(o.scan_mode, 'F');
    EXPECT_EQ(o.corvane_scan_mode, 'M');
    EXPECT_EQ(o.kill_setting, 16);
    EXPECT_EQ(o.fixed_revert, 1);
    EXPECT_EQ(o.auto_registration, 1);
    EXPECT_EQ(o.access_queuing, 0);
    EXPECT_DOUBLE_EQ(o.transmit_timeout, 2.5);
    EXPECT_STREQ(o.notes, "");
    // Sections 4 and 5 hold the same bytes, so the console (2) and the unused system (7) can be
    // told apart only by section 0, where system 4 has its in-use bit.
    const int modes[] = {1, 3, 4, 2, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int n = 0; n < 16; ++n) EXPECT_EQ(o.system_mode[n], modes[n]) << n;
    EXPECT_EQ(back.test_channels[1].test_channel, 120);
    EXPECT_EQ(back.test_channels[9].test_channel, 600);
    // Fourteen characters come back, padding included, with a space in place of the NUL.
    EXPECT_STREQ(back.phone_numbers[1].phone_number, "AB CD         ");
    EXPECT_EQ(back.phone_numbers[1].write_protect, 1);
    EXPECT_EQ(back.phone_numbers[0].write_protect, 0);

    const KdxSystem& k = back.kdx[0];
    EXPECT_STREQ(o.system_label[0], "AB     ");
    EXPECT_EQ(k.channels[0].channel, 1);
    EXPECT_EQ(k.channels[0].ric, 1);
    EXPECT_EQ(k.channels[2].channel, 700);
    EXPECT_EQ(k.channels[9].ric, 1);
    EXPECT_EQ(k.groups[0].decode_id, 5);
    EXPECT_EQ(k.groups[0].transpond, 1);
    EXPECT_EQ(k.groups[1].encode_id, 0);  // undefined groups are not stored
    EXPECT_EQ(k.groups[8].encode_id, 201);
    EXPECT_EQ(k.home_repeater, 12);
    EXPECT_EQ(k.area, 1);
    EXPECT_EQ(k.emergency_system, 3);

    const ConventionalSystem& v = back.conventional[1];
    EXPECT_EQ(v.groups[0].channel, 10);
    EXPECT_EQ(v.groups[0].offset, 1);
    EXPECT_EQ(v.groups[0].rx_cg_value, 23);
    EXPECT_STREQ(v.groups[0].rx_cg_type, " DCG");
    EXPECT_STREQ(v.groups[1].tx_cg_type, " TCG");  // EXT- is a receive-side type only
    EXPECT_EQ(v.groups[1].send_turnoff, 0);
    EXPECT_EQ(v.groups[1].channel, 650);
    EXPECT_EQ(v.groups[2].rx_cg_value, 0);
    EXPECT_STREQ(v.groups[2].rx_cg_type, "NONE");
    EXPECT_EQ(v.groups[2].send_turnoff, 1);

    const CorvaneSystem& cv = back.corvane[2];
    EXPECT_STREQ(o.system_label[2], "CV1    ");
    // The upper bits of 0x12345 were lost when the image was written.
    EXPECT_EQ(cv.key, 0x2345);
    EXPECT_EQ(cv.uid, 8163);
    EXPECT_EQ(cv.status_channel, 901);
    EXPECT_EQ(cv.groups[10].priority, 5);
    EXPECT_EQ(cv.site_id, 9);
}

TEST(TypePDecode, RoundTripReproducesTheImage)
{
    RadioConfiguration c = worked_configuration();
    // A Corvane console comes back as mode 2 and then no longer counts in the
    // next-system-on-site byte; leave it out here.
    set_mode(c, 3, SystemMode::kdx_console);
    EepromImage first;
    ASSERT_TRUE(encode_type_p(c, first).ok);
    // With no other Corvane system left on site 9, the byte names system 3 itself.
    EXPECT_EQ(first.section(3)[113], 3);
    RadioConfiguration back = c;
    decode_type_p(first, back);
    // The key and the spaces added to the texts already differ from the first configuration, so
    // the images are compared and not the records.
    EepromImage second;
    const EncodeResult r = encode_type_p(back, second);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(image_diff(second, first), "");
}

TEST(TypePDecode, BandAndFallbacks)
{
    ExpectedImage e;
    e.set(0, 35, {0x1A, 0x31});  // 2 x 3352 + 1 without bit 15: still 900 MHz
    // In-use bits for systems 1 to 3. System 2 is marked as in use but has an impossible mode, and
    // still has to come back as unused.
    e.set(0, 40, {0x07});
    e.set(1, 67, {0});
    // Q 571 R 1 is channel 1 only by the 900 MHz table, so this also shows that the band is
    // settled before the channels are converted.
    e.set(1, 0, {0x02, 0x3B, 1});
    e.set(1, 125, {15, 12});       // beyond 14 systems and 11 groups: fall back to 0
    e.set(2, 67, {9});             // no such mode
    e.set(3, 67, {3});
    e.set(3, 124, {3, 200, 12});   // conventional: taken as they are
    RadioConfiguration back = cleared_configuration();
    decode_type_p(e.image, back);
    EXPECT_EQ(back.options.band, 900);
    EXPECT_EQ(back.kdx[0].channels[0].channel, 1);
    EXPECT_EQ(back.kdx[0].emergency_system, 0);
    EXPECT_EQ(back.kdx[0].emergency_group, 0);
    EXPECT_EQ(back.kdx[0].scan_weighting, 0);
    EXPECT_EQ(back.options.system_mode[1], SystemMode::unused);
    // The stored 3 comes back as 1, while the system number 200 and group 12 next to it pass
    // through unchecked.
    EXPECT_EQ(back.conventional[2].emergency_auto_tx, 1);
    EXPECT_EQ(back.conventional[2].emergency_system, 200);
    EXPECT_EQ(back.conventional[2].emergency_group, 12);
    EXPECT_EQ(back.test_channels[0].test_channel, 0);  // Q 0: not programmed

    ExpectedImage bit15;
    // The top bit alone is enough for 900 MHz, whatever the rest of the word says.
    bit15.set(0, 35, {0x80, 0x00});
    decode_type_p(bit15.image, back);
    EXPECT_EQ(back.options.band, 900);
    // Reuses the configuration just decoded as 900 MHz, so the band and kill setting must really
    // be reset to 800 and 15.
    decode_type_p(EepromImage{}, back);
    EXPECT_EQ(back.options.band, 800);
    EXPECT_EQ(back.options.kill_setting, 15);
}

}  // namespace
