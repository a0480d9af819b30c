// Option fields, their checks, and accepting the radio options.
#include "checks/radio_options.h"

#include <cstdio>
#include <cstring>

namespace {

// Pairs the two texts of one kill option, so that a single index fetches both.
struct KillOption {
    const char* name;
    const char* description;
};

// The position carries the stored meaning: entry i stands for kill_setting i + 15, so "Kill with
// Interrogate" at index 1 is stored as 16. Reordering the entries would change what existing
// configurations mean.
constexpr KillOption kill_options[kill_option_count] = {
    {"Kill Disallowed", "Radio Kill Feature Not Accepted"},
    {"Kill with Interrogate", "Kill Accepted - Can Still Interrogate"},
    {"Kill with No Interrogate", "Radio Kill Feature Accepted"},
};

using K = OptionKind;
using C = OptionCheck;
using Id = OptionId;

// Each field starts where its summary line starts: the label text of the summary is
// the prompt, and the value is typed where the summary shows it.
constexpr OptionField type_p_fields[] = {
    {Id::band, K::number, 2, 2, "Frequency Band 800/900MHz: ", 3, C::band, 0, 0, nullptr, "MHZ", 9, -1},
    {Id::return_hang_time, K::number, 3, 2, "Return Hang Time   (1-8): ", 1, C::range, 1, 8, nullptr, "Return Hang", 10, -1},
    {Id::tx_scan_delay, K::number, 4, 2, "Tx Scan Delay Time (1-8): ", 1, C::range, 1, 8, nullptr, "Tx Scan", 11, -1},
    {Id::rx_scan_delay, K::number, 5, 2, "Rx Scan Delay Time (1-8): ", 1, C::range, 1, 8, nullptr, "Rx Scan", -1, -1},
    {Id::transmit_timeout, K::decimal, 6, 2, "Transmit Timeout : ", 3, C::timeout, 0, 0, nullptr, "Tx Time", 12, -1},
    {Id::home_system, K::number, 7, 2, "Home System(1-14): ", 2, C::range, 1, 14, nullptr, "Home Sys", 13, -1},
    {Id::home_group, K::number, 8, 2, "Home Group (1-11): ", 2, C::range, 1, 11, nullptr, "Home Grp", 14, -1},
    {Id::rtn_option, K::letter, 9, 2, "RTN option (Last-L / Home-H): ", 1, C::letters, 0, 0, "HL", "RTN", 15, -1},
    {Id::conv_tx_disable_on_busy, K::letter, 10, 2, "Conv Tx Disable on Busy(Y/N): ", 1, C::letters, 0, 0, "YN", "Conv Dis", 16, -1},
    {Id::scan_mode, K::letter, 2, 41, "Scan Mode(Home-H/Float-F): ", 1, C::letters, 0, 0, "HXF", "KDX Scan", -1, 0},
    {Id::clear_to_talk_tone, K::letter, 3, 41, "Clear-to-Talk Tone  (Y/N): ", 1, C::letters, 0, 0, "YN", "KDX CTLK", -1, 1},
    {Id::save_settings, K::letter, 4, 41, "Save Settings       (Y/N): ", 1, C::letters, 0, 0, "YN", "KDX SS", -1, 2},
    {Id::phone_system, K::number, 6, 41, "Phone System  (1-14): ", 2, C::range, 0, 14, nullptr, "Phone Sys", -1, 4},
    {Id::phone_group, K::number, 7, 41, "Phone Group   (1-11): ", 2, C::range, 0, 11, nullptr, "Phone Grp", -1, 5},
    {Id::group_alpha_tag, K::yes_no, 8, 41, "Group AlphaTag (Y/N): ", 1, C::none, 0, 0, nullptr, "Grp Alpha", -1, 6},
    {Id::fixed_revert, K::yes_no, 9, 41, "Fixed Revert   (Y/N): ", 1, C::none, 0, 0, nullptr, "Corv Rvrt", -1, 7},
    {Id::corvane_scan_mode, K::letter, 10, 41, "Scan Mode (M-Multi/S-Single Site): ", 1, C::letters, 0, 0, "SM", "Corv Scan", -1, 8},
    {Id::kill_option, K::kill, 11, 41, "Kill Setting: ", 25, C::kill, 0, 0, nullptr, "Corv Kill", -1, -1},
    {Id::auto_registration, K::yes_no, 12, 41, "Auto Registration (Y/N): ", 1, C::none, 0, 0, nullptr, "Auto Reg", -1, -1},
    {Id::access_queuing, K::yes_no, 13, 41, "System Access Queuing (Y/N): ", 1, C::none, 0, 0, nullptr, "Queuing", -1, -1},
};
// Positions in this table are used as field numbers elsewhere: the right and left links of the
// entries, the 17 in kill_option_field, and 5, 6, 12 and 13 in type_p_option_checks. The assertion
// catches a changed count but not a reordering, so a move means updating those numbers too.
static_assert(std::size(type_p_fields) == 20);

// These entries leave out right and left, which then take their default of -1, so there are no
// cross-column moves. The kill option has to stay at position 7, the number kill_option_field
// returns for this table.
constexpr OptionField type_bc_fields[] = {
    {Id::band, K::number, 2, 4, "Frequency Band of Radio 800/900 MHz: ", 3, C::band, 0, 0, nullptr, "MHZ"},
    {Id::auxiliary_switch, K::letter, 3, 4, "Auxiliary Switch (S-Scan Lockout / H-Horn Alert) : ", 1, C::letters, 0, 0, "HhSs", "Auxiliary"},
    {Id::transmit_timeout, K::decimal, 4, 4, "Transmit Timeout (0.5 - 5.0) : ", 3, C::timeout, 0, 0, nullptr, "Tx Time"},
    {Id::conv_tx_disable_on_busy, K::letter, 5, 4, "Conv Tx Disable on Busy (Y/N) : ", 1, C::letters, 0, 0, "YN", "Conv Dis"},
    {Id::fixed_revert, K::yes_no, 7, 4, "Fixed Revert (Y/N) : ", 1, C::none, 0, 0, nullptr, "Corv Rvrt"},
    {Id::corvane_scan_mode, K::letter, 8, 4, "Scan Mode  (M-Multi / S-Single Site) : ", 1, C::letters, 0, 0, "SM", "Corv Scan"},
    {Id::rx_scan_delay, K::number, 9, 4, "Scan Delay Time (1-8): ", 1, C::range, 1, 8, nullptr, "Osprey Scan"},
    {Id::kill_option, K::kill, 10, 4, "Radio Kill Setting : ", 25, C::kill, 0, 0, nullptr, "Corv Kill"},
    {Id::auto_registration, K::yes_no, 11, 4, "Auto Registration (Y/N): ", 1, C::none, 0, 0, nullptr, "Auto Reg"},
    {Id::access_queuing, K::yes_no, 12, 4, "System Access Queuing (Y/N): ", 1, C::none, 0, 0, nullptr, "Queuing"},
};
static_assert(std::size(type_bc_fields) == 10);

// There is no kill entry here, which is why kill_option_field gives -1 for this layout.
constexpr OptionField type_a_fields[] = {
    {Id::band, K::number, 2, 2, "Frequency Band of Radio 800/900 MHz: ", 3, C::band, 0, 0, nullptr, "MHZ"},
    {Id::scan_disable, K::yes_no, 3, 2, "Scan Disable (Y/N): ", 1, C::none, 0, 0, nullptr, "Scan Dis"},
    {Id::scan_mode, K::letter, 3, 42, "Scan Mode (Fixed-X/Float-F) : ", 1, C::letters, 0, 0, "HXF", "KDX Scan"},
    {Id::transmit_timeout, K::decimal, 4, 2, "Transmit Timeout  : ", 3, C::timeout, 0, 0, nullptr, "Tx Time"},
    {Id::conv_tx_disable_on_busy, K::letter, 4, 42, "Conv Tx Disable on Busy(Y/N): ", 1, C::letters, 0, 0, "YN", "Conv Dis"},
};
static_assert(std::size(type_a_fields) == 5);

// The number an option field edits, for the range checks.
int number_value(OptionId id, const RadioOptions& o)
{
    // Every field checked by range needs a case here. A new one without a case would be tested as
    // 0, which a 1-8 range refuses and a 0-14 range accepts, whatever was typed.
    switch (id) {
    case Id::band: return o.band;
    case Id::return_hang_time: return o.return_hang_time;
    case Id::tx_scan_delay: return o.tx_scan_delay;
    case Id::rx_scan_delay: return o.rx_scan_delay;
    case Id::home_system: return o.home_system;
    case Id::home_group: return o.home_group;
    case Id::phone_system: return o.phone_system;
    case Id::phone_group: return o.phone_group;
    default: return 0;
    }
}

char letter_value(OptionId id, const RadioOptions& o)
{
    // The counterpart for fields checked by letters: each of them needs its case, since the
    // default hands the check a zero character instead of the typed one.
    switch (id) {
    case Id::auxiliary_switch: return o.auxiliary_switch;
    case Id::conv_tx_disable_on_busy: return o.conv_tx_disable_on_busy;
    case Id::scan_mode: return o.scan_mode;
    case Id::corvane_scan_mode: return o.corvane_scan_mode;
    case Id::clear_to_talk_tone: return o.clear_to_talk_tone;
    case Id::save_settings: return o.save_settings;
    case Id::rtn_option: return o.rtn_option;
    default: return 0;
    }
}

AcceptFailure failure(const char* message, int field) { return AcceptFailure{true, message, field}; }

// Mode of a 1-based system number; a number that names no slot counts as unused.
int mode_of_system(const RadioConfiguration& config, int system)
{
    if (system < 1 || system > max_systems) return SystemMode::unused;
    return config.options.system_mode[system - 1];
}

}  // namespace

// ---------------------------------------------------------------------------
void take_options_copy(OptionsWorkingCopy& copy, const RadioOptions& stored)
{
    // Only the options are copied; kill_index keeps whatever it held before.
    copy.options = stored;
    copy.active = true;
}

// Clearing the flag is enough: the edited values stay in the copy, but worksheet_band stops
// looking at them.
void drop_options_copy(OptionsWorkingCopy& copy) { copy.active = false; }

int worksheet_band(const OptionsWorkingCopy& copy, const RadioOptions& stored)
{
    // A band typed but not yet accepted already counts here. With 800 stored and 900 in an active
    // copy the result is 900, and it falls back to 800 once the copy is dropped.
    return copy.active ? copy.options.band : stored.band;
}

// ---------------------------------------------------------------------------
const char* kill_option_name(int index)
{
    // The bounds test is needed in normal use, because kill_option_index can return 3, one past
    // the end of the list.
    return index >= 0 && index < kill_option_count ? kill_options[index].name : "";
}

const char* kill_option_description(int index)
{
    return index >= 0 && index < kill_option_count ? kill_options[index].description : "";
}

int kill_option_index(int kill_setting)
{
    // 18 gives 3 on purpose, so that adding 15 on accept restores 18. A value outside 15-18, such
    // as 0 or 20, becomes index 0 and is therefore written back as 15.
    return kill_setting >= 15 && kill_setting <= 18 ? kill_setting - 15 : 0;
}

// Works from the raw difference rather than kill_option_index, so an unknown setting shows as an
// empty name and not as the first entry: 18 gives index 3, 0 gives index -15, and both yield "".
const char* kill_setting_name(int kill_setting) { return kill_option_name(kill_setting - 15); }

// ---------------------------------------------------------------------------
OptionFieldList option_fields(RadioType type)
{
    // The tables have static storage, so the returned pointer stays valid for the whole run. A
    // type without option fields leaves the switch and gets a null pointer with a count of 0.
    switch (radio_model(type).option_fields) {
    case OptionFields::type_p: return {type_p_fields, static_cast<int>(std::size(type_p_fields))};
    case OptionFields::type_bc: return {type_bc_fields, static_cast<int>(std::size(type_bc_fields))};
    case OptionFields::type_a: return {type_a_fields, static_cast<int>(std::size(type_a_fields))};
    case OptionFields::none: break;
    }
    return {nullptr, 0};
}

int kill_option_field(RadioType type)
{
    // These are positions in type_p_fields and type_bc_fields and must follow the kill entry if it
    // moves.
    switch (radio_model(type).option_fields) {
    case OptionFields::type_p: return 17;
    case OptionFields::type_bc: return 7;
    default: return -1;
    }
}

bool band_value_ok(int band) { return band == 800 || band == 900; }

bool timeout_value_ok(double minutes) { return rule_allows(timeout_rule(), minutes); }

bool letter_ok(char c, const char* letters)
{
    // The test for '\0' has to come first: strchr also matches the terminator of the string, so an
    // empty character would otherwise count as one of the letters.
    return c != '\0' && letters != nullptr && std::strchr(letters, c) != nullptr;
}

FieldRule option_rule(const OptionField& field)
{
    // Translates the table entry into a rule, taking low and high or the letters only for the
    // checks that use them. check_option tests against this same rule, so the two can't drift
    // apart.
    switch (field.check) {
    case C::band: return band_rule();
    case C::timeout: return timeout_rule();
    case C::range: return range_rule(field.low, field.high);
    case C::letters: return letters_rule(field.letters);
    case C::none:
    case C::kill: return any_rule();
    }
    return any_rule();
}

OptionVerdict check_option(const OptionField& field, const RadioOptions& copy, int stored_band)
{
    // The rule comes from the field's table entry and the value from the copy; the switch below
    // only picks which member is tested. Fields with no check, and the kill list, keep ok at true.
    const FieldRule rule = option_rule(field);
    bool ok = true;
    switch (field.check) {
    case C::band: ok = rule_allows(rule, copy.band); break;
    case C::timeout: ok = rule_allows(rule, copy.transmit_timeout); break;
    case C::range: ok = rule_allows(rule, number_value(field.id, copy)); break;
    case C::letters: ok = rule_allows(rule, static_cast<unsigned char>(letter_value(field.id, copy))); break;
    case C::none:
    case C::kill: break;
    }
    if (!ok) return OptionVerdict::refuse;
    // Reached only by a value that passed its rule, so the band information is never asked for on
    // a bad band. With 800 stored, typing 900 gives accept_band_info, 850 is refused above, and
    // 800 is simply accepted.
    if (field.check == C::band && copy.band != stored_band) return OptionVerdict::accept_band_info;
    return OptionVerdict::accept;
}

// ---------------------------------------------------------------------------
AcceptFailure type_p_option_checks(const RadioConfiguration& config, const RadioOptions& copy,
                                   int system_count)
{
    // Zero-based positions in type_p_fields, returned so the caller knows which field failed.
    constexpr int home_system_field = 5, home_group_field = 6;
    constexpr int phone_system_field = 12, phone_group_field = 13;

    const int home = copy.home_system;
    // A home system of 0 skips this test. A number outside the system slots is treated as unused
    // by mode_of_system and is refused here as well.
    if (home != 0 && is_unused_mode(mode_of_system(config, home))) {
        return failure("Home System is not programmed.", home_system_field);
    }

    bool kdx_present = false;
    // Capped so that the loop can't read past system_mode when the caller passes a larger count.
    int count = system_count < max_systems ? system_count : max_systems;
    for (int n = 0; n < count; ++n) kdx_present = kdx_present || is_kdx_mode(config.options.system_mode[n]);
    // One KDX system among the counted ones is enough to switch on the home group test, even when
    // the home system itself is of another kind.
    if (kdx_present) {
        // The radio keeps ten home groups; a home group of 0 names no group and
        // leaves nothing to test.
        const int g = copy.home_group;
        // The field check lets 11 through, since its range is 1-11, but here it is refused
        // whatever the home system is.
        bool bad = g > kdx_group_count;
        // Leaving out groups already found bad, and values below 1, keeps g - 1 and home - 1
        // inside the arrays read below.
        if (!bad && g >= 1 && home >= 1 && home <= max_systems) {
            int mode = config.options.system_mode[home - 1];
            // What makes a group programmed depends on the mode of the home system: a nonzero
            // encode ID for KDX, a nonzero channel for conventional. With any other mode bad stays
            // false and the group is accepted.
            if (is_kdx_mode(mode)) bad = config.kdx[home - 1].groups[g - 1].encode_id == 0;
            if (is_conventional_mode(mode)) bad = config.conventional[home - 1].groups[g - 1].channel == 0;
        }
        if (bad) return failure("Home Group is not programmed.", home_group_field);
    }

    const int phone = copy.phone_system, group = copy.phone_group;
    // Both at 0 means no phone group and nothing to test; setting just one of them fails. System 0
    // with group 3 passes the system test below but then fails on the group field, as does a
    // Corvane system with group 0.
    if (phone > 0 || group > 0) {
        if (phone != 0 && !is_corvane_mode(mode_of_system(config, phone))) {
            return failure("Phone System must be a Corvane System.", phone_system_field);
        }
        // The conditions before the array access guard it: phone is not 0, the mode test above has
        // refused numbers outside the slots, and group is within the Corvane groups. The group
        // must then have decode ID 237.
        bool telephone = phone != 0 && group >= 1 && group <= corvane_group_count &&
                         config.corvane[phone - 1].groups[group - 1].decode_id == 237;
        if (!telephone) return failure("Invalid Corvane Phone Group.", phone_group_field);
    }
    return {};
}

AcceptedOptions apply_accepted_options(RadioConfiguration& config, const RadioOptions& copy,
                                       int kill_index, int system_count)
{
    AcceptedOptions done;
    // This comparison has to come before the copy-back, after which both bands would be equal and
    // the test channels would keep values of the old band.
    if (copy.band != config.options.band) {
        reset_test_channels(config, copy.band);
        done.band_changed = true;
    }
    config.options = copy;
    // Overrides the kill_setting that came along with the copy, because the worksheet edits the
    // index instead: 0 becomes 15, and 3 becomes 18 again.
    config.options.kill_setting = static_cast<std::int16_t>(kill_index + 15);

    // Tests the band itself, not a change of band, so the offsets are cleared and now_900 is set
    // on every accept at 900, even if the band was 900 before.
    if (config.options.band == 900) {
        done.now_900 = true;
        int count = system_count < max_systems ? system_count : max_systems;
        // Clears the offsets in all three system tables for each slot, whatever its mode, so data
        // kept under another mode is covered too. Slots from count on are left as they are.
        for (int n = 0; n < count; ++n) {
            for (KdxChannel& c : config.kdx[n].channels) c.offset = 0;
            for (ConventionalGroup& g : config.conventional[n].groups) g.offset = 0;
            config.corvane[n].offset = 0;
        }
    }
    return done;
}
