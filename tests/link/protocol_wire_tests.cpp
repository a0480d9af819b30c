// The link's characters on the wire, against a radio scripted byte by byte on
// the far end of an in-memory line: what the radio says is put on the wire
// ahead, and what the PC sent is taken off it afterwards. The line runs on
// virtual time at 9600 baud, so every time limit is met to the tick.
#include "link/block_link.h"
#include "link/byte_link.h"
#include "link/radio_wire.h"
#include "link/link_harness.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes chars(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ScriptedRadio : public ::testing::Test {
protected:
    // What the radio says, from now on, one character after the other.
    void radio_says(const Bytes& bytes) { wire.device_says(bytes); }
    // Everything the PC sent so far.
    Bytes pc_sent() { return wire.pc_sent(); }
    // Ticks from `start` to now.
    Ticks since(Ticks start) { return port.now() - start; }

    VirtualWire wire;
    SerialLine& port = wire.pc();
};

TEST(WireCharacters, CountersDataBytesAndChecksums)
{
    EXPECT_EQ(counter_char(0), '0');
    EXPECT_EQ(counter_char(15), '?');
    EXPECT_EQ(counter_char(16), 0x40);  // system 16, the same as the byte-write command
    EXPECT_EQ(high_char(0xA7), 0x3A);
    EXPECT_EQ(low_char(0xA7), 0x37);
    // Only the low four bits of each character count.
    EXPECT_EQ(rebuild_byte(0x3A, 0x37), 0xA7);
    EXPECT_EQ(rebuild_byte(0x7C, 0xF5), 0xC5);
    EXPECT_EQ(rebuild_byte(0xFF, 0xFF), 0xFF);

    std::uint8_t zeros[16] = {};
    EXPECT_EQ(block_checksum(0, 0, zeros, 16), 0x00);
    EXPECT_EQ(block_checksum(1, 2, zeros, 8), 0xFD);  // S = 3
    std::uint8_t some[8] = {0xFF, 0xFF, 0x10, 0, 0, 0, 0, 1};
    // S = 15 + 7 + 255 + 255 + 16 + 1 = 549, 549 mod 256 = 37, 256 - 37 = 219
    EXPECT_EQ(block_checksum(15, 7, some, 8), 219);
}

TEST_F(ScriptedRadio, TypePBlockOfAZeroSectionIsTheMarkerCountersAndZeros)
{
    EepromImage img;
    radio_says({'0'});
    EXPECT_EQ(write_block(port, BlockRadio::type_p, img, 0, 0), BlockWriteResult::acknowledged);
    EXPECT_EQ(pc_sent(), (Bytes{0x40, '0', '0'} + Bytes(32, '0') + chars("00")));
}

TEST_F(ScriptedRadio, TypeABlockCarriesEightBytesOfItsPlaceAndNoMarker)
{
    EepromImage img;
    img.section(1)[16] = 0x5A;  // block 2, first byte
    img.section(1)[23] = 0x01;  // block 2, last byte
    // S = 1 + 2 + 0x5A + 1 = 94, checksum 162 = 0xA2
    radio_says({'2'});
    EXPECT_EQ(write_block(port, BlockRadio::type_a, img, 1, 2), BlockWriteResult::acknowledged);
    EXPECT_EQ(pc_sent(), chars("125:") + Bytes(12, '0') + chars("01") + chars(":2"));
}

TEST_F(ScriptedRadio, ZeroBlockTwoOfSectionOneEndsWithQuestionMarkEquals)
{
    EepromImage img;
    radio_says({'='});
    EXPECT_EQ(write_block(port, BlockRadio::type_a, img, 1, 2), BlockWriteResult::acknowledged);
    Bytes sent = pc_sent();
    ASSERT_EQ(sent.size(), 20u);
    EXPECT_EQ(sent[18], '?');
    EXPECT_EQ(sent[19], '=');
}

TEST_F(ScriptedRadio, BlockWriteIsRejectedByAnyOtherFirstCharacter)
{
    EepromImage img;
    radio_says({'?', '0'});  // wrong, then right: the first one decides
    EXPECT_EQ(write_block(port, BlockRadio::type_p, img, 0, 0), BlockWriteResult::rejected);
}

TEST_F(ScriptedRadio, UnansweredBlockWriteGivesUpAfter54Ticks)
{
    EepromImage img;
    Ticks start = port.now();
    EXPECT_EQ(write_block(port, BlockRadio::type_p, img, 3, 4), BlockWriteResult::no_answer);
    EXPECT_EQ(since(start), 54u);
}

TEST_F(ScriptedRadio, EchoedCommandDiscardsOtherCharactersUntilItsEcho)
{
    radio_says({'x', 0x41, 0x50});
    Ticks start = port.now();
    EXPECT_TRUE(echoed_command(port, 0x50));
    EXPECT_EQ(since(start), 0u);
    EXPECT_EQ(pc_sent(), Bytes{0x50});
}

TEST_F(ScriptedRadio, EchoedCommandTriesTwiceThenFailsAfter72Ticks)
{
    Ticks start = port.now();
    EXPECT_FALSE(echoed_command(port, 0x43));
    EXPECT_EQ(since(start), 72u);
    EXPECT_EQ(pc_sent(), (Bytes{0x43, 0x43}));
}

TEST_F(ScriptedRadio, EchoedCommandSucceedsOnTheSecondTry)
{
    // The radio answers only the second copy of the command.
    wire.play([](SimPort& radio) {
        for (int got = 0; got < 2;) {
            int c = radio.get(-1);
            if (c < 0) return;
            if (c == 0x41) ++got;
        }
        radio.send(0x41);
    });
    Ticks start = port.now();
    EXPECT_TRUE(echoed_command(port, 0x41));
    EXPECT_EQ(since(start), 36u);  // the answer came within the tick of the second try
}

TEST_F(ScriptedRadio, TypePFirstHeaderRepeatsTheRequestUntilTheMarkerComes)
{
    radio_says({'?', 'x', 0x40, '0', '0'});
    EXPECT_TRUE(read_block_header(port, BlockRadio::type_p, 0, 0, true));
    EXPECT_EQ(pc_sent(), (Bytes{0x52, 0x52, 0x52, 0x40, '0', '0'}));
}

TEST_F(ScriptedRadio, TypePLaterHeaderFailsOnAnythingButTheMarker)
{
    radio_says({'?', 0x40, '3', '1'});
    EXPECT_FALSE(read_block_header(port, BlockRadio::type_p, 3, 1, false));
    EXPECT_EQ(pc_sent(), Bytes{});
}

TEST_F(ScriptedRadio, HeaderChecksSectionAndBlockAndEchoesThem)
{
    radio_says({'1', '0'});
    EXPECT_TRUE(read_block_header(port, BlockRadio::type_a, 1, 0, true));
    EXPECT_EQ(pc_sent(), (Bytes{0x44, '1', '0'}));

    radio_says({'2', '4'});
    EXPECT_FALSE(read_block_header(port, BlockRadio::type_a, 2, 5, false));
    EXPECT_EQ(pc_sent(), (Bytes{'2'}));  // the section was right and echoed; the block was not

    radio_says({'3'});
    EXPECT_FALSE(read_block_header(port, BlockRadio::type_a, 4, 0, false));
    EXPECT_EQ(pc_sent(), Bytes{});
}

TEST_F(ScriptedRadio, HeaderMustBeWholeWithin36TicksOfTheCall)
{
    radio_says({0x40, '5'});
    Ticks start = port.now();
    EXPECT_FALSE(read_block_header(port, BlockRadio::type_p, 5, 0, false));
    EXPECT_EQ(since(start), 36u);
}

TEST_F(ScriptedRadio, BlockDataIsEchoedAndAnsweredWithThePcsChecksum)
{
    EepromImage img = filled_image(0xEE);
    // Type A section 2 block 7: bytes 56..63 = 01 02 .. 08, S = 2 + 7 + 36 = 45, checksum 211 = 0xD3.
    Bytes data;
    for (int i = 1; i <= 8; ++i) data = data + Bytes{'0', static_cast<std::uint8_t>('0' + i)};
    radio_says(data + chars("=3"));
    bool flag = false;
    EXPECT_EQ(read_block_data(port, BlockRadio::type_a, img, 2, 7, flag), BlockDataResult::received);
    EXPECT_FALSE(flag);
    EXPECT_EQ(pc_sent(), data + chars("=3"));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(img.section(2)[56 + i], i + 1);
    EXPECT_EQ(img.section(2)[55], 0xEE);
    EXPECT_EQ(img.section(3)[0], 0xEE);
}

TEST_F(ScriptedRadio, AMissingCharacterCountsAsFFAndEndsTheReadBeforeTheNextPair)
{
    EepromImage img;
    // Type P block: the radio sends only the first character of byte 0.
    radio_says({'1'});
    bool flag = false;
    Ticks start = port.now();
    EXPECT_EQ(read_block_data(port, BlockRadio::type_p, img, 0, 0, flag), BlockDataResult::timed_out);
    EXPECT_TRUE(flag);
    EXPECT_EQ(since(start), 36u);
    EXPECT_EQ(img.section(0)[0], 0x1F);  // the lost low nibble became F
    EXPECT_EQ(pc_sent(), (Bytes{'1', 0xFF}));
}

TEST_F(ScriptedRadio, ASetTimeoutFlagStopsTheNextBlockAtOnce)
{
    EepromImage img;
    bool flag = true;
    EXPECT_EQ(read_block_data(port, BlockRadio::type_p, img, 0, 1, flag), BlockDataResult::timed_out);
    EXPECT_EQ(pc_sent(), Bytes{});
}

TEST_F(ScriptedRadio, ALostChecksumCharacterStillFailsTheBlock)
{
    EepromImage img;
    // All eight bytes of a Type A block 0 of section 1 arrive, then one checksum character.
    radio_says(Bytes(16, '0') + chars("?"));
    bool flag = false;
    EXPECT_EQ(read_block_data(port, BlockRadio::type_a, img, 1, 0, flag), BlockDataResult::timed_out);
    // The PC answered both checksum places with its own characters (0xFF = "?" "?").
    EXPECT_EQ(pc_sent(), Bytes(16, '0') + chars("??"));
}

TEST_F(ScriptedRadio, AChangedByteShowsInTheChecksum)
{
    EepromImage img;
    // The radio's checksum is for an all-zero block, but byte 3 arrived as 0x01.
    Bytes data = Bytes(6, '0') + chars("01") + Bytes(8, '0');
    radio_says(data + chars("??"));  // S = 1 + 0: checksum 0xFF for zeros
    bool flag = false;
    EXPECT_EQ(read_block_data(port, BlockRadio::type_a, img, 1, 0, flag), BlockDataResult::checksum_mismatch);
    EXPECT_FALSE(flag);
    EXPECT_EQ(pc_sent(), data + chars("?>"));  // the PC's checksum, 0xFE
}

// The block calls refuse a place outside the image (there are 16 sections of
// 8 blocks) and send nothing, whatever the radio would answer.
struct BlockOutside {
    const char* name;
    BlockRadio radio;
    int section, block;
};

std::ostream& operator<<(std::ostream& os, const BlockOutside& c) { return os << c.name; }

class BlockCallOutside : public ScriptedRadio, public ::testing::WithParamInterface<BlockOutside> {};

TEST_P(BlockCallOutside, IsRefusedAndSendsNothing)
{
    const BlockOutside& c = GetParam();
    const std::uint8_t place[] = {counter_char(c.section), counter_char(c.block)};
    EepromImage img = filled_image(0xCC);

    radio_says(Bytes(40, low_char(block_checksum(c.section, c.block, img.bytes.data(), block_size(c.radio)))));
    EXPECT_EQ(write_block(port, c.radio, img, c.section, c.block), BlockWriteResult::rejected);
    EXPECT_EQ(pc_sent(), Bytes{});

    radio_says({0x40, place[0], place[1]});
    EXPECT_FALSE(read_block_header(port, c.radio, c.section, c.block, true));
    EXPECT_EQ(pc_sent(), Bytes{});

    radio_says(Bytes(40, '0'));
    bool flag = false;
    EXPECT_EQ(read_block_data(port, c.radio, img, c.section, c.block, flag), BlockDataResult::timed_out);
    EXPECT_EQ(pc_sent(), Bytes{});
    EXPECT_EQ(img.bytes, filled_image(0xCC).bytes);
}

INSTANTIATE_TEST_SUITE_P(Places, BlockCallOutside,
                         ::testing::Values(BlockOutside{"TypePSection16", BlockRadio::type_p, 16, 0},
                                           BlockOutside{"TypeASection16", BlockRadio::type_a, 16, 7},
                                           BlockOutside{"SectionBelow0", BlockRadio::type_a, -1, 0},
                                           BlockOutside{"Block8", BlockRadio::type_p, 15, 8},
                                           BlockOutside{"BlockBelow0", BlockRadio::type_a, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptedRadio, ByteWriteSendsSystemAddressAndValueAndWantsTheLastBack)
{
    radio_says({0x40, '5'});
    EXPECT_TRUE(write_radio_byte(port, 16, 108, 0xA5));
    EXPECT_EQ(pc_sent(), (Bytes{0x40, '6', '<', ':', '5'}));

    radio_says({'1', '6'});  // the wrong answer
    EXPECT_FALSE(write_radio_byte(port, 1, 0, 0x07));
    EXPECT_EQ(pc_sent(), (Bytes{'1', '0', '0', '0', '7'}));

    radio_says({'3'});  // a wrong echo of the system
    EXPECT_FALSE(write_radio_byte(port, 2, 0, 0x07));
    EXPECT_EQ(pc_sent(), Bytes{'2'});
}

TEST_F(ScriptedRadio, ByteReadEchoesOnlyTheFirstDataCharacter)
{
    radio_says({'9', '<', '3'});
    std::uint8_t v = 0;
    EXPECT_TRUE(read_radio_byte(port, 9, 0x2F, v));
    EXPECT_EQ(v, 0xC3);
    EXPECT_EQ(pc_sent(), (Bytes{'9', '2', '?', '<'}));
}

TEST_F(ScriptedRadio, AByteExchangeMustBeWholeWithin72TicksOfTheCall)
{
    radio_says({'1', '3'});  // the second data character never comes
    std::uint8_t v = 0;
    Ticks start = port.now();
    EXPECT_FALSE(read_radio_byte(port, 1, 0, v));
    EXPECT_EQ(since(start), 72u);

    start = port.now();
    EXPECT_FALSE(write_radio_byte(port, 1, 0, 0));
    EXPECT_EQ(since(start), 72u);
}

}  // namespace
