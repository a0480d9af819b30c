// The conventional system worksheet without its screen: field numbers of its two
// layouts, the call guard value rules, the check each field gets when it is left
// and the acceptance check of Ctrl+Enter.
//
// Field numbers: 0 is the label; group k (1-10) holds fields 11(k-1) + 1 to
// 11(k-1) + 11 in the order of conventional_item; 111-113 are the emergency line.
// The one-group layout of Type A has fields 0-11 without 9 (no talk-around) and
// no emergency line.
#pragma once

#include "model/radio_config.h"
#include "checks/field_rule.h"
#include "checks/radio_options.h"

namespace conventional_item {
constexpr int channel = 0;
constexpr int offset = 1;
constexpr int rx_type = 2;
constexpr int rx_value = 3;
constexpr int tx_type = 4;
constexpr int tx_value = 5;
constexpr int tx_disable = 6;
constexpr int send_turnoff = 7;
constexpr int talk_around = 8;
constexpr int call_light = 9;
constexpr int horn = 10;
constexpr int per_group = 11;
}  // namespace conventional_item

namespace conventional_field {
constexpr int label = 0;
constexpr int emergency_system = 111;
constexpr int emergency_group = 112;
constexpr int emergency_auto_tx = 113;
constexpr int last = 113;
constexpr int type_a_last = 11;
}  // namespace conventional_field

inline bool conventional_type_a_layout(RadioType type) { return radio_model(type).type_a_record_layout; }

// Field of `item` of group `group` (1-10).
constexpr int conventional_group_field(int group, int item)
{
    return conventional_item::per_group * (group - 1) + 1 + item;
}

// Whether the field exists in the layout.
bool conventional_field_exists(bool type_a, int field);
// Group (1-10) of a grid field and its item; false for the label and the emergency line.
bool conventional_grid_field(int field, int& group, int& item);

// The call guard codes "NONE", " TCG", " DCG", "IDCG", "EXT+", "EXT-" of a stored
// type field (anything else, empty included, is none of them).
bool is_call_guard_code(const char (&type)[call_guard_type_size], const char* code);

// Three decimal digits, each 0-7, not all zero: an octal code 001-777 written with
// decimal digits.
bool call_guard_digital_ok(int value);
// The value a call guard type takes. `receive` allows the external types' 0-9.
bool call_guard_value_ok(const char (&type)[call_guard_type_size], int value, bool receive);
FieldRule call_guard_value_rule(const char (&type)[call_guard_type_size], bool receive);

// The pick list of a type field: all six codes for the receive side of a Type P
// radio, the first four ("NONE", " TCG", " DCG", "IDCG") for every other.
bool call_guard_full_list(RadioType type, bool receive);
// Whether the list of that field offers the stored code.
bool call_guard_code_offered(const char (&code)[call_guard_type_size], RadioType type, bool receive);

// What a field may hold, given the group's channel and call guard type and the band.
FieldRule conventional_field_rule(const ConventionalSystem& system, RadioType type, int band, int field);

// The check of a field when it is left, on the value already stored.
bool conventional_field_ok(const ConventionalSystem& system, const SystemLabel& label, RadioType type, int band,
                           int field);

// Leaving a type field: a "NONE" type sets its value to 0. True when the value changed.
bool apply_call_guard_type(ConventionalSystem& system, int field);

// Ctrl+Enter: group one must be programmed (names its CHN field, 1).
AcceptFailure conventional_acceptance_check(const ConventionalSystem& system);

// Channel band check run by the configuration worksheet before it accepts. `slot`
// is 0-based; `band` is the worksheet band. The first group beyond the band gives
// "Channel %d in Conv System %d is Invalid." (group 1-10, slot + 1).
CheckResult check_conventional_channels(const RadioConfiguration& config, int slot, int band);
