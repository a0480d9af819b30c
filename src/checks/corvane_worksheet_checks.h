// The Corvane system worksheet without its screen: field numbers, the check each
// field gets when it is left, and the acceptance checks of Ctrl+Enter.
#pragma once

#include "model/radio_config.h"
#include "checks/field_rule.h"
#include "checks/radio_options.h"

namespace corvane_field {
constexpr int label = 0;
constexpr int home_repeater = 1;
constexpr int key = 2;
constexpr int uid = 3;
constexpr int status_channel = 4;
constexpr int site_id = 5;
constexpr int home_channel = 6;
constexpr int offset = 7;
constexpr int emergency_system = 8;
constexpr int emergency_group = 9;
constexpr int emergency_auto_tx = 10;
constexpr int inhibit_start = 11;
constexpr int inhibit_stop = 12;
constexpr int block_decode_start = 13;
constexpr int block_decode_stop = 14;
constexpr int priority1_id = 15;
constexpr int priority1_call_light = 16;
constexpr int priority1_horn = 17;
constexpr int priority2_id = 18;
constexpr int priority2_call_light = 19;
constexpr int priority2_horn = 20;
constexpr int first_group = 21;   // group g's items start at 21 + 6(g-1)
constexpr int last = 86;
// Items of a group column, in field order.
constexpr int group_alpha_tag = 0;
constexpr int group_encode = 1;
constexpr int group_decode = 2;
constexpr int group_priority = 3;
constexpr int group_call_light = 4;
constexpr int group_horn = 5;
constexpr int per_group = 6;
}  // namespace corvane_field

// Field of `item` (corvane_field::group_*) of group `group` (1-11).
constexpr int corvane_group_field(int group, int item)
{
    return corvane_field::first_group + corvane_field::per_group * (group - 1) + item;
}

// What a field may hold, given the priority 1 ID it depends on and the band.
FieldRule corvane_field_rule(const CorvaneSystem& system, int band, int field);

// The check of a field when it is left, on the value already stored.
bool corvane_field_ok(const CorvaneSystem& system, const SystemLabel& label, int band, int field);

// Ctrl+Enter: the acceptance checks in their fixed order; the first failure with its
// message and the field it names.
AcceptFailure corvane_acceptance_checks(const CorvaneSystem& system);
