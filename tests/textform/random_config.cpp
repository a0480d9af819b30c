// Building random valid configurations.
#include "random_config.h"

#include <string>

#include "checks/config_worksheet_checks.h"

namespace {

// Wraps the caller's generator by reference, so every draw moves it on and a sequence of calls
// with one seed can be repeated. Adding, removing or reordering draws changes all the values drawn
// after them.
struct Dice {
    std::mt19937& rng;
    // Both ends are included, and low must not be above high.
    int operator()(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    bool coin() { return (*this)(0, 1) == 1; }
    // Picks one character with equal chance. The string must not be empty, or the range would be 0
    // to -1.
    char pick(const char* letters)
    {
        const std::string s = letters;
        return s[static_cast<std::size_t>((*this)(0, static_cast<int>(s.size()) - 1))];
    }
    // The length is drawn first, from 0 to max_chars, so empty texts come up as well.
    std::string text(const char* alphabet, int max_chars)
    {
        std::string s;
        const int n = (*this)(0, max_chars);
        for (int i = 0; i < n; ++i) s += pick(alphabet);
        return s;
    }
};

// The same characters the import allows in a system label: A-Z, 0-9, space and ( ) * + - /.
constexpr const char* tag_chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ()*+-/";
// Anything a note may hold, the characters YAML gives a meaning to among them.
constexpr const char* note_chars = "abcXYZ 0123456789\"\\:#-{}[],&*!|>'%@`\t\xE9";

// Makes the narrowing explicit; callers keep their values within 16 signed bits.
std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }

// An ID range: both 0, or a start and a stop not below it, within low..high.
void id_range(Dice& d, std::int16_t& start, std::int16_t& stop, int low, int high)
{
    // Half of the ranges are left unset.
    if (d.coin()) {
        start = stop = 0;
        return;
    }
    // The start is the lower limit for the stop: within 240 to 250, a start of 245 leaves 245 to
    // 250.
    start = i16(d(low, high));
    stop = i16(d(start, high));
}

// Fixed priorities on IDs 200 and above, which no group decodes, so their flags
// are free.
template <typename System>
void fixed_priorities(Dice& d, System& s, int top_id)
{
    // The second priority is drawn only after the first is set, so it never stands alone. A return
    // leaves the remaining fields as they were cleared.
    if (!d.coin()) return;
    s.priority1_id = i16(d(200, top_id));
    s.priority1_call_light = i16(d(0, 1));
    s.priority1_horn = i16(d(0, 1));
    if (!d.coin()) return;
    s.priority2_id = i16(d(200, top_id));
    s.priority2_call_light = i16(d(0, 1));
    s.priority2_horn = i16(d(0, 1));
}

// The highest channel of the band: 479 for 900, 920 for 800.
int top_channel(int band) { return band == 900 ? 479 : 920; }

void channel_and_offset(Dice& d, int band, std::int16_t& channel, std::int16_t& offset)
{
    channel = i16(d(1, top_channel(band)));
    // The offset depends on the channel just drawn: in the 800 band channel 601 may get 1, while
    // 602 gets 0, as does any channel in the 900 band.
    offset = i16(band == 800 && channel <= 601 ? d(0, 1) : 0);
}

// Fills a cleared record, with slot counted from 0. The groups are filled from the first on
// without gaps, which random_configuration relies on when it counts them to choose a home group.
void kdx_system(Dice& d, KdxSystem& s, int slot, int band)
{
    s.area = i16(d(0, 1));
    s.scan_weighting = i16(d(1, 8));
    // Interconnect IDs lie above every group's encode ID, so no transponding group
    // falls inside the range.
    id_range(d, s.interconnect_start_id, s.interconnect_stop_id, 240, 250);
    id_range(d, s.inhibit_start_id, s.inhibit_stop_id, 1, 250);
    id_range(d, s.block_decode_start_id, s.block_decode_stop_id, 1, 250);
    for (KdxChannel& c : s.channels) {
        // About a quarter of the channels stay unprogrammed.
        if (d(0, 3) == 0) continue;
        channel_and_offset(d, band, c.channel, c.offset);
        c.ric = i16(d(0, 1));
    }
    s.home_repeater = i16(d(1, kdx_channel_count));
    // The home repeater is chosen after the loop, which may have skipped its channel, so that
    // channel is drawn again: repeater 5 always gets channels[4] programmed.
    channel_and_offset(d, band, s.channels[s.home_repeater - 1].channel, s.channels[s.home_repeater - 1].offset);
    // At least one group, since group one must always be programmed.
    const int groups = d(1, kdx_group_count);
    for (int g = 0; g < groups; ++g) {
        KdxGroup& group = s.groups[g];
        // IDs end at 150, clear of the priorities from 200 to 239 and the interconnect range from
        // 240.
        group.encode_id = i16(d(1, 150));
        group.decode_id = i16(d(1, 150));
        group.call_light = i16(d(0, 1));
        group.horn = i16(d(0, 1));
        group.transpond = i16(d(0, 1));
    }
    // 239 keeps the priorities below the interconnect range.
    fixed_priorities(d, s, 239);
    // An emergency group of its own, when it has one.
    if (d.coin()) {
        s.emergency_system = i16(slot + 1);
        // Drawn among the filled groups only, so the emergency group is a programmed one.
        s.emergency_group = i16(d(1, groups));
    }
}

void conventional_system(Dice& d, ConventionalSystem& s, int slot, RadioType type, int band)
{
    const int groups = d(1, conventional_group_count);
    // The order matters, as a choice is an index below a limit: the first four codes serve both
    // sides, and the two external ones are reached only for receive on Type P.
    const char* rx_codes[] = {cg_none, cg_tone, cg_digital, cg_inverted_digital, cg_external_positive,
                              cg_external_negative};
    const int rx_choices = type == RadioType::type_p ? 6 : 4;
    for (int g = 0; g < groups; ++g) {
        ConventionalGroup& group = s.groups[g];
        channel_and_offset(d, band, group.channel, group.offset);
        // Draws a code and a value that suits it. The array is passed by reference, so its size
        // stays part of its type.
        auto call_guard = [&](char (&code)[call_guard_type_size], std::int16_t& value, int choices) {
            const char* c = rx_codes[d(0, choices - 1)];
            write_text(code, c);
            // A std::string makes the comparisons below go by content; comparing the char pointers
            // would compare addresses.
            const std::string name = c;
            if (name == cg_none) value = 0;
            else if (name == cg_tone) value = i16(d(1, 39));
            else if (name[0] == 'E') value = i16(d(0, 9));
            else value = i16(100 * d(0, 7) + 10 * d(0, 7) + d(1, 7));
        };
        call_guard(group.rx_cg_type, group.rx_cg_value, rx_choices);
        call_guard(group.tx_cg_type, group.tx_cg_value, 4);
        group.call_light = i16(d(0, 1));
        group.horn = i16(d(0, 1));
        group.talk_around = i16(d(0, 1));
        group.tx_disable = i16(d(0, 1));
        group.send_turnoff = i16(d(0, 1));
    }
    if (d.coin()) {
        s.emergency_system = i16(slot + 1);
        s.emergency_group = i16(d(1, groups));
    }
}

// Of 21 equally likely draws one gives 233, one gives 236, and the rest give 1 to 150. 237 is not
// drawn, because random_configuration sets it for the telephone group.
int corvane_gid(Dice& d)
{
    const int r = d(0, 20);
    if (r == 0) return 233;
    if (r == 1) return 236;
    return d(1, 150);
}

void corvane_system(Dice& d, CorvaneSystem& s, int slot, int band)
{
    s.offset = i16(band == 800 ? d(0, 1) : 0);
    // Stored without i16, since values up to 65535 do not fit in 16 signed bits.
    s.key = d(0, 65535);
    s.uid = i16(d(1, 8163));
    s.site_id = i16(d(1, 255));
    s.home_channel = i16(d(1, top_channel(band)));
    s.status_channel = i16(d(1, top_channel(band)));
    s.home_repeater = i16(d(1, 30));
    id_range(d, s.inhibit_start_id, s.inhibit_stop_id, 1, 225);
    id_range(d, s.block_decode_start_id, s.block_decode_stop_id, 1, 225);
    int first_group = -1;
    for (int g = 0; g < corvane_group_count; ++g) {
        write_text(s.group_alpha_tags[g], d.text(tag_chars, 5));
        CorvaneGroup& group = s.groups[g];
        group.priority = i16(d(1, 5));
        // About a third of the groups get no IDs, though their tag and priority are already
        // written. Group 1 is never skipped, so first_group becomes 0 and the emergency group
        // below is group 1.
        if (d(0, 2) == 0 && !(g == 0 && first_group < 0)) continue;
        group.encode_id = i16(corvane_gid(d));
        group.decode_id = i16(corvane_gid(d));
        group.call_light = i16(d(0, 1));
        group.horn = i16(d(0, 1));
        if (first_group < 0) first_group = g;
    }
    // Priorities end at 225, below the special IDs 233, 236 and 237 that groups may have.
    fixed_priorities(d, s, 225);
    if (d.coin()) {
        s.emergency_system = i16(slot + 1);
        s.emergency_group = i16(first_group + 1);
        s.emergency_auto_tx = i16(d(0, 1));
    }
}

int random_mode(Dice& d, RadioType type, int slot)
{
    // Type P keeps a KDX system 1 as its home system.
    if (type == RadioType::type_p && slot == 0) return d(0, 1);
    // Draws until the type accepts the mode, with three draws in ten going straight to unused.
    // Relying on mode_refusal keeps the type's rules out of this function.
    for (;;) {
        const int mode = d(0, 9) < 3 ? SystemMode::unused : d(0, 6);
        if (!mode_refusal(type, mode)) return mode;
    }
}

}  // namespace

// Clears everything, then draws options, test channels, phone numbers and systems. The home and
// telephone groups come last, because they refer to systems that must already be filled.
RadioConfiguration random_configuration(RadioType type, int band, std::mt19937& rng)
{
    Dice d{rng};
    RadioConfiguration config{};
    clear_configuration(config);
    RadioOptions& o = config.options;
    o.band = i16(band);
    reset_test_channels(config, band);
    o.auxiliary_switch = d.pick("HhSs");
    o.kill_setting = i16(d(15, 17));
    o.fixed_revert = i16(d(0, 1));
    o.group_alpha_tag = i16(d(0, 1));
    o.access_queuing = i16(d(0, 1));
    o.auto_registration = i16(d(0, 1));
    o.scan_disable = i16(d(0, 1));
    o.corvane_scan_mode = d.pick("SM");
    o.return_hang_time = i16(d(1, 8));
    o.tx_scan_delay = i16(d(1, 8));
    o.rx_scan_delay = i16(d(1, 8));
    o.scan_mode = type == RadioType::type_a ? d.pick("XF") : d.pick("HF");
    o.rtn_option = d.pick("LH");
    o.save_settings = d.pick("YN");
    o.conv_tx_disable_on_busy = d.pick("YN");
    o.clear_to_talk_tone = d.pick("YN");
    // Gives 0.5 to 5.0 in steps of 0.5, the values the import accepts.
    o.transmit_timeout = 0.5 * d(1, 10);
    write_text(o.notes, d.text(note_chars, notes_max_chars));

    for (TestChannel& t : config.test_channels) {
        t.test_channel = i16(d(0, top_channel(band)));
        t.test_offset = i16(d(0, 1));
    }
    for (PhoneNumber& p : config.phone_numbers) {
        // Type P draws a text for every number; on the other types about half keep their cleared
        // state.
        if (type != RadioType::type_p && d.coin()) continue;
        write_text(p.phone_number, d.text(tag_chars, phone_number_max_chars));
        // An empty number is never write-protected.
        p.write_protect = i16(text_length(p.phone_number) != 0 ? d(0, 1) : 0);
    }

    const int count = system_count_of(type);
    int phone_slot = -1;
    for (int n = 0; n < count; ++n) {
        const int mode = random_mode(d, type, n);
        o.system_mode[n] = i16(mode);
        // Clearing follows the mode and precedes the filling, so a system starts from a cleared
        // record and an unused one stays that way.
        clear_system(config, n);
        if (mode != SystemMode::unused) write_text(o.system_label[n], d.text(tag_chars, 7));
        if (is_kdx_mode(mode)) kdx_system(d, config.kdx[n], n, band);
        if (is_conventional_mode(mode)) conventional_system(d, config.conventional[n], n, type, band);
        if (is_corvane_mode(mode)) {
            corvane_system(d, config.corvane[n], n, band);
            // Remembers the first Corvane system only; -1 means there is none.
            if (phone_slot < 0) phone_slot = n;
        }
    }
    if (type == RadioType::type_p) {
        o.home_system = 1;
        int groups = 0;
        while (groups < kdx_group_count && config.kdx[0].groups[groups].encode_id != 0) ++groups;
        // System 1 is a KDX system on Type P and has at least one group, so the range is never
        // empty.
        o.home_group = i16(d(1, groups));
        if (phone_slot >= 0 && d.coin()) {
            // Group 2 of the first Corvane system becomes the telephone group.
            CorvaneGroup& g = config.corvane[phone_slot].groups[1];
            // Group 2 is overwritten even if it had no IDs. Group 1 is left alone, as the system's
            // emergency group may point to it.
            g.decode_id = g.encode_id = 237;
            o.phone_system = i16(phone_slot + 1);
            o.phone_group = 2;
        }
    }
    return config;
}

ControlUnitMessages random_control_unit(std::mt19937& rng)
{
    Dice d{rng};
    // Has no lower-case letters, since the import refuses them in these texts, but does have the
    // quote, backslash, colon and hash that a YAML writer must handle.
    constexpr const char* text_chars = "ABCXYZ 0123456789-/.\"\\:#";
    ControlUnitMessages m;
    set_default_messages(m);
    m.header.turn_off_delay = i16(d(0, 7));
    m.header.emergency_off = i16(d(0, 1));
    m.header.horn_key_off = i16(d(0, 1));
    m.header.status_key = i16(d(0, 1));
    set_slot_text(m.header.note, cu_note_size, d.text(note_chars, cu_note_unit_chars));
    for (SystemMessages& s : m.systems) {
        // About half of the systems keep their default texts, so both untouched and filled systems
        // occur.
        if (d.coin()) continue;
        for (auto& g : s.group_message) set_slot_text(g, cu_text_size, d.text(text_chars, cu_text_chars));
    }
    for (auto& s : m.status.status_message) set_slot_text(s, cu_text_size, d.text(text_chars, cu_text_chars));
    return m;
}
