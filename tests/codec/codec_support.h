// Helpers of the codec tests: an expected image built byte by byte from the
// layout tables, a readable diff, and small configuration builders.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

#include "codec/eeprom_image.h"
#include "model/radio_config.h"

// An image that starts all zero; bytes are set where the tables say.
struct ExpectedImage {
    EepromImage image{};

    void set(int section, int offset, std::initializer_list<int> values)
    {
        for (int v : values) image.section(section)[offset++] = static_cast<std::uint8_t>(v);
    }
    void fill(int section, int offset, int count, int value)
    {
        for (int i = 0; i < count; ++i) image.section(section)[offset + i] = static_cast<std::uint8_t>(value);
    }
};

// "" when equal, else one line per differing byte (at most 40).
inline std::string image_diff(const EepromImage& got, const EepromImage& want)
{
    std::ostringstream out;
    int shown = 0;
    for (int i = 0; i < eeprom_image_size && shown < 40; ++i) {
        if (got.bytes[i] != want.bytes[i]) {
            out << "section " << i / eeprom_section_size << " byte " << i % eeprom_section_size << ": got "
                << int(got.bytes[i]) << ", want " << int(want.bytes[i]) << "\n";
            ++shown;
        }
    }
    return out.str();
}

inline RadioConfiguration cleared_configuration()
{
    RadioConfiguration c{};
    clear_configuration(c);
    return c;
}

// Gives slot n (0-based) a mode and that mode's defaults.
inline void set_mode(RadioConfiguration& c, int n, int mode)
{
    c.options.system_mode[n] = static_cast<std::int16_t>(mode);
    clear_system(c, n);
}

inline void set_label(RadioConfiguration& c, int n, const char* text) { write_text(c.options.system_label[n], text); }
