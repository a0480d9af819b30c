#include "cli/write_plan.h"

#include "codec/band_constants.h"
#include "codec/control_unit_image.h"
#include "codec/eeprom_codec.h"

#include <memory>

namespace {

constexpr const char* text_invalid_types = "Error--Invalid radio types have been specified.";
constexpr const char* text_group_scan =
    "Radio contains system(s) defined as KDX - Scan. (--convert-group-scan converts them to KDX - Standard.)";

// The Type A checks of the write before it encodes: a KDX console system
// refuses the write; KDX group scan systems are converted only when asked to.
void type_a_mode_problems(const RadioConfiguration& config, bool convert_group_scan, std::vector<Problem>& out)
{
    bool console = false, group_scan = false;
    for (int n = 0; n < system_count_of(RadioType::type_a); ++n) {
        const int mode = config.options.system_mode[n];
        console = console || mode == SystemMode::kdx_console;
        group_scan = group_scan || mode == SystemMode::kdx_group_scan;
    }
    if (console) out.push_back({0, text_invalid_types, false});
    if (group_scan && !convert_group_scan) out.push_back({0, text_group_scan, false});
}

// The encoder's checks on a copy (the group scan conversion changes modes).
CheckResult encode_copy(const Worksheet& worksheet, bool convert_group_scan, EepromImage& image)
{
    auto copy = std::make_unique<RadioConfiguration>(worksheet.config);
    image.bytes.fill(0);
    return encode_eeprom(*copy, worksheet.type, image, convert_group_scan);
}

}  // namespace

std::string problem_line(const Problem& p)
{
    std::string line = p.system > 0 ? "system " + std::to_string(p.system) : std::string("configuration");
    line += ": " + p.message;
    if (p.worksheet) line += " (worksheet)";
    return line;
}

namespace {

// Every check of a radio write in its order; the encoded image lands in `image`.
std::vector<Problem> radio_write_checks(const Worksheet& worksheet, bool convert_group_scan, EepromImage& image)
{
    std::vector<Problem> problems;
    const RadioType type = worksheet.type;
    CheckResult r = radio_type_check(worksheet.config, type, system_count_of(type));
    if (!r.ok) problems.push_back({0, r.message, false});
    if (type == RadioType::type_a) type_a_mode_problems(worksheet.config, convert_group_scan, problems);

    CheckResult encoded = encode_copy(worksheet, convert_group_scan, image);
    if (!encoded.ok) problems.push_back({0, encoded.message, false});
    return problems;
}

}  // namespace

std::vector<Problem> write_problems(const Worksheet& worksheet, bool convert_group_scan)
{
    if (is_control_unit(worksheet.type)) return {};
    EepromImage image;
    return radio_write_checks(worksheet, convert_group_scan, image);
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
    EepromImage image;
    std::vector<Problem> problems = radio_write_checks(worksheet, convert_group_scan, image);
    if (!problems.empty()) {
        plan.refusal = problems.front();
        return plan;
    }
    plan.image = image.bytes;
    plan.ok = true;
    return plan;
}
