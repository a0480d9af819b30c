// Test helpers for the link: a simulator on the far end of an in-memory line
// on virtual time (the protocol tests), a simulated radio behind a real
// pseudo-terminal (the few tests of the real line), a line that records what
// went out and each flush, and images whose bytes differ from their neighbours.
#pragma once

#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "link/com_ports.h"
#include "link/serial_port.h"
#include "link/ticks.h"
#include "sim/fd_sim_port.h"
#include "sim/pty.h"
#include "sim/radio_sim.h"
#include "sim/virtual_wire.h"

// A simulator playing on an in-memory line at `baud` (0: characters cross at
// once). `port` is the PC's end.
template <class Sim>
class SimOnWire {
public:
    template <class Options>
    explicit SimOnWire(Options options, int baud = 9600) : sim_(std::move(options)), wire(baud)
    {
        wire.play([this](SimPort& p) { sim_.serve(p); });
    }
    // The simulator, once it has done what it does with what the PC sent.
    Sim& sim()
    {
        wire.settle();
        return sim_;
    }
    Ticks now() { return wire.now(); }

protected:
    Sim sim_;

public:
    VirtualWire wire;  // after the simulator: it ends the play before the simulator goes
    SerialLine& port = wire.pc();
};

// A simulated radio holding `radio_image`, on an in-memory line.
class SimLink : public SimOnWire<RadioSim> {
public:
    SimLink(SimOptions options, const EepromImage& radio_image, int baud = 9600) : SimOnWire(std::move(options), baud)
    {
        sim_.set_image(radio_image);
    }
};

// A simulator serving a pty in a thread, and the program's port on the pty's
// slave side: the real line, on the PC timer.
template <class Sim>
class SimOnPty {
public:
    template <class Options>
    explicit SimOnPty(Options options) : sim(std::move(options))
    {
        EXPECT_TRUE(open_pty_pair(pty));
        device = std::make_unique<FdSimPort>(pty.master);
        EXPECT_EQ(port.open(pty.slave_path), 0);
    }
    ~SimOnPty()
    {
        device->stop();
        if (thread.joinable()) thread.join();
        port.close();
        close_pty_pair(pty);
    }
    // Starts the play (after the simulator's memory has been set).
    void start()
    {
        thread = std::thread([this] { sim.serve(*device); });
    }

    Sim sim;
    PtyPair pty;
    std::unique_ptr<FdSimPort> device;
    std::thread thread;
    SerialPort port;
};

// Passes everything to another line and records what was sent, when the last
// character went out, and each flush.
class RecordingLine : public SerialLine {
public:
    explicit RecordingLine(SerialLine& inner) : inner_(inner), last_sent_at(inner.now()) {}
    void send_byte(std::uint8_t b) override
    {
        sent.push_back(b);
        last_sent_at = inner_.now();
        inner_.send_byte(b);
    }
    // Ticks since the last character went out (or since the start).
    Ticks since_last_sent() { return inner_.now() - last_sent_at; }
    bool receive_queue_empty() override { return inner_.receive_queue_empty(); }
    int receive_byte() override { return inner_.receive_byte(); }
    void flush(int queues) override
    {
        flushes.push_back(queues);
        inner_.flush(queues);
    }
    Ticks now() override { return inner_.now(); }
    void wait_for_input(Ticks deadline) override { inner_.wait_for_input(deadline); }

private:
    SerialLine& inner_;

public:
    std::vector<int> flushes;
    std::vector<std::uint8_t> sent;
    Ticks last_sent_at;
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
