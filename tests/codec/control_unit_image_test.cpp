/*
 * Pins down the byte layout of a control unit image, its decoding back into messages, and the
 * write blocks that carry eight image bytes each as characters. The tests start from the fixture's
 * zeroed messages and patterned image, run the codec and compare bytes or decoded texts. Array
 * indexes count from 0 and the names in the texts from 1, so systems[15].group_message[10] is
 * group 11 of system 16.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "codec/control_unit_image.h"
#include "model/message_data.h"
#include "link/unit_link.h"

namespace {

// Copies n bytes from offset at without a range check, so at + n must stay inside the image.
std::string slot_at(const ControlUnitImage& image, int at, int n = 10)
{
    return std::string(reinterpret_cast<const char*>(image.bytes.data()) + at, static_cast<std::size_t>(n));
}

class ImageCodecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&m, 0, sizeof m);
        // 0x11 is neither the 0xFF filler, a blank nor a dot, so a byte the encoder leaves
        // unwritten shows up in the layout checks.
        image.bytes.fill(0x11);
    }
    ControlUnitMessages m{};
    ControlUnitImage image;
};

TEST_F(ImageCodecTest, LayoutOfAnEncodedCorvaneImage)
{
    m.header.turn_off_delay = 5;
    m.header.emergency_off = 0;
    m.header.status_key = 1;
    m.header.horn_key_off = 1;
    set_slot_text(m.header.note, cu_note_size, "SHIFT 2");
    set_slot_text(m.systems[0].group_message[0], cu_text_size, "ALPHA");
    set_slot_text(m.systems[0].group_message[9], cu_text_size, "TENTH");
    set_slot_text(m.systems[15].group_message[10], cu_text_size, "ELEVEN 16");
    set_slot_text(m.status.status_message[7], cu_text_size, "AT SCENE");
    encode_control_unit_image(m, RadioType::corvane_control_unit, image);

    EXPECT_EQ(image.bytes[0], 'C');
    // Horn key off gives 0x80, the status key 0x40, and the delay sits in the low bits: 0xC5 here.
    // Bit 4 stays clear because emergency_off is 0.
    EXPECT_EQ(image.bytes[1], 0x80 | 0x40 | 5);
    for (int i = 2; i < 24; ++i) EXPECT_EQ(image.bytes[i], 0xFF) << i;
    EXPECT_EQ(slot_at(image, 24), "TENTH     ");       // group 10 comes first
    EXPECT_EQ(slot_at(image, 34), "ALPHA     ");
    EXPECT_EQ(slot_at(image, 44), "..........");       // an empty text
    // Groups 1 to 10 take 16 * 100 bytes from 24 up to 1623. The eleventh groups have their own
    // area at 1704, ten bytes per system, so system 16 is at 15 * 10 = 150 into it.
    EXPECT_EQ(slot_at(image, 1704 + 150), "ELEVEN 16 ");
    EXPECT_EQ(slot_at(image, 1704), "..........");
    EXPECT_EQ(slot_at(image, 1624, 80), "SHIFT 2" + std::string(73, ' '));
    // Status texts start at 1864, after the 160 bytes of eleventh groups; status 7 is 70 bytes in,
    // and the area ends at 1944.
    EXPECT_EQ(slot_at(image, 1864 + 70), "AT SCENE  ");
    for (int i = 1944; i < 2048; ++i) EXPECT_EQ(image.bytes[i], 0xFF) << i;
}

TEST_F(ImageCodecTest, OptionByteBitsByUnitType)
{
    struct Case {
        RadioType unit;
        int emergency_off, status_key, horn_key_off;
        std::uint8_t option;
    } cases[] = {
        {RadioType::corvane_control_unit, 0, 0, 0, 0x01},
        {RadioType::corvane_control_unit, 1, 0, 0, 0x11},
        {RadioType::corvane_control_unit, 0, 1, 1, 0xC1},
        {RadioType::kdx_control_unit, 0, 1, 0, 0x11},  // bit 4 always, never bit 6
        {RadioType::kdx_control_unit, 1, 1, 1, 0x91},
    };
    m.header.turn_off_delay = 1;
    // The same image is encoded again for each case, so bits left from the case before would show:
    // 0xC1 has to become 0x11 in the fourth.
    for (const Case& c : cases) {
        m.header.emergency_off = static_cast<std::int16_t>(c.emergency_off);
        m.header.status_key = static_cast<std::int16_t>(c.status_key);
        m.header.horn_key_off = static_cast<std::int16_t>(c.horn_key_off);
        encode_control_unit_image(m, c.unit, image);
        EXPECT_EQ(image.bytes[1], c.option);
        EXPECT_EQ(image.bytes[0], c.unit == RadioType::kdx_control_unit ? 'B' : 'C');
    }
}

TEST_F(ImageCodecTest, RoundTripAndDotHandling)
{
    m.header.turn_off_delay = 7;
    m.header.emergency_off = 0;
    m.header.status_key = 1;
    set_slot_text(m.systems[3].group_message[2], cu_text_size, "ABCDEFGHIJ");
    set_slot_text(m.systems[3].group_message[3], cu_text_size, "AB.CD");
    set_slot_text(m.status.status_message[0], cu_text_size, "ON");
    set_slot_text(m.header.note, cu_note_size, std::string(85, 'n'));
    encode_control_unit_image(m, RadioType::corvane_control_unit, image);
    EXPECT_EQ(slot_at(image, 1624, 80), std::string(80, 'n'));  // a long note is cut to 80

    ControlUnitMessages back;
    // Decoding into 0x7E bytes proves that the decoder itself writes the fields checked below,
    // zeros included.
    std::memset(&back, 0x7E, sizeof back);
    RadioType unit = RadioType::type_a;
    ASSERT_TRUE(decode_control_unit_image(image, back, unit));
    EXPECT_EQ(unit, RadioType::corvane_control_unit);
    EXPECT_EQ(back.header.turn_off_delay, 7);
    EXPECT_EQ(back.header.emergency_off, 0);
    EXPECT_EQ(back.header.status_key, 1);
    EXPECT_EQ(back.header.horn_key_off, 0);
    EXPECT_EQ(group_text(back, 3, 2), "ABCDEFGHIJ");
    EXPECT_EQ(group_text(back, 3, 3), "AB");            // cut short at the dot
    EXPECT_EQ(group_text(back, 0, 0), "");              // ten dots: empty
    EXPECT_EQ(status_text(back, 0), "ON        ");      // the padding stays
    EXPECT_EQ(note_text(back.header), std::string(80, 'n'));
}

TEST_F(ImageCodecTest, DecodeOfKdxAndOfAnUnknownLetter)
{
    encode_control_unit_image(m, RadioType::kdx_control_unit, image);
    // 0x52 is bit 6, bit 4 and a delay of 2. For this unit bit 6 does not reach status_key, which
    // stays 0.
    image.bytes[1] = 0x52;  // status key bit and emergency bit clear are not for KDX
    ControlUnitMessages back{};
    RadioType unit = RadioType::type_a;
    ASSERT_TRUE(decode_control_unit_image(image, back, unit));
    EXPECT_EQ(unit, RadioType::kdx_control_unit);
    EXPECT_EQ(back.header.emergency_off, 1);
    EXPECT_EQ(back.header.status_key, 0);
    EXPECT_EQ(back.header.turn_off_delay, 2);

    image.bytes[0] = 'X';
    std::memset(&back, 0, sizeof back);
    // The image still holds delay 2, so a 4 that survives shows that the delay was not decoded.
    back.header.turn_off_delay = 4;
    unit = RadioType::type_a;
    EXPECT_FALSE(decode_control_unit_image(image, back, unit));
    EXPECT_EQ(unit, RadioType::type_a);
    // A false result does not mean that back is untouched: emergency_off was zeroed above and is 1
    // now.
    EXPECT_EQ(back.header.emergency_off, 1);
    EXPECT_EQ(back.header.turn_off_delay, 4);
    EXPECT_EQ(group_text(back, 0, 0), "");
}

TEST_F(ImageCodecTest, FirstWriteBlockOfACorvaneImage)
{
    image.bytes.fill(0);
    image.bytes[0] = 'C';
    image.bytes[1] = 0x11;
    for (int i = 2; i < 8; ++i) image.bytes[i] = 0xFF;
    std::uint8_t block[cu_write_block_chars];
    build_write_block(image, 0, 0, block);
    std::string expected = std::string("\x50" "800" "4311") + std::string(12, '?') + "::";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), sizeof block), expected);
    // Offset 0, count 8 and the data add up to 8 + 0x43 + 0x11 + 6 * 0xFF = 1622, which is 0x56 in
    // the low byte; the checksum brings that to zero: 0x100 - 0x56 = 0xAA.
    EXPECT_EQ(write_block_checksum(image.bytes.data(), 0), 0xAA);
}

TEST_F(ImageCodecTest, WriteBlockHeaderForLaterPagesAndOffsets)
{
    image.bytes.fill(0);
    std::uint8_t block[cu_write_block_chars];
    build_write_block(image, 7, 248, block);
    // Page 0 gave 0x50, and page 7 gives 0x50 + 2 * 7. The page is not part of the checksum sum
    // below.
    EXPECT_EQ(block[0], 0x5E);
    EXPECT_EQ(block[1], '8');
    // Offset 248 is 0xF8, sent high nibble first.
    EXPECT_EQ(block[2], 0x30 + 15);
    EXPECT_EQ(block[3], 0x30 + 8);
    // S = 248 + 8 = 256: checksum 0.
    EXPECT_EQ(block[20], '0');
    EXPECT_EQ(block[21], '0');
}

}  // namespace
