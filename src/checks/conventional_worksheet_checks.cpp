// Field and acceptance checks of the conventional system worksheet.
#include "checks/conventional_worksheet_checks.h"

#include <cstdio>
#include <cstring>


// Turns a field number of the conventional worksheet into a rule and tests the value stored in the
// record against it. conventional_grid_field splits a grid field into group and item,
// conventional_field_rule picks the rule, for some items from the group's own channel or call
// guard type, and conventional_field_ok applies it. The checks read the record, so a new value
// must be stored before its field is checked. apply_call_guard_type is the one function here that
// changes the record. The acceptance and channel band checks look at a system's groups instead of
// a single field.
bool conventional_field_exists(bool type_a, int field)
{
    if (type_a) return field >= 0 && field <= conventional_field::type_a_last && field != 9;
    return field >= 0 && field <= conventional_field::last;
}

// Inverse of conventional_group_field. Field 25 gives 24 / 11 + 1 = group 3 and 24 % 11 = item 2,
// the receive type. On false the two outputs keep what they held.
bool conventional_grid_field(int field, int& group, int& item)
{
    if (field < 1 || field >= conventional_field::emergency_system) return false;
    group = (field - 1) / conventional_item::per_group + 1;
    item = (field - 1) % conventional_item::per_group;
    return true;
}

bool is_call_guard_code(const char (&type)[call_guard_type_size], const char* code)
{
    // Compares call_guard_type_size bytes on both sides, so code must point to at least that many,
    // and the leading space of " TCG" counts.
    return std::memcmp(type, code, call_guard_type_size) == 0;
}

bool call_guard_digital_ok(int value) { return rule_allows(octal_code_rule(), value); }

FieldRule call_guard_value_rule(const char (&type)[call_guard_type_size], bool receive)
{
    if (is_call_guard_code(type, cg_none)) return zero_rule("with call guard type NONE");
    if (is_call_guard_code(type, cg_tone)) return range_rule(1, 39);
    if (receive && (is_call_guard_code(type, cg_external_positive) || is_call_guard_code(type, cg_external_negative))) {
        return range_rule(0, 9);
    }
    // Reached by the digital types, by an external type on the transmit side and by a text that is
    // no known code. The octal rule refuses 0, so an empty type with value 0 fails.
    return octal_code_rule();
}

bool call_guard_value_ok(const char (&type)[call_guard_type_size], int value, bool receive)
{
    return rule_allows(call_guard_value_rule(type, receive), value);
}

bool call_guard_full_list(RadioType type, bool receive) { return receive && type == RadioType::type_p; }

bool call_guard_code_offered(const char (&code)[call_guard_type_size], RadioType type, bool receive)
{
    for (const char* c : {cg_none, cg_tone, cg_digital, cg_inverted_digital}) {
        if (is_call_guard_code(code, c)) return true;
    }
    return call_guard_full_list(type, receive) &&
           (is_call_guard_code(code, cg_external_positive) || is_call_guard_code(code, cg_external_negative));
}

FieldRule conventional_field_rule(const ConventionalSystem& s, RadioType type, int band, int field)
{
    if (!conventional_field_exists(conventional_type_a_layout(type), field)) return any_rule();
    switch (field) {
    case conventional_field::label: return tag_text_rule();
    case conventional_field::emergency_system: return range_rule(0, 16);
    case conventional_field::emergency_group: return range_rule(0, 11);
    case conventional_field::emergency_auto_tx: return any_rule();
    default: break;
    }
    // The label, the emergency line and fields outside the layout have returned by now, so the
    // field lies in 1-110, the split cannot fail and group - 1 stays within 0-9.
    int group = 0, item = 0;
    conventional_grid_field(field, group, item);
    const ConventionalGroup& g = s.groups[group - 1];
    switch (item) {
    // 0 passes as an unprogrammed channel; conventional_acceptance_check refuses it for group one.
    case conventional_item::channel: return range_rule(0, band == 900 ? 479 : 920);
    case conventional_item::offset:
        if (offset_allowed(g.channel, band)) return any_rule();
        return zero_rule(band == 800 ? "above channel 601" : "on the 900 MHz band");
    case conventional_item::rx_value: return call_guard_value_rule(g.rx_cg_type, true);
    case conventional_item::tx_value: return call_guard_value_rule(g.tx_cg_type, false);
    default: return any_rule();   // types (chosen from the list) and flags
    }
}

bool conventional_field_ok(const ConventionalSystem& s, const SystemLabel& label, RadioType type, int band,
                           int field)
{
    // A field the layout lacks passes, so no check can fail on a value the form does not show.
    if (!conventional_field_exists(conventional_type_a_layout(type), field)) return true;
    const FieldRule rule = conventional_field_rule(s, type, band, field);
    switch (field) {
    case conventional_field::label: return rule_allows_text(rule, label, system_label_size);
    case conventional_field::emergency_system: return rule_allows(rule, s.emergency_system);
    case conventional_field::emergency_group: return rule_allows(rule, s.emergency_group);
    case conventional_field::emergency_auto_tx: return true;
    default: break;
    }
    int group = 0, item = 0;
    conventional_grid_field(field, group, item);
    const ConventionalGroup& g = s.groups[group - 1];
    switch (item) {
    case conventional_item::channel: return rule_allows(rule, g.channel);
    case conventional_item::offset: return rule_allows(rule, g.offset);
    case conventional_item::rx_value: return rule_allows(rule, g.rx_cg_value);
    case conventional_item::tx_value: return rule_allows(rule, g.tx_cg_value);
    default: return true;   // types (chosen from the list) and flags
    }
}

bool apply_call_guard_type(ConventionalSystem& s, int field)
{
    int group = 0, item = 0;
    if (!conventional_grid_field(field, group, item)) return false;
    ConventionalGroup& g = s.groups[group - 1];
    // Stays null unless the field is a type field whose stored type is NONE, so any other field
    // leaves the record untouched.
    std::int16_t* value = nullptr;
    if (item == conventional_item::rx_type && is_call_guard_code(g.rx_cg_type, cg_none)) value = &g.rx_cg_value;
    if (item == conventional_item::tx_type && is_call_guard_code(g.tx_cg_type, cg_none)) value = &g.tx_cg_value;
    if (!value || *value == 0) return false;
    *value = 0;
    return true;
}

AcceptFailure conventional_acceptance_check(const ConventionalSystem& s)
{
    if (s.groups[0].channel == 0) {
        return AcceptFailure{true, "Group one must always be programmed.", conventional_group_field(1, 0)};
    }
    return {};
}

CheckResult check_conventional_channels(const RadioConfiguration& config, int slot, int band)
{
    // slot must be a valid 0-based index; the message below counts both group and system from 1.
    const ConventionalSystem& s = config.conventional[slot];
    for (int k = 0; k < conventional_group_count; ++k) {
        // A negative number (only a damaged file can hold one) is no channel either.
        if (!channel_in_band(s.groups[k].channel, band)) {
            char text[64];
            std::snprintf(text, sizeof text, "Channel %d in Conv System %d is Invalid.", k + 1, slot + 1);
            return CheckResult{false, text};
        }
    }
    return {};
}
