/*
 * Runs the checks of one radio type over a configuration and hands each failure to a callback.
 * validate_eeprom builds a Checks object, which carries the configuration, the type and the stop
 * flag through the function for that type; these functions share the helpers for KDX slots,
 * emergency references and Corvane systems. The order of the require calls is the order of the
 * reports, so moving one can change which failure first_check_failure returns. Once the callback
 * has returned false the loops still run to their end, but require reports nothing more.
 */
#include "codec/eeprom_checks.h"

#include <cstdio>

#include "codec/channel_code.h"

namespace {

// Collects failures until the reporter asks to stop; after that every check
// is passed over.
class Checks {
public:
    // The configuration and the callback are held by reference, so both must outlive this object.
    Checks(const RadioConfiguration& config, RadioType type, const CheckReporter& report)
        : config(config), type(type), report_(report) {}

    const RadioConfiguration& config;
    const RadioType type;

    bool stopped() const { return stopped_; }
    // `message` may hold a %d for the system number (1-based `system`).
    void require(bool ok, int system, std::string field, const char* message)
    {
        if (ok || stopped_) return;
        // The text is cut to 95 characters. A message without %d simply ignores the number, but
        // one with any other conversion would not match the int passed here.
        char text[96];
        std::snprintf(text, sizeof text, message, system);
        stopped_ = !report_({system, std::move(field), text});
    }
    // For checks that bring their own finished text, which is passed on unformatted.
    void require(const CheckResult& r, int system, std::string field)
    {
        if (r.ok || stopped_) return;
        stopped_ = !report_({system, std::move(field), r.message});
    }

private:
    const CheckReporter& report_;
    bool stopped_ = false;
};

std::string numbered(const char* what, int k) { return what + std::to_string(k); }

// Any band value other than 900 gets the upper limit of 920.
int top_channel(int band) { return band == 900 ? 479 : 920; }

// Every channel slot of a KDX system.
void check_slots(Checks& k, const KdxSystem& s, int system)
{
    // Slots holding channel 0 are not skipped; channel_in_band decides on them too. The reported
    // number is 1-based, so index 11 appears as "channel slot 12".
    for (int c = 0; c < kdx_channel_count; ++c)
        k.require(channel_in_band(s.channels[c].channel, k.config.options.band), system, numbered("channel slot ", c + 1),
                  invalid_channel_message);
}

void check_emergency(Checks& k, int n) { k.require(emergency_reference_check(k.config, k.type, n), n + 1, "emergency system/group"); }

// Types P, B and C.
void check_corvane(Checks& k, int n)
{
    const CorvaneSystem& s = k.config.corvane[n];
    const int system = n + 1;
    const int top = top_channel(k.config.options.band);
    bool any_group = false;  // group 11 does not count here
    // A decode ID of 0 counts as an empty group. A system whose only filled group is index 10
    // therefore fails the next check.
    for (int g = 0; g < 10; ++g) any_group = any_group || s.groups[g].decode_id != 0;
    k.require(any_group, system, "groups", "Must have at least 1 valid group in System %d.");
    check_emergency(k, n);
    k.require(s.home_repeater >= 1 && s.home_repeater <= 30, system, "home repeater", "Invalid home repeater number in system %d.");
    k.require(s.uid >= 1 && s.uid <= 8163, system, "UID", "Invalid UID number in system %d.");
    k.require(s.status_channel >= 1 && s.status_channel <= top, system, "status channel", "Invalid FCC status channel in system %d.");
    k.require(s.site_id >= 1 && s.site_id <= 255, system, "site ID", "Invalid site ID number in system %d.");
    k.require(s.home_channel >= 1 && s.home_channel <= top, system, "home channel", "Invalid FCC home channel in system %d.");
}

void check_type_p(Checks& k)
{
    const RadioConfiguration& c = k.config;
    const RadioOptions& o = c.options;
    // Either field alone is enough to start the check, so a phone group with phone system 0 gives
    // s = -1 and fails as not Corvane.
    if (o.phone_system != 0 || o.phone_group != 0) {
        // A phone group without a phone system names no Corvane system.
        const int s = o.phone_system - 1;
        // The range test must stay first, as it keeps s = -1 from being used as an index.
        const bool corvane = s >= 0 && s < max_systems && is_corvane_mode(o.system_mode[s]);
        k.require(corvane, 0, "phone system", "Phone System must be a Corvane System.");
        const int g = o.phone_group - 1;
        // The group is looked up only under a confirmed Corvane system, since s may not be a valid
        // index otherwise. A phone group of 0 gives g = -1 and is reported.
        if (corvane)
            k.require(g >= 0 && g < corvane_group_count && c.corvane[s].groups[g].decode_id == 237, 0, "phone group",
                      "Invalid Corvane Phone Group.");
    }
    // This radio takes test channels up to 601 at 900 MHz.
    const int top_test = o.band == 900 ? 601 : 920;
    for (int t = 0; t < test_channel_count; ++t) {
        const int ch = c.test_channels[t].test_channel;
        // Channel 0 passes here without a report.
        k.require(ch >= 0 && ch <= top_test, 0, numbered("test channel ", t + 1), invalid_test_channel_message);
    }
    k.require(o.home_system != 0 && o.home_group != 0, 0, "home system/group", "Invalid Home System/Group.");
    for (int n = 0; n < 14; ++n) {
        // The mode code selects which table of system n is checked: kdx for 0 and 1, conventional
        // for 3, corvane for 4 and 5. Systems with other codes are passed over.
        switch (type_p_mode_code(o.system_mode[n])) {
        case 0:
        case 1: check_emergency(k, n); check_slots(k, c.kdx[n], n + 1); break;
        case 3:
            check_emergency(k, n);
            for (int r = 0; r < conventional_group_count; ++r) {
                const int ch = c.conventional[n].groups[r].channel;
                // Rows with channel 0 or less are skipped, and empty rows between filled ones are
                // accepted, unlike in check_type_bc.
                if (ch > 0) k.require(channel_in_band(ch, o.band), n + 1, numbered("row ", r + 1), invalid_channel_message);
            }
            break;
        case 4:
        case 5: check_corvane(k, n); break;
        default: break;
        }
    }
}

void check_type_a(Checks& k)
{
    const RadioConfiguration& c = k.config;
    for (int n = 0; n < 10; ++n) {
        const int mode = c.options.system_mode[n];
        if (is_kdx_mode(mode)) check_slots(k, c.kdx[n], n + 1);
        // Only the first row is checked, and it is checked even when its channel is 0. The two
        // mode tests are independent of each other.
        if (is_conventional_mode(mode))
            k.require(channel_in_band(c.conventional[n].groups[0].channel, c.options.band), n + 1, "row 1", invalid_channel_message);
    }
}

void check_type_bc(Checks& k)
{
    const RadioConfiguration& c = k.config;
    const int band = c.options.band;
    for (int n = 0; n < max_systems; ++n) {
        const int system = n + 1;
        // The ten test channels are checked inside the system loop, so test channel 3 is reported
        // under system 3, after the failures of systems 1 and 2.
        if (n < 10)
            k.require(channel_in_band(c.test_channels[n].test_channel, band), system, numbered("test channel ", system),
                      invalid_test_channel_message);
        const int mode = c.options.system_mode[n];
        if (is_kdx_mode(mode)) {
            const KdxSystem& s = c.kdx[n];
            check_emergency(k, n);
            // A group needs both IDs; one with only a decode ID counts as empty.
            auto programmed = [](const KdxGroup& g) { return g.decode_id != 0 && g.encode_id != 0; };
            k.require(programmed(s.groups[0]), system, "group 1", "Group 1 of System # %d not programmed.");
            bool gap = false, contiguous = true;
            // Empty groups may only follow the last programmed one. With groups 1, 2 and 4
            // programmed, group 3 sets gap and group 4 then clears contiguous; with 1 and 2 alone
            // nothing is reported.
            for (const KdxGroup& g : s.groups) {
                if (!programmed(g)) gap = true;
                else if (gap) contiguous = false;
            }
            k.require(contiguous, system, "groups", "System # %d has Non-contiguous Groups Defined.");
            check_slots(k, s, system);
        } else if (is_conventional_mode(mode)) {
            const ConventionalSystem& s = c.conventional[n];
            check_emergency(k, n);
            k.require(s.groups[0].channel > 0, system, "row 1", "Group 1 of System # %d Not Defined.");
            bool gap = false;
            for (int r = 0; r < conventional_group_count; ++r) {
                const int ch = s.groups[r].channel;
                if (ch <= 0) {
                    gap = true;
                    continue;
                }
                k.require(channel_in_band(ch, band), system, numbered("row ", r + 1), invalid_channel_message);
                // Tested per row, so with rows 1, 3 and 4 filled both 3 and 4 are reported, while
                // a KDX system gets a single report for all its gaps.
                k.require(!gap, system, numbered("row ", r + 1), "System # %d has Non-contiguous Groups Defined.");
            }
        } else if (is_corvane_mode(mode)) {
            check_corvane(k, n);
        }
    }
}

}  // namespace

void validate_eeprom(const RadioConfiguration& config, RadioType type, const CheckReporter& report)
{
    Checks k(config, type, report);
    switch (type) {
    case RadioType::type_p: check_type_p(k); break;
    case RadioType::type_a: check_type_a(k); break;
    case RadioType::type_b:
    case RadioType::type_c: check_type_bc(k); break;
    default: break;
    }
}

std::optional<CheckFailure> first_check_failure(const RadioConfiguration& config, RadioType type)
{
    std::optional<CheckFailure> first;
    validate_eeprom(config, type, [&](const CheckFailure& f) {
        // Returning false right away keeps later failures from overwriting this one.
        first = f;
        return false;
    });
    return first;
}

std::vector<CheckFailure> all_check_failures(const RadioConfiguration& config, RadioType type)
{
    std::vector<CheckFailure> all;
    validate_eeprom(config, type, [&](const CheckFailure& f) {
        all.push_back(f);
        return true;
    });
    return all;
}

CheckResult validate_eeprom(const RadioConfiguration& config, RadioType type)
{
    const std::optional<CheckFailure> f = first_check_failure(config, type);
    // Only the text is passed on; the system number and field name of the failure are dropped.
    return f ? CheckResult{false, f->message} : CheckResult{};
}
