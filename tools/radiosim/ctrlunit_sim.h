// radiosim --unit kdx|corvane: plays a control unit instead of a radio.
#pragma once

#include <cstdio>
#include <string>

struct UnitCommandLine {
    std::string unit;        // "kdx" or "corvane"; empty plays a radio
    std::string fault;       // the --fault text, parsed for the unit
    std::string image_path;  // the unit's memory file, 2048 bytes
    std::string pty_link;
    std::string device;
    int session_timeout_ms = 3000;
    int call_interval_ms = 250;
    int baud = 0;
    std::FILE* log = nullptr;
};

// The usage lines of the control unit options.
extern const char* const unit_usage_text;

// True for a fault only a control unit plays ("letter[=N]").
bool is_unit_only_fault(const std::string& text);

// Runs the control unit simulator until a signal ends it. Returns the exit code.
int run_control_unit_sim(const UnitCommandLine& cl);
