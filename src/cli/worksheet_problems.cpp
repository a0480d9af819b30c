/*
 * Collects the problems the worksheet screens' acceptance checks would raise, beyond those the
 * caller already has in write_ones. Each system is checked by its mode, then the configuration as
 * a whole, and last, on Type A, whether the systems in use will be read back. All findings pass
 * through add, which drops repeats.
 */
#include "cli/worksheet_problems.h"

#include <algorithm>

#include "checks/config_worksheet_checks.h"
#include "checks/conventional_worksheet_checks.h"
#include "checks/corvane_worksheet_checks.h"
#include "checks/kdx_worksheet_checks.h"

namespace {

constexpr const char* text_not_read_back = "A read of the radio stops at the first unused system: this system is not read back.";

// A message already in write_ones is dropped whichever system it names there. Within out, the same
// message may stand once for each system.
void add(std::vector<Problem>& out, const std::vector<Problem>& write_ones, int system, const std::string& message)
{
    auto same_message = [&](const Problem& p) { return p.message == message; };
    auto same = [&](const Problem& p) { return p.system == system && p.message == message; };
    if (std::any_of(write_ones.begin(), write_ones.end(), same_message)) return;
    if (std::any_of(out.begin(), out.end(), same)) return;
    out.push_back({system, {}, message, true});
}

// The system worksheet's own acceptance check of slot n, by its mode.
AcceptFailure system_acceptance(const RadioConfiguration& config, RadioType type, int n)
{
    const int mode = config.options.system_mode[n];
    if (is_kdx_mode(mode)) return kdx_acceptance_checks(config.kdx[n], type);
    if (is_conventional_mode(mode)) return conventional_acceptance_check(config.conventional[n]);
    if (is_corvane_mode(mode)) return corvane_acceptance_checks(config.corvane[n]);
    // Modes of none of the three kinds have no system check to run.
    return {};
}

}  // namespace

std::vector<Problem> worksheet_problems(const Worksheet& worksheet, const std::vector<Problem>& write_ones)
{
    std::vector<Problem> out;
    // These checks read the radio configuration, which a control unit's worksheet does not use.
    if (is_control_unit(worksheet.type)) return out;
    const RadioConfiguration& config = worksheet.config;
    const RadioType type = worksheet.type;
    const int count = system_count_of(type);

    for (int n = 0; n < count; ++n) {
        AcceptFailure f = system_acceptance(config, type, n);
        // Slots count from 0 but problems name systems from 1; 0 is left for the configuration as
        // a whole.
        if (f.failed) add(out, write_ones, n + 1, f.message);
    }
    AcceptFailure whole =
        configuration_acceptance_checks(config, config.options, type, count, worksheet_channel_checks());
    if (whole.failed) add(out, write_ones, 0, whole.message);

    // A Type A radio is told how many systems it holds and is read back that
    // many from system 1: a system after an unused one is lost on the way back.
    if (type == RadioType::type_a) {
        int in_use = 0;
        for (int n = 0; n < count; ++n) in_use += config.options.system_mode[n] != SystemMode::unused;
        // With no gaps, the systems in use fill exactly the first in_use slots. With systems 1, 2
        // and 4 in use the count is 3, so the loop starts at slot 3 and reports system 4.
        for (int n = in_use; n < count; ++n) {
            if (config.options.system_mode[n] != SystemMode::unused) add(out, write_ones, n + 1, text_not_read_back);
        }
    }
    return out;
}
