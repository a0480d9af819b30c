// The message texts a control unit holds: unit-wide settings, the group names of
// 16 systems and eight status texts. The three blocks are kept as the byte images
// the control unit file stores, one global instance for the whole run.
#pragma once

#include "model/radio_type.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

static_assert(std::endian::native == std::endian::little,
              "the message blocks are stored as little-endian byte images");

constexpr int cu_systems = 16;
constexpr int cu_groups = 11;          // per system; group 11 is used by the Corvane unit only
constexpr int cu_status_texts = 8;
constexpr int cu_text_chars = 10;      // characters in a group or status text
constexpr int cu_text_size = cu_text_chars + 1;
constexpr int cu_note_size = 88;
constexpr int cu_note_edit_chars = 71; // the editor takes this many
constexpr int cu_note_unit_chars = 80; // a control unit holds this many

// Control unit header (96 bytes).
struct ControlUnitHeader {
    std::int16_t turn_off_delay;  // code 0-7
    std::int16_t emergency_off;   // 0: emergency key Yes; 1: No (Corvane unit)
    std::int16_t horn_key_off;    // 0: horn key Yes; 1: No
    std::int16_t status_key;      // 1: status key Yes; 0: No (Corvane unit)
    char note[cu_note_size];
};
static_assert(sizeof(ControlUnitHeader) == 96);
static_assert(offsetof(ControlUnitHeader, turn_off_delay) == 0);
static_assert(offsetof(ControlUnitHeader, emergency_off) == 2);
static_assert(offsetof(ControlUnitHeader, horn_key_off) == 4);
static_assert(offsetof(ControlUnitHeader, status_key) == 6);
static_assert(offsetof(ControlUnitHeader, note) == 8);

// The group texts of one system (128 bytes).
struct SystemMessages {
    char group_message[cu_groups][cu_text_size];  // groups 1 to 11
    std::uint8_t unused[7];
};
static_assert(sizeof(SystemMessages) == 128);
static_assert(offsetof(SystemMessages, group_message) == 0);
static_assert(offsetof(SystemMessages, unused) == 121);

// The status texts (128 bytes).
struct StatusMessages {
    char status_message[cu_status_texts][cu_text_size];  // status texts 0 to 7
    std::uint8_t unused[40];
};
static_assert(sizeof(StatusMessages) == 128);
static_assert(offsetof(StatusMessages, status_message) == 0);
static_assert(offsetof(StatusMessages, unused) == 88);

struct ControlUnitMessages {
    ControlUnitHeader header;
    SystemMessages systems[cu_systems];  // systems 1 to 16
    StatusMessages status;
};
static_assert(sizeof(ControlUnitMessages) == 96 + 2048 + 128);
static_assert(offsetof(ControlUnitMessages, systems) == 96);
static_assert(offsetof(ControlUnitMessages, status) == 96 + 2048);

// The turn-off delay text of a code, taken modulo 8; shown and printed as it stands.
const char* turn_off_delay_text(int code);

// "Y" or "N" for the horn key and emergency words (0 is Yes) and the status key (1 is Yes).
inline const char* key_off_yes_no(int word) { return word == 0 ? "Y" : "N"; }
inline const char* status_key_yes_no(int word) { return word == 0 ? "N" : "Y"; }

// The text held in a slot: its characters up to the first NUL, never past the slot.
std::string slot_text(const char* slot, std::size_t size);
inline std::string group_text(const ControlUnitMessages& m, int system, int group)
{
    return slot_text(m.systems[system].group_message[group], cu_text_chars);
}
inline std::string status_text(const ControlUnitMessages& m, int k)
{
    return slot_text(m.status.status_message[k], cu_text_chars);
}
inline std::string note_text(const ControlUnitHeader& h) { return slot_text(h.note, cu_note_size); }

// Stores a text into a slot, cut to the slot's characters and NUL-padded.
void set_slot_text(char* slot, std::size_t size, const std::string& text);

// The message defaults of a cleared worksheet while a control unit type is selected:
// the data zeroed, a turn-off delay of 10 minutes, the emergency key off, the status
// texts " NO STATUS" and " STATUS 1" to " STATUS 7".
void set_default_messages(ControlUnitMessages& m);

// The number of groups a unit type shows: 10 for the KDX unit, 11 for the Corvane unit.
inline bool is_corvane_unit(RadioType type) { return type == RadioType::corvane_control_unit; }
inline int control_unit_group_count(RadioType type) { return is_corvane_unit(type) ? 11 : 10; }
