// The memory of a control unit as the link moves it: 2048 bytes, kept apart from
// the radio EEPROM image, and its translation to and from the message data.
#pragma once

#include <array>
#include <cstdint>

#include "model/message_data.h"

constexpr int cu_image_size = 2048;
constexpr int cu_page_size = 256;
constexpr int cu_pages = cu_image_size / cu_page_size;  // 8

// Byte positions in the image.
constexpr int cu_type_letter_at = 0;     // 'C' Corvane unit, 'B' KDX unit
constexpr int cu_option_byte_at = 1;
constexpr int cu_filler_at = 2;          // 22 bytes of 0xFF
constexpr int cu_groups_at = 24;         // groups 1-10 of 16 systems, 100 bytes a system
constexpr int cu_note_at = 1624;         // 80 characters
constexpr int cu_group11_at = 1704;      // group 11 of 16 systems
constexpr int cu_status_at = 1864;       // 8 status texts
constexpr int cu_tail_at = 1944;         // 104 bytes of 0xFF

constexpr std::uint8_t cu_letter_corvane = 'C';
constexpr std::uint8_t cu_letter_kdx = 'B';

// Bits of the option byte.
constexpr std::uint8_t cu_option_delay_mask = 0x07;
constexpr std::uint8_t cu_option_emergency_off = 0x10;
constexpr std::uint8_t cu_option_status_key = 0x40;
constexpr std::uint8_t cu_option_horn_key_off = 0x80;

struct ControlUnitImage {
    std::array<std::uint8_t, cu_image_size> bytes{};
};

// Where a group text (system 0-15, group 0-10) or a status text (0-7) sits in the image.
// Group 10 of a system comes first in its 100 bytes; group 11 lives in its own table.
constexpr int cu_group_slot_at(int system, int group)
{
    return group == 10 ? cu_group11_at + 10 * system : cu_groups_at + 100 * system + 10 * ((group + 1) % 10);
}
constexpr int cu_status_slot_at(int k) { return cu_status_at + 10 * k; }
static_assert(cu_group_slot_at(0, 9) == 24);   // group 10 of system 1
static_assert(cu_group_slot_at(0, 0) == 34);   // group 1 of system 1
static_assert(cu_group_slot_at(15, 8) == 24 + 1500 + 90);
static_assert(cu_group_slot_at(15, 10) == 1704 + 150);

// Fills the image from the message data for the given unit type (a KDX image always
// has the emergency-off bit set and never the status-key bit). A note longer than
// the unit's 80 characters is sent cut to its first 80.
void encode_control_unit_image(const ControlUnitMessages& m, RadioType unit, ControlUnitImage& image);

// Reads an image into the message data. Returns the unit type the letter names, or
// false when byte 0 is neither 'B' nor 'C': then only the emergency and status key
// words have been set (to No) and nothing else is decoded.
bool decode_control_unit_image(const ControlUnitImage& image, ControlUnitMessages& m, RadioType& unit);

