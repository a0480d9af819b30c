// A bench of simulated radios and control units, each on an in-memory line on
// virtual time, opened by chanwise-cli under the names the test gives them as
// --port. Time limits pass at once and the same exchange always gives the same
// result, whatever the machine's load.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

    // The PC's tick counter on a line: how long its exchanges took, in virtual time.
    Ticks now(const std::string& name) { return radios_.count(name) ? radios_.at(name)->now() : units_.at(name)->now(); }
    // The characters the command has sent on a line so far.
    int sent(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(sent_mutex_);
        return sent_[name];
    }

    // The lines named meet once each has sent `chars` characters: none sends
    // more until every one has come that far, so only a command that works on
    // them side by side gets past. Should one of them never come, the others
    // stop waiting after ten seconds and the meeting is missed.
    void meet_after(int chars, const std::vector<std::string>& names)
    {
        meeting_ = std::make_shared<Meeting>();
        meeting_->chars = chars;
        meeting_->expected = static_cast<int>(names.size());
        for (const std::string& n : names) meeting_->names.push_back(n);
    }
    // Every line of the meeting came to it while the others waited there.
    bool met() const { return meeting_ && meeting_->arrived == meeting_->expected && !meeting_->missed; }

    std::unique_ptr<SerialLine> open(const std::string& device, std::string& failure) override
    {
        auto it = lines_.find(device);
        if (it == lines_.end()) {
            failure = "no such line on the bench: " + device;
            return nullptr;
        }
        std::shared_ptr<Meeting> meeting;
        if (meeting_) {
            for (const std::string& n : meeting_->names) {
                if (n == device) meeting = meeting_;
            }
        }
        std::lock_guard<std::mutex> lock(sent_mutex_);
        return std::make_unique<Passing>(*it->second, sent_[device], sent_mutex_, std::move(meeting));
    }

private:
    struct Meeting {
        int chars = 0;
        int expected = 0;
        std::vector<std::string> names;
        std::mutex mutex;
        std::condition_variable all_came;
        int arrived = 0;
        bool missed = false;

        void arrive()
        {
            std::unique_lock<std::mutex> lock(mutex);
            ++arrived;
            all_came.notify_all();
            if (!all_came.wait_for(lock, std::chrono::seconds(10), [this] { return arrived == expected || missed; })) {
                missed = true;
                all_came.notify_all();
            }
        }
    };

    // The command's own handle on a bench line, which stays the bench's.
    class Passing : public SerialLine {
    public:
        Passing(SerialLine& inner, int& sent, std::mutex& sent_mutex, std::shared_ptr<Meeting> meeting)
            : inner_(inner), sent_(sent), sent_mutex_(sent_mutex), meeting_(std::move(meeting))
        {
        }
        void send_byte(std::uint8_t b) override
        {
            int count;
            {
                std::lock_guard<std::mutex> lock(sent_mutex_);
                count = ++sent_;
            }
            if (meeting_ && count == meeting_->chars) meeting_->arrive();
            inner_.send_byte(b);
        }
        bool receive_queue_empty() override { return inner_.receive_queue_empty(); }
        int receive_byte() override { return inner_.receive_byte(); }
        void flush(int queues) override { inner_.flush(queues); }
        Ticks now() override { return inner_.now(); }
        void wait_for_input(Ticks deadline) override { inner_.wait_for_input(deadline); }

    private:
        SerialLine& inner_;
        int& sent_;
        std::mutex& sent_mutex_;
        std::shared_ptr<Meeting> meeting_;
    };

    std::map<std::string, std::unique_ptr<SimOnWire<RadioSim>>> radios_;
    std::map<std::string, std::unique_ptr<SimOnWire<ControlUnitSim>>> units_;
    std::map<std::string, SerialLine*> lines_;
    std::map<std::string, int> sent_;  // std::map: a line's count stays where it is as others are added
    std::mutex sent_mutex_;
    std::shared_ptr<Meeting> meeting_;
};
