// Acceptance checks of the configuration worksheet.
#include "checks/config_worksheet_checks.h"

#include <cstdio>

namespace {

// Builds a failing result; a default-constructed AcceptFailure, as returned at the end of the
// checks, means that everything passed.
AcceptFailure fail(std::string message, int field) { return AcceptFailure{true, std::move(message), field}; }

// The format must hold exactly one int conversion. Text beyond 79 characters is cut off.
std::string numbered(const char* format, int number)
{
    char text[80];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// True when a group of slot n holds something: a channel (conventional) or an
// encode or decode ID (KDX).
bool group_used(const RadioConfiguration& config, int n, int g)
{
    // Every mode that is not conventional is read as KDX here, so the caller must leave out slots
    // of other modes first.
    if (is_conventional_mode(config.options.system_mode[n])) return config.conventional[n].groups[g].channel != 0;
    const KdxGroup& group = config.kdx[n].groups[g];
    return group.decode_id != 0 || group.encode_id != 0;
}

}  // namespace

// Returns null when the mode is allowed. Types other than P and A have no refusals here.
const char* mode_refusal(RadioType type, int mode)
{
    if (type == RadioType::type_p && (mode == SystemMode::kdx_console || mode == SystemMode::corvane_console)) {
        return "Console mode cannot be selected.";
    }
    if (type == RadioType::type_a && mode != SystemMode::kdx_standard && mode != SystemMode::conventional &&
        mode != SystemMode::unused) {
        return "Only KDX and Conv modes can be selected.";
    }
    return nullptr;
}

int system_checks_field(RadioType type)
{
    switch (radio_model(type).option_fields) {
    case OptionFields::type_p: return 18;
    case OptionFields::type_a: return 5;
    default: return 9;
    }
}

// Stops at the first failure, so the order of the checks decides which message is shown when
// several things are wrong.
AcceptFailure configuration_acceptance_checks(const RadioConfiguration& config, const RadioOptions& copy,
                                              RadioType type, int system_count, const ChannelChecks& checks)
{
    const int field = system_checks_field(type);
    // Keeps the loop inside the arrays; a count of zero or less checks no system.
    const int count = system_count < max_systems ? system_count : max_systems;
    const bool type_p = type == RadioType::type_p;
    bool kdx_present = false, corvane_present = false;

    // A slot whose mode matches none of the three branches, such as an unused one, passes without
    // a check.
    for (int n = 0; n < count; ++n) {
        const int mode = config.options.system_mode[n];
        if (is_conventional_mode(mode)) {
            const ConventionalSystem& s = config.conventional[n];
            if (type_p && s.groups[0].channel == 0) {
                return fail(numbered("Group one of system %2d is not programmed.", n + 1), field);
            }
            // The channel check is optional and skipped when not supplied. It gets the band of the
            // worksheet copy, not the one in config.
            if (checks.conventional) {
                CheckResult r = checks.conventional(config, n, copy.band);
                if (!r.ok) return fail(r.message, field);
            }
            CheckResult r = emergency_reference_check(config, type, n, s.emergency_system, s.emergency_group);
            if (!r.ok) return fail(r.message, field);
        } else if (is_corvane_mode(mode)) {
            corvane_present = true;
            const CorvaneSystem& s = config.corvane[n];
            CheckResult r = emergency_reference_check(config, type, n, s.emergency_system, s.emergency_group);
            if (!r.ok) return fail(r.message, field);
        } else if (is_kdx_mode(mode)) {
            kdx_present = true;
            const KdxSystem& s = config.kdx[n];
            CheckResult r = emergency_reference_check(config, type, n, s.emergency_system, s.emergency_group);
            if (!r.ok) return fail(r.message, field);
            // Group one needs both IDs here, while group_used() is content with either. Decode 5
            // with encode 0 fails this check but counts as used in the gap check.
            if (type_p && (s.groups[0].decode_id == 0 || s.groups[0].encode_id == 0)) {
                return fail(numbered("Group one of system %d is not programmed.", n + 1), field);
            }
            if (checks.kdx) {
                CheckResult c = checks.kdx(config, n, copy.band);
                if (!c.ok) return fail(c.message, field);
            }
        }
    }

    if (type_p) {
        AcceptFailure f = type_p_option_checks(config, copy, system_count);
        if (f.failed) return f;
    }

    if (type == RadioType::type_b || type == RadioType::type_c) {
        // Covers all max_systems slots, whatever system_count says.
        for (int n = 0; n < max_systems; ++n) {
            const int mode = config.options.system_mode[n];
            if (!is_kdx_mode(mode) && !is_conventional_mode(mode)) continue;
            // Once set, it stays set for the system, so any later used group fails. With groups 1,
            // 2 and 4 used, g = 2 sets the gap and g = 3 is refused. Empty groups at the end are
            // fine.
            bool gap = false;
            for (int g = 0; g < kdx_group_count; ++g) {
                bool used = group_used(config, n, g);
                if (used && gap) return fail(numbered("System %d has Non-contiguous Groups Defined.", n + 1), field);
                if (!used) gap = true;
            }
        }
    }

    // Both flags come from the first loop, so the mixture is judged only after each counted system
    // has passed by itself.
    if (type == RadioType::type_a && kdx_present && corvane_present) {
        return fail("You can not mix KDX and Corvane Systems.", field);
    }
    return {};
}
