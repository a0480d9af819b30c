/*
 * Moves characters between a simulator and a descriptor, holding each in a queue until its due
 * time. get does the waiting for both directions: it writes output that has fallen due, collects
 * input and sleeps until the next due time, so paced output moves on only while get or send is
 * being called. The queues have no lock, so get and send must not run at the same time on
 * different threads; stop touches only the atomic flag and the pipe.
 */
#include "sim/fd_sim_port.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace {

// The monotonic clock does not jump when the system time is set, so stored due times stay
// comparable.
std::int64_t now_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

constexpr std::int64_t forever = INT64_MAX;

}  // namespace

// A character is ten bits on the line: at 9600 baud this gives 10000000000 / 9600 = 1041666 ns. A
// result of 0 turns pacing off.
FdSimPort::FdSimPort(int fd, int baud) : fd_(fd), char_ns_(baud > 0 ? 10 * std::int64_t{1000000000} / baud : 0)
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
    // The byte is never read back, so the pipe stays readable and wakes a get that is already
    // waiting.
    if (stop_pipe_[1] >= 0) {
        char x = 1;
        (void)!::write(stop_pipe_[1], &x, 1);
    }
}

void FdSimPort::write_now(std::uint8_t c)
{
    while (::write(fd_, &c, 1) < 0 && errno == EINTR) {
    }
}

void FdSimPort::send(std::uint8_t c)
{
    if (char_ns_ == 0) {
        write_now(c);
        return;
    }
    // Counts from the later of now and the end of the previous character: two sends at once on an
    // idle 9600 baud line fall due after 1041666 and 2083332 ns.
    out_free_ = std::max(out_free_, now_ns()) + char_ns_;
    outgoing_.push_back({out_free_, c});
    write_due(now_ns());
}

void FdSimPort::write_due(std::int64_t now)
{
    while (!outgoing_.empty() && outgoing_.front().at <= now) {
        write_now(outgoing_.front().c);
        outgoing_.pop_front();
    }
}

// Reads what waits on the descriptor; each character is the simulator's once
// its time on the line has passed.
void FdSimPort::take_input(std::int64_t now)
{
    std::uint8_t buf[256];
    for (;;) {
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        for (ssize_t i = 0; i < n; ++i) {
            // Characters read in one go are spread out again: three that arrive together fall due
            // one, two and three character times later.
            in_free_ = std::max(in_free_, now) + char_ns_;
            incoming_.push_back({in_free_, buf[i]});
        }
        // A short read has emptied the descriptor for now; reading again could block.
        if (static_cast<std::size_t>(n) < sizeof buf) return;
    }
}

int FdSimPort::get(int timeout_ms)
{
    const std::int64_t end = timeout_ms < 0 ? forever : now_ns() + std::int64_t{timeout_ms} * 1000000;
    while (!stopped_) {
        const std::int64_t now = now_ns();
        write_due(now);
        if (!incoming_.empty() && incoming_.front().at <= now) {
            std::uint8_t c = incoming_.front().c;
            incoming_.pop_front();
            return c;
        }
        // Tested after the queue, so a timeout of 0 still delivers a character that is already
        // due.
        if (now >= end) return -1;
        std::int64_t wake = end;
        if (!outgoing_.empty()) wake = std::min(wake, outgoing_.front().at);
        if (!incoming_.empty()) wake = std::min(wake, incoming_.front().at);
        timespec wait{};
        if (wake != forever) {
            const std::int64_t ns = wake - now;
            wait.tv_sec = static_cast<time_t>(ns / 1000000000);
            wait.tv_nsec = static_cast<long>(ns % 1000000000);
        }
        pollfd p[2] = {{fd_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        int r = ::ppoll(p, stop_pipe_[0] >= 0 ? 2 : 1, wake == forever ? nullptr : &wait, nullptr);
        if (r < 0 && errno != EINTR) return -1;
        if (r <= 0) continue;
        if (p[1].revents & POLLIN) break;
        if (p[0].revents & POLLIN) {
            const std::size_t before = incoming_.size();
            take_input(now_ns());
            // Goes round again so that the sleep is worked out anew from the new character's due
            // time.
            if (incoming_.size() != before) continue;
        }
        // Nobody on the other side (a pty whose program has gone): wait a little.
        ::poll(nullptr, 0, 50);
    }
    return -1;
}
