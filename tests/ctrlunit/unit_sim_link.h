// A simulated control unit serving a pty in a thread, and the program's serial
// port on the pty's slave side.
#pragma once

#include <thread>

#include <gtest/gtest.h>

#include "ctrlunit/sim/unit_sim.h"
#include "link/link_harness.h"  // FastTicks, RecordingLine
#include "link/serial_port.h"
#include "link/sim/pty.h"

// Quick calls, and a unit that gives up soon after the PC falls silent, for tests
// that run the tick counter 8 times faster (36 ticks are then a quarter second).
inline UnitSimOptions unit_sim_options(RadioType unit)
{
    UnitSimOptions o;
    o.unit = unit;
    o.call_interval_ms = 40;
    o.session_timeout_ms = 600;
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
