// Field and acceptance checks of the KDX system worksheet.
#include "checks/kdx_worksheet_checks.h"

#include <cstdio>


namespace {

// Maps the field numbers of the two KDX layouts to items of the record, gives each item its rule,
// and checks a whole system before it is accepted. kdx_field_ref is the centre: kdx_field_rule and
// kdx_field_ok both go through it, so the layout differences stay out of their switches. The
// acceptance checks work on the record directly and use the field helpers to name the field at
// fault. They return at the first failure, and some later tests rely on what earlier ones have
// established.
constexpr int full_first_channel = 19;
// Fields 19-22 hold the items of group one in the Type A layout, so its channels start four fields
// later.
constexpr int type_a_first_channel = 23;
// Equals 19 + 3 * 20, the end of the channel fields, so it must move if the number of channel
// slots changes.
constexpr int full_first_group = 79;
constexpr int max_group_id = 250;

AcceptFailure fail(const char* message, int field) { return AcceptFailure{true, message, field}; }

// Fields 0-18 of the full layout, in order.
constexpr KdxItem head_items[] = {
    KdxItem::label,              KdxItem::home_repeater,        KdxItem::area,
    KdxItem::scan_weighting,     KdxItem::interconnect_start,   KdxItem::interconnect_stop,
    KdxItem::inhibit_start,      KdxItem::inhibit_stop,         KdxItem::block_decode_start,
    KdxItem::block_decode_stop,  KdxItem::emergency_system,     KdxItem::emergency_group,
    KdxItem::emergency_auto_tx,  KdxItem::priority1_id,         KdxItem::priority1_call_light,
    KdxItem::priority1_horn,     KdxItem::priority2_id,         KdxItem::priority2_call_light,
    KdxItem::priority2_horn,
};

// kdx_field_ref indexes this and the next table by remainder, so their order must be the field
// order within one channel or group.
constexpr KdxItem channel_items[] = {KdxItem::channel, KdxItem::channel_offset, KdxItem::channel_ric};
constexpr KdxItem group_items[] = {KdxItem::group_encode, KdxItem::group_decode, KdxItem::group_transpond,
                                   KdxItem::group_call_light, KdxItem::group_horn};

// A group's horn and call light must match those of a fixed priority on the same ID.
bool priority_matches(const KdxSystem& s, int id, int call_light, int horn)
{
    // 0 means no fixed priority. Without this return, unused groups, whose decode ID is also 0,
    // would be compared with it.
    if (id == 0) return true;
    for (const KdxGroup& g : s.groups) {
        if (g.decode_id != id) continue;
        if ((g.horn != 0) != (horn != 0) || (g.call_light != 0) != (call_light != 0)) return false;
    }
    return true;
}

}  // namespace

int kdx_first_channel_field(bool type_a) { return type_a ? type_a_first_channel : full_first_channel; }

// slot counts from 1: slot 5 starts at 19 + 12 = 31 in the full layout and at 23 + 12 = 35 on Type
// A.
int kdx_channel_field(bool type_a, int slot) { return kdx_first_channel_field(type_a) + 3 * (slot - 1); }

// The Type A layout shows one group, so group is ignored there and a fault in any group names the
// encode field of group one.
int kdx_group_encode_field(bool type_a, int group)
{
    return type_a ? kdx_field::type_a_group_encode : full_first_group + 5 * (group - 1);
}

// The Type A layout ends with its channels, the full one with its groups.
int kdx_last_field(bool type_a)
{
    return type_a ? type_a_first_channel + 3 * kdx_channel_count - 1 : full_first_group + 5 * kdx_group_count - 1;
}

// The returned index is 0-based, unlike the slot and group arguments of the helpers above, and is
// 0 for items that occur once. A number the layout lacks gives a default KdxFieldRef.
KdxFieldRef kdx_field_ref(bool type_a, int field)
{
    if (field < 0 || field > kdx_last_field(type_a)) return {};
    if (field < full_first_channel) {
        // Type A leaves out block decode and the emergency line but keeps the numbers of the
        // fields around them, so both layouts can share head_items.
        if (type_a && field >= kdx_field::block_decode_start && field <= kdx_field::emergency_auto_tx) return {};
        return {head_items[field], 0};
    }
    const int first_channel = kdx_first_channel_field(type_a);
    if (type_a && field < first_channel) {
        // Has no transpond entry, since the Type A layout lacks that field; group_items cannot be
        // used here for that reason.
        constexpr KdxItem group1[] = {KdxItem::group_encode, KdxItem::group_decode, KdxItem::group_call_light,
                                      KdxItem::group_horn};
        return {group1[field - kdx_field::type_a_group_encode], 0};
    }
    const int c = field - first_channel;
    // In the full layout field 31 gives c = 12: 12 % 3 = 0 is the channel item and 12 / 3 = 4 the
    // index of slot 5.
    if (c < 3 * kdx_channel_count) return {channel_items[c % 3], c / 3};
    // Type A fields cannot get this far, because their last one is a channel field. In the full
    // layout field 90 gives g = 11: the decode ID of index 2, the third group.
    const int g = field - full_first_group;
    return {group_items[g % 5], g / 5};
}

// Accepts 0/0 as an unused range and equal ends as a range of one ID. 20/10 and 5/0 fail because
// the stop lies below the start, and 0/5 fails because it has no start.
bool id_range_ok(int start_id, int stop_id)
{
    if (stop_id < start_id) return false;
    return !(start_id == 0 && stop_id != 0);
}

FieldRule kdx_field_rule(const KdxSystem& s, RadioType type, int band, int field)
{
    const KdxFieldRef ref = kdx_field_ref(kdx_type_a_layout(type), field);
    switch (ref.item) {
    case KdxItem::label: return tag_text_rule();
    case KdxItem::home_repeater: return range_rule(1, 30);
    case KdxItem::area: return range_rule(0, 1);
    case KdxItem::scan_weighting: return range_rule(1, 8);
    case KdxItem::interconnect_start:
    case KdxItem::interconnect_stop:
    case KdxItem::inhibit_start:
    case KdxItem::inhibit_stop:
    case KdxItem::block_decode_start:
    case KdxItem::block_decode_stop:
    case KdxItem::priority1_id: return range_rule(0, max_group_id);
    case KdxItem::priority2_id:
        // Ties priority 2 to priority 1 when the field is left; kdx_acceptance_checks repeats the
        // test, because priority 1 may be cleared afterwards.
        return s.priority1_id != 0 ? range_rule(0, max_group_id) : zero_rule("while priority1_id is 0");
    case KdxItem::emergency_system: return range_rule(0, type == RadioType::type_p ? 14 : 16);
    case KdxItem::emergency_group: return range_rule(0, 11);
    case KdxItem::channel: return range_rule(0, band == 900 ? 479 : 920);
    case KdxItem::channel_offset:
        // The rule depends on the channel stored in the same slot, so changing the channel can
        // make an offset that passed before fail.
        if (offset_allowed(s.channels[ref.index].channel, band)) return any_rule();
        return zero_rule(band == 800 ? "above channel 601" : "on the 900 MHz band");
    case KdxItem::group_encode:
    case KdxItem::group_decode: return range_rule(0, max_group_id);
    default: return any_rule();   // flags
    }
}

bool kdx_field_ok(const KdxSystem& s, const SystemLabel& label, RadioType type, int band, int field)
{
    const KdxFieldRef ref = kdx_field_ref(kdx_type_a_layout(type), field);
    const FieldRule rule = kdx_field_rule(s, type, band, field);
    // Selects the channel slot or group; the cases for single items do not use it.
    const int i = ref.index;
    switch (ref.item) {
    case KdxItem::label: return rule_allows_text(rule, label, system_label_size);
    case KdxItem::home_repeater: return rule_allows(rule, s.home_repeater);
    case KdxItem::area: return rule_allows(rule, s.area);
    case KdxItem::scan_weighting: return rule_allows(rule, s.scan_weighting);
    case KdxItem::interconnect_start: return rule_allows(rule, s.interconnect_start_id);
    case KdxItem::interconnect_stop: return rule_allows(rule, s.interconnect_stop_id);
    case KdxItem::inhibit_start: return rule_allows(rule, s.inhibit_start_id);
    case KdxItem::inhibit_stop: return rule_allows(rule, s.inhibit_stop_id);
    case KdxItem::block_decode_start: return rule_allows(rule, s.block_decode_start_id);
    case KdxItem::block_decode_stop: return rule_allows(rule, s.block_decode_stop_id);
    case KdxItem::priority1_id: return rule_allows(rule, s.priority1_id);
    case KdxItem::priority2_id: return rule_allows(rule, s.priority2_id);
    case KdxItem::emergency_system: return rule_allows(rule, s.emergency_system);
    case KdxItem::emergency_group: return rule_allows(rule, s.emergency_group);
    case KdxItem::channel: return rule_allows(rule, s.channels[i].channel);
    case KdxItem::channel_offset: return rule_allows(rule, s.channels[i].offset);
    case KdxItem::group_encode: return rule_allows(rule, s.groups[i].encode_id);
    case KdxItem::group_decode: return rule_allows(rule, s.groups[i].decode_id);
    default: return true;   // flags
    }
}

AcceptFailure kdx_acceptance_checks(const KdxSystem& s, RadioType type)
{
    const bool type_a = kdx_type_a_layout(type);

    if (!id_range_ok(s.interconnect_start_id, s.interconnect_stop_id)) {
        return fail("RIC Start/Stop GIDs incorrect.", kdx_field::interconnect_stop);
    }
    if (!id_range_ok(s.inhibit_start_id, s.inhibit_stop_id)) {
        return fail("Transmit Inhibit Start/Stop GIDs incorrect.", kdx_field::inhibit_stop);
    }
    if (s.priority1_id == 0 && s.priority2_id != 0) {
        return fail("Priority 1 must be entered if priority 2 is used.", kdx_field::priority2_id);
    }
    // Skipped on Type A, whose form has no block decode fields to correct.
    if (!type_a && !id_range_ok(s.block_decode_start_id, s.block_decode_stop_id)) {
        return fail("Block Decode Start/Stop GIDs incorrect.", kdx_field::block_decode_stop);
    }
    // Stricter than the pair test in the loop below, which lets a group with both IDs at 0 pass as
    // unused.
    if (s.groups[0].encode_id == 0 || s.groups[0].decode_id == 0) {
        return fail("Group one must always be programmed.", kdx_group_encode_field(type_a, 1));
    }
    // A transponding group answers on its encode ID; inside the interconnect range
    // that ID would also reach the telephone interconnect.
    const bool interconnect_used = s.interconnect_start_id != 0;
    // Goes through all groups of the record on Type A too, although its form shows only the first.
    for (int g = 0; g < kdx_group_count; ++g) {
        const KdxGroup& group = s.groups[g];
        if ((group.encode_id == 0) != (group.decode_id == 0)) {
            return fail("An Encode/Decode Id pair is incorrect.", kdx_group_encode_field(type_a, g + 1));
        }
        // Both ends count: with an interconnect range of 100-120, a transponding group with encode
        // ID 100, 110 or 120 conflicts. The range is known to be in order, as id_range_ok has
        // passed it above.
        if (group.transpond && group.encode_id != 0 && interconnect_used &&
            group.encode_id >= s.interconnect_start_id && group.encode_id <= s.interconnect_stop_id) {
            return fail("RIC/Transpond GID conflict.", kdx_group_encode_field(type_a, g + 1));
        }
    }
    if (!priority_matches(s, s.priority1_id, s.priority1_call_light, s.priority1_horn)) {
        return fail("Fixed Priority/Group Option Conflict", kdx_field::priority1_call_light);
    }
    if (!priority_matches(s, s.priority2_id, s.priority2_call_light, s.priority2_horn)) {
        return fail("Fixed Priority/Group Option Conflict", kdx_field::priority2_call_light);
    }
    // The home repeater names a channel slot; one outside 1-20 names none, so it
    // cannot be programmed either.
    if (s.home_repeater < 1 || s.home_repeater > kdx_channel_count) {
        return fail("Home repeater channel must be programmed", kdx_field::home_repeater);
    }
    // The range test above must come first, since it keeps this index within the array. Home
    // repeater 5 reads channels[4], and a failure names the channel field of slot 5 rather than
    // the home repeater field.
    if (s.channels[s.home_repeater - 1].channel == 0) {
        return fail("Home repeater channel must be programmed", kdx_channel_field(type_a, s.home_repeater));
    }
    // Checked on every radio type: a Type A layout shows no emergency line, but a
    // record from a file or another radio type may hold emergency settings, and
    // the configuration worksheet checks them too. There the form, lacking the
    // field, goes to its first one.
    if ((s.emergency_system == 0) != (s.emergency_group == 0)) {
        return fail("Invalid Emergency System/Group.", kdx_field::emergency_system);
    }
    // The test above has paired system and group, so a non-zero system here means that the group
    // is set as well.
    if (s.emergency_auto_tx && s.emergency_system == 0) {
        return fail("Invalid Auto-Tx Emergency.", kdx_field::emergency_auto_tx);
    }
    return {};
}

CheckResult check_kdx_channels(const RadioConfiguration& config, int slot, int band)
{
    // slot must be a valid 0-based index. The scan stops at the first bad channel, so later ones
    // show up only after that one is corrected.
    const KdxSystem& s = config.kdx[slot];
    for (int k = 0; k < kdx_channel_count; ++k) {
        // A negative number (only a damaged file can hold one) is no channel either.
        if (!channel_in_band(s.channels[k].channel, band)) {
            char text[64];
            std::snprintf(text, sizeof text, "Channel %d in KDX System %d is Invalid.", k + 1, slot + 1);
            return CheckResult{false, text};
        }
    }
    return {};
}
