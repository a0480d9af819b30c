// The KDX system worksheet without its screen: the field numbers of its two
// layouts, the check each field gets when it is left, and the acceptance checks of
// Ctrl+Enter. Field numbers are those of the worksheet: the full layout (Types B, C
// and P) numbers every field from 0 to 128; the Type A layout skips 8-12 (no block
// decode, no emergency line) and has group 1 as fields 19-22 and the channel table
// from 23 on.
#pragma once

#include "model/radio_config.h"
#include "checks/field_rule.h"
#include "checks/radio_options.h"

namespace kdx_field {
constexpr int label = 0;
constexpr int home_repeater = 1;
constexpr int area = 2;
constexpr int scan_weighting = 3;
constexpr int interconnect_start = 4;
constexpr int interconnect_stop = 5;
constexpr int inhibit_start = 6;
constexpr int inhibit_stop = 7;
constexpr int block_decode_start = 8;     // full layout only
constexpr int block_decode_stop = 9;      // full layout only
constexpr int emergency_system = 10;      // full layout only
constexpr int emergency_group = 11;       // full layout only
constexpr int emergency_auto_tx = 12;     // full layout only
constexpr int priority1_id = 13;
constexpr int priority1_call_light = 14;
constexpr int priority1_horn = 15;
constexpr int priority2_id = 16;
constexpr int priority2_call_light = 17;
constexpr int priority2_horn = 18;
// Type A: group 1 on its own row.
constexpr int type_a_group_encode = 19;
constexpr int type_a_group_decode = 20;
constexpr int type_a_group_call_light = 21;
constexpr int type_a_group_horn = 22;
}  // namespace kdx_field

// What a field edits.
enum class KdxItem {
    none,   // no such field in this layout
    label,
    home_repeater,
    area,
    scan_weighting,
    interconnect_start,
    interconnect_stop,
    inhibit_start,
    inhibit_stop,
    block_decode_start,
    block_decode_stop,
    emergency_system,
    emergency_group,
    emergency_auto_tx,
    priority1_id,
    priority1_call_light,
    priority1_horn,
    priority2_id,
    priority2_call_light,
    priority2_horn,
    channel,        // index: channel slot 0-19
    channel_offset,
    channel_ric,
    group_encode,   // index: group 0-9
    group_decode,
    group_transpond,
    group_call_light,
    group_horn,
};

struct KdxFieldRef {
    KdxItem item = KdxItem::none;
    int index = 0;
};

// The layout of a radio type: Type A gets the reduced one.
inline bool kdx_type_a_layout(RadioType type) { return radio_model(type).type_a_record_layout; }

// Number of the first channel field: 19 in the full layout, 23 in the Type A one.
int kdx_first_channel_field(bool type_a);
// CHN field of channel slot `slot` (1-20); Ofst and RIC follow it.
int kdx_channel_field(bool type_a, int slot);
// Encode field of group `group` (1-10) in the full layout (Decode, Trnspnd, Call and
// Horn follow it); in the Type A layout every group names field 19, the one group
// row it shows.
int kdx_group_encode_field(bool type_a, int group);
// Highest field number of the layout: 128 full, 82 Type A.
int kdx_last_field(bool type_a);

KdxFieldRef kdx_field_ref(bool type_a, int field);

// What a field may hold, given the other values of `system` it depends on (the
// priority 1 ID, a slot's channel) and the band the worksheet runs on.
FieldRule kdx_field_rule(const KdxSystem& system, RadioType type, int band, int field);

// The check of a field when it is left, on the value already stored in `system`
// (or `label`). `band` is the band the worksheet runs on.
bool kdx_field_ok(const KdxSystem& system, const SystemLabel& label, RadioType type, int band, int field);

// An ID range of interconnect, inhibit or block decode: both 0, or a start and a
// stop not below it.
bool id_range_ok(int start_id, int stop_id);

// Ctrl+Enter: the acceptance checks in their fixed order; the first failure with its
// message and the field it names.
AcceptFailure kdx_acceptance_checks(const KdxSystem& system, RadioType type);

// Channel band check run by the configuration worksheet before it accepts. `slot`
// is 0-based; `band` is the worksheet band. It shows nothing: the first channel
// beyond the band gives a failure with the exact text for the caller's message box,
// "Channel %d in KDX System %d is Invalid." (channel slot 1-20, slot + 1).
CheckResult check_kdx_channels(const RadioConfiguration& config, int slot, int band);
