// The page protocol against the simulated control unit on an in-memory line on
// virtual time: every wait is met to the tick.
#include <gtest/gtest.h>

#include <vector>

#include "codec/control_unit_image.h"
#include "link/unit_link.h"
#include "link/unit_sim_link.h"
#include "storage/unit_eeprom_map.h"

namespace {

// The failure tables take characters across at once, so that each result comes
// exactly when its waits run out.
constexpr int instant = 0;
constexpr Ticks wait_36 = 36;  // every wait of the control unit link

ControlUnitImage patterned_unit_image(int seed)
{
    ControlUnitImage image;
    for (int i = 0; i < cu_image_size; ++i) image.bytes[i] = static_cast<std::uint8_t>(i * 13 + seed);
    // No letter among the bytes a read takes: the characters are 0x30-0x3F anyway.
    return image;
}

TEST(UnitLinkTest, WriteStoresTheWholeImageInTheUnit)
{
    UnitSimLink link(unit_sim_options(RadioType::corvane_control_unit));
    ControlUnitImage image = patterned_unit_image(5);
    std::vector<int> offsets;
    ASSERT_EQ(control_unit_handshake(link.port), CuLinkResult::ok);
    EXPECT_EQ(write_control_unit_pages(link.port, image, [&](int at) { offsets.push_back(at); }), CuLinkResult::ok);
    EXPECT_EQ(link.sim().image().bytes, image.bytes);
    UnitSimStats st = link.sim().stats();
    EXPECT_EQ(st.blocks_stored, 256);
    EXPECT_EQ(st.blocks_rejected, 0);
    ASSERT_EQ(offsets.size(), 2048u);
    EXPECT_EQ(offsets.front(), 0);
    EXPECT_EQ(offsets.back(), 2047);
}

TEST(UnitLinkTest, ReadTakesTheWholeImageAndEchoesEveryCharacter)
{
    UnitSimLink link(unit_sim_options(RadioType::kdx_control_unit));
    ControlUnitImage in_unit = patterned_unit_image(9);
    link.sim().set_image(in_unit);
    ControlUnitImage image;
    int last = -1;
    ASSERT_EQ(control_unit_handshake(link.port), CuLinkResult::ok);
    EXPECT_EQ(read_control_unit_pages(link.port, image, [&](int at) { last = at; }), CuLinkResult::ok);
    EXPECT_EQ(image.bytes, in_unit.bytes);
    EXPECT_EQ(last, 2047);
    UnitSimStats st = link.sim().stats();
    EXPECT_EQ(st.pages_sent, 8);
    EXPECT_EQ(st.echo_errors, 0);
}

TEST(UnitLinkTest, HandshakeFailures)
{
    struct Case {
        const char* fault;
        CuLinkResult result;
        Ticks waited;  // from the PC's last character (or the start) to the end
    } cases[] = {
        {"silent", CuLinkResult::no_response, wait_36},          // no call at all
        {"drop-char=1", CuLinkResult::no_response, wait_36},     // the confirmation is lost
        {"garble=1", CuLinkResult::handshake_refused, 0},              // confirmed with something else
        {"stop-after=0", CuLinkResult::no_response, wait_36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        UnitSimOptions o = unit_sim_options(RadioType::kdx_control_unit);
        ASSERT_TRUE(parse_unit_sim_fault(c.fault, o.fault, o.fault_arg));
        UnitSimLink link(o, instant);
        RecordingLine line(link.port);
        EXPECT_EQ(control_unit_handshake(line), c.result);
        EXPECT_EQ(line.since_last_sent(), c.waited);
        bool flushed_at_end = !line.flushes.empty() && line.flushes.back() == flush_both;
        // A time-out flushes both queues last; a refusal leaves them after the 0xB0.
        if (c.result == CuLinkResult::no_response) {
            EXPECT_TRUE(flushed_at_end);
        }
        if (c.result == CuLinkResult::handshake_refused) {
            ASSERT_FALSE(line.sent.empty());
            EXPECT_EQ(line.sent.back(), cu_pc_hello);
        }
    }
}

TEST(UnitLinkTest, HandshakeIgnoresOtherCharactersBeforeTheCall)
{
    UnitSimLink link(unit_sim_options(RadioType::kdx_control_unit));
    // Noise from the unit's side before its call: the PC waits on for 0xC0.
    link.wire.device_says({0x00, 0x55, 0xB0, 0xFF});
    EXPECT_EQ(control_unit_handshake(link.port), CuLinkResult::ok);
}

TEST(UnitLinkTest, HandshakeGivesUpOnALineThatNeverCalls)
{
    // Something on the line that talks every 100 ms but never calls: each
    // character restarts the 36-tick wait, and the whole is given up after
    // ten of those.
    VirtualWire wire;
    wire.play([](SimPort& noise) {
        while (noise.get(100) < 0 && !noise.stopped()) noise.send(0x55);
    });
    RecordingLine line(wire.pc());
    const Ticks start = line.now();
    EXPECT_EQ(control_unit_handshake(line), CuLinkResult::no_response);
    EXPECT_EQ(line.now() - start, 10 * wait_36);
    EXPECT_TRUE(line.sent.empty());
    EXPECT_EQ(line.flushes, std::vector<int>{flush_both});
}

TEST(UnitLinkTest, WriteFailures)
{
    struct Case {
        const char* fault;
        CuLinkResult result;
        int blocks_sent;    // by the PC
        int blocks_stored;  // by the unit
        Ticks waited;       // from the end of the last block to the result
    } cases[] = {
        {"wrong-ack", CuLinkResult::programming_error, 1, 0, 0},
        {"garble=4", CuLinkResult::programming_error, 3, 3, 0},  // the third acknowledgement garbled
        {"stop-after=6", CuLinkResult::no_response, 6, 6, wait_36},    // confirmation, 5 acks, then silence
        {"drop-char=11", CuLinkResult::no_response, 10, 10, wait_36},  // the tenth acknowledgement lost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        UnitSimOptions o = unit_sim_options(RadioType::corvane_control_unit);
        ASSERT_TRUE(parse_unit_sim_fault(c.fault, o.fault, o.fault_arg));
        UnitSimLink link(o, instant);
        RecordingLine line(link.port);
        ASSERT_EQ(control_unit_handshake(line), CuLinkResult::ok);
        line.flushes.clear();
        line.sent.clear();
        EXPECT_EQ(write_control_unit_pages(line, patterned_unit_image(1), {}), c.result);
        EXPECT_EQ(line.since_last_sent(), c.waited);
        if (c.result == CuLinkResult::no_response) {
            EXPECT_EQ(line.flushes, std::vector<int>{flush_both});
        } else {
            EXPECT_TRUE(line.flushes.empty());
        }
        EXPECT_EQ(line.sent.size(), static_cast<std::size_t>(cu_write_block_chars * c.blocks_sent));
        EXPECT_EQ(link.sim().stats().blocks_stored, c.blocks_stored);
    }
}

TEST(UnitLinkTest, ReadFailures)
{
    struct Case {
        const char* fault;
        CuLinkResult result;
        Ticks waited;  // from the PC's last echo to the result
    } cases[] = {
        {"letter=10", CuLinkResult::communication_error, 0},         // a 'B' among the data
        {"stop-after=300", CuLinkResult::no_response, wait_36},
        {"drop-char=600", CuLinkResult::no_response, wait_36},  // the unit then waits for an echo
        {"stop-after=513", CuLinkResult::no_response, wait_36},  // page 0 whole but its last character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        UnitSimOptions o = unit_sim_options(RadioType::kdx_control_unit);
        ASSERT_TRUE(parse_unit_sim_fault(c.fault, o.fault, o.fault_arg));
        UnitSimLink link(o, instant);
        RecordingLine line(link.port);
        ASSERT_EQ(control_unit_handshake(line), CuLinkResult::ok);
        line.flushes.clear();
        line.sent.clear();
        ControlUnitImage image;
        EXPECT_EQ(read_control_unit_pages(line, image, {}), c.result);
        EXPECT_EQ(line.since_last_sent(), c.waited);
        if (c.result == CuLinkResult::communication_error) {
            // The letter is not echoed: 0x60, then the 8 characters before it.
            EXPECT_EQ(line.sent.size(), 1u + 8u);
            EXPECT_TRUE(line.flushes.empty());
        } else {
            EXPECT_EQ(line.flushes, std::vector<int>{flush_both});
        }
    }
}

TEST(UnitLinkTest, UnitEepromMapListing)
{
    ControlUnitImage image;
    image.bytes.fill(0);
    image.bytes[0] = 'C';
    image.bytes[7] = 255;
    image.bytes[2047] = 0x2E;
    std::string map = control_unit_eeprom_map_text(image, "04/05/24");
    std::string head =
        "        Brightwater Company-- Date: 04/05/24\n"
        "        Control Unit EEPROM map\n"
        "\n      0= 67  43 |    1=  0   0 |    2=  0   0 |    3=  0   0 |    4=  0   0 |"
        "\n      5=  0   0 |    6=  0   0 |    7=255  ff |";
    EXPECT_EQ(map.substr(0, head.size()), head);
    // 52 lines a page (five entries each, the last with one), a form feed after each page.
    std::size_t ff = map.find('\f');
    EXPECT_EQ(map.substr(ff - 15, 24), "  255=  0   0 |\f\n    256");
    EXPECT_EQ(map.substr(map.size() - 16), " 2047= 46  2e |\f");
    int lines = 0, feeds = 0;
    for (char ch : map) {
        lines += ch == '\n';
        feeds += ch == '\f';
    }
    EXPECT_EQ(feeds, 8);
    EXPECT_EQ(lines, 2 + 8 * 52);
}

}  // namespace
