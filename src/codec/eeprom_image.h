// The memory of a radio as the link moves it: 16 sections of 128 bytes.
#pragma once

#include <array>
#include <cstdint>

constexpr int eeprom_sections = 16;
constexpr int eeprom_section_size = 128;
constexpr int eeprom_image_size = eeprom_sections * eeprom_section_size;  // 2048

struct EepromImage {
    std::array<std::uint8_t, eeprom_image_size> bytes{};

    std::uint8_t* section(int s) { return bytes.data() + s * eeprom_section_size; }
    const std::uint8_t* section(int s) const { return bytes.data() + s * eeprom_section_size; }
};
