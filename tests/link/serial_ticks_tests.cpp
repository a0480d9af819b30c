// The tick counter: the PC timer's rate, and deadlines that lie across the
// 32-bit wrap.
#include "link/link_harness.h"

namespace {

TEST(Ticks, RunAtThePcTimerRate)
{
    // 18 ticks are 18 * 65536 / 1193182 s = 988.6 ms.
    EXPECT_EQ(ns_for_ticks(18), 988657221);  // rounded up
    EXPECT_EQ(ticks_in_ns(ns_for_ticks(18)), 18u);
    EXPECT_EQ(ticks_in_ns(ns_for_ticks(18) - 1), 17u);
    // The real wait until a deadline 18 ticks ahead is that, less the part of
    // the current tick already gone.
    int ms = pc_timer_ms_until(pc_timer_ticks() + 18);
    EXPECT_GE(ms, 988 - 55);
    EXPECT_LE(ms, 989);
    EXPECT_EQ(pc_timer_ms_until(pc_timer_ticks()), 0);
    EXPECT_EQ(pc_timer_ms_until(pc_timer_ticks() - 5), 0);
}

TEST(Ticks, ADeadlinePastTheWrapIsWaitedOutToTheTick)
{
    VirtualWire wire(9600, 0xFFFFFFF0u);
    SerialLine& line = wire.pc();
    const Ticks start = line.now();
    const Ticks deadline = start + ticks_2s;  // wraps to a small number
    ASSERT_LT(deadline, start);
    EXPECT_FALSE(tick_reached(start, deadline));

    std::uint8_t b = 0;
    EXPECT_FALSE(line.receive_until(deadline, b));
    EXPECT_EQ(line.now(), deadline);
    EXPECT_TRUE(tick_reached(line.now(), deadline));
    EXPECT_FALSE(tick_reached(line.now() - 1, deadline));

    wire.device_says({0x50});
    EXPECT_TRUE(line.receive_until(line.deadline_in(1), b));
    EXPECT_EQ(b, 0x50);
}

}  // namespace
