// Field and acceptance checks of the Corvane system worksheet.
#include "checks/corvane_worksheet_checks.h"

#include "checks/kdx_worksheet_checks.h"

namespace {

// Holds the rules of the Corvane worksheet at two levels. corvane_field_rule says what one field
// may hold and corvane_field_ok tests the stored value against that rule; both split a group field
// number with the same arithmetic. corvane_acceptance_checks then compares fields with each other,
// which the single rules mostly cannot do, and returns at the first failure, so the order of its
// tests decides which message is shown. It does not repeat the single-field ranges.
constexpr int max_range_id = 225;

AcceptFailure fail(const char* message, int field) { return AcceptFailure{true, message, field}; }

// Compares the fixed priority's flags with those of each group that decodes the same ID. With ID
// 50 and horn on, a group decoding 50 with horn off is a conflict; if no group decodes 50, the
// priority passes.
bool priority_matches(const CorvaneSystem& s, int id, int call_light, int horn)
{
    if (id == 0) return true;
    // Group 11 takes no part in the fixed priorities.
    for (int g = 0; g < corvane_group_count - 1; ++g) {
        const CorvaneGroup& group = s.groups[g];
        if (group.decode_id != id) continue;
        // Both sides are reduced to zero or non-zero first, so 1 and another non-zero value count
        // as the same setting.
        if ((group.horn != 0) != (horn != 0) || (group.call_light != 0) != (call_light != 0)) return false;
    }
    return true;
}

}  // namespace

FieldRule corvane_field_rule(const CorvaneSystem& s, int band, int field)
{
    using namespace corvane_field;
    if (field >= first_group && field <= last) {
        // Field 40 gives 40 - 21 = 19: 19 % 6 = 1 is the encode ID, and 19 / 6 = 3 is the 0-based
        // index of group 4.
        switch ((field - first_group) % per_group) {
        case group_alpha_tag: return tag_text_rule();
        case group_encode:
        case group_decode: return gid_rule();
        case group_priority: return range_rule(1, 5);
        default: return any_rule();
        }
    }
    // Status and home channels must be programmed: 1 up to the top of the band.
    const long top_channel = band == 900 ? 479 : 920;
    switch (field) {
    case label: return tag_text_rule();
    case home_repeater: return range_rule(1, 30);
    // The key is a 16-bit number in the radio; a negative one has no place there.
    case key: return range_rule(0, 65535);
    case uid: return range_rule(1, 8163);
    case status_channel:
    case home_channel: return range_rule(1, top_channel);
    case site_id: return range_rule(1, 255);
    case offset: return band != 900 ? any_rule() : zero_rule("on the 900 MHz band");
    case emergency_system: return range_rule(0, 16);
    case emergency_group: return range_rule(0, 11);
    case inhibit_start:
    case inhibit_stop:
    case block_decode_start:
    // Range ends stop at 225, so the special GIDs 233, 236 and 237, which gid_rule accepts, cannot
    // be entered here.
    case block_decode_stop: return range_rule(0, max_range_id);
    case priority1_id: return gid_rule();
    // The rule depends on another field: clearing priority 1 makes a priority 2 ID that passed
    // before fail.
    case priority2_id: return s.priority1_id != 0 ? gid_rule() : zero_rule("while priority1_id is 0");
    default: return any_rule();   // flags
    }
}

bool corvane_field_ok(const CorvaneSystem& s, const SystemLabel& system_label_text, int band, int field)
{
    using namespace corvane_field;
    const FieldRule rule = corvane_field_rule(s, band, field);
    if (field >= first_group && field <= last) {
        const int g = (field - first_group) / per_group;
        const CorvaneGroup& group = s.groups[g];
        switch ((field - first_group) % per_group) {
        case group_alpha_tag: return rule_allows_text(rule, s.group_alpha_tags[g], alpha_tag_size);
        case group_encode: return rule_allows(rule, group.encode_id);
        case group_decode: return rule_allows(rule, group.decode_id);
        case group_priority: return rule_allows(rule, group.priority);
        default: return true;
        }
    }
    // The cases must stay in step with corvane_field_rule: a field that has a rule but no case
    // here would pass untested.
    switch (field) {
    case label: return rule_allows_text(rule, system_label_text, system_label_size);
    case home_repeater: return rule_allows(rule, s.home_repeater);
    case key: return rule_allows(rule, s.key);
    case uid: return rule_allows(rule, s.uid);
    case status_channel: return rule_allows(rule, s.status_channel);
    case home_channel: return rule_allows(rule, s.home_channel);
    case site_id: return rule_allows(rule, s.site_id);
    case offset: return rule_allows(rule, s.offset);
    case emergency_system: return rule_allows(rule, s.emergency_system);
    case emergency_group: return rule_allows(rule, s.emergency_group);
    case inhibit_start: return rule_allows(rule, s.inhibit_start_id);
    case inhibit_stop: return rule_allows(rule, s.inhibit_stop_id);
    case block_decode_start: return rule_allows(rule, s.block_decode_start_id);
    case block_decode_stop: return rule_allows(rule, s.block_decode_stop_id);
    case priority1_id: return rule_allows(rule, s.priority1_id);
    case priority2_id: return rule_allows(rule, s.priority2_id);
    default: return true;   // flags
    }
}

AcceptFailure corvane_acceptance_checks(const CorvaneSystem& s)
{
    using namespace corvane_field;
    // Both must be 0 or both non-zero; one without the other is refused.
    if ((s.emergency_system == 0) != (s.emergency_group == 0)) {
        return fail("Invalid Emergency System/Group.", emergency_group);
    }
    if (!id_range_ok(s.inhibit_start_id, s.inhibit_stop_id)) {
        return fail("Transmit Inhibit Start/Stop GIDs incorrect.", inhibit_stop);
    }
    if (s.priority1_id == 0 && s.priority2_id != 0) {
        return fail("Priority 1 must be entered if priority 2 is used.", priority2_id);
    }
    if (!id_range_ok(s.block_decode_start_id, s.block_decode_stop_id)) {
        return fail("Block Decode Start/Stop GIDs incorrect.", block_decode_stop);
    }
    // Group 11 is included here, although the next check leaves it out.
    for (int g = 0; g < corvane_group_count; ++g) {
        if ((s.groups[g].encode_id == 0) != (s.groups[g].decode_id == 0)) {
            return fail("An Encode/Decode Id pair is incorrect.", corvane_group_field(g + 1, group_encode));
        }
    }
    bool any_group = false;
    // A record with group 11 as its sole programmed group is refused. Testing the decode ID is
    // enough because the loop above has already shown that encode and decode IDs are set in pairs.
    for (int g = 0; g < corvane_group_count - 1; ++g) any_group = any_group || s.groups[g].decode_id != 0;
    if (!any_group) return fail("Must have at least 1 valid group.", corvane_group_field(1, group_encode));
    if (!priority_matches(s, s.priority1_id, s.priority1_call_light, s.priority1_horn)) {
        // The call light field is named even when the horn is what differs.
        return fail("Fixed Priority/Group Option Conflict", priority1_call_light);
    }
    if (!priority_matches(s, s.priority2_id, s.priority2_call_light, s.priority2_horn)) {
        return fail("Fixed Priority/Group Option Conflict", priority2_call_light);
    }
    return {};
}
