// Field and acceptance checks of the Corvane system worksheet.
#include "checks/corvane_worksheet_checks.h"

#include "checks/kdx_worksheet_checks.h"

namespace {

constexpr int max_range_id = 225;

bool in_range(long v, long low, long high) { return v >= low && v <= high; }

// Status and home channels must be programmed: 1 up to the top of the band.
bool corvane_channel_ok(int channel, int band) { return channel != 0 && channel_in_band(channel, band); }

AcceptFailure fail(const char* message, int field) { return AcceptFailure{true, message, field}; }

bool priority_matches(const CorvaneSystem& s, int id, int call_light, int horn)
{
    if (id == 0) return true;
    // Group 11 takes no part in the fixed priorities.
    for (int g = 0; g < corvane_group_count - 1; ++g) {
        const CorvaneGroup& group = s.groups[g];
        if (group.decode_id != id) continue;
        if ((group.horn != 0) != (horn != 0) || (group.call_light != 0) != (call_light != 0)) return false;
    }
    return true;
}

}  // namespace

bool is_corvane_gid(int id) { return in_range(id, 0, 225) || id == 233 || id == 236 || id == 237; }

bool corvane_field_ok(const CorvaneSystem& s, const SystemLabel& system_label_text, int band, int field)
{
    using namespace corvane_field;
    if (field >= first_group && field <= last) {
        const int g = (field - first_group) / per_group;
        const CorvaneGroup& group = s.groups[g];
        switch ((field - first_group) % per_group) {
        case group_alpha_tag: return is_tag_text(s.group_alpha_tags[g], alpha_tag_size);
        case group_encode: return is_corvane_gid(group.encode_id);
        case group_decode: return is_corvane_gid(group.decode_id);
        case group_priority: return in_range(group.priority, 1, 5);
        default: return true;
        }
    }
    switch (field) {
    case label: return is_tag_text(system_label_text, system_label_size);
    case home_repeater: return in_range(s.home_repeater, 1, 30);
    // The key is a 16-bit number in the radio; a negative one has no place there.
    case key: return in_range(s.key, 0, 65535);
    case uid: return in_range(s.uid, 1, 8163);
    case status_channel: return corvane_channel_ok(s.status_channel, band);
    case home_channel: return corvane_channel_ok(s.home_channel, band);
    case site_id: return in_range(s.site_id, 1, 255);
    case offset: return s.offset == 0 || band != 900;
    case emergency_system: return in_range(s.emergency_system, 0, 16);
    case emergency_group: return in_range(s.emergency_group, 0, 11);
    case inhibit_start: return in_range(s.inhibit_start_id, 0, max_range_id);
    case inhibit_stop: return in_range(s.inhibit_stop_id, 0, max_range_id);
    case block_decode_start: return in_range(s.block_decode_start_id, 0, max_range_id);
    case block_decode_stop: return in_range(s.block_decode_stop_id, 0, max_range_id);
    case priority1_id: return is_corvane_gid(s.priority1_id);
    case priority2_id: return s.priority1_id != 0 ? is_corvane_gid(s.priority2_id) : s.priority2_id == 0;
    default: return true;   // flags
    }
}

AcceptFailure corvane_acceptance_checks(const CorvaneSystem& s)
{
    using namespace corvane_field;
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
    for (int g = 0; g < corvane_group_count; ++g) {
        if ((s.groups[g].encode_id == 0) != (s.groups[g].decode_id == 0)) {
            return fail("An Encode/Decode Id pair is incorrect.", corvane_group_field(g + 1, group_encode));
        }
    }
    bool any_group = false;
    for (int g = 0; g < corvane_group_count - 1; ++g) any_group = any_group || s.groups[g].decode_id != 0;
    if (!any_group) return fail("Must have at least 1 valid group.", corvane_group_field(1, group_encode));
    if (!priority_matches(s, s.priority1_id, s.priority1_call_light, s.priority1_horn)) {
        return fail("Fixed Priority/Group Option Conflict", priority1_call_light);
    }
    if (!priority_matches(s, s.priority2_id, s.priority2_call_light, s.priority2_horn)) {
        return fail("Fixed Priority/Group Option Conflict", priority2_call_light);
    }
    return {};
}
