// How the serial port waits on a real pseudo-terminal: it sleeps in a read, so
// what ends the wait is taken in the same call; what comes together is taken
// together and what comes in pieces piece by piece, byte for byte the same; a
// signal or the far end going away ends a wait at once. And a line whose short
// waits cost more is not woken early for the screen: on virtual time.
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include "link/link_harness.h"
#include "link/refreshing_line.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class WaitOverPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open_pty_pair(pty));
        ASSERT_EQ(port.open(pty.slave_path), 0);
    }
    void TearDown() override
    {
        port.close();
        close_pty_pair(pty);
    }
    void write_master(const Bytes& b)
    {
        ASSERT_EQ(::write(pty.master, b.data(), b.size()), static_cast<ssize_t>(b.size()));
    }
    // Takes `n` bytes, each within 36 ticks.
    Bytes take(std::size_t n)
    {
        Bytes out;
        std::uint8_t c = 0;
        while (out.size() < n && port.receive_until(port.deadline_in(ticks_2s), c)) out.push_back(c);
        return out;
    }
    PtyPair pty;
    SerialPort port;
};

Bytes block_of(std::size_t n, std::uint8_t first)
{
    Bytes b;
    for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(first + i));
    return b;
}

TEST_F(WaitOverPty, TakesABlockThatCameTogetherAndOneThatComesInPiecesAlike)
{
    EXPECT_GT(port.shortest_sleep(), 0u);  // the waits sleep in a read
    const Bytes whole = block_of(37, 0x30);
    write_master(whole);
    EXPECT_EQ(take(whole.size()), whole);

    const Bytes pieces = block_of(37, 0x40);
    std::thread far_end([&] {
        for (std::size_t at = 0; at < pieces.size(); at += 13) {
            ::poll(nullptr, 0, 30);
            const std::size_t n = std::min<std::size_t>(13, pieces.size() - at);
            ASSERT_EQ(::write(pty.master, pieces.data() + at, n), static_cast<ssize_t>(n));
        }
    });
    EXPECT_EQ(take(pieces.size()), pieces);
    far_end.join();
    EXPECT_TRUE(port.receive_queue_empty());
}

void note_signal(int) {}

TEST_F(WaitOverPty, ASignalEndsAWaitAtOnce)
{
    // As the program's stop signals are caught: without SA_RESTART.
    struct sigaction sa {}, old {};
    sa.sa_handler = note_signal;
    sigemptyset(&sa.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &sa, &old), 0);
    const pthread_t waiter = pthread_self();
    std::thread signaller([&] {
        ::poll(nullptr, 0, 50);
        pthread_kill(waiter, SIGUSR1);
    });
    const Ticks deadline = port.deadline_in(ticks_2s);
    port.wait_for_input(deadline);
    EXPECT_FALSE(tick_reached(port.now(), deadline));
    EXPECT_FALSE(port.lost());
    signaller.join();
    sigaction(SIGUSR1, &old, nullptr);
}

TEST_F(WaitOverPty, AFarEndThatGoesAwayDuringAWaitIsNoticedAtOnce)
{
    std::thread far_end([&] {
        ::poll(nullptr, 0, 50);
        ::close(pty.master);
        pty.master = -1;
    });
    const Ticks deadline = port.deadline_in(ticks_2s);
    port.wait_for_input(deadline);
    far_end.join();
    EXPECT_TRUE(port.lost());
    EXPECT_FALSE(tick_reached(port.now(), deadline));
}

TEST(SerialPortWait, AClosedPortHasNoCheaperLongWait)
{
    SerialPort port;
    EXPECT_EQ(port.shortest_sleep(), 0u);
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
    wire.play([](SimPort& radio) {
        for (int i = 0; i < 100; ++i) {  // a character every 10 ms for a second
            radio.get(10);
            radio.send('0');
        }
    });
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
