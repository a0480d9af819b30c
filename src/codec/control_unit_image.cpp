#include "codec/control_unit_image.h"

#include <cstring>

namespace {

// The option byte: the bits of each header word. A KDX unit stores a fixed
// value for the words only a Corvane unit has (and reads them back so).
struct OptionRow {
    std::uint8_t mask;
    std::int16_t ControlUnitHeader::*word;
    int kdx_value;  // -1: stored for both units
};
constexpr OptionRow option_bits[] = {
    {cu_option_delay_mask, &ControlUnitHeader::turn_off_delay, -1},  // bits 0-2
    {cu_option_emergency_off, &ControlUnitHeader::emergency_off, 1},
    {cu_option_status_key, &ControlUnitHeader::status_key, 0},
    {cu_option_horn_key_off, &ControlUnitHeader::horn_key_off, -1},
};
constexpr bool is_flag(std::uint8_t mask) { return (mask & (mask - 1)) == 0; }

std::uint8_t option_byte(const ControlUnitHeader& h, bool kdx)
{
    int byte = 0;
    for (const OptionRow& r : option_bits) {
        const int v = kdx && r.kdx_value >= 0 ? r.kdx_value : h.*r.word;
        byte |= is_flag(r.mask) ? (v != 0 ? r.mask : 0) : (v & r.mask);
    }
    return static_cast<std::uint8_t>(byte);
}

// `byte` < 0: no unit letter; only the fixed values are set.
void set_option_words(ControlUnitHeader& h, int byte, bool kdx)
{
    for (const OptionRow& r : option_bits) {
        if ((kdx || byte < 0) && r.kdx_value >= 0) h.*r.word = static_cast<std::int16_t>(r.kdx_value);
        else if (byte >= 0) h.*r.word = static_cast<std::int16_t>(is_flag(r.mask) ? (byte & r.mask) != 0 : byte & r.mask);
    }
}

// A 10-character slot: the text padded with spaces, or ten dots when it is empty.
void put_text_slot(std::uint8_t* slot, const char* text)
{
    std::size_t n = strnlen(text, cu_text_chars);
    if (n == 0) {
        std::memset(slot, '.', cu_text_chars);
        return;
    }
    std::memcpy(slot, text, n);
    std::memset(slot + n, ' ', cu_text_chars - n);
}

// Back from a slot: every dot ends the text there (it becomes a NUL).
void get_text_slot(const std::uint8_t* slot, char* text)
{
    for (int i = 0; i < cu_text_chars; ++i) text[i] = slot[i] == '.' ? '\0' : static_cast<char>(slot[i]);
    text[cu_text_chars] = '\0';
}

}  // namespace

void encode_control_unit_image(const ControlUnitMessages& m, RadioType unit, ControlUnitImage& image)
{
    std::uint8_t* b = image.bytes.data();
    const bool kdx = unit != RadioType::corvane_control_unit;
    b[cu_type_letter_at] = kdx ? cu_letter_kdx : cu_letter_corvane;
    b[cu_option_byte_at] = option_byte(m.header, kdx);
    std::memset(b + cu_filler_at, 0xFF, cu_groups_at - cu_filler_at);
    for (int s = 0; s < cu_systems; ++s)
        for (int g = 0; g < cu_groups; ++g) put_text_slot(b + cu_group_slot_at(s, g), m.systems[s].group_message[g]);
    for (int k = 0; k < cu_status_texts; ++k) put_text_slot(b + cu_status_slot_at(k), m.status.status_message[k]);
    const std::size_t n = strnlen(m.header.note, cu_note_unit_chars);
    std::memcpy(b + cu_note_at, m.header.note, n);
    std::memset(b + cu_note_at + n, ' ', cu_note_unit_chars - n);
    std::memset(b + cu_tail_at, 0xFF, cu_image_size - cu_tail_at);
}

bool decode_control_unit_image(const ControlUnitImage& image, ControlUnitMessages& m, RadioType& unit)
{
    const std::uint8_t* b = image.bytes.data();
    const int letter = b[cu_type_letter_at];
    if (letter != cu_letter_corvane && letter != cu_letter_kdx) {
        set_option_words(m.header, -1, false);
        return false;
    }
    unit = letter == cu_letter_kdx ? RadioType::kdx_control_unit : RadioType::corvane_control_unit;
    set_option_words(m.header, b[cu_option_byte_at], letter == cu_letter_kdx);
    for (int s = 0; s < cu_systems; ++s)
        for (int g = 0; g < cu_groups; ++g) get_text_slot(b + cu_group_slot_at(s, g), m.systems[s].group_message[g]);
    for (int k = 0; k < cu_status_texts; ++k) get_text_slot(b + cu_status_slot_at(k), m.status.status_message[k]);
    // The unit's 80 note characters as they stand; the rest of the field is
    // cleared so the note always ends inside it.
    std::memcpy(m.header.note, b + cu_note_at, cu_note_unit_chars);
    std::memset(m.header.note + cu_note_unit_chars, 0, cu_note_size - cu_note_unit_chars);
    return true;
}
