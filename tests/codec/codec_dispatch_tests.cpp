// The radio type chooses the layout; encoders and decoders leave the band
// constants of the band they used.
#include <gtest/gtest.h>

#include <cstring>

#include "codec/codec_support.h"
#include "codec/band_constants.h"
#include "codec/codec_type_a.h"
#include "codec/codec_type_bc.h"
#include "codec/codec_type_p.h"

namespace {

// Gives the smallest configuration these tests share: one KDX group-scan system holding one group
// and one channel, with home system and group both set to 1.
RadioConfiguration small_configuration()
{
    RadioConfiguration c = cleared_configuration();
    c.options.home_system = 1;
    c.options.home_group = 1;
    // set_mode clears the slot to the mode's defaults, so it must run before the group and channel
    // below are filled in.
    set_mode(c, 0, SystemMode::kdx_group_scan);
    c.kdx[0].groups[0] = {1, 2, 0, 0, 0};
    c.kdx[0].channels[0].channel = 44;
    return c;
}

TEST(CodecDispatch, EachRadioTypeUsesItsLayout)
{
    struct Case {
        RadioType type;
        EncodeResult (*encode)(RadioConfiguration&, EepromImage&);
    };
    // Lambdas without captures convert to the plain function pointer in Case, which hides the
    // different signatures of the encoders. Type A gets an explicit false for the group-scan
    // conversion, the result expected of encode_eeprom when its last argument is left out.
    const Case cases[] = {
        {RadioType::type_p, [](RadioConfiguration& c, EepromImage& i) { return encode_type_p(c, i); }},
        {RadioType::type_a, [](RadioConfiguration& c, EepromImage& i) { return encode_type_a(c, i, false); }},
        {RadioType::type_b, [](RadioConfiguration& c, EepromImage& i) { return encode_type_bc(c, RadioType::type_b, i); }},
        {RadioType::type_c, [](RadioConfiguration& c, EepromImage& i) { return encode_type_bc(c, RadioType::type_c, i); }},
    };
    for (const Case& k : cases) {
        // Encoders take the configuration by non-const reference and can change it, so each path
        // gets its own copy.
        RadioConfiguration a = small_configuration();
        RadioConfiguration b = small_configuration();
        EepromImage via_dispatch, direct;
        ASSERT_TRUE(encode_eeprom(a, k.type, via_dispatch).ok);
        ASSERT_TRUE(k.encode(b, direct).ok);
        EXPECT_EQ(image_diff(via_dispatch, direct), "") << int(k.type);

        // Both results start value-initialised, so fields that a decoder leaves alone still
        // compare equal in the memcmp below.
        RadioConfiguration back_a{}, back_b{};
        decode_eeprom(via_dispatch, k.type, back_a);
        if (k.type == RadioType::type_p) decode_type_p(direct, back_b);
        if (k.type == RadioType::type_a) decode_type_a(direct, false, back_b);
        if (k.type == RadioType::type_b || k.type == RadioType::type_c) decode_type_bc(direct, k.type, back_b);
        EXPECT_EQ(std::memcmp(&back_a, &back_b, sizeof back_a), 0) << int(k.type);
        // The memcmp would also pass if both paths decoded nothing; finding channel 44 again shows
        // that data really came through.
        EXPECT_EQ(back_a.kdx[0].channels[0].channel, 44) << int(k.type);
    }
}

TEST(CodecDispatch, TypeAOptionsPassThrough)
{
    RadioConfiguration c = small_configuration();
    EepromImage image;
    ASSERT_TRUE(encode_eeprom(c, RadioType::type_a, image, true).ok);
    EXPECT_EQ(c.options.system_mode[0], SystemMode::kdx_standard);

    // Byte 1 of section 1 is the system count and byte 0 of each section is that system's mode, so
    // all ten look used and only the count limits them.
    image.section(1)[1] = 6;
    for (int n = 1; n <= 10; ++n) image.section(n)[0] = 0;
    RadioConfiguration back{};
    decode_eeprom(image, RadioType::type_a, back, true);  // an 8-system radio: a count of 6 means 8
    for (int n = 0; n < 10; ++n) EXPECT_EQ(back.options.system_mode[n], n < 8 ? 0 : 7) << n;
    // The same image without the mark takes the count of 6 literally. Since back is reused,
    // systems 7 and 8 must also be set from 0 back to 7.
    decode_eeprom(image, RadioType::type_a, back);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(back.options.system_mode[n], n < 6 ? 0 : 7) << n;
}

// A decoder finds the band in the image itself: each sign of a 900 MHz image
// is enough on its own, and an image with neither is an 800 MHz one.
TEST(CodecDispatch, EachSignOfA900MegahertzImageGives900)
{
    struct Case {
        const char* sign;
        RadioType type;
        int section, offset;
        std::initializer_list<int> bytes;
        int band;
    };
    // An empty byte list leaves the image all zero. The Type B/C reference word is stored low byte
    // first (0xB8, 0x0A is 2744), the Type P word high byte first. In the Type A band word only
    // the low ten bits count: 0xFE keeps 2, and 2 * 256 + 0x2B = 555. Rows with the right bytes in
    // section 0 check that the decoder does not find the sign there.
    const Case cases[] = {
        {"none", RadioType::type_b, 1, 0, {}, 800},
        {"band byte", RadioType::type_b, 1, 98, {1}, 900},
        {"band byte 2", RadioType::type_c, 1, 98, {2}, 800},
        {"reference word", RadioType::type_b, 1, 4, {0xB8, 0x0A}, 900},
        {"800 reference word", RadioType::type_c, 1, 4, {0xB5, 0x0A}, 800},
        {"band byte, other sections", RadioType::type_b, 0, 98, {1}, 800},
        {"reference word, section 0", RadioType::type_b, 0, 4, {0xB8, 0x0A}, 800},
        {"none", RadioType::type_p, 0, 0, {}, 800},
        {"bit 15", RadioType::type_p, 0, 35, {0x80, 0x00}, 900},
        {"reference word", RadioType::type_p, 0, 35, {0x1A, 0x31}, 900},
        {"800 reference word", RadioType::type_p, 0, 35, {0x12, 0x8D}, 800},
        {"none", RadioType::type_a, 1, 0, {}, 800},
        {"band word", RadioType::type_a, 1, 6, {0x2B, 0xFE}, 900},
        {"800 band word", RadioType::type_a, 1, 6, {0xF4, 0x01}, 800},
    };
    for (const Case& k : cases) {
        ExpectedImage e;
        e.set(k.section, k.offset, k.bytes);
        RadioConfiguration back = cleared_configuration();
        decode_eeprom(e.image, k.type, back);
        EXPECT_EQ(back.options.band, k.band) << int(k.type) << " " << k.sign;
    }
}

// Every test channel of the band, with and without the offset at 800 MHz (which
// channels above 600 do not have), reads
// back from the image its own encoder wrote (some codes have a zero remainder
// byte, such as channel 17 with the offset on Type A and 81 on Types B/C).
TEST(CodecDispatch, EveryTestChannelComesBackFromItsImage)
{
    const RadioType types[] = {RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c};
    for (RadioType type : types) {
        for (int band : {800, 900}) {
            const int top = band == 900 ? 479 : 920;
            for (int channel = 1; channel <= top; ++channel) {
                // Channels up to 600 at 800 MHz run twice, the others once. That makes 920 + 600 +
                // 479 = 1999 round trips for each radio type.
                for (int offset = 0; offset <= (band == 800 && channel <= 600 ? 1 : 0); ++offset) {
                    RadioConfiguration c = small_configuration();
                    c.options.band = static_cast<std::int16_t>(band);
                    // Fills the test channels with the band's defaults; it has to come before test
                    // channel 1 is set, or it would overwrite the value under test.
                    reset_test_channels(c, band);
                    c.kdx[0].channels[0].channel = band == 900 ? 400 : 44;
                    c.test_channels[0] = {static_cast<std::int16_t>(channel), static_cast<std::int16_t>(offset)};
                    EepromImage image;
                    ASSERT_TRUE(encode_eeprom(c, type, image).ok) << int(type) << " " << band << " " << channel;
                    RadioConfiguration back{};
                    decode_eeprom(image, type, back);
                    EXPECT_EQ(back.test_channels[0].test_channel, channel)
                        << "type " << int(type) << ", " << band << " MHz, offset " << offset;
                    EXPECT_EQ(back.test_channels[0].test_offset, offset)
                        << "type " << int(type) << ", " << band << " MHz, channel " << channel;
                }
            }
        }
    }
}

}  // namespace
