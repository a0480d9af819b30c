// A line that brings the screen up to date while the program waits on it.
//
// A transfer reports its progress after every byte; drawing the screen for each
// would cost far more than the line itself. The progress is written into its
// window at once, marked with changed(), and shown here, when the program waits
// for the other side: about five times a second while characters keep coming,
// and at once when a wait lasts longer than that (a radio or unit that has gone
// quiet is never watched with a stale count on the screen). The first change is
// shown at the first wait. A wait for the next showing lasts at least the
// line's shortest_sleep(), so the characters of a moving count are each taken
// in a single sleep; a line gone quiet then shows its change that much after
// its last character at the latest.
#pragma once

#include <functional>

#include "link/serial_port.h"

class RefreshingLine : public SerialLine {
public:
    // `refresh` shows what has changed on the screen.
    RefreshingLine(SerialLine& inner, std::function<void()> refresh);

    // Something new waits to be shown.
    void changed() { changed_ = true; }

    void send_byte(std::uint8_t b) override { inner_.send_byte(b); }
    void send_bytes(const std::uint8_t* bytes, std::size_t n) override { inner_.send_bytes(bytes, n); }
    bool receive_queue_empty() override { return inner_.receive_queue_empty(); }
    int receive_byte() override { return inner_.receive_byte(); }
    void flush(int queues) override { inner_.flush(queues); }
    Ticks now() override { return inner_.now(); }
    void wait_for_input(Ticks deadline) override;
    Ticks shortest_sleep() override { return inner_.shortest_sleep(); }
    void note_step(std::string_view step) override { inner_.note_step(step); }

private:
    SerialLine& inner_;
    std::function<void()> refresh_;
    bool changed_ = false;
    Ticks shown_at_;
};
