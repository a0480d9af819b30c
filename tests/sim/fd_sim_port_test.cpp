// A simulator's port on a pty, paced as a UART: no character comes before its
// time on the line, in either direction. (How late one may come depends on the
// machine; the pacing itself is held to absolute times.)
#include <gtest/gtest.h>

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "sim/fd_sim_port.h"
#include "sim/pty.h"

namespace {

std::int64_t now_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

constexpr int baud = 9600;
constexpr std::int64_t char_ns = 10 * std::int64_t{1000000000} / baud;
constexpr int count = 48;

class PacedPort : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(open_pty_pair(pty)); }
    void TearDown() override { close_pty_pair(pty); }
    PtyPair pty;
};

TEST_F(PacedPort, SendsOneCharacterPerTenBitTimes)
{
    FdSimPort port(pty.master, baud);
    const std::int64_t start = now_ns();
    for (int i = 0; i < count; ++i) port.send(static_cast<std::uint8_t>(i));
    std::thread pump([&] { port.get(static_cast<int>(count * char_ns / 1000000) + 20); });  // writes them when due
    std::vector<std::int64_t> arrived;
    while (static_cast<int>(arrived.size()) < count) {
        pollfd p{pty.slave, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) break;
        std::uint8_t buf[64];
        ssize_t n = ::read(pty.slave, buf, sizeof buf);
        for (ssize_t i = 0; i < n; ++i) {
            EXPECT_EQ(buf[i], arrived.size()) << "in order";
            arrived.push_back(now_ns());
        }
    }
    pump.join();
    ASSERT_EQ(arrived.size(), static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) EXPECT_GE(arrived[k] - start, (k + 1) * char_ns) << "character " << k;
}

TEST_F(PacedPort, TakesWhatThePcWroteAtTheLinesPace)
{
    FdSimPort port(pty.master, baud);
    std::uint8_t burst[count];
    for (int i = 0; i < count; ++i) burst[i] = static_cast<std::uint8_t>(0x30 + i);
    const std::int64_t start = now_ns();
    ASSERT_EQ(::write(pty.slave, burst, sizeof burst), static_cast<ssize_t>(sizeof burst));
    for (int k = 0; k < count; ++k) {
        int c = port.get(1000);
        ASSERT_EQ(c, 0x30 + k);
        EXPECT_GE(now_ns() - start, (k + 1) * char_ns) << "character " << k;
    }
}

TEST_F(PacedPort, AtBaudZeroTakesAWholeBurstAtOnce)
{
    FdSimPort port(pty.master);
    const std::uint8_t burst[] = {1, 2, 3};
    ASSERT_EQ(::write(pty.slave, burst, sizeof burst), 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(port.get(1000), k);
    EXPECT_EQ(port.get(0), -1);
    port.stop();
    EXPECT_EQ(port.get(-1), -1);
    EXPECT_TRUE(port.stopped());
}

}  // namespace
