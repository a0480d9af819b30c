// Test helpers for the link: a radio simulator on a pty pair with the program's
// serial port on the other side, a line that records flushes, and a faster
// tick counter.
#pragma once

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "link/serial_port.h"
#include "sim/pty.h"
#include "sim/radio_sim.h"
#include "link/ticks.h"

// Runs the tick counter `speedup` times faster for the test's life.
class FastTicks {
public:
    explicit FastTicks(unsigned speedup = 8, Ticks start = 0) { set_tick_clock(start, speedup); }
    ~FastTicks() { reset_tick_clock(); }
};

// A simulated radio serving a pty in a thread, and the program's port on the
// pty's slave side.
class SimLink {
public:
    SimLink(SimOptions options, const EepromImage& radio_image) : sim(options)
    {
        EXPECT_TRUE(open_pty_pair(pty));
        sim.set_image(radio_image);
        thread = std::thread([this] { sim.serve(pty.master); });
        EXPECT_EQ(port.open(pty.slave_path), 0);
    }
    ~SimLink()
    {
        sim.stop();
        thread.join();
        port.close();
        close_pty_pair(pty);
    }

    PtyPair pty;
    RadioSim sim;
    std::thread thread;
    SerialPort port;
};

// Passes everything to another line and records each flush.
class RecordingLine : public SerialLine {
public:
    explicit RecordingLine(SerialLine& inner) : inner_(inner) {}
    void send_byte(std::uint8_t b) override
    {
        sent.push_back(b);
        inner_.send_byte(b);
    }
    bool receive_queue_empty() override { return inner_.receive_queue_empty(); }
    int receive_byte() override { return inner_.receive_byte(); }
    void flush(int queues) override
    {
        flushes.push_back(queues);
        inner_.flush(queues);
    }
    void wait_for_input(int max_ms) override { inner_.wait_for_input(max_ms); }

    std::vector<int> flushes;
    std::vector<std::uint8_t> sent;

private:
    SerialLine& inner_;
};

// An image whose every byte differs from its neighbours: byte i of section s
// is (s * 37 + i * 11 + seed) mod 256.
inline EepromImage patterned_image(int seed)
{
    EepromImage img;
    for (int s = 0; s < eeprom_sections; ++s) {
        for (int i = 0; i < eeprom_section_size; ++i) {
            img.section(s)[i] = static_cast<std::uint8_t>(s * 37 + i * 11 + seed);
        }
    }
    return img;
}

inline EepromImage filled_image(std::uint8_t value)
{
    EepromImage img;
    img.bytes.fill(value);
    return img;
}
