// Channel codes, transmit codes, call guard forms and mode codes of the three
// radio layouts.
#include <gtest/gtest.h>

#include <cstring>

#include "codec/band_constants.h"
#include "codec/channel_code.h"

namespace {

// Checks the arithmetic that turns channels, call guards and modes into the numbers a radio layout
// stores, and back again. Channel tests fetch the constants of a layout and band, pass them to
// channel_code for a quotient Q and remainder R, and hand these with the same constants to
// channel_from_code. Tables of worked values pin the exact codes, and a sweep over whole bands
// shows that encoding and decoding agree. The tests share only constant data, so they can run in
// any order.
TEST(BandConstants, TableOfEveryLayoutAndBand)
{
    struct Row {
        EepromLayout layout;
        int band;
        int b, m, reference, band_word, band_byte, ta_q, ta_r, rep_q, rep_r;
    };
    // The modulus is 128 for types P and A but 80 for the layout of types B and C. Only type P has
    // talk-around and repeater adjustments, and some of them are negative.
    const Row rows[] = {
        {EepromLayout::type_p, 800, 0, 128, 2374, 0, 0, 28, 13, 0, -3},
        {EepromLayout::type_p, 900, 1, 128, 3352, 0, 0, 13, 48, -11, 0},
        {EepromLayout::type_a, 800, 0, 128, 2741, 500, 3, 0, 0, 0, 0},
        {EepromLayout::type_a, 900, 1, 128, 2744, 555, 0, 0, 0, 0, 0},
        {EepromLayout::type_bc, 800, 0, 80, 2741, 800, 3, 0, 0, 0, 0},
        {EepromLayout::type_bc, 900, 1, 80, 2744, 887, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const BandConstants c = band_constants_for(r.layout, r.band);
        // The trace names the row, and EXPECT lets the remaining fields be checked after a
        // mismatch, so one run shows all that differs.
        SCOPED_TRACE(testing::Message() << "layout " << int(r.layout) << " band " << r.band);
        EXPECT_EQ(c.b, r.b);
        EXPECT_EQ(c.modulus, r.m);
        EXPECT_EQ(c.reference_word, r.reference);
        EXPECT_EQ(c.band_word, r.band_word);
        EXPECT_EQ(c.band_byte, r.band_byte);
        EXPECT_EQ(c.talk_around_quotient_adjustment, r.ta_q);
        EXPECT_EQ(c.talk_around_remainder_adjustment, r.ta_r);
        EXPECT_EQ(c.repeater_quotient_adjustment, r.rep_q);
        EXPECT_EQ(c.repeater_remainder_adjustment, r.rep_r);
    }
}

// Types B and C share a layout. The constants can also be asked for by radio type: type C at 900
// MHz gives the band word 887 of the type_bc row above.
TEST(BandConstants, RadioTypesPickTheirLayout)
{
    EXPECT_EQ(layout_of(RadioType::type_p), EepromLayout::type_p);
    EXPECT_EQ(layout_of(RadioType::type_a), EepromLayout::type_a);
    EXPECT_EQ(layout_of(RadioType::type_b), EepromLayout::type_bc);
    EXPECT_EQ(layout_of(RadioType::type_c), EepromLayout::type_bc);
    EXPECT_EQ(band_constants_for(RadioType::type_c, 900).band_word, 887);
    EXPECT_EQ(band_constants_for(RadioType::type_p, 850).reference_word, 2374);  // anything but 900 is 800 MHz
}

// In the notes on the rows, v at 800 MHz is twice the channel, less one with the offset, up to
// channel 600, and the channel plus 600 above that. A fixed shift for the layout and band makes it
// e, which the modulus splits into Q and R, with a base added to Q. Type P, channel 920: v = 1520,
// e = 1520 + 98 = 1618 = 12 x 128 + 82, so Q = 503 + 12 = 515 and R = 82. At 900 MHz the channel
// number itself takes the place of v.
struct CodeCase {
    EepromLayout layout;
    int band;
    int channel;
    bool offset;
    int q, r;
};

// Worked by hand from the scaling rules of each layout.
const CodeCase code_cases[] = {
    {EepromLayout::type_p, 800, 1, false, 503, 100},   // 0x01 0xF7 0x64
    {EepromLayout::type_p, 900, 1, false, 571, 1},     // 0x02 0x3B 0x01
    {EepromLayout::type_p, 800, 10, true, 503, 117},   // v 19
    {EepromLayout::type_p, 800, 650, false, 513, 68},  // v 1250
    {EepromLayout::type_p, 800, 920, true, 515, 82},   // v 1520, e 1618; offset ignored above 600
    {EepromLayout::type_p, 900, 479, true, 574, 95},   // offset ignored at 900
    {EepromLayout::type_a, 800, 600, false, 13, 15},
    {EepromLayout::type_a, 800, 1, true, 3, 96},
    {EepromLayout::type_a, 800, 920, false, 15, 79},   // e 1615
    {EepromLayout::type_a, 900, 1, false, 1, 33},      // e 1 + 32
    {EepromLayout::type_a, 900, 479, false, 5, 0},     // e 511... 479 + 32 = 511: 3 x 128 + 127
    {EepromLayout::type_bc, 800, 601, false, 21, 0},
    {EepromLayout::type_bc, 900, 479, false, 8, 79},
    {EepromLayout::type_bc, 800, 1, false, 6, 1},      // e 1
    {EepromLayout::type_bc, 800, 1, true, 6, 0},       // e 0
    {EepromLayout::type_bc, 800, 600, true, 20, 78},   // v 1199, e 1198
    {EepromLayout::type_bc, 900, 1, false, 3, 1},
};

TEST(ChannelCode, WorkedExamples)
{
    for (const CodeCase& c : code_cases) {
        if (c.layout == EepromLayout::type_a && c.band == 900 && c.channel == 479) continue;  // below
        const ChannelCode code = channel_code(c.layout, band_constants_for(c.layout, c.band), c.channel, c.offset);
        SCOPED_TRACE(testing::Message() << "layout " << int(c.layout) << " band " << c.band << " ch " << c.channel);
        EXPECT_EQ(code.q, c.q);
        EXPECT_EQ(code.r, c.r);
    }
    // Type A at 900 MHz: e = 479 + 32 = 511 = 3 x 128 + 127, Q = 3 + 1.
    const ChannelCode top = channel_code(EepromLayout::type_a, band_constants_for(EepromLayout::type_a, 900), 479, false);
    EXPECT_EQ(top.q, 4);
    EXPECT_EQ(top.r, 127);
}

// The offset is set here, so the usual scaling at 800 MHz would start from v = 2 x 0 - 1 = -1.
// Channel 0 has to bypass the scaling and its base values altogether.
TEST(ChannelCode, UnprogrammedChannelIsZeroInEveryLayout)
{
    for (EepromLayout l : {EepromLayout::type_p, EepromLayout::type_a, EepromLayout::type_bc}) {
        for (int band : {800, 900}) {
            const ChannelCode code = channel_code(l, band_constants_for(l, band), 0, true);
            EXPECT_EQ(code.q, 0);
            EXPECT_EQ(code.r, 0);
        }
    }
}

TEST(ChannelCode, DecodesEveryChannelOfTheBandBack)
{
    for (EepromLayout l : {EepromLayout::type_p, EepromLayout::type_a, EepromLayout::type_bc}) {
        for (int band : {800, 900}) {
            const BandConstants bc = band_constants_for(l, band);
            // The highest channel is 479 at 900 MHz and 920 at 800 MHz.
            const int top = band == 900 ? 479 : 920;
            for (int ch = 1; ch <= top; ++ch) {
                for (bool offset : {false, true}) {
                    const ChannelCode code = channel_code(l, bc, ch, offset);
                    const DecodedChannel d = channel_from_code(l, bc, code.q, code.r);
                    // The offset survives only where v has room for it. Channel 601 at 800 MHz
                    // gives v 1201 with or without it, so it decodes as no offset.
                    const bool keeps_offset = band == 800 && ch <= 600 && offset;
                    ASSERT_EQ(d.channel, ch) << "layout " << int(l) << " band " << band << " offset " << offset;
                    ASSERT_EQ(d.offset, keeps_offset) << "layout " << int(l) << " band " << band << " ch " << ch;
                }
            }
        }
    }
}

TEST(ChannelCode, CodesOutsideTheBandGiveChannelZero)
{
    const BandConstants p800 = band_constants_for(EepromLayout::type_p, 800);
    EXPECT_EQ(channel_from_code(EepromLayout::type_p, p800, 0, 0).channel, 0);       // v negative
    // (515 - 503) x 128 + 83 = 1619, and 1619 - 98 = 1521, one past the v of channel 920.
    EXPECT_EQ(channel_from_code(EepromLayout::type_p, p800, 515, 83).channel, 0);    // v 1521
    EXPECT_EQ(channel_from_code(EepromLayout::type_p, p800, 515, 82).channel, 920);  // v 1520
    const BandConstants a900 = band_constants_for(EepromLayout::type_a, 900);
    EXPECT_EQ(channel_from_code(EepromLayout::type_a, a900, 4, 127).channel, 479);
    EXPECT_EQ(channel_from_code(EepromLayout::type_a, a900, 5, 0).channel, 0);       // v 480
    const BandConstants bc800 = band_constants_for(EepromLayout::type_bc, 800);
    const DecodedChannel one = channel_from_code(EepromLayout::type_bc, bc800, 6, 0);  // v 1: 1 with offset
    EXPECT_EQ(one.channel, 1);
    EXPECT_TRUE(one.offset);
    // v would be (255 - 6) x 80 + 255 + 1 = 20176, far beyond 1520. R is also larger than the
    // modulus of 80, which encoding never produces.
    EXPECT_EQ(channel_from_code(EepromLayout::type_bc, bc800, 255, 255).channel, 0);
}

// The transmit code is the channel code plus one of two pairs of adjustments, with R then brought
// back into 0 to 127 by moving 128 to or from Q. Channel 1 at 800 MHz has code 503, 100: the
// repeater pair 0, -3 gives 503, 97 and the talk-around pair 28, 13 gives 531, 113.
TEST(TransmitCode, TypePRepeaterAndTalkAround)
{
    struct Case {
        int band, channel;
        bool offset, talk_around;
        int q, r;
    };
    const Case cases[] = {
        {800, 1, false, false, 503, 97},  {800, 1, false, true, 531, 113},
        {900, 1, false, false, 560, 1},   {900, 1, false, true, 584, 49},
        {800, 10, true, false, 503, 114},  // R 117 - 3
        {800, 650, false, true, 541, 81},  // 513 + 28, 68 + 13
        {800, 15, false, false, 503, 125},  // e 128: Q 504, R 0 - 3 borrows from Q
        {900, 80, false, true, 585, 0},   // 571 + 13, 80 + 48 = 128 carries into Q
    };
    for (const Case& c : cases) {
        const ChannelCode code =
            type_p_transmit_code(band_constants_for(EepromLayout::type_p, c.band), c.channel, c.offset, c.talk_around);
        SCOPED_TRACE(testing::Message() << "band " << c.band << " ch " << c.channel << " ta " << c.talk_around);
        EXPECT_EQ(code.q, c.q);
        EXPECT_EQ(code.r, c.r);
    }
}

// The first byte holds the last two decimal digits, one in each half. The second holds the type in
// its upper half and the hundreds in its lower half: 754 "IDCG" becomes 0x54, 0xF7. Values of zero
// or below give two zero bytes whatever the type. The EXT types have their own marks only on
// receive; on transmit they are stored like a tone.
TEST(CallGuard, TypePForm)
{
    struct Case {
        int value;
        const char* type;
        bool receive;
        int first, second;
    };
    const Case cases[] = {
        {0, " DCG", true, 0x00, 0x00},    {-5, " TCG", true, 0x00, 0x00},
        {5, " TCG", true, 0x05, 0x10},    {39, " TCG", false, 0x39, 0x10},
        {23, " DCG", true, 0x23, 0x70},   {754, "IDCG", false, 0x54, 0xF7},
        {3, "EXT-", true, 0x03, 0xB0},    {3, "EXT-", false, 0x03, 0x10},
        {9, "EXT+", true, 0x09, 0x30},    {9, "EXT+", false, 0x09, 0x10},
        {123, "NONE", true, 0x23, 0x11},
    };
    for (const Case& c : cases) {
        const auto bytes = type_p_call_guard(c.value, c.type, c.receive);
        SCOPED_TRACE(testing::Message() << c.value << " '" << c.type << "' rx " << c.receive);
        EXPECT_EQ(bytes[0], c.first);
        EXPECT_EQ(bytes[1], c.second);
    }
}

// Bit 4 of the second byte must be set, or the result is 0 and "NONE" even with higher bits
// present, as in 0xE7. This does not undo the encoding in every case: a transmit "EXT-" is stored
// with 0x10 and reads back as " TCG". The hundreds are not limited to 9, so 0x12, 0xFF gives 15 x
// 100 + 12 = 1512.
TEST(CallGuard, FromTypePFormInTestOrder)
{
    struct Case {
        int first, second;
        int value;
        const char* type;
    };
    const Case cases[] = {
        {0x23, 0x00, 0, "NONE"},    // bit 4 clear
        {0x23, 0xE7, 0, "NONE"},
        {0x05, 0x10, 5, " TCG"},    {0x23, 0x70, 23, " DCG"},  {0x54, 0xF7, 754, "IDCG"},
        {0x03, 0xB0, 3, "EXT-"},    {0x09, 0x30, 9, "EXT+"},   {0x12, 0xF0, 12, "IDCG"},
        {0x12, 0xB1, 112, "EXT-"},  {0x99, 0x19, 999, " TCG"}, {0x12, 0x50, 12, " TCG"},
        {0x12, 0xFF, 1512, "IDCG"},  // whatever the radio holds, never more than 15 x 100 + 165
    };
    for (const Case& c : cases) {
        const CallGuard cg = call_guard_from_type_p(c.first, c.second);
        SCOPED_TRACE(testing::Message() << std::hex << c.first << " " << c.second);
        EXPECT_EQ(cg.value, c.value);
        EXPECT_STREQ(cg.type, c.type);
    }
}

TEST(CallGuard, PlainFormTypeCodes)
{
    EXPECT_EQ(call_guard_type_code("NONE"), 0);
    EXPECT_EQ(call_guard_type_code(" TCG"), 1);
    EXPECT_EQ(call_guard_type_code(" DCG"), 3);
    EXPECT_EQ(call_guard_type_code("IDCG"), 7);
    EXPECT_EQ(call_guard_type_code("EXT+"), 0);
    EXPECT_EQ(call_guard_type_code("EXT-"), 0);
    EXPECT_EQ(call_guard_type_code(""), 0);
    // Only the first four characters may count. The array has no terminator, so a comparison that
    // looked for one would run past its end.
    const char unterminated[5] = {' ', 'D', 'C', 'G', 'X'};
    EXPECT_EQ(call_guard_type_code(unterminated), 3);
    // Codes other than 1, 3 and 7 read back as "NONE". Both EXT types encode as 0, so this form
    // cannot give them back.
    for (int code = 0; code < 8; ++code) {
        const char* want = code == 1 ? " TCG" : code == 3 ? " DCG" : code == 7 ? "IDCG" : "NONE";
        EXPECT_STREQ(call_guard_type_from_code(code), want) << code;
    }
    // The first argument is the hundreds: 7 x 100 + 54.
    EXPECT_EQ(call_guard_value_from_bytes(7, 54), 754);
}

TEST(ModeCode, TypePKeepsItsFiveStoredModes)
{
    // Indexed by mode, so it needs an entry for each value of the loop below. Modes 0 to 5 are
    // kept, while 6 to 8, like -1, become 2.
    const int want[] = {0, 1, 2, 3, 4, 5, 2, 2, 2};
    for (int mode = 0; mode <= 8; ++mode) EXPECT_EQ(type_p_mode_code(mode), want[mode]) << mode;
    EXPECT_EQ(type_p_mode_code(-1), 2);
}

}  // namespace
