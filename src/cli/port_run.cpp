#include "cli/port_run.h"

#include <cstring>

namespace {

std::string open_failure(const std::string& device, int err)
{
    return "Cannot open serial port " + device + ": " + std::strerror(err);
}

// Opens the port; false (and the run failed) when it cannot be.
bool open_line(SerialPort& port, const std::string& device, PortRun& run)
{
    if (const int err = port.open(device); err != 0) {
        run.exit = exit_link;
        run.message = open_failure(device, err);
        return false;
    }
    return true;
}

bool failed(const LinkOutcome& link, PortRun& run)
{
    if (link.ok) return false;
    run.exit = exit_link;
    run.message = link.failure;
    return true;
}

void read_and_compare(SerialLine& line, RadioType type, const MemoryImage& image, bool eight_systems,
                      ProgressSlot progress, PortRun& run)
{
    LinkOutcome read = read_memory(line, type, run.held, progress);
    if (failed(read, run)) return;
    run.eight_systems = eight_systems || read.eight_systems;
    run.differences = compare_sent_bytes(type, image, run.held, run.eight_systems);
    if (!run.differences.empty()) {
        run.exit = exit_problems;
        run.message = verify_failed_text(type, run.differences.front());
    }
}

void completed(ProgressSlot progress)
{
    if (progress.board) progress.board->complete(progress.slot);
}

}  // namespace

std::string verify_failed_text(RadioType type, const MemoryDifference& d)
{
    return std::string("Verify failed: ") + memory_part_name(type) + " " + std::to_string(d.section) + " differs";
}

PortRun write_on_port(const std::string& device, RadioType type, MemoryImage image, bool verify,
                      ProgressSlot progress)
{
    PortRun run;
    SerialPort port;
    if (!open_line(port, device, run)) return run;
    LinkOutcome written = write_memory(port, type, image, progress);
    if (failed(written, run)) return run;
    run.eight_systems = written.eight_systems;
    if (verify) read_and_compare(port, type, image, written.eight_systems, progress, run);
    if (run.exit == exit_ok) completed(progress);
    return run;
}

PortRun read_on_port(const std::string& device, RadioType type, ProgressSlot progress)
{
    PortRun run;
    SerialPort port;
    if (!open_line(port, device, run)) return run;
    LinkOutcome read = read_memory(port, type, run.held, progress);
    if (failed(read, run)) return run;
    run.eight_systems = read.eight_systems;
    completed(progress);
    return run;
}

PortRun verify_on_port(const std::string& device, RadioType type, MemoryImage image, ProgressSlot progress)
{
    PortRun run;
    SerialPort port;
    if (!open_line(port, device, run)) return run;
    read_and_compare(port, type, image, false, progress, run);
    if (run.exit == exit_ok) completed(progress);
    return run;
}
