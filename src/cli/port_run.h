// One radio or control unit on one serial device: the device opened, the
// transfer (and the read-back of a verified write), the device closed. Each run
// has its own line and its own copy of the image, so runs on several devices can
// go side by side in threads without touching each other.
#pragma once

#include <string>
#include <vector>

#include "cli/line_opener.h"
#include "cli/memory_link.h"

struct PortRun {
    int exit = exit_ok;
    std::string message;                       // the failure's text; empty when it went through
    bool eight_systems = false;                // Type A: the radio holds 8 systems only
    MemoryImage held{};                        // what a read (or read-back) brought
    std::vector<MemoryDifference> differences; // verify: where the radio differs
};

// Writes `image`; with `verify` reads the radio back and compares every byte the
// write sent.
PortRun write_on_port(LineOpener& lines, const std::string& device, RadioType type, MemoryImage image, bool verify,
                      ProgressSlot progress);

// Reads the whole memory.
PortRun read_on_port(LineOpener& lines, const std::string& device, RadioType type, ProgressSlot progress);

// Reads the memory and compares it with what a write of `image` would send.
PortRun verify_on_port(LineOpener& lines, const std::string& device, RadioType type, MemoryImage image,
                       ProgressSlot progress);


