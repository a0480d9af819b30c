// What a worksheet field may hold, as a value that can be both tested and told:
// the field checks of the worksheets test a value against it, and the text form
// of a configuration tells the technician the rule a refused value broke.
#pragma once

#include <cstddef>
#include <string>

enum class RuleKind {
    any,           // no check (flags, texts chosen from a list)
    range,         // low..high
    corvane_gid,   // 0, 1-225, 233, 236, 237
    tag_text,      // the tag character set
    zero,          // only 0 ('N' for a flag), for the reason given
    letters,       // one of `letters`
    band,          // 800 or 900
    timeout,       // 0.5-5.0 in steps of 0.5
    octal_code,    // call guard digital code: three digits 0-7, not all zero
};

struct FieldRule {
    RuleKind kind = RuleKind::any;
    long low = 0, high = 0;
    const char* letters = nullptr;   // RuleKind::letters
    const char* reason = nullptr;    // RuleKind::zero: "on the 900 MHz band", ...
};

constexpr FieldRule any_rule() { return {}; }
constexpr FieldRule range_rule(long low, long high) { return {RuleKind::range, low, high, nullptr, nullptr}; }
constexpr FieldRule gid_rule() { return {RuleKind::corvane_gid, 0, 0, nullptr, nullptr}; }
constexpr FieldRule tag_text_rule() { return {RuleKind::tag_text, 0, 0, nullptr, nullptr}; }
constexpr FieldRule zero_rule(const char* reason) { return {RuleKind::zero, 0, 0, nullptr, reason}; }
constexpr FieldRule letters_rule(const char* letters) { return {RuleKind::letters, 0, 0, letters, nullptr}; }
constexpr FieldRule band_rule() { return {RuleKind::band, 0, 0, nullptr, nullptr}; }
constexpr FieldRule timeout_rule() { return {RuleKind::timeout, 0, 0, nullptr, nullptr}; }
constexpr FieldRule octal_code_rule() { return {RuleKind::octal_code, 0, 0, nullptr, nullptr}; }

// A Corvane GID: 0 unused, 1-225 normal, 233, 236 auxiliary, 237 telephone.
bool is_corvane_gid(int id);

// Whether a number (a flag's 0/1, a letter's character code) passes the rule.
// A text rule passes every number.
bool rule_allows(const FieldRule& rule, double value);
// Whether a text field (up to its terminator) passes: only tag_text tests texts.
bool rule_allows_text(const FieldRule& rule, const char* text, std::size_t size);

// The rule as the technician reads it: "must be 1 to 30", "must be 800 or 900",
// "must be N on the 900 MHz band" (yes_no: the field is shown Y/N).
std::string rule_text(const FieldRule& rule, bool yes_no = false);
