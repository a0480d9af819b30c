// A simulator's end on a file descriptor: a pty master or a serial device.
//
// At a baud rate above 0 the port paces both directions as a UART would: one
// character per 10 / baud seconds, in order, each direction on its own. A
// character the simulator sends reaches the descriptor when the one before it
// has had its time on the line; a character the PC wrote becomes the
// simulator's when its time has passed since it came (or since the one before
// it was through). The times are kept as absolute points, so nothing drifts.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>

#include "sim/sim_port.h"

class FdSimPort : public SimPort {
public:
    // Plays on `fd`, which stays the caller's to close. `baud` 0 takes and
    // gives characters as fast as the descriptor does.
    explicit FdSimPort(int fd, int baud = 0);
    ~FdSimPort() override;
    FdSimPort(const FdSimPort&) = delete;
    FdSimPort& operator=(const FdSimPort&) = delete;

    int get(int timeout_ms) override;
    void send(std::uint8_t c) override;
    void stop() override;  // async-signal-safe
    bool stopped() const override { return stopped_; }

private:
    struct Timed {
        std::int64_t at;  // monotonic nanoseconds
        std::uint8_t c;
    };
    void write_now(std::uint8_t c);
    void write_due(std::int64_t now);
    void take_input(std::int64_t now);

    int fd_;
    int stop_pipe_[2] = {-1, -1};
    std::atomic<bool> stopped_{false};
    std::int64_t char_ns_;
    std::deque<Timed> outgoing_, incoming_;
    std::int64_t out_free_ = 0, in_free_ = 0;  // when each direction's last character is through
};
