// The configuration-wide checks that the worksheets and the transfers share.
#include "model/radio_config.h"

#include <cstdio>

namespace {

std::string system_message(const char* format, int slot)
{
    char text[80];
    std::snprintf(text, sizeof text, format, slot + 1);
    return text;
}

CheckResult fail(std::string message) { return CheckResult{false, std::move(message)}; }

// Whether group g (0-based) of the target slot's record for its mode is programmed.
// Modes 0-2 look at the KDX record, 3 at the conventional record, and every other
// value (Corvane, unused, or a mode no form would store) at the Corvane record.
bool target_group_programmed(const RadioConfiguration& config, int target, int g)
{
    int mode = config.options.system_mode[target];
    if (is_kdx_mode(mode)) {
        return g >= 0 && g < kdx_group_count && config.kdx[target].groups[g].encode_id != 0;
    }
    if (is_conventional_mode(mode)) {
        return g >= 0 && g < conventional_group_count &&
               config.conventional[target].groups[g].channel != 0;
    }
    return g >= 0 && g < corvane_group_count && config.corvane[target].groups[g].encode_id != 0;
}

}  // namespace

CheckResult radio_type_check(const RadioConfiguration& config, RadioType type, int system_count)
{
    if (type != RadioType::type_a) return {};
    int count = system_count < max_systems ? system_count : max_systems;
    for (int n = 0; n < count; ++n) {
        if (is_corvane_mode(config.options.system_mode[n])) {
            return fail("Error--Invalid radio types have been specified.");
        }
    }
    return {};
}

EmergencyFields emergency_fields(const RadioConfiguration& config, int slot)
{
    if (slot < 0 || slot >= max_systems) return {};
    int mode = config.options.system_mode[slot];
    if (is_kdx_mode(mode)) {
        const KdxSystem& s = config.kdx[slot];
        return {s.emergency_auto_tx, s.emergency_system, s.emergency_group};
    }
    if (is_conventional_mode(mode)) {
        const ConventionalSystem& s = config.conventional[slot];
        return {s.emergency_auto_tx, s.emergency_system, s.emergency_group};
    }
    if (is_corvane_mode(mode)) {
        const CorvaneSystem& s = config.corvane[slot];
        return {s.emergency_auto_tx, s.emergency_system, s.emergency_group};
    }
    return {};
}

CheckResult emergency_reference_check(const RadioConfiguration& config, RadioType type, int slot,
                                      int emergency_system, int emergency_group)
{
    if (type == RadioType::type_p && emergency_system > 15) {
        return fail(system_message("Invalid Emergency System Number in system %d.", slot));
    }
    if (emergency_system == 0) return {};

    const std::string group_message =
        system_message("Invalid Emergency System/Group Number in system %d.", slot);
    // A system number that names no slot has no group to test.
    if (emergency_system < 1 || emergency_system > max_systems) return fail(group_message);

    int target = emergency_system - 1;
    int target_mode = config.options.system_mode[target];
    bool auto_tx = emergency_fields(config, slot).auto_tx != 0;
    if ((is_kdx_mode(target_mode) || is_conventional_mode(target_mode)) && auto_tx) {
        return fail(system_message("Invalid Auto-Tx Emergency option in system %d.", slot));
    }
    // Group 0 names no group, so it fails like any other group without a programmed ID.
    if (!target_group_programmed(config, target, emergency_group - 1)) return fail(group_message);
    return {};
}

CheckResult emergency_reference_check(const RadioConfiguration& config, RadioType type, int slot)
{
    if (slot < 0 || slot >= max_systems || is_unused_mode(config.options.system_mode[slot])) return {};
    EmergencyFields f = emergency_fields(config, slot);
    return emergency_reference_check(config, type, slot, f.system, f.group);
}
