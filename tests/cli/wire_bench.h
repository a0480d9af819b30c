// A bench of simulated radios and control units, each on an in-memory line on
// virtual time, opened by chanwise-cli under the names the test gives them as
// --port. Time limits pass at once and the same exchange always gives the same
// result, whatever the machine's load.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "cli/line_opener.h"
#include "link/link_harness.h"
#include "sim/unit_sim.h"
#include "sim_port.h"

class WireBench : public LineOpener {
public:
    RadioSim& radio(const std::string& name, SimOptions options, int baud = 9600)
    {
        auto& wire = radios_[name] = std::make_unique<SimOnWire<RadioSim>>(std::move(options), baud);
        lines_[name] = &wire->port;
        return wire->sim();
    }
    ControlUnitSim& unit(const std::string& name, UnitSimOptions options, int baud = 9600)
    {
        auto& wire = units_[name] = std::make_unique<SimOnWire<ControlUnitSim>>(std::move(options), baud);
        lines_[name] = &wire->port;
        return wire->sim();
    }
    // The simulator once it has done what it does with what was sent to it.
    RadioSim& radio(const std::string& name) { return radios_.at(name)->sim(); }
    ControlUnitSim& unit(const std::string& name) { return units_.at(name)->sim(); }

    std::unique_ptr<SerialLine> open(const std::string& device, std::string& failure) override
    {
        auto it = lines_.find(device);
        if (it == lines_.end()) {
            failure = "no such line on the bench: " + device;
            return nullptr;
        }
        return std::make_unique<Passing>(*it->second);
    }

private:
    // The command's own handle on a bench line, which stays the bench's.
    class Passing : public SerialLine {
    public:
        explicit Passing(SerialLine& inner) : inner_(inner) {}
        void send_byte(std::uint8_t b) override { inner_.send_byte(b); }
        bool receive_queue_empty() override { return inner_.receive_queue_empty(); }
        int receive_byte() override { return inner_.receive_byte(); }
        void flush(int queues) override { inner_.flush(queues); }
        Ticks now() override { return inner_.now(); }
        void wait_for_input(Ticks deadline) override { inner_.wait_for_input(deadline); }

    private:
        SerialLine& inner_;
    };

    std::map<std::string, std::unique_ptr<SimOnWire<RadioSim>>> radios_;
    std::map<std::string, std::unique_ptr<SimOnWire<ControlUnitSim>>> units_;
    std::map<std::string, SerialLine*> lines_;
};
