// The in-memory line on virtual time: characters take their time on the wire,
// and when both ends wait the clock jumps to whichever comes first.
#include <gtest/gtest.h>

#include "sim/virtual_wire.h"

namespace {

constexpr std::int64_t char_ns_9600 = 1041666;  // 10 bits at 9600 baud

TEST(VirtualWire, CarriesOneCharacterPerTenBitTimesInOrder)
{
    VirtualWire wire(9600);
    std::vector<std::uint8_t> said;
    for (int i = 0; i < 96; ++i) said.push_back(static_cast<std::uint8_t>(i));
    wire.device_says(said);
    EXPECT_TRUE(wire.pc().receive_queue_empty()) << "nothing has arrived yet";

    std::vector<std::uint8_t> got;
    std::uint8_t b = 0;
    while (wire.pc().receive_until(wire.pc().deadline_in(2), b)) got.push_back(b);
    EXPECT_EQ(got, said);
    // The last one came at 96 character times (100 ms); then the wait ran out.
    EXPECT_EQ(wire.now(), 1u + 2u);
    wire.device_says({7});
    ASSERT_TRUE(wire.pc().receive_until(wire.pc().deadline_in(1), b));
    EXPECT_EQ(wire.now_ns(), ns_for_ticks(3) + char_ns_9600);
}

TEST(VirtualWire, TheDevicesOwnTimeOutsRunOnTheSameClock)
{
    VirtualWire wire(9600);
    std::vector<int> device_got;
    wire.play([&](SimPort& device) {
        if (device.get(500) < 0) device.send('x');  // nothing in half a second: it speaks
        for (int c; (c = device.get(-1)) >= 0;) device_got.push_back(c);
    });
    SerialLine& pc = wire.pc();
    std::uint8_t b = 0;
    ASSERT_TRUE(pc.receive_until(pc.deadline_in(36), b));
    EXPECT_EQ(b, 'x');
    EXPECT_EQ(wire.now_ns(), 500000000 + char_ns_9600);

    // What the PC sends reaches the device in order; the device is stopped at the end.
    pc.send_byte('a');
    pc.send_byte('b');
    wire.settle();
    EXPECT_EQ(device_got, (std::vector<int>{'a', 'b'}));
    EXPECT_EQ(wire.now_ns(), 500000000 + 3 * char_ns_9600);
    wire.stop_device();
    EXPECT_FALSE(pc.receive_until(pc.deadline_in(1), b));
}

TEST(VirtualWire, AReceiveFlushDropsWhatArrivedButNotWhatIsStillOnTheWire)
{
    VirtualWire wire(9600);
    SerialLine& pc = wire.pc();
    wire.device_says({1, 2, 3, 4});
    std::uint8_t b = 0;
    ASSERT_TRUE(pc.receive_until(pc.deadline_in(1), b));  // 1 has come
    pc.wait_for_input(pc.deadline_in(1));                 // until 2 has come too
    EXPECT_EQ(wire.now_ns(), 2 * char_ns_9600);
    pc.flush(flush_receive);
    ASSERT_TRUE(pc.receive_until(pc.deadline_in(1), b));
    EXPECT_EQ(b, 3);
}

}  // namespace
