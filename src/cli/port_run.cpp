/*
 * Runs one complete job on one device: open the line, transfer, compare if asked, and report it
 * all in a PortRun. The run starts as exit_ok, and each step that fails sets the exit code and
 * message and ends the job. The line is owned by the job's function, so it is closed on every
 * return.
 */
#include "cli/port_run.h"

namespace {

// The line to the device; nullptr (and the run failed) when it cannot be opened.
std::unique_ptr<SerialLine> open_line(LineOpener& lines, const std::string& device, PortRun& run)
{
    std::unique_ptr<SerialLine> line = lines.open(device, run.message);
    if (!line) run.exit = exit_link;
    return line;
}

// Copies a link failure into the run and tells the caller to stop; a good outcome leaves the run
// untouched.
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
    // Either the write or the read-back may have found an 8-system radio; one is enough to limit
    // the comparison.
    run.eight_systems = eight_systems || read.eight_systems;
    run.differences = compare_sent_bytes(type, image, run.held, run.eight_systems);
    if (!run.differences.empty()) {
        run.exit = exit_problems;
        // The message names just the first difference, while run.differences keeps the full list
        // for the report.
        run.message = verify_failed_text(type, run.differences.front());
    }
}

void completed(ProgressSlot progress)
{
    if (progress.board) progress.board->complete(progress.slot);
}

}  // namespace


PortRun write_on_port(LineOpener& lines, const std::string& device, RadioType type, MemoryImage image, bool verify,
                      ProgressSlot progress)
{
    PortRun run;
    std::unique_ptr<SerialLine> line = open_line(lines, device, run);
    if (!line) return run;
    LinkOutcome written = write_memory(*line, type, image, progress);
    if (failed(written, run)) return run;
    run.eight_systems = written.eight_systems;
    // The read-back uses the same open line as the write.
    if (verify) read_and_compare(*line, type, image, written.eight_systems, progress, run);
    // A port whose read-back differs is not shown as complete.
    if (run.exit == exit_ok) completed(progress);
    return run;
}

PortRun read_on_port(LineOpener& lines, const std::string& device, RadioType type, ProgressSlot progress)
{
    PortRun run;
    std::unique_ptr<SerialLine> line = open_line(lines, device, run);
    if (!line) return run;
    LinkOutcome read = read_memory(*line, type, run.held, progress);
    if (failed(read, run)) return run;
    run.eight_systems = read.eight_systems;
    completed(progress);
    return run;
}

PortRun verify_on_port(LineOpener& lines, const std::string& device, RadioType type, MemoryImage image,
                       ProgressSlot progress)
{
    PortRun run;
    std::unique_ptr<SerialLine> line = open_line(lines, device, run);
    if (!line) return run;
    // No write came before, so only the read can tell of 8 systems.
    read_and_compare(*line, type, image, false, progress, run);
    if (run.exit == exit_ok) completed(progress);
    return run;
}
