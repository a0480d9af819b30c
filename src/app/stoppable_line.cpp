#include "app/stoppable_line.h"

bool StoppableLine::stopped()
{
    if (!stop_requested_ || !stop_requested_()) return false;
    if (!flushed_) {
        line_.flush(flush_both);
        flushed_ = true;
    }
    return true;
}

void StoppableLine::send_byte(std::uint8_t b)
{
    if (!stopped()) line_.send_byte(b);
}

bool StoppableLine::receive_queue_empty() { return stopped() || line_.receive_queue_empty(); }

int StoppableLine::receive_byte() { return stopped() ? -1 : line_.receive_byte(); }

Ticks StoppableLine::now()
{
    // Each reading lies far beyond the last, so a limit set before or after the stop
    // (the longest the links use is seconds) has passed at the next look.
    if (stopped()) offset_ += Ticks{1} << 20;
    return line_.now() + offset_;
}

void StoppableLine::wait_for_input(Ticks deadline)
{
    if (stopped()) return;
    line_.wait_for_input(deadline - offset_);
}
