#include "codec/eeprom_codec.h"

#include "codec/codec_type_a.h"
#include "codec/codec_type_bc.h"
#include "codec/codec_type_p.h"
#include "codec/band_constants.h"
#include "codec/eeprom_bytes.h"

CheckResult failure(std::string message) { return {false, std::move(message)}; }

CheckResult system_failure(const char* format, int n) { return failure(system_message(format, n + 1)); }

EncodeResult encode_eeprom(RadioConfiguration& config, RadioType type, EepromImage& image,
                           bool convert_group_scan)
{
    switch (layout_of(type)) {
    case EepromLayout::type_p: return encode_type_p(config, image);
    case EepromLayout::type_a: return encode_type_a(config, image, convert_group_scan);
    case EepromLayout::type_bc: break;
    }
    return encode_type_bc(config, type, image);
}

DecodeResult decode_eeprom(const EepromImage& image, RadioType type, RadioConfiguration& config,
                           bool eight_systems)
{
    switch (layout_of(type)) {
    case EepromLayout::type_p: decode_type_p(image, config); return {};
    case EepromLayout::type_a: decode_type_a(image, eight_systems, config); return {};
    case EepromLayout::type_bc: break;
    }
    return decode_type_bc(image, type, config);
}

CheckResult corvane_system_check(const RadioConfiguration& config, RadioType type, int n)
{
    const CorvaneSystem& s = config.corvane[n];
    // Group 11 does not count here.
    bool any_group = false;
    for (int g = 0; g < 10; ++g) any_group = any_group || s.groups[g].decode_id != 0;
    if (!any_group) return system_failure("Must have at least 1 valid group in System %d.", n);

    CheckResult emergency = emergency_reference_check(config, type, n);
    if (!emergency.ok) return emergency;

    const int top_channel = config.options.band == 900 ? 479 : 920;
    if (s.home_repeater < 1 || s.home_repeater > 30)
        return system_failure("Invalid home repeater number in system %d.", n);
    if (s.uid < 1 || s.uid > 8163) return system_failure("Invalid UID number in system %d.", n);
    if (s.status_channel < 1 || s.status_channel > top_channel)
        return system_failure("Invalid FCC status channel in system %d.", n);
    if (s.site_id < 1 || s.site_id > 255) return system_failure("Invalid site ID number in system %d.", n);
    if (s.home_channel < 1 || s.home_channel > top_channel)
        return system_failure("Invalid FCC home channel in system %d.", n);
    return {};
}
