/*
 * Prints a run's byte-range lines first, then its field lines, and flushes once at the end; a run
 * with no differences prints nothing.
 */
#include "cli/difference_report.h"

#include "cli/field_differences.h"

void report_differences(const CliContext& cx, RadioType type, const MemoryImage& sent, const PortRun& run,
                        const std::string& prefix)
{
    if (run.differences.empty()) return;
    for (const MemoryDifference& d : run.differences) {
        cx.out << prefix << memory_part_name(type) << ' ' << d.section << " differs (bytes " << d.first_byte << '-'
               << d.last_byte << ")\n";
    }
    // May add no lines, since bytes can differ while the decoded worksheets agree.
    for (const std::string& line : field_differences(type, sent, run.held, run.eight_systems)) {
        cx.out << prefix << line << '\n';
    }
    cx.out.flush();
}
