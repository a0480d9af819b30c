// What a write of a worksheet sends, worked out as the screens' write does it
// before any link traffic: the radio type check, the Type A mode checks and the
// encoder with its own checks. A control unit's messages always encode.
#pragma once

#include <string>
#include <vector>

#include "cli/worksheet_file.h"

// One problem of a configuration: the system it belongs to (1-based, 0 when it
// is the radio's as a whole), the group or field where that is known, its
// message, and whether only the worksheet (not a write) refuses it.
struct Problem {
    int system = 0;
    std::string field;
    std::string message;
    bool worksheet = false;
};

// "system 3, channel slot 2: message", "test channel 4: message",
// "configuration: message"; " (worksheet)" after a worksheet problem.
std::string problem_line(const Problem& p);

// The problems a write stops on, in the order a write meets them: the first is
// the message a write shows. `convert_group_scan` is the answer a technician
// gives the Type A question about KDX group scan systems.
std::vector<Problem> write_problems(const Worksheet& worksheet, bool convert_group_scan);

struct WritePlan {
    bool ok = false;
    Problem refusal;      // the first problem when not ok
    MemoryImage image{};  // what the write sends when ok
};

WritePlan plan_write(const Worksheet& worksheet, bool convert_group_scan);
