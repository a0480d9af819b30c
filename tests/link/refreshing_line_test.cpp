// The screen brought up to date while a transfer waits on the line: not for
// every byte, but a few times a second, at once for the first change, and soon
// after the other side goes quiet. On virtual time, so the counts are exact.
#include "link/link_harness.h"
#include "link/refreshing_line.h"

namespace {

struct Watch {
    std::vector<Ticks> shown_at;  // when the screen was refreshed
};

// The radio sends a character every 10 ms for a second.
void play_a_character_every_10_ms(VirtualWire& wire)
{
    wire.play([](SimPort& radio) {
        for (int i = 0; i < 100; ++i) {
            radio.get(10);
            radio.send('0');
        }
    });
}

TEST(RefreshingLine, ShowsAFewTimesASecondWhileCharactersKeepComing)
{
    VirtualWire wire(9600);
    play_a_character_every_10_ms(wire);
    Watch w;
    RefreshingLine line(wire.pc(), [&] { w.shown_at.push_back(wire.now()); });
    std::uint8_t c = 0;
    int got = 0;
    while (line.receive_until(line.deadline_in(ticks_2s), c)) {
        ++got;
        line.changed();
    }
    EXPECT_EQ(got, 100);
    // At the first change at once, then every 4 ticks while the characters came
    // (about 18 ticks), and once more after the last as the line went quiet.
    EXPECT_EQ(w.shown_at, (std::vector<Ticks>{0, 4, 8, 12, 16, 20}));
}

TEST(RefreshingLine, ShowsNothingWhenNothingChanged)
{
    VirtualWire wire(9600);
    int shown = 0;
    RefreshingLine line(wire.pc(), [&] { ++shown; });
    std::uint8_t c = 0;
    EXPECT_FALSE(line.receive_until(line.deadline_in(ticks_2s), c));
    EXPECT_EQ(shown, 0);
    line.changed();
    EXPECT_FALSE(line.receive_until(line.deadline_in(ticks_2s), c));
    EXPECT_EQ(shown, 1);
}

TEST(RefreshingLine, PassesTheTrafficThrough)
{
    VirtualWire wire(9600);
    RefreshingLine line(wire.pc(), nullptr);
    const std::uint8_t burst[] = {1, 2, 3};
    line.send_bytes(burst, 3);
    line.send_byte(4);
    EXPECT_EQ(wire.pc_sent(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    wire.device_says({9, 8});
    std::uint8_t c = 0;
    ASSERT_TRUE(line.receive_until(line.deadline_in(1), c));
    EXPECT_EQ(c, 9);
    line.wait_for_input(line.deadline_in(1));  // 8 has come
    ASSERT_FALSE(line.receive_queue_empty());
    line.flush(flush_receive);
    EXPECT_TRUE(line.receive_queue_empty());
    EXPECT_EQ(line.now(), wire.now());
}

// A line on virtual time whose waits shorter than `shortest` cost more, as a
// serial port's do; it notes how far ahead each wait's deadline lay.
class CostlyShortWaits : public SerialLine {
public:
    CostlyShortWaits(SerialLine& inner, Ticks shortest) : inner_(inner), shortest_(shortest) {}
    void send_byte(std::uint8_t b) override { inner_.send_byte(b); }
    bool receive_queue_empty() override { return inner_.receive_queue_empty(); }
    int receive_byte() override { return inner_.receive_byte(); }
    void flush(int queues) override { inner_.flush(queues); }
    Ticks now() override { return inner_.now(); }
    void wait_for_input(Ticks deadline) override
    {
        if (inner_.receive_queue_empty()) ahead.push_back(deadline - inner_.now());
        inner_.wait_for_input(deadline);
    }
    Ticks shortest_sleep() override { return shortest_; }

    std::vector<Ticks> ahead;

private:
    SerialLine& inner_;
    Ticks shortest_;
};

TEST(RefreshingLineOnACostlyLine, WaitsNoShorterThanTheLineSleepsCheaplyAndStillShowsEveryChange)
{
    VirtualWire wire(9600);
    play_a_character_every_10_ms(wire);
    CostlyShortWaits costly(wire.pc(), 4);
    std::vector<Ticks> shown_at;
    RefreshingLine line(costly, [&] { shown_at.push_back(wire.now()); });
    std::uint8_t c = 0;
    Ticks last = 0;
    int got = 0;
    while (line.receive_until(line.deadline_in(ticks_2s), c)) {
        ++got;
        last = wire.now();
        line.changed();
    }
    EXPECT_EQ(got, 100);
    // While the characters come, every 4 ticks as on any line; once the line
    // has gone quiet, 4 ticks after the last character.
    ASSERT_FALSE(shown_at.empty());
    EXPECT_EQ(std::vector<Ticks>(shown_at.begin(), shown_at.end() - 1), (std::vector<Ticks>{0, 4, 8, 12, 16}));
    EXPECT_EQ(shown_at.back(), last + 4);
    for (Ticks a : costly.ahead) EXPECT_GE(a, 4u);
}

}  // namespace
