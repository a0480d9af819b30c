// Layout tables: a section of the EEPROM image described row by row, the way
// the radio's memory map is written down. A row names a byte offset, how the
// value is stored there (a low byte, a big- or little-endian word, a bit, a
// letter as a bit, a band constant, a constant, or a named conversion) and the
// configuration field it holds. One walk writes a table into a section and
// the same table read back fills the record, so every offset is written once.
//
// Writing ORs each row into a section that starts all zero, so several rows may
// share a byte (a value and a flag bit above it). Rows of repeated fields
// (channel slots, groups, conventional rows) are given for the first element
// and a step: element i sits at `at + i * step`.
#pragma once

#include <cassert>
#include <cstdint>
#include <span>
#include <variant>

#include "codec/band_constants.h"
#include "codec/eeprom_image.h"
#include "model/radio_config.h"

// What a section's conversions may need beyond the record they convert.
struct LayoutContext {
    BandConstants bc;
    RadioType type = RadioType::type_a;
    int system = 0;                              // 0-based system of the section
    bool group_alpha_tag = false;                // Type P Corvane sections hold alpha tags
    const RadioConfiguration* config = nullptr;  // for facts about other systems
};

// A conversion for the values not stored as they are. `at` is the row's
// first byte. A conversion without `get` is not read back (the decoder
// derives the value elsewhere or the radio's value is not kept).
template <class T>
struct Conversion {
    void (*put)(const T& record, std::uint8_t* at, const LayoutContext& ctx);
    void (*get)(T& record, const std::uint8_t* at, const LayoutContext& ctx) = nullptr;
};

enum class Stored : std::uint8_t {
    low_byte,        // the low 8 bits of the field
    big_endian,      // a 16-bit word, high byte first
    little_endian,   // a 16-bit word, low byte first
    bit,             // `bit` set when the field is non-zero
    bit_when_clear,  // `bit` set when the field is zero
    letter,          // `bit` set when the letter is `yes`; read back as `yes` or `no`
    bitmap,          // element i sets bit i mod 8 of byte at + i div 8 when the field is non-zero
    band_constant,   // a band constant, as a low byte
    band_word,       // a band constant, as a little-endian word
    constant,        // the value `constant`
    converted,       // a named conversion
};

// How a stored value comes back when that differs from the way it went in.
enum class ReadBack : std::uint8_t { as_stored, bit0, non_zero, equals_one };

template <class T>
using FieldOf = std::variant<std::monostate, std::int16_t T::*, std::int32_t T::*, char T::*>;

template <class T>
struct Row {
    int at;
    Stored stored;
    FieldOf<T> field{};
    int bit = 0;
    int mask = 0xFF;                   // the bits of a low byte that are read back
    ReadBack read = ReadBack::as_stored;
    char yes = 0, no = 0;              // letter rows
    bool either_case = false;          // letter rows: 'm' counts as 'M'
    int BandConstants::*constant_field = nullptr;
    int constant = 0;
    const Conversion<T>* conversion = nullptr;
    int step = 1;                      // bytes between elements of a repeated field
    int read_section = -1;             // read from this section (header rows written everywhere)
    bool read_back = true;             // false: the decoder finds the value its own way


    constexpr Row every(int n) const { Row r = *this; r.step = n; return r; }
    constexpr Row read_as(ReadBack how) const { Row r = *this; r.read = how; return r; }
    constexpr Row read_masked(int m) const { Row r = *this; r.mask = m; return r; }
    constexpr Row any_case() const { Row r = *this; r.either_case = true; return r; }
    constexpr Row read_in_section(int s) const { Row r = *this; r.read_section = s; return r; }
    constexpr Row not_read() const { Row r = *this; r.read_back = false; return r; }
};

template <class T, class F>
constexpr Row<T> low_byte(int at, F T::*field) { return {at, Stored::low_byte, field}; }
template <class T, class F>
constexpr Row<T> big_endian(int at, F T::*field) { return {at, Stored::big_endian, field}; }
template <class T>
constexpr Row<T> bit_of(int at, int n, std::int16_t T::*field) { return {at, Stored::bit, field, n}; }
template <class T>
constexpr Row<T> bit_when_clear(int at, int n, std::int16_t T::*field) { return {at, Stored::bit_when_clear, field, n}; }
// 1 when the flag is set, read back as non-zero.
template <class T>
constexpr Row<T> one_when_set(int at, std::int16_t T::*field) { return bit_of(at, 0, field).read_as(ReadBack::non_zero); }
template <class T>
constexpr Row<T> letter_bit(int at, int n, char T::*field, char yes, char no)
{
    Row<T> r{at, Stored::letter, field, n};
    r.yes = yes;
    r.no = no;
    return r;
}
template <class T>
constexpr Row<T> bitmap(int at, std::int16_t T::*field) { return {at, Stored::bitmap, field}; }
template <class T>
constexpr Row<T> band_constant(int at, int BandConstants::*c)
{
    Row<T> r{at, Stored::band_constant};
    r.constant_field = c;
    return r;
}
template <class T>
constexpr Row<T> band_word(int at, int BandConstants::*c)
{
    Row<T> r{at, Stored::band_word};
    r.constant_field = c;
    return r;
}
template <class T>
constexpr Row<T> constant(int at, int value)
{
    Row<T> r{at, Stored::constant};
    r.constant = value;
    return r;
}
template <class T>
constexpr Row<T> converted(int at, const Conversion<T>& c)
{
    Row<T> r{at, Stored::converted};
    r.conversion = &c;
    return r;
}

// ---------------------------------------------------------------------------
// The generic walk.

namespace layout_detail {

template <class T>
int value_of(const T& record, const FieldOf<T>& f)
{
    if (auto p = std::get_if<std::int16_t T::*>(&f)) return record.**p;
    if (auto p = std::get_if<std::int32_t T::*>(&f)) return record.**p;
    if (auto p = std::get_if<char T::*>(&f)) return static_cast<unsigned char>(record.**p);
    return 0;
}

template <class T>
void set_value(T& record, const FieldOf<T>& f, int value)
{
    if (auto p = std::get_if<std::int16_t T::*>(&f)) record.**p = static_cast<std::int16_t>(value);
    if (auto p = std::get_if<std::int32_t T::*>(&f)) record.**p = value;
    if (auto p = std::get_if<char T::*>(&f)) record.**p = static_cast<char>(value);
}

inline bool is_letter(int c, char letter, bool either_case)
{
    return c == letter || (either_case && c == letter - 'A' + 'a');
}

inline void put_byte(std::uint8_t* b, int value) { *b = static_cast<std::uint8_t>(*b | (value & 0xFF)); }

}  // namespace layout_detail

// Writes `record` into the section (element `index` of a repeated field).
template <class T>
void put_rows(std::span<const Row<T>> rows, const T& record, std::uint8_t* section, const LayoutContext& ctx,
              int index = 0)
{
    using namespace layout_detail;
    for (const Row<T>& row : rows) {
        const int at = row.stored == Stored::bitmap ? row.at + index / 8 : row.at + index * row.step;
        assert(at >= 0 && at < eeprom_section_size);
        std::uint8_t* b = section + at;
        const int v = value_of(record, row.field);
        switch (row.stored) {
        case Stored::low_byte: put_byte(b, v); break;
        case Stored::big_endian: put_byte(b, v >> 8); put_byte(b + 1, v); break;
        case Stored::little_endian: put_byte(b, v); put_byte(b + 1, v >> 8); break;
        case Stored::bit: if (v != 0) put_byte(b, 1 << row.bit); break;
        case Stored::bit_when_clear: if (v == 0) put_byte(b, 1 << row.bit); break;
        case Stored::letter: if (is_letter(v, row.yes, row.either_case)) put_byte(b, 1 << row.bit); break;
        case Stored::bitmap: if (v != 0) put_byte(b, 1 << (index % 8)); break;
        case Stored::band_constant: put_byte(b, ctx.bc.*row.constant_field); break;
        case Stored::band_word:
            put_byte(b, ctx.bc.*row.constant_field);
            put_byte(b + 1, ctx.bc.*row.constant_field >> 8);
            break;
        case Stored::constant: put_byte(b, row.constant); break;
        case Stored::converted: row.conversion->put(record, b, ctx); break;
        }
    }
}

// Fills `record` from the section, or from a header row's own section.
template <class T>
void get_rows(std::span<const Row<T>> rows, T& record, const EepromImage& image, int section,
              const LayoutContext& ctx, int index = 0)
{
    using namespace layout_detail;
    for (const Row<T>& row : rows) {
        if (!row.read_back) continue;
        const int at = row.stored == Stored::bitmap ? row.at + index / 8 : row.at + index * row.step;
        assert(at >= 0 && at < eeprom_section_size);
        const std::uint8_t* b = image.section(row.read_section >= 0 ? row.read_section : section) + at;
        int v = 0;
        switch (row.stored) {
        case Stored::low_byte: v = *b & row.mask; break;
        case Stored::big_endian: v = b[0] * 256 + b[1]; break;
        case Stored::little_endian: v = b[0] + b[1] * 256; break;
        case Stored::bit: v = (*b >> row.bit) & 1; break;
        case Stored::bit_when_clear: v = ((*b >> row.bit) & 1) ? 0 : 1; break;
        case Stored::bitmap: v = (*b >> (index % 8)) & 1; break;
        case Stored::letter: break;
        case Stored::band_constant:
        case Stored::band_word:
        case Stored::constant: continue;  // the decoder finds the band itself
        case Stored::converted:
            if (row.conversion->get) row.conversion->get(record, b, ctx);
            continue;
        }
        switch (row.read) {
        case ReadBack::as_stored: break;
        case ReadBack::bit0: v = *b & 1; break;
        case ReadBack::non_zero: v = *b != 0; break;
        case ReadBack::equals_one: v = *b == 1; break;
        }
        if (row.stored == Stored::letter) {
            const bool set = row.read == ReadBack::as_stored ? ((*b >> row.bit) & 1) : v;
            v = static_cast<unsigned char>(set ? row.yes : row.no);
        }
        set_value(record, row.field, v);
    }
}

// Every element of a repeated field: element i of `elements` at its place.
template <class T, std::size_t N>
void put_each(std::span<const Row<T>> rows, const T (&elements)[N], std::uint8_t* section, const LayoutContext& ctx)
{
    for (std::size_t i = 0; i < N; ++i) put_rows(rows, elements[i], section, ctx, static_cast<int>(i));
}

template <class T, std::size_t N>
void get_each(std::span<const Row<T>> rows, T (&elements)[N], const EepromImage& image, int section,
              const LayoutContext& ctx)
{
    for (std::size_t i = 0; i < N; ++i) get_rows(rows, elements[i], image, section, ctx, static_cast<int>(i));
}
