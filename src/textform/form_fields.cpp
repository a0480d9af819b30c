// The field tables of the text form.
#include "textform/form_fields.h"

#include <cstring>
#include <iterator>

#include "checks/conventional_worksheet_checks.h"
#include "checks/corvane_worksheet_checks.h"
#include "checks/kdx_worksheet_checks.h"

namespace textform {

namespace {

using K = ValueKind;

// The member name becomes the document key, so renaming a member changes the text form. The size
// is fixed at 2 bytes, so the member must be an int16. The last argument is the field number of
// the full layout.
#define NUM(T, f, wf) FormField{#f, K::number, offsetof(T, f), 2, 0, wf}
// Stored just like NUM; only the kind differs, which makes the value Y or N in the text.
#define FLAG(T, f, wf) FormField{#f, K::flag, offsetof(T, f), 2, 0, wf}

// Fields of a row record R lying in an array `arr` of the system record S.
#define ROW(S, arr, R, key, f, kind, item) \
    FormField{key, kind, offsetof(S, arr) + offsetof(R, f), sizeof(R::f), 0, item, sizeof(R)}

// The system label is not here because it lies in the options block. kdx_path() searches this
// table by converting each number to its item, so each entry needs its right full-layout number.
constexpr FormField kdx_head[] = {
    NUM(KdxSystem, home_repeater, kdx_field::home_repeater),
    NUM(KdxSystem, area, kdx_field::area),
    NUM(KdxSystem, scan_weighting, kdx_field::scan_weighting),
    NUM(KdxSystem, interconnect_start_id, kdx_field::interconnect_start),
    NUM(KdxSystem, interconnect_stop_id, kdx_field::interconnect_stop),
    NUM(KdxSystem, inhibit_start_id, kdx_field::inhibit_start),
    NUM(KdxSystem, inhibit_stop_id, kdx_field::inhibit_stop),
    NUM(KdxSystem, block_decode_start_id, kdx_field::block_decode_start),
    NUM(KdxSystem, block_decode_stop_id, kdx_field::block_decode_stop),
    NUM(KdxSystem, emergency_system, kdx_field::emergency_system),
    NUM(KdxSystem, emergency_group, kdx_field::emergency_group),
    FLAG(KdxSystem, emergency_auto_tx, kdx_field::emergency_auto_tx),
    NUM(KdxSystem, priority1_id, kdx_field::priority1_id),
    FLAG(KdxSystem, priority1_call_light, kdx_field::priority1_call_light),
    FLAG(KdxSystem, priority1_horn, kdx_field::priority1_horn),
    NUM(KdxSystem, priority2_id, kdx_field::priority2_id),
    FLAG(KdxSystem, priority2_call_light, kdx_field::priority2_call_light),
    FLAG(KdxSystem, priority2_horn, kdx_field::priority2_horn),
};

// The last argument counts within the row. It must equal the position in the table and follow the
// order of KdxItem, because kdx_path() uses the item's distance from the first channel item as
// index.
constexpr FormField kdx_channel[] = {
    ROW(KdxSystem, channels, KdxChannel, "channel", channel, K::number, 0),
    ROW(KdxSystem, channels, KdxChannel, "offset", offset, K::flag, 1),
    ROW(KdxSystem, channels, KdxChannel, "ric", ric, K::flag, 2),
};

// Bound to KdxItem in the same way, starting from group_encode. Putting a field in the middle
// would shift the keys that kdx_path() reports for those after it.
constexpr FormField kdx_group[] = {
    ROW(KdxSystem, groups, KdxGroup, "encode_id", encode_id, K::number, 0),
    ROW(KdxSystem, groups, KdxGroup, "decode_id", decode_id, K::number, 1),
    ROW(KdxSystem, groups, KdxGroup, "transpond", transpond, K::flag, 2),
    ROW(KdxSystem, groups, KdxGroup, "call_light", call_light, K::flag, 3),
    ROW(KdxSystem, groups, KdxGroup, "horn", horn, K::flag, 4),
};

// The key is written out by hand because it is an int32 of 4 bytes, which NUM would cut to 2.
constexpr FormField corvane_head[] = {
    NUM(CorvaneSystem, home_repeater, corvane_field::home_repeater),
    FormField{"key", K::number32, offsetof(CorvaneSystem, key), 4, 0, corvane_field::key},
    NUM(CorvaneSystem, uid, corvane_field::uid),
    NUM(CorvaneSystem, status_channel, corvane_field::status_channel),
    NUM(CorvaneSystem, site_id, corvane_field::site_id),
    NUM(CorvaneSystem, home_channel, corvane_field::home_channel),
    FLAG(CorvaneSystem, offset, corvane_field::offset),
    NUM(CorvaneSystem, emergency_system, corvane_field::emergency_system),
    NUM(CorvaneSystem, emergency_group, corvane_field::emergency_group),
    FLAG(CorvaneSystem, emergency_auto_tx, corvane_field::emergency_auto_tx),
    NUM(CorvaneSystem, inhibit_start_id, corvane_field::inhibit_start),
    NUM(CorvaneSystem, inhibit_stop_id, corvane_field::inhibit_stop),
    NUM(CorvaneSystem, block_decode_start_id, corvane_field::block_decode_start),
    NUM(CorvaneSystem, block_decode_stop_id, corvane_field::block_decode_stop),
    NUM(CorvaneSystem, priority1_id, corvane_field::priority1_id),
    FLAG(CorvaneSystem, priority1_call_light, corvane_field::priority1_call_light),
    FLAG(CorvaneSystem, priority1_horn, corvane_field::priority1_horn),
    NUM(CorvaneSystem, priority2_id, corvane_field::priority2_id),
    FLAG(CorvaneSystem, priority2_call_light, corvane_field::priority2_call_light),
    FLAG(CorvaneSystem, priority2_horn, corvane_field::priority2_horn),
};

// One row in the document draws on two arrays. The alpha tags lie in group_alpha_tags with a
// stride of alpha_tag_size, the rest in groups with a stride of sizeof(CorvaneGroup). For row 2
// the tag is 2 * alpha_tag_size past its array's start. corvane_path() indexes this table by the
// field's place in the group, so the order must match the worksheet numbers.
constexpr FormField corvane_group[] = {
    FormField{"alpha_tag", K::text, offsetof(CorvaneSystem, group_alpha_tags), alpha_tag_size, alpha_tag_size - 1,
              corvane_field::group_alpha_tag, alpha_tag_size},
    ROW(CorvaneSystem, groups, CorvaneGroup, "encode_id", encode_id, K::number, corvane_field::group_encode),
    ROW(CorvaneSystem, groups, CorvaneGroup, "decode_id", decode_id, K::number, corvane_field::group_decode),
    ROW(CorvaneSystem, groups, CorvaneGroup, "priority", priority, K::number, corvane_field::group_priority),
    ROW(CorvaneSystem, groups, CorvaneGroup, "call_light", call_light, K::flag, corvane_field::group_call_light),
    ROW(CorvaneSystem, groups, CorvaneGroup, "horn", horn, K::flag, corvane_field::group_horn),
};

namespace ci = conventional_item;
// conventional_path() uses the item number as index here, so the order must follow
// conventional_item. The call guard type and its value are two separate keys, and the type takes
// its size from the member, as it is a character code and not an int16.
constexpr FormField conventional_group[] = {
    ROW(ConventionalSystem, groups, ConventionalGroup, "channel", channel, K::number, ci::channel),
    ROW(ConventionalSystem, groups, ConventionalGroup, "offset", offset, K::flag, ci::offset),
    ROW(ConventionalSystem, groups, ConventionalGroup, "rx_cg_type", rx_cg_type, K::call_guard, ci::rx_type),
    ROW(ConventionalSystem, groups, ConventionalGroup, "rx_cg_value", rx_cg_value, K::number, ci::rx_value),
    ROW(ConventionalSystem, groups, ConventionalGroup, "tx_cg_type", tx_cg_type, K::call_guard, ci::tx_type),
    ROW(ConventionalSystem, groups, ConventionalGroup, "tx_cg_value", tx_cg_value, K::number, ci::tx_value),
    ROW(ConventionalSystem, groups, ConventionalGroup, "tx_disable", tx_disable, K::flag, ci::tx_disable),
    ROW(ConventionalSystem, groups, ConventionalGroup, "send_turnoff", send_turnoff, K::flag, ci::send_turnoff),
    ROW(ConventionalSystem, groups, ConventionalGroup, "talk_around", talk_around, K::flag, ci::talk_around),
    ROW(ConventionalSystem, groups, ConventionalGroup, "call_light", call_light, K::flag, ci::call_light),
    ROW(ConventionalSystem, groups, ConventionalGroup, "horn", horn, K::flag, ci::horn),
};

// read_system() uses these as the head fields of a conventional system, so in the document they
// may stand before or after the groups.
constexpr FormField conventional_tail[] = {
    NUM(ConventionalSystem, emergency_system, conventional_field::emergency_system),
    NUM(ConventionalSystem, emergency_group, conventional_field::emergency_group),
    FLAG(ConventionalSystem, emergency_auto_tx, conventional_field::emergency_auto_tx),
};

// One name serves as OptionId, document key and RadioOptions member, so OPT fits only where all
// three agree. No worksheet field is given, which leaves it at -1; for options type_offers() looks
// the id up instead.
#define OPT(id, kind) OptionFormField{OptionId::id, FormField{#id, kind, offsetof(RadioOptions, id), sizeof(RadioOptions::id)}}

// kill_option is spelled out because its id and its member have different names; the key follows
// the member. It takes the default size of 2. Each id should appear once, since
// option_form_field() returns the first match.
constexpr OptionFormField option_table[] = {
    OPT(band, K::number),
    OPT(auxiliary_switch, K::letter),
    OptionFormField{OptionId::kill_option, FormField{"kill_setting", K::kill, offsetof(RadioOptions, kill_setting)}},
    OPT(fixed_revert, K::flag),
    OPT(group_alpha_tag, K::flag),
    OPT(phone_system, K::number),
    OPT(phone_group, K::number),
    OPT(access_queuing, K::flag),
    OPT(auto_registration, K::flag),
    OPT(scan_disable, K::flag),
    OPT(corvane_scan_mode, K::letter),
    OPT(return_hang_time, K::number),
    OPT(tx_scan_delay, K::number),
    OPT(rx_scan_delay, K::number),
    OPT(scan_mode, K::letter),
    OPT(rtn_option, K::letter),
    OPT(home_system, K::number),
    OPT(home_group, K::number),
    OPT(save_settings, K::letter),
    OPT(conv_tx_disable_on_busy, K::letter),
    OPT(clear_to_talk_tone, K::letter),
    OPT(transmit_timeout, K::timeout),
};

// Kept apart from the option table as it has no OptionId. The size is that of the buffer, while
// the last number limits the characters accepted.
constexpr FormField notes_field{"notes", K::text, offsetof(RadioOptions, notes), notes_size, notes_max_chars};

// Offsets count from the start of one row, so the base must be the start of the test channel
// array; the stride then steps from row to row.
constexpr FormField test_channel[] = {
    FormField{"test_channel", K::number, offsetof(TestChannel, test_channel), 2, 0, 0, sizeof(TestChannel)},
    FormField{"test_offset", K::flag, offsetof(TestChannel, test_offset), 2, 0, 1, sizeof(TestChannel)},
};

// Works from the start of the phone number array in the same way. The two row numbers, 0 and 1,
// count within the row.
constexpr FormField phone_number[] = {
    FormField{"phone_number", K::text, offsetof(PhoneNumber, phone_number), phone_number_size,
              phone_number_max_chars, 0, sizeof(PhoneNumber)},
    FormField{"write_protect", K::flag, offsetof(PhoneNumber, write_protect), 2, 0, 1, sizeof(PhoneNumber)},
};

// The count is deduced from the array, so a new table entry is picked up without further change.
// The list only points at the array, which is valid because the tables have static storage.
template <std::size_t N>
constexpr FormFieldList list(const FormField (&a)[N]) { return {a, static_cast<int>(N)}; }

}  // namespace

// This and the accessors after it hand out a pointer and a count, not a copy of the table.
FormFieldList kdx_head_fields() { return list(kdx_head); }
FormFieldList kdx_channel_fields() { return list(kdx_channel); }
FormFieldList kdx_group_fields() { return list(kdx_group); }
FormFieldList corvane_head_fields() { return list(corvane_head); }
FormFieldList corvane_group_fields() { return list(corvane_group); }
FormFieldList conventional_group_fields() { return list(conventional_group); }
FormFieldList conventional_tail_fields() { return list(conventional_tail); }
FormFieldList test_channel_fields() { return list(test_channel); }
FormFieldList phone_number_fields() { return list(phone_number); }

// The row counts from 0 here and from 1 in the worksheet numbering, hence the + 1. False selects
// the full layout, the one the tables use.
int kdx_channel_row_field(int row) { return kdx_channel_field(false, row + 1); }
// The encode id is the first field of a group, so adding a field's worksheet_field gives its
// number: transpond is this plus 2.
int kdx_group_row_field(int row) { return kdx_group_encode_field(false, row + 1); }
// Item 0 is the start of the group's block, to which the field's own number within the group is
// added.
int corvane_group_row_field(int row) { return corvane_group_field(row + 1, 0); }
int conventional_group_row_field(int row) { return conventional_group_field(row + 1, 0); }

// To be walked together with option_form_field_count(), as the bare pointer carries no end.
const OptionFormField* option_form_fields() { return option_table; }
int option_form_field_count() { return static_cast<int>(std::size(option_table)); }

// Finds the entry by id where the reader searches by key. Null means the table has no entry for
// the id, so callers have to test for it.
const OptionFormField* option_form_field(OptionId id)
{
    for (const OptionFormField& o : option_table) {
        if (o.id == id) return &o;
    }
    return nullptr;
}

const FormField& notes_form_field() { return notes_field; }

// Goes by the option list of the type's worksheet. read_options() uses the answer both ways: true
// allows an option under options, false under kept_options.
bool type_offers(RadioType type, OptionId id)
{
    const OptionFieldList list = option_fields(type);
    for (int i = 0; i < list.count; ++i) {
        if (list.fields[i].id == id) return true;
    }
    return false;
}

// Reads any kind that is stored as a whole number. Kinds other than number32 and letter are taken
// as an int16, so text, call guard and timeout fields must not come here. With a stride of 0 the
// row has no effect.
long field_number(const unsigned char* base, const FormField& f, int row)
{
    const unsigned char* p = base + f.offset + static_cast<std::size_t>(row) * f.stride;
    if (f.kind == K::number32) {
        std::int32_t v;
        // Copied byte by byte because p is a plain byte pointer; reading through a cast pointer
        // could break alignment and aliasing rules.
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    // Taken as unsigned, so a character above 127 gives 128 to 255 and not a negative number.
    if (f.kind == K::letter) return static_cast<unsigned char>(*p);
    std::int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The counterpart of field_number(), with the same choice of width by kind. The value must already
// be in range, as the casts keep only the low bits: 70000 written to an int16 field would be
// stored as 4464.
void set_field_number(unsigned char* base, const FormField& f, long value, int row)
{
    unsigned char* p = base + f.offset + static_cast<std::size_t>(row) * f.stride;
    if (f.kind == K::number32) {
        const std::int32_t v = static_cast<std::int32_t>(value);
        std::memcpy(p, &v, sizeof v);
    } else if (f.kind == K::letter) {
        *p = static_cast<unsigned char>(value);
    } else {
        const std::int16_t v = static_cast<std::int16_t>(value);
        std::memcpy(p, &v, sizeof v);
    }
}

// For the timeout kind, the one stored as a double. It takes no row, because the field lies once
// in the options block.
double field_double(const unsigned char* base, const FormField& f)
{
    double v;
    std::memcpy(&v, base + f.offset, sizeof v);
    return v;
}

// Writes all 8 bytes of a double, so it must be used only on a field of that kind.
void set_field_double(unsigned char* base, const FormField& f, double value)
{
    std::memcpy(base + f.offset, &value, sizeof value);
}

// Returns a pointer into the record and not a copy. Whoever writes through it must stay within
// f.size bytes, or the text runs into the next row or member.
char* field_text(unsigned char* base, const FormField& f, int row)
{
    return reinterpret_cast<char*>(base + f.offset + static_cast<std::size_t>(row) * f.stride);
}

// The same address for a record that may only be read.
const char* field_text(const unsigned char* base, const FormField& f, int row)
{
    return reinterpret_cast<const char*>(base + f.offset + static_cast<std::size_t>(row) * f.stride);
}

}  // namespace textform
