/*
 * Decides whether a worksheet can be written and works out the bytes to send. Both entry points
 * run the same ordered checks through radio_write_checks: write_problems gathers the whole list,
 * while plan_write stops early, keeps the first problem as its refusal and otherwise goes on to
 * the encoder. Control units take neither path, since their messages are encoded directly. An
 * accepted group scan conversion is applied to a copy of the configuration, so the caller's
 * worksheet keeps its modes.
 */
#include "cli/write_plan.h"

#include "codec/control_unit_image.h"
#include "codec/eeprom_checks.h"
#include "codec/eeprom_codec.h"

#include <memory>
#include <optional>

namespace {

constexpr const char* text_invalid_types = "Error--Invalid radio types have been specified.";
constexpr const char* text_group_scan =
    "Radio contains system(s) defined as KDX - Scan. (--convert-group-scan converts them to KDX - Standard.)";

// The Type A checks of the write before it encodes: a KDX console system
// refuses the write; KDX group scan systems are converted only when asked to.
void type_a_mode_problems(const RadioConfiguration& config, bool convert_group_scan, std::vector<Problem>& out)
{
    // The modes are gathered into two flags first, so each message appears at most once however
    // many systems cause it, and it is reported for the radio as a whole (system 0).
    bool console = false, group_scan = false;
    for (int n = 0; n < system_count_of(RadioType::type_a); ++n) {
        const int mode = config.options.system_mode[n];
        console = console || mode == SystemMode::kdx_console;
        group_scan = group_scan || mode == SystemMode::kdx_group_scan;
    }
    if (console) out.push_back({0, {}, text_invalid_types, false});
    if (group_scan && !convert_group_scan) out.push_back({0, {}, text_group_scan, false});
}

// The configuration as a write checks it: with the conversion accepted, Type A's
// KDX group scan systems are KDX standard systems.
std::unique_ptr<RadioConfiguration> as_written(const Worksheet& worksheet, bool convert_group_scan)
{
    auto copy = std::make_unique<RadioConfiguration>(worksheet.config);
    if (convert_group_scan && worksheet.type == RadioType::type_a) {
        for (int n = 0; n < system_count_of(RadioType::type_a); ++n) {
            // A reference, so that the assignment below changes the copy's mode and not a local
            // value.
            std::int16_t& mode = copy->options.system_mode[n];
            if (mode == SystemMode::kdx_group_scan) mode = SystemMode::kdx_standard;
        }
    }
    return copy;
}

Problem from_failure(const CheckFailure& f) { return {f.system, f.field, f.message, false}; }

// The checks of a radio write in its order: all of them, or up to the first failure.
std::vector<Problem> radio_write_checks(const Worksheet& worksheet, bool convert_group_scan, bool all)
{
    std::vector<Problem> problems;
    const RadioType type = worksheet.type;
    CheckResult r = radio_type_check(worksheet.config, type, system_count_of(type));
    if (!r.ok) problems.push_back({0, {}, r.message, false});
    if (type == RadioType::type_a) type_a_mode_problems(worksheet.config, convert_group_scan, problems);
    // Without `all` the encoder's checks are reached only by a configuration that has passed the
    // type and mode checks; with `all` they run regardless, so that one pass lists everything.
    if (!all && !problems.empty()) return problems;

    // The checks see the modes the radio would receive: an accepted group scan system is checked
    // as a standard one.
    auto config = as_written(worksheet, convert_group_scan);
    if (all) {
        for (const CheckFailure& f : all_check_failures(*config, type)) problems.push_back(from_failure(f));
    } else if (std::optional<CheckFailure> f = first_check_failure(*config, type)) {
        problems.push_back(from_failure(*f));
    }
    return problems;
}

}  // namespace

std::string problem_line(const Problem& p)
{
    std::string where = p.system > 0 ? "system " + std::to_string(p.system) : std::string();
    if (!p.field.empty()) where += (where.empty() ? "" : ", ") + p.field;
    std::string line = (where.empty() ? std::string("configuration") : where) + ": " + p.message;
    if (p.worksheet) line += " (worksheet)";
    return line;
}

std::vector<Problem> write_problems(const Worksheet& worksheet, bool convert_group_scan)
{
    if (is_control_unit(worksheet.type)) return {};
    return radio_write_checks(worksheet, convert_group_scan, true);
}

WritePlan plan_write(const Worksheet& worksheet, bool convert_group_scan)
{
    WritePlan plan;
    if (is_control_unit(worksheet.type)) {
        ControlUnitImage image;
        encode_control_unit_image(worksheet.messages, worksheet.type, image);
        plan.image = image.bytes;
        plan.ok = true;
        return plan;
    }
    std::vector<Problem> problems = radio_write_checks(worksheet, convert_group_scan, false);
    if (!problems.empty()) {
        // Even the early-stopping run can return several problems, for instance a type failure
        // followed by a mode message, so the front one is the refusal.
        plan.refusal = problems.front();
        return plan;
    }
    // The encoder gets an unconverted copy together with the flag, because it does the conversion
    // itself in the configuration it is handed.
    auto config = std::make_unique<RadioConfiguration>(worksheet.config);
    EepromImage image;
    EncodeResult encoded = encode_eeprom(*config, worksheet.type, image, convert_group_scan);
    if (!encoded.ok) {
        plan.refusal = {0, {}, encoded.message, false};
        return plan;
    }
    plan.image = image.bytes;
    plan.ok = true;
    return plan;
}
