// Which bytes of a memory image a write sends, and where a radio's (or a
// control unit's) memory differs from them: what a verify compares.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/radio_model.h"
#include "model/radio_type.h"

// A radio's EEPROM image or a control unit's memory: 2048 bytes either way.
using MemoryBytes = std::array<std::uint8_t, 2048>;

// Which bytes of `image` a write sends (a Type B/C write sends only what each
// system uses; a Type A write sections 1 to 10, the first 64 bytes each; an
// `eight_systems` Type A radio takes sections 1 to 8).
std::vector<bool> bytes_a_write_sends(RadioType type, const MemoryBytes& image, bool eight_systems);

// The sections (radios, 128 bytes) or pages (control units, 256 bytes) in which a
// byte the write sends differs from what the radio holds.
struct MemoryDifference {
    int section = 0;    // 0-based, as the image counts them
    int first_byte = 0; // within the section
    int last_byte = 0;
};
std::vector<MemoryDifference> compare_sent_bytes(RadioType type, const MemoryBytes& sent, const MemoryBytes& held,
                                                 bool eight_systems);

// "section" or "page".
const char* memory_part_name(RadioType type);

// "Verify failed: section 4 differs" (a page for control units).
std::string verify_failed_text(RadioType type, const MemoryDifference& d);
