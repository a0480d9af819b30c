#include "link/serial_port.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

void sleep_ms(int ms)
{
    if (ms > 0) ::poll(nullptr, 0, ms);
}

// Longest a send waits for room in a full output buffer before the byte is
// dropped (a serial port at 9600 baud drains a kernel buffer long before).
constexpr int send_room_wait_ms = 500;

// A read on the waiting descriptor returns after this many tenths of a second
// when nothing comes (the line's VTIME).
constexpr cc_t wait_read_tenths = 1;
// A wait with less time left than this ends in a poll to its deadline: a read's
// VTIME, and room for the kernel's timer granularity and a late wake-up.
constexpr int wait_read_min_ms = 100 * wait_read_tenths + 50;
// A deadline this many ticks ahead is at least one tick less away (the counter
// may be about to move on), and that is time enough for such a read.
constexpr Ticks wait_read_min_ticks = 4;
static_assert((wait_read_min_ticks - 1) * 65536 * 1000 / 1193182 >= wait_read_min_ms);

}  // namespace

bool SerialLine::receive_until(Ticks deadline, std::uint8_t& b)
{
    // The wait comes first: it returns at once when a byte waits, and a line
    // on a device takes what arrived in the same call that waited for it.
    for (;;) {
        wait_for_input(deadline);
        if (!receive_queue_empty()) {
            b = static_cast<std::uint8_t>(receive_byte());
            return true;
        }
        if (tick_reached(now(), deadline)) return false;
    }
}

void SerialLine::send_bytes(const std::uint8_t* bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) send_byte(bytes[i]);
}

SerialPort::~SerialPort() { close(); }

int SerialPort::open(const std::string& device_path)
{
    close();
    if (device_path.empty()) return ENOENT;
    int fd = ::open(device_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno ? errno : EIO;

    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        int err = errno ? errno : ENOTTY;
        ::close(fd);
        return err;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // A read on the non-blocking descriptor returns at once whatever these say;
    // one on the blocking descriptor waits for the first character, at most VTIME.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = wait_read_tenths;
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        int err = errno ? errno : EIO;
        ::close(fd);
        return err;
    }
    // The descriptor the waits read on, opened before the line is made
    // exclusive. CLOCAL is set, so the open does not wait for a carrier.
    // Without it every wait is a poll.
    wait_fd_ = ::open(device_path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    // DTR and RTS off, after the last open: every open of a serial device raises
    // them again. A pseudo-terminal has no modem lines and refuses this.
    int lines = TIOCM_DTR | TIOCM_RTS;
    (void)::ioctl(fd, TIOCMBIC, &lines);
    (void)::ioctl(fd, TIOCEXCL);  // further opens fail with EBUSY (except for root)
    ::tcflush(fd, TCIOFLUSH);

    fd_ = fd;
    head_ = tail_ = 0;
    lost_ = false;
    return 0;
}

void SerialPort::close()
{
    if (fd_ >= 0) {
        (void)::ioctl(fd_, TIOCNXCL);  // a tty others keep open would stay exclusive
        ::close(fd_);
    }
    if (wait_fd_ >= 0) ::close(wait_fd_);
    fd_ = wait_fd_ = -1;
    head_ = tail_ = 0;
    lost_ = false;
}

void SerialPort::send_byte(std::uint8_t b) { send_bytes(&b, 1); }

void SerialPort::send_bytes(const std::uint8_t* bytes, std::size_t n)
{
    if (fd_ < 0) return;
    int waited = 0;
    while (n > 0) {
        ssize_t w = ::write(fd_, bytes, n);
        if (w > 0) {
            bytes += w;
            n -= static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno == EIO) lost_ = true;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waited < send_room_wait_ms) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 10);
            waited += 10;
            continue;
        }
        return;  // lost, as on a port whose queue overflowed
    }
}

bool SerialPort::take_read(ssize_t n)
{
    if (n > 0) {
        tail_ += static_cast<std::size_t>(n);
        return true;
    }
    if (n < 0 && errno == EIO) lost_ = true;
    return false;
}

bool SerialPort::fill()
{
    if (fd_ < 0) return false;
    if (head_ == tail_) head_ = tail_ = 0;
    if (tail_ == sizeof queue_) return false;
    for (;;) {
        ssize_t n = ::read(fd_, queue_ + tail_, sizeof queue_ - tail_);
        if (n < 0 && errno == EINTR) continue;
        return take_read(n);
    }
}

bool SerialPort::fill_waiting()
{
    head_ = tail_ = 0;  // called on an empty queue only
    const ssize_t n = ::read(wait_fd_, queue_, sizeof queue_);
    if (n == 0) {
        // VTIME passed, or the far end is gone (a hung-up line reads as
        // empty at once): a look without waiting tells them apart.
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) lost_ = true;
        return false;
    }
    // A signal (EINTR) ends the wait: the caller looks at its time and its stop.
    return take_read(n);
}

bool SerialPort::receive_queue_empty()
{
    if (head_ != tail_) return false;
    return !fill();
}

int SerialPort::receive_byte()
{
    if (receive_queue_empty()) return -1;
    return queue_[head_++];
}

void SerialPort::flush(int queues)
{
    if (queues & flush_receive) {
        head_ = tail_ = 0;
        if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
    }
    if ((queues & flush_transmit) && fd_ >= 0) ::tcflush(fd_, TCOFLUSH);
}

Ticks SerialPort::now() { return pc_timer_ticks(); }

Ticks SerialPort::shortest_sleep() { return wait_fd_ >= 0 ? wait_read_min_ticks : 0; }

void SerialPort::wait_for_input(Ticks deadline)
{
    if (head_ != tail_) return;
    int ms = pc_timer_ms_until(deadline);
    if (ms <= 0) return;
    if (fd_ < 0 || lost_) {
        sleep_ms(ms);
        return;
    }
    if (wait_fd_ >= 0 && ms >= wait_read_min_ms) {
        fill_waiting();
        return;
    }
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, ms);
    if (r <= 0) return;
    if (fill()) return;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        // The far end is gone (a pseudo-terminal whose other side closed, a
        // USB adapter pulled out). Noted at once; from then on poll would
        // return at once forever, so later waits sleep instead (above).
        lost_ = true;
    }
}
