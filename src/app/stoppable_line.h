// A serial line that gives up once the program has been asked to end (SIGHUP,
// SIGTERM): its queues are emptied, nothing more is sent or received, and every
// time limit has passed, so a transfer in progress ends at once by its own failure
// path and the program can then end.
#pragma once

#include <functional>
#include <utility>

#include "link/serial_port.h"

class StoppableLine : public SerialLine {
public:
    using StopRequested = std::function<bool()>;
    StoppableLine(SerialLine& line, StopRequested stop_requested)
        : line_(line), stop_requested_(std::move(stop_requested)) {}

    void send_byte(std::uint8_t b) override;
    bool receive_queue_empty() override;
    int receive_byte() override;
    void flush(int queues) override { line_.flush(queues); }
    Ticks now() override;
    void wait_for_input(Ticks deadline) override;
    Ticks shortest_sleep() override { return line_.shortest_sleep(); }
    void note_step(std::string_view step) override { line_.note_step(step); }

private:
    bool stopped();

    SerialLine& line_;
    StopRequested stop_requested_;
    bool flushed_ = false;
    Ticks offset_ = 0;  // how far past the line's clock every limit is pushed once stopped
};
