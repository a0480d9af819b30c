// The serial port over a real pseudo-terminal pair: line settings, byte
// traffic both ways, flushes, waits against the PC timer, and the COM ports.
#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "link/link_harness.h"

namespace {

double cpu_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Waits until what was written on the master has reached the slave side (the
// pty hands it over in the background); the long limit is only for a failure.
void settle(const PtyPair& pty)
{
    pollfd p{pty.slave, POLLIN, 0};
    ::poll(&p, 1, 5000);
}

// One write on the master, so the pty hands the bytes over together.
void write_master(const PtyPair& pty, std::initializer_list<std::uint8_t> bytes)
{
    std::vector<std::uint8_t> v(bytes);
    ASSERT_EQ(::write(pty.master, v.data(), v.size()), static_cast<ssize_t>(v.size()));
}

// The next `n` bytes the program sent (fewer only when they do not come).
std::vector<std::uint8_t> read_master(const PtyPair& pty, size_t n)
{
    std::vector<std::uint8_t> out;
    while (out.size() < n) {
        pollfd p{pty.master, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        std::uint8_t b = 0;
        if (::read(pty.master, &b, 1) != 1) break;
        out.push_back(b);
    }
    return out;
}

// True when the program sent nothing more within 50 ms (what it writes reaches
// the master side at once).
bool nothing_sent(const PtyPair& pty)
{
    pollfd p{pty.master, POLLIN, 0};
    return ::poll(&p, 1, 50) == 0;
}

class SerialOverPty : public ::testing::Test {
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
    PtyPair pty;
    SerialPort port;
};

TEST_F(SerialOverPty, OpensRaw9600EightNoParityOneStopWithoutFlowControl)
{
    termios tio{};
    ASSERT_EQ(tcgetattr(pty.slave, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B9600));
    EXPECT_EQ(cfgetispeed(&tio), static_cast<speed_t>(B9600));
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
}

TEST_F(SerialOverPty, BytesTravelBothWaysUnchanged)
{
    const std::uint8_t all[] = {0x00, 0x0A, 0x0D, 0x11, 0x13, 0x30, 0x40, 0x7F, 0xFF};
    for (std::uint8_t b : all) port.send_byte(b);
    EXPECT_EQ(read_master(pty, std::size(all)), std::vector<std::uint8_t>(std::begin(all), std::end(all)));
    EXPECT_TRUE(nothing_sent(pty));

    EXPECT_TRUE(port.receive_queue_empty());
    EXPECT_EQ(port.receive_byte(), -1);
    ASSERT_EQ(::write(pty.master, all, sizeof all), static_cast<ssize_t>(sizeof all));
    settle(pty);
    for (std::uint8_t b : all) {
        ASSERT_FALSE(port.receive_queue_empty());
        EXPECT_EQ(port.receive_byte(), b);
    }
    EXPECT_TRUE(port.receive_queue_empty());
}

TEST_F(SerialOverPty, FlushReceiveDropsWaitingBytesIncludingOneAlreadyLookedAt)
{
    write_master(pty, {1, 2, 3});
    settle(pty);
    ASSERT_FALSE(port.receive_queue_empty());  // one byte read ahead
    port.flush(flush_receive);
    EXPECT_TRUE(port.receive_queue_empty());
    write_master(pty, {4});
    settle(pty);
    port.flush(flush_transmit);  // leaves the receive side alone
    ASSERT_FALSE(port.receive_queue_empty());
    EXPECT_EQ(port.receive_byte(), 4);
    write_master(pty, {5});
    settle(pty);
    port.flush(flush_both);
    EXPECT_TRUE(port.receive_queue_empty());
}

TEST_F(SerialOverPty, ReceiveUntilTakesAWaitingByteAtOnce)
{
    write_master(pty, {0x50});
    settle(pty);
    std::uint8_t b = 0;
    double cpu = cpu_seconds();
    Ticks start = port.now();
    ASSERT_TRUE(port.receive_until(start + ticks_2s, b));
    EXPECT_EQ(b, 0x50);
    EXPECT_FALSE(tick_reached(port.now(), start + ticks_2s));
    EXPECT_LT(cpu_seconds() - cpu, 0.05);
}

TEST_F(SerialOverPty, ReceiveUntilWakesWhenAByteArrivesLater)
{
    std::thread t([&] {
        ::poll(nullptr, 0, 50);
        write_master(pty, {0x41});
    });
    std::uint8_t b = 0;
    EXPECT_TRUE(port.receive_until(port.deadline_in(ticks_2s), b));
    EXPECT_EQ(b, 0x41);
    t.join();
}

// A short deadline here: the full limits are tested on virtual time.
constexpr Ticks short_wait = 2;  // 55 to 110 ms: time enough for a spinning wait to show

TEST_F(SerialOverPty, ReceiveUntilSleepsToTheDeadlineWithoutSpinning)
{
    std::uint8_t b = 0;
    double cpu = cpu_seconds();
    Ticks start = port.now();
    EXPECT_FALSE(port.receive_until(start + short_wait, b));
    EXPECT_TRUE(tick_reached(port.now(), start + short_wait));
    EXPECT_LT(cpu_seconds() - cpu, 0.02);
}

TEST_F(SerialOverPty, AFarEndThatHungUpIsWaitedOutNotSpunOn)
{
    ::close(pty.master);
    ::close(pty.slave);
    pty.master = pty.slave = -1;
    std::uint8_t b = 0;
    double cpu = cpu_seconds();
    Ticks start = port.now();
    EXPECT_FALSE(port.receive_until(start + short_wait, b));
    EXPECT_TRUE(tick_reached(port.now(), start + short_wait));
    EXPECT_LT(cpu_seconds() - cpu, 0.02);
    port.send_byte(0x50);  // lost, and harmless
}

// The port waits in a read: what ends the wait is taken in the same call.
// What comes together is taken together, what comes in pieces piece by piece,
// byte for byte the same; a signal or the far end going away ends a wait at once.

using Bytes = std::vector<std::uint8_t>;

// Takes `n` bytes, each within 36 ticks.
Bytes take(SerialLine& port, std::size_t n)
{
    Bytes out;
    std::uint8_t c = 0;
    while (out.size() < n && port.receive_until(port.deadline_in(ticks_2s), c)) out.push_back(c);
    return out;
}

Bytes block_of(std::size_t n, std::uint8_t first)
{
    Bytes b;
    for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(first + i));
    return b;
}

TEST_F(SerialOverPty, TakesABlockThatCameTogetherAndOneThatComesInPiecesAlike)
{
    EXPECT_GT(port.shortest_sleep(), 0u);  // the waits sleep in a read
    const Bytes whole = block_of(37, 0x30);
    ASSERT_EQ(::write(pty.master, whole.data(), whole.size()), static_cast<ssize_t>(whole.size()));
    EXPECT_EQ(take(port, whole.size()), whole);

    const Bytes pieces = block_of(37, 0x40);
    std::thread far_end([&] {
        for (std::size_t at = 0; at < pieces.size(); at += 13) {
            ::poll(nullptr, 0, 30);
            const std::size_t n = std::min<std::size_t>(13, pieces.size() - at);
            ASSERT_EQ(::write(pty.master, pieces.data() + at, n), static_cast<ssize_t>(n));
        }
    });
    EXPECT_EQ(take(port, pieces.size()), pieces);
    far_end.join();
    EXPECT_TRUE(port.receive_queue_empty());
}

void note_signal(int) {}

TEST_F(SerialOverPty, ASignalEndsAWaitAtOnce)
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

TEST_F(SerialOverPty, AFarEndThatGoesAwayDuringAWaitIsNoticedAtOnce)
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

TEST(SerialPortOpen, FailsOnAMissingDeviceOrAFileThatIsNoTty)
{
    SerialPort port;
    EXPECT_NE(port.open("/nonexistent/ttyS9"), 0);
    EXPECT_FALSE(port.is_open());
    EXPECT_NE(port.open(""), 0);
    char name[] = "/tmp/serial_not_a_tty_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_NE(port.open(name), 0);
    EXPECT_FALSE(port.is_open());
    ::unlink(name);
}

TEST(SerialPortOpen, ADeadLineLosesWhatIsSentAndSleepsToTheDeadline)
{
    SerialPort port;  // never opened
    port.send_byte(0x50);
    EXPECT_TRUE(port.receive_queue_empty());
    std::uint8_t b = 0;
    double cpu = cpu_seconds();
    Ticks start = port.now();
    EXPECT_FALSE(port.receive_until(start + short_wait, b));
    EXPECT_TRUE(tick_reached(port.now(), start + short_wait));
    EXPECT_LT(cpu_seconds() - cpu, 0.02);
}

TEST(ComPorts, DevicePathsComeFromTheEnvironmentWithSerialDefaults)
{
    unsetenv("CHANWISE_COM1");
    unsetenv("CHANWISE_COM2");
    EXPECT_EQ(com_device_path(0), "/dev/ttyS0");
    EXPECT_EQ(com_device_path(1), "/dev/ttyS1");
    EXPECT_EQ(com_device_path(2), "");
    EXPECT_EQ(com_device_path(-49), "");
    setenv("CHANWISE_COM2", "/dev/ttyUSB0", 1);
    EXPECT_EQ(com_device_path(1), "/dev/ttyUSB0");
    setenv("CHANWISE_COM2", "", 1);
    EXPECT_EQ(com_device_path(1), "/dev/ttyS1");
    unsetenv("CHANWISE_COM2");
}

TEST(ComPorts, OpenByIndexUsesTheNamedDeviceAndOtherIndexesFail)
{
    PtyPair pty;
    ASSERT_TRUE(open_pty_pair(pty));
    setenv("CHANWISE_COM1", pty.slave_path.c_str(), 1);
    setenv("CHANWISE_COM2", "/nonexistent/ttyS9", 1);
    ComPorts ports;
    EXPECT_EQ(ports.open(0), 0);
    EXPECT_NE(ports.open(1), 0);
    EXPECT_NE(ports.open(2), 0);
    EXPECT_NE(ports.open(-49), 0);

    SerialLine& com1 = ports.line(0);
    com1.send_byte(0x50);
    EXPECT_EQ(read_master(pty, 1), std::vector<std::uint8_t>{0x50});
    write_master(pty, {0x43});
    settle(pty);
    EXPECT_FALSE(com1.receive_queue_empty());
    EXPECT_EQ(com1.receive_byte(), 0x43);
    write_master(pty, {0x44});
    settle(pty);
    com1.flush(flush_both);
    EXPECT_TRUE(com1.receive_queue_empty());

    // The port that failed to open, and an index naming none, are dead lines.
    EXPECT_TRUE(ports.line(1).receive_queue_empty());
    EXPECT_TRUE(ports.line(7).receive_queue_empty());
    ports.line(7).send_byte(0x50);

    ports.close(0);
    com1.send_byte(0x50);
    EXPECT_TRUE(nothing_sent(pty));

    // Reopened, and closed with the other.
    EXPECT_EQ(ports.open(0), 0);
    com1.send_byte(0x51);
    EXPECT_EQ(read_master(pty, 1), std::vector<std::uint8_t>{0x51});
    ports.close_all();
    com1.send_byte(0x52);
    EXPECT_TRUE(nothing_sent(pty));
    unsetenv("CHANWISE_COM1");
    unsetenv("CHANWISE_COM2");
    close_pty_pair(pty);
}

TEST(ComPorts, OpenFollowsASymlinkToThePty)
{
    PtyPair pty;
    ASSERT_TRUE(open_pty_pair(pty));
    std::string link = "/tmp/serial_pty_link_" + std::to_string(getpid());
    ::unlink(link.c_str());
    ASSERT_EQ(::symlink(pty.slave_path.c_str(), link.c_str()), 0);
    SerialPort port;
    EXPECT_EQ(port.open(link), 0);
    port.send_byte(0x52);
    EXPECT_EQ(read_master(pty, 1), std::vector<std::uint8_t>{0x52});
    port.close();
    ::unlink(link.c_str());
    close_pty_pair(pty);
}

}  // namespace
