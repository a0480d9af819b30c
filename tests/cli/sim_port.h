// A simulated radio or control unit serving a pseudo-terminal in a thread; the
// program under test opens the pty's slave side by its path, as it would a
// serial device.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "sim/fd_sim_port.h"
#include "sim/pty.h"
#include "sim/radio_sim.h"
#include "sim/unit_sim.h"

inline SimRadio sim_radio_for(RadioType t)
{
    switch (t) {
    case RadioType::type_p: return SimRadio::type_p;
    case RadioType::type_a: return SimRadio::type_a;
    default: return SimRadio::type_bc;
    }
}

template <class Sim>
class PtySim {
public:
    template <class Options>
    explicit PtySim(Options options) : sim(options)
    {
        EXPECT_TRUE(open_pty_pair(pty_));
        device_ = std::make_unique<FdSimPort>(pty_.master);
        thread_ = std::thread([this] { sim.serve(*device_); });
    }
    ~PtySim()
    {
        device_->stop();
        thread_.join();
        close_pty_pair(pty_);
    }
    const std::string& path() const { return pty_.slave_path; }

    Sim sim;

private:
    PtyPair pty_;
    std::unique_ptr<FdSimPort> device_;
    std::thread thread_;
};

using RadioPort = PtySim<RadioSim>;
using UnitPort = PtySim<ControlUnitSim>;

inline SimOptions radio_options(RadioType type, SimFault fault = SimFault::none, int fault_arg = 0)
{
    SimOptions o;
    o.radio = sim_radio_for(type);
    o.fault = fault;
    o.fault_arg = fault_arg;
    o.session_timeout_ms = 1500;
    return o;
}

inline UnitSimOptions unit_options(RadioType unit, UnitSimFault fault = UnitSimFault::none)
{
    UnitSimOptions o;
    o.unit = unit;
    o.fault = fault;
    o.call_interval_ms = 20;  // the handshake waits for the unit's call
    o.session_timeout_ms = 1500;
    return o;
}
