/*
 * Decodes raw bytes into one half of a worksheet, messages or configuration, as its type selects,
 * after resetting that half.
 */
#include "cli/memory_decode.h"

#include "codec/control_unit_image.h"
#include "codec/eeprom_codec.h"

namespace {

constexpr const char* text_kdx_unit = "The unit's memory is a KDX control unit's.";
constexpr const char* text_corvane_unit = "The unit's memory is a Corvane control unit's.";
constexpr const char* text_no_unit = "The unit's memory names no control unit type.";

}  // namespace

std::string decode_memory(const MemoryImage& image, bool eight_systems, Worksheet& worksheet)
{
    if (is_control_unit(worksheet.type)) {
        ControlUnitImage unit;
        unit.bytes = image;
        set_default_messages(worksheet.messages);
        RadioType found = worksheet.type;
        // When the image names no type, the worksheet keeps the type it was asked for.
        if (!decode_control_unit_image(unit, worksheet.messages, found)) return text_no_unit;
        if (found == worksheet.type) return {};
        // The worksheet follows the image: asked for KDX and finding Corvane, it becomes Corvane,
        // so callers must look at its type again afterwards.
        worksheet.type = found;
        return found == RadioType::corvane_control_unit ? text_corvane_unit : text_kdx_unit;
    }
    EepromImage eeprom;
    eeprom.bytes = image;
    clear_configuration(worksheet.config);
    DecodeResult r = decode_eeprom(eeprom, worksheet.type, worksheet.config, eight_systems);
    return r.notice;
}
