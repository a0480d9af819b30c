// Byte access inside one 128-byte section of the EEPROM image, so that the
// codecs can say "byte 35-36, big-endian" the way the layouts are written down.
// Offsets outside the section are ignored on writing and read as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "codec/eeprom_image.h"

class SectionWriter {
public:
    SectionWriter(EepromImage& image, int section) : bytes_(image.section(section)) {}

    // The low 8 bits of `value`.
    void put(int at, int value);
    void set_bits(int at, int mask);
    void clear_bits(int at, int mask);
    void put_be16(int at, int value);  // high byte first
    void put_le16(int at, int value);  // low byte first

    // Copies `text` (a field of `size` bytes) until the width is used or a zero
    // byte is met, and fills the rest of the width with spaces.
    void put_text(int at, const char* text, std::size_t size, int width);
    // Copies `width` characters one for one, a zero byte becoming a space.
    void put_text_nul_as_space(int at, const char* text, std::size_t size, int width);

private:
    std::uint8_t* bytes_;
};

class SectionReader {
public:
    SectionReader(const EepromImage& image, int section) : bytes_(image.section(section)) {}

    int at(int offset) const;
    bool bit(int offset, int n) const { return (at(offset) >> n) & 1; }
    int be16(int offset) const { return at(offset) * 256 + at(offset + 1); }
    int le16(int offset) const { return at(offset) + at(offset + 1) * 256; }
    // Copies `width` bytes into a text field of `size` bytes and terminates it
    // (cut to size - 1 characters when the field is shorter).
    void get_text(int offset, char* text, std::size_t size, int width) const;

private:
    const std::uint8_t* bytes_;
};

// Bit n alone when `set`, else 0, for composing a flags byte.
inline int bit(bool set, int n) { return set ? (1 << n) : 0; }

// A configuration double truncated toward zero into an int, safe for any value
// a file may hold (NaN gives 0, huge values are clamped).
int truncate_to_int(double value);

// printf-style "%d" message with the system number.
std::string system_message(const char* format, int system_number);
