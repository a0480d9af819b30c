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

}  // namespace

bool SerialLine::receive_until(Ticks deadline, std::uint8_t& b)
{
    for (;;) {
        if (!receive_queue_empty()) {
            b = static_cast<std::uint8_t>(receive_byte());
            return true;
        }
        if (tick_deadline_passed(deadline)) return false;
        int ms = milliseconds_until(deadline);
        wait_for_input(ms < 1 ? 1 : ms);
    }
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
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        int err = errno ? errno : EIO;
        ::close(fd);
        return err;
    }
    // DTR and RTS off. A pseudo-terminal has no modem lines and refuses this.
    int lines = TIOCM_DTR | TIOCM_RTS;
    (void)::ioctl(fd, TIOCMBIC, &lines);
    ::tcflush(fd, TCIOFLUSH);

    fd_ = fd;
    pending_ = -1;
    return 0;
}

void SerialPort::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pending_ = -1;
}

void SerialPort::send_byte(std::uint8_t b)
{
    if (fd_ < 0) return;
    int waited = 0;
    for (;;) {
        ssize_t n = ::write(fd_, &b, 1);
        if (n == 1) return;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waited < send_room_wait_ms) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 10);
            waited += 10;
            continue;
        }
        return;  // lost, as on a port whose queue overflowed
    }
}

bool SerialPort::receive_queue_empty()
{
    if (pending_ >= 0) return false;
    if (fd_ < 0) return true;
    std::uint8_t c = 0;
    for (;;) {
        ssize_t n = ::read(fd_, &c, 1);
        if (n == 1) {
            pending_ = c;
            return false;
        }
        if (n < 0 && errno == EINTR) continue;
        return true;
    }
}

int SerialPort::receive_byte()
{
    if (receive_queue_empty()) return -1;
    int c = pending_;
    pending_ = -1;
    return c;
}

void SerialPort::flush(int queues)
{
    if (queues & flush_receive) {
        pending_ = -1;
        if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
    }
    if ((queues & flush_transmit) && fd_ >= 0) ::tcflush(fd_, TCOFLUSH);
}

void SerialPort::wait_for_input(int max_ms)
{
    if (pending_ >= 0 || max_ms <= 0) return;
    if (fd_ < 0) {
        sleep_ms(max_ms);
        return;
    }
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, max_ms);
    if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        // The far end is gone (a pseudo-terminal whose other side closed):
        // poll would return at once forever, so sleep out the wait instead,
        // unless a byte is still there to be read.
        if (receive_queue_empty()) sleep_ms(max_ms);
    }
}

std::string com_device_path(int index)
{
    if (index != 0 && index != 1) return {};
    const char* env = std::getenv(index == 0 ? "CHANWISE_COM1" : "CHANWISE_COM2");
    if (env && *env) return env;
    return index == 0 ? "/dev/ttyS0" : "/dev/ttyS1";
}

namespace {

SerialPort g_ports[2];
SerialPort g_dead_line;  // never opened

SerialPort* port_of(int index) { return (index == 0 || index == 1) ? &g_ports[index] : nullptr; }

}  // namespace

int open_port(int index)
{
    SerialPort* p = port_of(index);
    if (!p) return EINVAL;
    return p->open(com_device_path(index));
}

void close_port(int index)
{
    if (SerialPort* p = port_of(index)) p->close();
}

void close_all_ports_and_exit(int exit_code)
{
    g_ports[0].close();
    g_ports[1].close();
    std::exit(exit_code);
}

void flush_port(int index, int queues) { serial_port(index).flush(queues); }
bool receive_queue_empty(int index) { return serial_port(index).receive_queue_empty(); }
void send_byte(int index, std::uint8_t b) { serial_port(index).send_byte(b); }
int receive_byte(int index) { return serial_port(index).receive_byte(); }

SerialLine& serial_port(int index)
{
    SerialPort* p = port_of(index);
    return p ? *p : g_dead_line;
}
