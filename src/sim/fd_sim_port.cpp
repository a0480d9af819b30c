#include "sim/fd_sim_port.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace {

std::int64_t now_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

FdSimPort::FdSimPort(int fd) : fd_(fd)
{
    if (::pipe2(stop_pipe_, O_CLOEXEC | O_NONBLOCK) != 0) stop_pipe_[0] = stop_pipe_[1] = -1;
}

FdSimPort::~FdSimPort()
{
    for (int fd : stop_pipe_) {
        if (fd >= 0) ::close(fd);
    }
}

void FdSimPort::stop()
{
    stopped_ = true;
    if (stop_pipe_[1] >= 0) {
        char x = 1;
        (void)!::write(stop_pipe_[1], &x, 1);
    }
}

int FdSimPort::get(int timeout_ms)
{
    const std::int64_t end = timeout_ms < 0 ? 0 : now_ms() + timeout_ms;
    while (!stopped_) {
        int wait = -1;
        if (timeout_ms >= 0) {
            std::int64_t left = end - now_ms();
            if (left <= 0) return -1;
            wait = static_cast<int>(left);
        }
        pollfd p[2] = {{fd_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        int r = ::poll(p, stop_pipe_[0] >= 0 ? 2 : 1, wait);
        if (r < 0 && errno != EINTR) return -1;
        if (r <= 0) continue;
        if (p[1].revents & POLLIN) break;
        if (p[0].revents & POLLIN) {
            std::uint8_t c = 0;
            ssize_t n = ::read(fd_, &c, 1);
            if (n == 1) return c;
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        }
        // Nobody on the other side (a pty whose program has gone): wait a little.
        ::poll(nullptr, 0, 50);
    }
    return -1;
}

void FdSimPort::send(std::uint8_t c)
{
    while (::write(fd_, &c, 1) < 0 && errno == EINTR) {
    }
}
