// Writing and reading single values of the text form.
#include "textform/form_values.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/text_field.h"

namespace textform {

namespace {

// call_guard_name compares call_guard_type_size bytes of an entry and parse_value copies as many,
// so each constant must be at least that long, its end included.
constexpr const char* call_guard_codes[] = {cg_none, cg_tone, cg_digital, cg_inverted_digital,
                                            cg_external_positive, cg_external_negative};

// Drops a single leading blank, which is part of the stored code but not of its name. The result
// points into `code` and lives only as long as it does.
const char* name_of(const char* code) { return code[0] == ' ' ? code + 1 : code; }

// A kill option is stored as this number plus its place in the option list: place 0 as 15, place 1
// as 16.
constexpr int kill_first = 15;

}  // namespace

std::string quoted(const char* text, std::size_t size)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < size && text[i] != '\0'; ++i) {
        // Where char is signed, a byte such as 0xE9 would be negative without this cast: it would
        // count as below 0x20 and print with leading FFs instead of as \xE9.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string quoted(const std::string& text) { return quoted(text.data(), text.size()); }

std::optional<std::string> text_bytes(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Stored texts end at their first zero, so one inside the text would silently cut off the
        // rest.
        if (c == 0) return std::nullopt;
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // Two-byte sequences of U+0080-U+00FF only (lead byte 0xC2 or 0xC3).
        if ((c != 0xC2 && c != 0xC3) || i + 1 >= utf8.size()) return std::nullopt;
        const unsigned char d = static_cast<unsigned char>(utf8[i + 1]);
        if ((d & 0xC0) != 0x80) return std::nullopt;
        // The lead byte gives the top two bits and the second byte the low six: 0xC3 0xA9 becomes
        // 0xC0 | 0x29 = 0xE9. This undoes what a YAML reader makes of the \xE9 written by
        // quoted().
        out += static_cast<char>(((c & 0x03) << 6) | (d & 0x3F));
        ++i;
    }
    return out;
}

std::optional<long> whole_number(const std::string& s, long low, long high)
{
    std::size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    // Catches the empty text and a lone '-', neither of which has a digit. The length limit leaves
    // room for -2147483648, which takes 11 characters; leading zeros count towards it.
    if (i == s.size() || s.size() > 12) return std::nullopt;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
    }
    const long v = std::strtol(s.c_str(), nullptr, 10);
    if (v < low || v > high) return std::nullopt;
    return v;
}

const char* call_guard_name(const char* stored)
{
    for (const char* code : call_guard_codes) {
        if (std::memcmp(stored, code, call_guard_type_size) == 0) return name_of(code);
    }
    return nullptr;
}

std::string format_value(const unsigned char* base, const FormField& f, int row)
{
    switch (f.kind) {
    case ValueKind::number:
    case ValueKind::number32: return std::to_string(field_number(base, f, row));
    case ValueKind::flag: return field_number(base, f, row) != 0 ? "Y" : "N";
    case ValueKind::letter: {
        const char c = static_cast<char>(field_number(base, f, row));
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return std::string(1, c);
        // A zero letter comes out as "" because quoted() stops at the zero, and parse_value reads
        // the empty text back as 0.
        return quoted(&c, 1);
    }
    case ValueKind::text: return quoted(field_text(base, f, row), f.size);
    case ValueKind::timeout: {
        const double v = field_double(base, f);
        char text[40];
        std::snprintf(text, sizeof text, "%.1f", v);
        // One decimal is used only when it reads back as exactly the same value. 3.0 stays "3.0",
        // but 2.25 would be rounded to one decimal, so it is written with up to 17 digits as 2.25
        // and nothing is lost.
        if (std::strtod(text, nullptr) != v) std::snprintf(text, sizeof text, "%.17g", v);
        return text;
    }
    case ValueKind::call_guard: {
        const char* code = field_text(base, f, row);
        if (const char* name = call_guard_name(code)) return name;
        return quoted(code, f.size);
    }
    case ValueKind::kill: {
        const long v = field_number(base, f, row);
        const char* name = kill_setting_name(static_cast<int>(v));
        // The number is the fallback for a setting without a name; parse_value takes it back only
        // with `number_kill` set.
        return name[0] != '\0' ? std::string(name) : std::to_string(v);
    }
    }
    return "";
}

std::optional<std::string> parse_value(const std::string& s, unsigned char* base, const FormField& f, int row,
                                       bool number_kill)
{
    switch (f.kind) {
    case ValueKind::number: {
        auto v = whole_number(s, -32768, 32767);
        if (!v) return "must be a whole number";
        set_field_number(base, f, *v, row);
        return std::nullopt;
    }
    case ValueKind::number32: {
        auto v = whole_number(s, -2147483647L - 1, 2147483647L);
        if (!v) return "must be a whole number";
        set_field_number(base, f, *v, row);
        return std::nullopt;
    }
    case ValueKind::flag:
        if (s != "Y" && s != "N") return "must be Y or N";
        set_field_number(base, f, s == "Y" ? 1 : 0, row);
        return std::nullopt;
    case ValueKind::letter: {
        auto bytes = text_bytes(s);
        if (!bytes || bytes->size() > 1) return "must be one letter";
        // The unsigned cast passes a byte above 0x7F on as 128 to 255, not as a negative number.
        set_field_number(base, f, bytes->empty() ? 0 : static_cast<unsigned char>((*bytes)[0]), row);
        return std::nullopt;
    }
    case ValueKind::text: {
        auto bytes = text_bytes(s);
        if (!bytes) return "must be a text of plain characters";
        // Counts the decoded bytes, so an é that arrives as two UTF-8 bytes takes one place.
        if (bytes->size() > f.max_chars) return "must be at most " + std::to_string(f.max_chars) + " characters";
        write_text(field_text(base, f, row), f.size, *bytes);
        return std::nullopt;
    }
    case ValueKind::timeout: {
        // Digits, a point and digits, as the "#.#" field takes them.
        bool ok = !s.empty() && s.size() < 12;
        int points = 0;
        for (char c : s) {
            if (c == '.') ++points;
            else if (c < '0' || c > '9') ok = false;
        }
        // `ok` is false for an empty text, which ends the test before front() and back(), neither
        // of which may be called on one. 3 and 3.0 pass; .5, 5., 1.2.3 and -1 do not.
        if (!ok || points > 1 || s.front() == '.' || s.back() == '.') return "must be minutes such as 3.0";
        set_field_double(base, f, std::strtod(s.c_str(), nullptr));
        return std::nullopt;
    }
    case ValueKind::call_guard:
        for (const char* code : call_guard_codes) {
            // Takes the bare name as well as the stored spelling with its leading blank. The full
            // size is copied, so the stored bytes are the ones call_guard_name will match.
            if (s == name_of(code) || s == code) {
                std::memcpy(field_text(base, f, row), code, call_guard_type_size);
                return std::nullopt;
            }
        }
        return "must be NONE, TCG, DCG, IDCG, EXT+ or EXT-";
    case ValueKind::kill:
        for (int i = 0; i < kill_option_count; ++i) {
            if (s == kill_option_name(i)) {
                set_field_number(base, f, kill_first + i, row);
                return std::nullopt;
            }
        }
        if (number_kill) {
            if (auto v = whole_number(s, -32768, 32767)) {
                set_field_number(base, f, *v, row);
                return std::nullopt;
            }
        }
        return "must be Kill Disallowed, Kill with Interrogate or Kill with No Interrogate";
    }
    return std::nullopt;
}

}  // namespace textform
