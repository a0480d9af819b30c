// The lines on stdout that tell where a radio differs from what a write sends:
// each differing section (or page) with its byte range, then the parts of the
// configuration that differ.
#pragma once

#include <string>

#include "cli/cli_context.h"
#include "cli/port_run.h"

// `prefix` goes before every line ("/dev/ttyUSB0: " when several ports run).
void report_differences(const CliContext& cx, RadioType type, const MemoryImage& sent, const PortRun& run,
                        const std::string& prefix);
