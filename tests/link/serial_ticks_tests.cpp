// The tick counter: its rate, and deadlines that lie across the 32-bit wrap.
#include "link/link_harness.h"

namespace {

TEST(Ticks, RunAtThePcTimerRate)
{
    reset_tick_clock();
    // 18 ticks are 18 * 65536 / 1193182 s = 988.6 ms; the wait until a deadline
    // 18 ticks ahead is that, less the part of the current tick already gone.
    int ms = milliseconds_until(tick_count() + 18);
    EXPECT_GE(ms, 988 - 55);
    EXPECT_LE(ms, 989);
    EXPECT_EQ(milliseconds_until(tick_count()), 0);
    EXPECT_EQ(milliseconds_until(tick_count() - 5), 0);
}

TEST(Ticks, ADeadlinePastTheWrapIsNotTakenAsPassed)
{
    FastTicks fast(8, 0xFFFFFFF0u);
    Ticks start = tick_count();
    Ticks deadline = start + ticks_2s;  // wraps to a small number
    ASSERT_LT(deadline, start);
    EXPECT_FALSE(tick_deadline_passed(deadline));
    EXPECT_GT(milliseconds_until(deadline), 0);

    SerialPort dead;
    std::uint8_t b = 0;
    EXPECT_FALSE(dead.receive_until(deadline, b));
    EXPECT_TRUE(tick_deadline_passed(deadline));
    EXPECT_GE(static_cast<Ticks>(tick_count() - start), ticks_2s);
    EXPECT_LE(static_cast<Ticks>(tick_count() - start), ticks_2s + 2);
}

TEST(Ticks, ASpeedupShortensTheRealWait)
{
    FastTicks fast(8);
    int ms = milliseconds_until(tick_count() + ticks_2s);
    EXPECT_LE(ms, 2000 / 8 + 2);
    EXPECT_GE(ms, 2000 / 8 - 10);
}

}  // namespace
