// The radio configuration: everything programmed into one radio. The records are
// plain byte images (the data file stores them as they lie in memory and the EEPROM
// codecs read them field by field), so every offset below is fixed and checked.
//
// Integers are little-endian. A flag is an int16 holding 0 ('N') or 1 ('Y'); every
// reader treats nonzero as 'Y'. A letter is one ASCII byte followed by one filler
// byte that belongs to the record image. Text fields are char arrays (text_field.h).
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "model/program_settings.h"
#include "model/radio_model.h"
#include "model/text_field.h"

static_assert(std::endian::native == std::endian::little,
              "configuration records are little-endian byte images");
static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559,
              "transmit_timeout is an IEEE 754 double");

constexpr int max_systems = 16;
constexpr int test_channel_count = 10;
constexpr int phone_number_count = 8;
constexpr int kdx_channel_count = 20;
constexpr int kdx_group_count = 10;
constexpr int conventional_group_count = 10;
constexpr int corvane_group_count = 11;
constexpr int system_label_size = 8;       // 7 characters and the terminator
constexpr int notes_size = 80;
constexpr int notes_max_chars = 70;
constexpr int phone_number_size = 16;
constexpr int phone_number_max_chars = 14;
constexpr int alpha_tag_size = 6;          // 5 characters and the terminator
constexpr int call_guard_type_size = 5;    // 4-character code and the terminator

// ---------------------------------------------------------------------------
// System modes: 0-2 KDX, 3 conventional, 4-6 Corvane, 7 unused.
namespace SystemMode {
enum Value : std::int16_t {
    kdx_standard = 0,
    kdx_group_scan = 1,
    kdx_console = 2,
    conventional = 3,
    corvane = 4,
    corvane_scan = 5,
    corvane_console = 6,
    unused = 7,
};
}  // namespace SystemMode

constexpr int system_mode_count = 8;

constexpr bool is_valid_mode(int mode) { return mode >= 0 && mode < system_mode_count; }
constexpr bool is_kdx_mode(int mode) { return mode >= 0 && mode <= 2; }
constexpr bool is_conventional_mode(int mode) { return mode == SystemMode::conventional; }
constexpr bool is_corvane_mode(int mode) { return mode >= 4 && mode <= 6; }
// A slot whose mode is not one of the seven working modes holds no system.
constexpr bool is_unused_mode(int mode) { return !is_kdx_mode(mode) && !is_conventional_mode(mode) && !is_corvane_mode(mode); }

// Mode texts: the mode selection window's list name and description, and the short
// name of the summary and system list. A mode outside 0-7 gives "".
const char* mode_list_name(int mode);
const char* mode_description(int mode);
const char* mode_short_name(int mode);

// "Mobile Type A", "Mobile Type B", "Mobile Type C", "Portable Type P"; "" for the
// control unit types.
const char* radio_type_report_name(RadioType type);

// Call guard type codes of conventional groups, exactly four characters each.
inline constexpr const char* cg_none = "NONE";
inline constexpr const char* cg_tone = " TCG";
inline constexpr const char* cg_digital = " DCG";
inline constexpr const char* cg_inverted_digital = "IDCG";
inline constexpr const char* cg_external_positive = "EXT+";
inline constexpr const char* cg_external_negative = "EXT-";

// The records are packed so that no padding can creep in, and given back the
// alignment their int16 and int32 fields need: every such field lies at an offset
// that is a multiple of its size, so references to them are sound. The one
// exception is `transmit_timeout`, a double at offset 44: read and write it by
// value (copy it into a local double), never bind a reference or pointer to it.
#pragma pack(push, 1)

// ---------------------------------------------------------------------------
struct alignas(2) TestChannel {
    std::int16_t test_channel;   // FCC channel number
    std::int16_t test_offset;    // flag: -12.5 kHz offset (800 MHz only)
};

struct alignas(4) RadioOptions {
    std::int16_t band;                  // 800 or 900
    char auxiliary_switch;              // 'S' scan lockout, 'H' horn alert ('s', 'h' alike)
    char fill_3;
    std::int16_t kill_setting;          // 15, 16 or 17
    std::int16_t fixed_revert;          // flag
    std::int16_t group_alpha_tag;       // flag
    std::int16_t phone_system;          // 0 none, else 1-14
    std::int16_t phone_group;           // 0 none, else 1-11
    std::int16_t access_queuing;        // flag
    std::int16_t auto_registration;     // flag
    std::int16_t scan_disable;          // flag
    char corvane_scan_mode;             // 'M' multiple site, 'S' single site
    char fill_21;
    std::int16_t return_hang_time;      // 1-8 s
    std::int16_t tx_scan_delay;         // 1-8 s
    std::int16_t rx_scan_delay;         // 1-8 s
    char scan_mode;                     // Type P: 'H'/'F'; Type A: 'X'/'F'
    char fill_29;
    char rtn_option;                    // 'L' last, 'H' home
    char fill_31;
    std::int16_t home_system;           // 1-14 (Type P)
    std::int16_t home_group;            // 1-11 (Type P)
    char save_settings;                 // 'Y'/'N'
    char fill_37;
    char conv_tx_disable_on_busy;       // 'Y'/'N'
    char fill_39;
    char reserved_option;               // 'N' after Clear Worksheet
    char fill_41;
    char clear_to_talk_tone;            // 'Y'/'N'
    char fill_43;
    double transmit_timeout;            // minutes, 0.5-5.0 in steps of 0.5; by value only
    std::int16_t system_mode[max_systems];
    char system_label[max_systems][system_label_size];
    char notes[notes_size];             // at most 70 characters
};

struct alignas(2) PhoneNumber {
    std::int16_t write_protect;              // flag
    char phone_number[phone_number_size];    // at most 14 characters
};

// ---------------------------------------------------------------------------
struct alignas(2) KdxChannel {
    std::int16_t channel;   // 0 = slot not programmed
    std::int16_t ric;       // flag: repeater interconnect
    std::int16_t offset;    // flag: -12.5 kHz offset
};

struct alignas(2) KdxGroup {
    std::int16_t decode_id;   // 0-250
    std::int16_t encode_id;   // 0-250
    std::int16_t call_light;  // flag
    std::int16_t horn;        // flag
    std::int16_t transpond;   // flag
};

struct alignas(2) KdxSystem {
    std::int16_t interconnect_start_id;
    std::int16_t interconnect_stop_id;
    std::int16_t inhibit_start_id;
    std::int16_t inhibit_stop_id;
    std::int16_t block_decode_start_id;
    std::int16_t block_decode_stop_id;
    std::int16_t priority1_id;
    std::int16_t priority2_id;
    std::int16_t priority1_call_light;
    std::int16_t priority1_horn;
    std::int16_t priority2_call_light;
    std::int16_t priority2_horn;
    std::int16_t home_repeater;     // 1-30
    std::int16_t scan_weighting;    // 1-8
    std::int16_t area;              // 0 or 1
    KdxChannel channels[kdx_channel_count];
    KdxGroup groups[kdx_group_count];
    std::int16_t emergency_auto_tx; // flag
    std::int16_t emergency_system;  // 0 none
    std::int16_t emergency_group;   // 0 none
    std::uint8_t reserved[6];
};

// ---------------------------------------------------------------------------
struct alignas(2) ConventionalGroup {
    std::int16_t channel;       // 0 = group not programmed
    std::int16_t offset;        // flag
    std::int16_t rx_cg_value;
    std::int16_t tx_cg_value;
    char rx_cg_type[call_guard_type_size];
    char tx_cg_type[call_guard_type_size];
    std::int16_t call_light;    // flag
    std::int16_t horn;          // flag
    std::int16_t talk_around;   // flag
    std::int16_t tx_disable;    // flag
    std::int16_t send_turnoff;  // flag
};

struct alignas(2) ConventionalSystem {
    std::int16_t emergency_auto_tx;
    std::int16_t emergency_system;
    std::int16_t emergency_group;
    ConventionalGroup groups[conventional_group_count];
    std::uint8_t reserved[6];
};

// ---------------------------------------------------------------------------
struct alignas(2) CorvaneGroup {
    std::int16_t priority;     // 1-5
    std::int16_t decode_id;    // GID
    std::int16_t encode_id;    // GID
    std::int16_t call_light;   // flag
    std::int16_t horn;         // flag
};

struct alignas(4) CorvaneSystem {
    std::int16_t offset;              // flag (always 0 on 900 MHz)
    std::int16_t emergency_auto_tx;
    std::int16_t emergency_system;
    std::int16_t emergency_group;
    std::int32_t key;                 // above 65535 rejected
    std::int16_t uid;                 // 1-8163
    std::int16_t site_id;             // 1-255
    std::int16_t home_channel;
    std::int16_t status_channel;
    std::int16_t home_repeater;       // 1-30
    std::int16_t inhibit_start_id;    // 0-225
    std::int16_t inhibit_stop_id;
    std::int16_t block_decode_start_id;
    std::int16_t block_decode_stop_id;
    std::int16_t priority1_id;        // GID
    std::int16_t priority2_id;        // GID
    std::int16_t priority1_call_light;
    std::int16_t priority1_horn;
    std::int16_t priority2_call_light;
    std::int16_t priority2_horn;
    char group_alpha_tags[corvane_group_count][alpha_tag_size];
    CorvaneGroup groups[corvane_group_count];
    std::uint8_t reserved[6];
};

// ---------------------------------------------------------------------------
struct alignas(4) RadioConfiguration {
    TestChannel test_channels[test_channel_count];
    RadioOptions options;
    PhoneNumber phone_numbers[phone_number_count];
    KdxSystem kdx[max_systems];
    ConventionalSystem conventional[max_systems];
    CorvaneSystem corvane[max_systems];
};

#pragma pack(pop)

// ---------------------------------------------------------------------------
// Layout checks: the records must match their byte tables exactly.
#define CW_AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "." #f)

static_assert(sizeof(TestChannel) == 4);
CW_AT(TestChannel, test_channel, 0);
CW_AT(TestChannel, test_offset, 2);
static_assert(sizeof(TestChannel) * test_channel_count == 40);

static_assert(sizeof(RadioOptions) == 292);
CW_AT(RadioOptions, band, 0);
CW_AT(RadioOptions, auxiliary_switch, 2);
CW_AT(RadioOptions, fill_3, 3);
CW_AT(RadioOptions, kill_setting, 4);
CW_AT(RadioOptions, fixed_revert, 6);
CW_AT(RadioOptions, group_alpha_tag, 8);
CW_AT(RadioOptions, phone_system, 10);
CW_AT(RadioOptions, phone_group, 12);
CW_AT(RadioOptions, access_queuing, 14);
CW_AT(RadioOptions, auto_registration, 16);
CW_AT(RadioOptions, scan_disable, 18);
CW_AT(RadioOptions, corvane_scan_mode, 20);
CW_AT(RadioOptions, fill_21, 21);
CW_AT(RadioOptions, return_hang_time, 22);
CW_AT(RadioOptions, tx_scan_delay, 24);
CW_AT(RadioOptions, rx_scan_delay, 26);
CW_AT(RadioOptions, scan_mode, 28);
CW_AT(RadioOptions, fill_29, 29);
CW_AT(RadioOptions, rtn_option, 30);
CW_AT(RadioOptions, fill_31, 31);
CW_AT(RadioOptions, home_system, 32);
CW_AT(RadioOptions, home_group, 34);
CW_AT(RadioOptions, save_settings, 36);
CW_AT(RadioOptions, fill_37, 37);
CW_AT(RadioOptions, conv_tx_disable_on_busy, 38);
CW_AT(RadioOptions, fill_39, 39);
CW_AT(RadioOptions, reserved_option, 40);
CW_AT(RadioOptions, fill_41, 41);
CW_AT(RadioOptions, clear_to_talk_tone, 42);
CW_AT(RadioOptions, fill_43, 43);
CW_AT(RadioOptions, transmit_timeout, 44);
CW_AT(RadioOptions, system_mode, 52);
CW_AT(RadioOptions, system_label, 84);
CW_AT(RadioOptions, notes, 212);

static_assert(sizeof(PhoneNumber) == 18);
CW_AT(PhoneNumber, write_protect, 0);
CW_AT(PhoneNumber, phone_number, 2);
static_assert(sizeof(PhoneNumber) * phone_number_count == 144);

static_assert(sizeof(KdxChannel) == 6);
CW_AT(KdxChannel, channel, 0);
CW_AT(KdxChannel, ric, 2);
CW_AT(KdxChannel, offset, 4);

static_assert(sizeof(KdxGroup) == 10);
CW_AT(KdxGroup, decode_id, 0);
CW_AT(KdxGroup, encode_id, 2);
CW_AT(KdxGroup, call_light, 4);
CW_AT(KdxGroup, horn, 6);
CW_AT(KdxGroup, transpond, 8);

static_assert(sizeof(KdxSystem) == 262);
CW_AT(KdxSystem, interconnect_start_id, 0);
CW_AT(KdxSystem, interconnect_stop_id, 2);
CW_AT(KdxSystem, inhibit_start_id, 4);
CW_AT(KdxSystem, inhibit_stop_id, 6);
CW_AT(KdxSystem, block_decode_start_id, 8);
CW_AT(KdxSystem, block_decode_stop_id, 10);
CW_AT(KdxSystem, priority1_id, 12);
CW_AT(KdxSystem, priority2_id, 14);
CW_AT(KdxSystem, priority1_call_light, 16);
CW_AT(KdxSystem, priority1_horn, 18);
CW_AT(KdxSystem, priority2_call_light, 20);
CW_AT(KdxSystem, priority2_horn, 22);
CW_AT(KdxSystem, home_repeater, 24);
CW_AT(KdxSystem, scan_weighting, 26);
CW_AT(KdxSystem, area, 28);
CW_AT(KdxSystem, channels, 30);
CW_AT(KdxSystem, groups, 150);
CW_AT(KdxSystem, emergency_auto_tx, 250);
CW_AT(KdxSystem, emergency_system, 252);
CW_AT(KdxSystem, emergency_group, 254);
CW_AT(KdxSystem, reserved, 256);

static_assert(sizeof(ConventionalGroup) == 28);
CW_AT(ConventionalGroup, channel, 0);
CW_AT(ConventionalGroup, offset, 2);
CW_AT(ConventionalGroup, rx_cg_value, 4);
CW_AT(ConventionalGroup, tx_cg_value, 6);
CW_AT(ConventionalGroup, rx_cg_type, 8);
CW_AT(ConventionalGroup, tx_cg_type, 13);
CW_AT(ConventionalGroup, call_light, 18);
CW_AT(ConventionalGroup, horn, 20);
CW_AT(ConventionalGroup, talk_around, 22);
CW_AT(ConventionalGroup, tx_disable, 24);
CW_AT(ConventionalGroup, send_turnoff, 26);

static_assert(sizeof(ConventionalSystem) == 292);
CW_AT(ConventionalSystem, emergency_auto_tx, 0);
CW_AT(ConventionalSystem, emergency_system, 2);
CW_AT(ConventionalSystem, emergency_group, 4);
CW_AT(ConventionalSystem, groups, 6);
CW_AT(ConventionalSystem, reserved, 286);

static_assert(sizeof(CorvaneGroup) == 10);
CW_AT(CorvaneGroup, priority, 0);
CW_AT(CorvaneGroup, decode_id, 2);
CW_AT(CorvaneGroup, encode_id, 4);
CW_AT(CorvaneGroup, call_light, 6);
CW_AT(CorvaneGroup, horn, 8);

static_assert(sizeof(CorvaneSystem) == 224);
CW_AT(CorvaneSystem, offset, 0);
CW_AT(CorvaneSystem, emergency_auto_tx, 2);
CW_AT(CorvaneSystem, emergency_system, 4);
CW_AT(CorvaneSystem, emergency_group, 6);
CW_AT(CorvaneSystem, key, 8);
CW_AT(CorvaneSystem, uid, 12);
CW_AT(CorvaneSystem, site_id, 14);
CW_AT(CorvaneSystem, home_channel, 16);
CW_AT(CorvaneSystem, status_channel, 18);
CW_AT(CorvaneSystem, home_repeater, 20);
CW_AT(CorvaneSystem, inhibit_start_id, 22);
CW_AT(CorvaneSystem, inhibit_stop_id, 24);
CW_AT(CorvaneSystem, block_decode_start_id, 26);
CW_AT(CorvaneSystem, block_decode_stop_id, 28);
CW_AT(CorvaneSystem, priority1_id, 30);
CW_AT(CorvaneSystem, priority2_id, 32);
CW_AT(CorvaneSystem, priority1_call_light, 34);
CW_AT(CorvaneSystem, priority1_horn, 36);
CW_AT(CorvaneSystem, priority2_call_light, 38);
CW_AT(CorvaneSystem, priority2_horn, 40);
CW_AT(CorvaneSystem, group_alpha_tags, 42);
CW_AT(CorvaneSystem, groups, 108);
CW_AT(CorvaneSystem, reserved, 218);

static_assert(sizeof(RadioConfiguration) == 40 + 292 + 144 + 16 * (262 + 292 + 224));
CW_AT(RadioConfiguration, test_channels, 0);
CW_AT(RadioConfiguration, options, 40);
CW_AT(RadioConfiguration, phone_numbers, 332);
CW_AT(RadioConfiguration, kdx, 476);
CW_AT(RadioConfiguration, conventional, 476 + 16 * 262);
CW_AT(RadioConfiguration, corvane, 476 + 16 * (262 + 292));

static_assert(alignof(KdxSystem) == 2 && alignof(ConventionalSystem) == 2);
static_assert(alignof(CorvaneSystem) == 4 && alignof(RadioOptions) == 4);
static_assert(alignof(RadioConfiguration) == 4);

#undef CW_AT

using SystemLabel = char[system_label_size];

// ---------------------------------------------------------------------------
// Defaults.

// "Clear Worksheet": the data file name becomes "chanwise.dat", the options get their
// defaults, every slot is unused with zeroed records, the test channels get the
// 800 MHz default. The phone numbers are kept.
void clear_worksheet(RadioConfiguration& config, FileNames& files);
// The same without touching the file names.
void clear_configuration(RadioConfiguration& config);

// Empties the label of slot n and gives the record of its current mode that mode's
// defaults. The mode is set first by whoever changes it.
void clear_system(RadioConfiguration& config, int n);

// Test channel defaults of band 900, or of 800 for any other band value.
void reset_test_channels(RadioConfiguration& config, int band);

// ---------------------------------------------------------------------------
// Band rules. A band other than 900 counts as 800 for channel_in_band.
bool channel_in_band(int channel, int band);   // 0-920 at 800 MHz, 0-479 at 900 MHz
bool offset_allowed(int channel, int band);    // band 800 and channel <= 601

// ---------------------------------------------------------------------------
// Radio type: sets the settings' radio type and system count and keeps scan_mode
// of the options in step ('H' -> 'X' for Type A, 'X' -> 'H' for Type P).
void set_radio_type(ProgramSettings& settings, RadioOptions& options, RadioType type);
// The scan_mode rule alone, for a working copy of the options.
void apply_scan_mode_rule(RadioOptions& options, RadioType type);

// ---------------------------------------------------------------------------
// Shared checks. They show nothing: a failure carries the exact text for the
// caller's message box.
struct CheckResult {
    bool ok = true;
    std::string message;   // empty when ok
};

// Corvane systems (modes 4-6) among systems 1..system_count fail on a Type A radio.
CheckResult radio_type_check(const RadioConfiguration& config, RadioType type, int system_count);

// The emergency fields of a slot, from the record of its own mode; all zero for an
// unused slot (or a mode outside 0-7).
struct EmergencyFields {
    int auto_tx = 0;
    int system = 0;   // 1-based, 0 none
    int group = 0;    // 1-based, 0 none
};
EmergencyFields emergency_fields(const RadioConfiguration& config, int slot);

// Checks that `emergency_system`/`emergency_group` stored in slot `slot` (0-based)
// name a usable emergency group. A nonzero system with group 0, a group beyond the
// target record's groups, or a system number outside 1-16 fails with
// "Invalid Emergency System/Group Number in system %d.".
CheckResult emergency_reference_check(const RadioConfiguration& config, RadioType type, int slot,
                                      int emergency_system, int emergency_group);
// The slot's own fields; an unused slot passes.
CheckResult emergency_reference_check(const RadioConfiguration& config, RadioType type, int slot);
