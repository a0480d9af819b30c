// Values of the text form as the technician types them: numbers as digits, flags
// as Y or N, letters as themselves, texts in double quotes, the transmit time-out
// with one decimal, call guard codes and kill options by name.
#pragma once

#include <optional>
#include <string>

#include "textform/form_fields.h"

namespace textform {

// A text in double quotes: '"' and '\' escaped, and every byte outside printable
// ASCII as \xNN (which a YAML reader takes as that code point).
std::string quoted(const char* text, std::size_t size);
std::string quoted(const std::string& text);

// The bytes of a text read back: code points up to U+00FF become single bytes;
// nullopt for anything above that or for a zero byte.
std::optional<std::string> text_bytes(const std::string& utf8);

// The value of field `f` of the record at `base` (row `row` of a table) as written.
std::string format_value(const unsigned char* base, const FormField& f, int row = 0);

// Reads `scalar` into field `f`; on failure returns what the value must be and
// leaves the field alone. `number_kill` also takes a kill setting as its number.
std::optional<std::string> parse_value(const std::string& scalar, unsigned char* base, const FormField& f,
                                       int row = 0, bool number_kill = false);

// Strict whole numbers: an optional '-' and digits, within [low, high].
std::optional<long> whole_number(const std::string& s, long low, long high);

// The call guard codes by name: "NONE", "TCG", "DCG", "IDCG", "EXT+", "EXT-".
const char* call_guard_name(const char* stored_code);   // nullptr for any other code

}  // namespace textform
