// A simulated control unit serving a pty in a thread, and the program's serial
// port on the pty's slave side.
#pragma once

#include <thread>

#include <gtest/gtest.h>

#include "sim/unit_sim.h"
#include "link/link_harness.h"  // FastTicks, RecordingLine
#include "link/serial_port.h"
#include "sim/pty.h"

// The tick counter 4 times faster: 36 ticks are then about half a second, long
// enough for a loaded machine to answer every character in time.
constexpr unsigned unit_test_speedup = 4;

// Calls well inside one 36-tick wait, and a unit that gives up soon after the PC
// falls silent.
inline UnitSimOptions unit_sim_options(RadioType unit)
{
    UnitSimOptions o;
    o.unit = unit;
    o.call_interval_ms = 100;
    o.session_timeout_ms = 1500;
    return o;
}

class UnitSimLink {
public:
    explicit UnitSimLink(UnitSimOptions options) : sim(options)
    {
        EXPECT_TRUE(open_pty_pair(pty));
        thread = std::thread([this] { sim.serve(pty.master); });
        EXPECT_EQ(port.open(pty.slave_path), 0);
    }
    ~UnitSimLink()
    {
        sim.stop();
        thread.join();
        port.close();
        close_pty_pair(pty);
    }

    PtyPair pty;
    ControlUnitSim sim;
    std::thread thread;
    SerialPort port;
};
