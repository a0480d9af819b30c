/*
 * Reads and writes bytes, bit masks, 16-bit numbers and padded text at offsets counted from the
 * start of one section. The 16-bit and text methods go byte by byte through put and at, so the
 * bounds test applies to each byte: a field that runs over the end of the section is cut there and
 * cannot spill into the next one.
 */
#include "codec/eeprom_bytes.h"

#include <cstdio>

namespace {

bool inside(int at) { return at >= 0 && at < eeprom_section_size; }

}  // namespace

void SectionWriter::put(int at, int value)
{
    if (inside(at)) bytes_[at] = static_cast<std::uint8_t>(value & 0xFF);
}

void SectionWriter::set_bits(int at, int mask)
{
    if (inside(at)) bytes_[at] = static_cast<std::uint8_t>(bytes_[at] | (mask & 0xFF));
}

void SectionWriter::clear_bits(int at, int mask)
{
    if (inside(at)) bytes_[at] = static_cast<std::uint8_t>(bytes_[at] & ~mask & 0xFF);
}

void SectionWriter::put_be16(int at, int value)
{
    // put keeps the low 8 bits, so neither half needs a mask: 0x1234 at 35 stores 0x12 at 35 and
    // 0x34 at 36.
    put(at, value >> 8);
    put(at + 1, value);
}

void SectionWriter::put_le16(int at, int value)
{
    put(at, value);
    put(at + 1, value >> 8);
}

void SectionWriter::put_text(int at, const char* text, std::size_t size, int width)
{
    // Once set it stays set, so characters left behind a zero byte are not stored: "AB", NUL, "CD"
    // at width 5 gives "AB" and three spaces.
    bool ended = false;
    for (int i = 0; i < width; ++i) {
        if (static_cast<std::size_t>(i) >= size || text[i] == '\0') ended = true;
        put(at + i, ended ? ' ' : static_cast<unsigned char>(text[i]));
    }
}

void SectionWriter::put_text_nul_as_space(int at, const char* text, std::size_t size, int width)
{
    for (int i = 0; i < width; ++i) {
        const char c = static_cast<std::size_t>(i) < size ? text[i] : '\0';
        put(at + i, c == '\0' ? ' ' : static_cast<unsigned char>(c));
    }
}

int SectionReader::at(int offset) const
{
    return inside(offset) ? bytes_[offset] : 0;
}

void SectionReader::get_text(int offset, char* text, std::size_t size, int width) const
{
    if (size == 0) return;
    std::size_t n = 0;
    for (; n < static_cast<std::size_t>(width) && n + 1 < size; ++n) {
        text[n] = static_cast<char>(at(offset + n));
    }
    text[n] = '\0';
}

int truncate_to_int(double value)
{
    if (!(value == value)) return 0;  // NaN
    // Clamping has to come before the cast, because converting an out-of-range double to int is
    // undefined.
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

std::string system_message(const char* format, int system_number)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, system_number);
    return buffer;
}
