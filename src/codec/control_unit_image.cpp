#include "codec/control_unit_image.h"

#include <cstring>

namespace {

// A 10-character slot: the text padded with spaces, or ten dots when it is empty.
void put_text_slot(std::uint8_t* slot, const char* text, std::size_t width)
{
    std::size_t n = strnlen(text, width);
    if (n == 0) {
        std::memset(slot, '.', width);
        return;
    }
    std::memcpy(slot, text, n);
    std::memset(slot + n, ' ', width - n);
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
    const ControlUnitHeader& h = m.header;
    bool corvane = unit == RadioType::corvane_control_unit;

    b[cu_type_letter_at] = corvane ? cu_letter_corvane : cu_letter_kdx;
    std::uint8_t option = static_cast<std::uint8_t>(h.turn_off_delay & cu_option_delay_mask);
    if (h.emergency_off != 0 || !corvane) option |= cu_option_emergency_off;
    if (h.status_key != 0 && corvane) option |= cu_option_status_key;
    if (h.horn_key_off != 0) option |= cu_option_horn_key_off;
    b[cu_option_byte_at] = option;
    std::memset(b + cu_filler_at, 0xFF, cu_groups_at - cu_filler_at);

    for (int s = 0; s < cu_systems; ++s)
        for (int g = 0; g < cu_groups; ++g)
            put_text_slot(b + cu_group_slot_at(s, g), m.systems[s].group_message[g], cu_text_chars);
    for (int k = 0; k < cu_status_texts; ++k)
        put_text_slot(b + cu_status_slot_at(k), m.status.status_message[k], cu_text_chars);

    std::size_t n = strnlen(h.note, cu_note_unit_chars);
    std::memcpy(b + cu_note_at, h.note, n);
    std::memset(b + cu_note_at + n, ' ', cu_note_unit_chars - n);

    std::memset(b + cu_tail_at, 0xFF, cu_image_size - cu_tail_at);
}

bool decode_control_unit_image(const ControlUnitImage& image, ControlUnitMessages& m, RadioType& unit)
{
    const std::uint8_t* b = image.bytes.data();
    ControlUnitHeader& h = m.header;
    h.emergency_off = 1;
    h.status_key = 0;

    std::uint8_t option = b[cu_option_byte_at];
    if (b[cu_type_letter_at] == cu_letter_corvane) {
        unit = RadioType::corvane_control_unit;
        if (!(option & cu_option_emergency_off)) h.emergency_off = 0;
        if (option & cu_option_status_key) h.status_key = 1;
    } else if (b[cu_type_letter_at] == cu_letter_kdx) {
        unit = RadioType::kdx_control_unit;
    } else {
        return false;
    }
    h.turn_off_delay = static_cast<std::int16_t>(option & cu_option_delay_mask);
    h.horn_key_off = (option & cu_option_horn_key_off) ? 1 : 0;

    for (int s = 0; s < cu_systems; ++s)
        for (int g = 0; g < cu_groups; ++g)
            get_text_slot(b + cu_group_slot_at(s, g), m.systems[s].group_message[g]);
    for (int k = 0; k < cu_status_texts; ++k)
        get_text_slot(b + cu_status_slot_at(k), m.status.status_message[k]);

    // The unit's 80 note characters as they stand; the rest of the field is cleared so
    // the note always ends inside it.
    std::memcpy(h.note, b + cu_note_at, cu_note_unit_chars);
    std::memset(h.note + cu_note_unit_chars, 0, cu_note_size - cu_note_unit_chars);
    return true;
}

void select_control_unit_type(RadioType unit)
{
    if (g_control_unit_type_selector) {
        g_control_unit_type_selector(unit);
        return;
    }
    g_settings.radio_type = unit;
    g_files.current_file = g_files.control_unit_file;
}

bool decode_control_unit_image()
{
    RadioType unit{};
    if (!decode_control_unit_image(g_control_unit_image, g_control_unit_messages, unit)) return false;
    select_control_unit_type(unit);
    return true;
}
