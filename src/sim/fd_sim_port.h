// A simulator's end on a file descriptor: a pty master or a serial device.
#pragma once

#include <atomic>

#include "sim/sim_port.h"

class FdSimPort : public SimPort {
public:
    // Plays on `fd`, which stays the caller's to close.
    explicit FdSimPort(int fd);
    ~FdSimPort() override;
    FdSimPort(const FdSimPort&) = delete;
    FdSimPort& operator=(const FdSimPort&) = delete;

    int get(int timeout_ms) override;
    void send(std::uint8_t c) override;
    void stop() override;  // async-signal-safe
    bool stopped() const override { return stopped_; }

private:
    int fd_;
    int stop_pipe_[2] = {-1, -1};
    std::atomic<bool> stopped_{false};
};
