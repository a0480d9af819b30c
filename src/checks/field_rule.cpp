// Testing and telling the field rules.
#include "checks/field_rule.h"

#include <cmath>
#include <cstring>

#include "model/text_field.h"

// Tests numbers and texts against a FieldRule and puts the same rule into words. rule_allows and
// rule_text each switch over RuleKind, so a new kind needs a case in both, or it passes every
// number and has an empty text.
bool is_corvane_gid(int id) { return (id >= 0 && id <= 225) || id == 233 || id == 236 || id == 237; }

namespace {

bool timeout_ok(double minutes)
{
    // The test is written as a negated "inside the range" because comparisons with NaN are false.
    if (!(minutes >= 0.5 && minutes <= 5.0)) return false;   // NaN fails too
    double whole = std::floor(minutes);
    // Halves are exact in binary, so plain equality works: 2.5 - 0.5 equals its floor 2, while 2.3
    // matches neither form.
    return minutes == whole || minutes - 0.5 == whole;
}

bool octal_ok(long v)
{
    if (v <= 0 || v > 777) return false;
    // Checks the decimal digits one by one: 78 is refused for its 8, 77 passes.
    return v / 100 <= 7 && v / 10 % 10 <= 7 && v % 10 <= 7;
}

}  // namespace

bool rule_allows(const FieldRule& rule, double value)
{
    const long whole = static_cast<long>(value);
    // The cast drops the fraction, so 2.5 becomes 2 and no longer equals the value.
    const bool integral = value == static_cast<double>(whole);
    switch (rule.kind) {
    case RuleKind::any:
    case RuleKind::tag_text: return true;
    case RuleKind::range: return integral && whole >= rule.low && whole <= rule.high;
    case RuleKind::corvane_gid: return integral && whole >= -32768 && whole <= 32767 && is_corvane_gid(static_cast<int>(whole));
    case RuleKind::zero: return value == 0;
    case RuleKind::letters:
        // 0 is excluded because strchr would find the string's own terminator and accept it.
        return integral && whole > 0 && whole < 256 && rule.letters != nullptr &&
               std::strchr(rule.letters, static_cast<char>(whole)) != nullptr;
    case RuleKind::band: return value == 800 || value == 900;
    case RuleKind::timeout: return timeout_ok(value);
    case RuleKind::octal_code: return integral && octal_ok(whole);
    }
    return true;
}

bool rule_allows_text(const FieldRule& rule, const char* text, std::size_t size)
{
    return rule.kind != RuleKind::tag_text || is_tag_text(text, size);
}

std::string rule_text(const FieldRule& rule, bool yes_no)
{
    switch (rule.kind) {
    case RuleKind::any: return "";
    case RuleKind::range: return "must be " + std::to_string(rule.low) + " to " + std::to_string(rule.high);
    case RuleKind::corvane_gid: return "must be a GID: 0, 1 to 225, 233, 236 or 237";
    case RuleKind::tag_text: return "may hold only A-Z, 0-9, space and ( ) * + - /";
    case RuleKind::zero: {
        std::string text = yes_no ? "must be N" : "must be 0";
        if (rule.reason) text += std::string(" ") + rule.reason;
        return text;
    }
    case RuleKind::letters: {
        std::string text = "must be ";
        const std::size_t n = rule.letters ? std::strlen(rule.letters) : 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Puts " or " before the last letter and commas before the others: "ABC" reads "A, B
            // or C".
            if (i > 0) text += i + 1 == n ? " or " : ", ";
            text += rule.letters[i];
        }
        return text;
    }
    case RuleKind::band: return "must be 800 or 900";
    case RuleKind::timeout: return "must be 0.5 to 5.0 in steps of 0.5";
    case RuleKind::octal_code: return "must be a code 001 to 777 of the digits 0 to 7";
    }
    return "";
}
