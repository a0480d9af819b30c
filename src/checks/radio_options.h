// The radio options of the configuration worksheet: the working copy the option
// fields edit, the kill option list, the option fields of each radio type with
// their checks and help topics, the Type P option checks on accept, and what an
// accepted worksheet does to the stored options (copy-back and band change).
//
// Nothing here draws: the screen side of the option fields is in
// radio_options_form.h.
#pragma once

#include <string>

#include "checks/field_rule.h"
#include "model/radio_config.h"

// ---------------------------------------------------------------------------
// Working copy. Taken when the configuration worksheet's form starts, written back
// when it is accepted, dropped when it is aborted.
struct OptionsWorkingCopy {
    RadioOptions options{};
    bool active = false;
    // Kill option index (0-2) the worksheet edits in place of `kill_setting`;
    // 3 is a stored 18, which names no entry and is written back as 18.
    int kill_index = 0;
};

// Takes the working copy of the stored options and marks it active.
void take_options_copy(OptionsWorkingCopy& copy, const RadioOptions& stored);
// Drops it (the worksheet was left).
void drop_options_copy(OptionsWorkingCopy& copy);

// The band the system worksheets check against: the working copy's while the
// configuration worksheet is open, the stored band otherwise.
int worksheet_band(const OptionsWorkingCopy& copy, const RadioOptions& stored);

// ---------------------------------------------------------------------------
// Kill option list.
constexpr int kill_option_count = 3;
const char* kill_option_name(int index);          // "" for any other index
const char* kill_option_description(int index);   // "" for any other index
// Index of a stored kill_setting: 15-18 give 0-3, anything else 0.
int kill_option_index(int kill_setting);
// Name of a stored kill_setting: 15-17 their names, anything else "".
const char* kill_setting_name(int kill_setting);

// ---------------------------------------------------------------------------
// Option fields.
enum class OptionId {
    band,
    auxiliary_switch,
    transmit_timeout,
    conv_tx_disable_on_busy,
    scan_disable,
    scan_mode,
    fixed_revert,
    corvane_scan_mode,
    rx_scan_delay,
    kill_option,
    auto_registration,
    access_queuing,
    return_hang_time,
    tx_scan_delay,
    clear_to_talk_tone,
    save_settings,
    home_system,
    home_group,
    rtn_option,
    phone_system,
    phone_group,
    group_alpha_tag,
};

enum class OptionKind {
    number,    // int16 typed as digits
    letter,    // one character, upper case as typed
    yes_no,    // 'Y'/'N' stored as a flag
    decimal,   // transmit_timeout, picture "#.#"
    kill,      // the kill option name, chosen from its list
};

// How a value is checked when its field is left.
enum class OptionCheck {
    none,
    band,      // 800 or 900
    timeout,   // 0.5-5.0 in steps of 0.5
    range,     // low..high
    letters,   // one of `letters`
    kill,      // the list does the choosing
};

struct OptionField {
    OptionId id;
    OptionKind kind;
    int row;
    int column;            // where the prompt (the summary's label text) starts
    const char* prompt;    // the label text of the summary line
    int width;
    OptionCheck check;
    int low, high;         // OptionCheck::range
    const char* letters;   // OptionCheck::letters
    const char* help_topic;
    int right = -1;        // Type P cross-column moves: field to go to, -1 none
    int left = -1;
};

struct OptionFieldList {
    const OptionField* fields;
    int count;
};

// The option fields of a radio type in creation order: 20 on Type P, 10 on Types B
// and C, 5 on Type A; none for the control unit types.
OptionFieldList option_fields(RadioType type);

// Field of the kill option (-1 none): 17 on Type P, 7 on Types B and C.
int kill_option_field(RadioType type);

// Result of an option field check.
enum class OptionVerdict {
    accept,
    refuse,             // error beep, the cursor stays
    accept_band_info,   // a new band: show the band information window, then accept
};

// Checks the value the field holds in `copy`. `stored_band` is the band of the
// radio configuration, against which a new band is told.
OptionVerdict check_option(const OptionField& field, const RadioOptions& copy, int stored_band);

// What an option field may hold.
FieldRule option_rule(const OptionField& field);

// The single checks, for the fields and the tests.
bool band_value_ok(int band);
bool timeout_value_ok(double minutes);
bool letter_ok(char c, const char* letters);

// ---------------------------------------------------------------------------
// Accepting.

// A failed acceptance check: the message for the message box and the field it names.
struct AcceptFailure {
    bool failed = false;
    std::string message;
    int field = -1;
};

// Type P option checks on accept (home system, home group, phone system and group),
// on `copy` against the systems of `config`. Fields named: 5 home system, 6 home
// group, 12 phone system, 13 phone group.
AcceptFailure type_p_option_checks(const RadioConfiguration& config, const RadioOptions& copy,
                                   int system_count);

// What accepting did, for the screen to tell.
struct AcceptedOptions {
    bool band_changed = false;   // the test channels were reset: show the notice
    bool now_900 = false;        // the offset requests were cleared
};

// Copy-back after every check has passed: on a band change the test channels get the
// new band's defaults; the copy replaces the options with kill_setting =
// kill_index + 15; on 900 MHz the offset requests of systems 1..system_count are
// cleared (KDX channel slots, conventional groups, Corvane systems).
AcceptedOptions apply_accepted_options(RadioConfiguration& config, const RadioOptions& copy,
                                       int kill_index, int system_count);
