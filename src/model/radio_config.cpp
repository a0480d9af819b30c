// Defaults of the radio configuration, the mode texts and the radio type switch.
#include "model/radio_config.h"

#include <cstring>

namespace {

// The three texts of one system mode, one for each lookup function below.
struct ModeTexts {
    const char* list_name;
    const char* description;
    const char* short_name;
};

// Indexed by mode number, so the rows must stay in the order of the SystemMode values. A row left
// out at the end would hold null pointers.
constexpr ModeTexts mode_texts[system_mode_count] = {
    {"KDX - Standard", "Standard KDX Radio", "KDX"},
    {"KDX - Group Scan", "Standard KDX w/ Group Scan", "KDX - Grp. Scan"},
    {"KDX - Console", "Standard KDX as Select Call Console", "KDX - Console"},
    {"Conventional", "Conventional Mode Radio", "Conventional"},
    {"Corvane", "Basic Corvane Radio", "Corvane"},
    {"Corvane - Scan", "Corvane w/ Group Scan", "Corvane - Scan"},
    {"Corvane Console", "Corvane as Select Call Console", "Corvane Console"},
    {"System Unused", "Do not use this system", "Unused"},
};

constexpr std::int16_t test_channels_800[test_channel_count] = {1, 120, 180, 240, 300,
                                                                360, 420, 480, 540, 600};
// The last entry, 479, is also the highest channel that channel_in_band accepts at 900 MHz.
constexpr std::int16_t test_channels_900[test_channel_count] = {1, 79, 129, 179, 229,
                                                                279, 329, 379, 429, 479};

// Takes the record by reference, so sizeof covers the whole record, filler and reserved bytes
// included. Passing a pointer would clear just the pointer.
template <typename T>
void zero(T& record)
{
    std::memset(static_cast<void*>(&record), 0, sizeof record);
}

}  // namespace

// The range test comes before the index, so a mode of -1 or 8 never reaches the table.
const char* mode_list_name(int mode) { return is_valid_mode(mode) ? mode_texts[mode].list_name : ""; }
const char* mode_description(int mode) { return is_valid_mode(mode) ? mode_texts[mode].description : ""; }
const char* mode_short_name(int mode) { return is_valid_mode(mode) ? mode_texts[mode].short_name : ""; }

const char* radio_type_report_name(RadioType type) { return radio_model(type).report_name; }

void reset_test_channels(RadioConfiguration& config, int band)
{
    const std::int16_t* channels = band == 900 ? test_channels_900 : test_channels_800;
    for (int k = 0; k < test_channel_count; ++k) {
        config.test_channels[k].test_channel = channels[k];
        config.test_channels[k].test_offset = 0;
    }
}


// Zeroes the options and all three records of every slot first, then sets the defaults that are
// not zero. The zeroing has to come first, or it would wipe them.
void clear_configuration(RadioConfiguration& config)
{
    RadioOptions& o = config.options;
    zero(o);
    for (int n = 0; n < max_systems; ++n) {
        zero(config.kdx[n]);
        zero(config.conventional[n]);
        zero(config.corvane[n]);
        // Needed after the zeroing, because mode 0 is a working KDX mode and not an empty slot.
        o.system_mode[n] = SystemMode::unused;
    }
    o.band = 800;
    o.auxiliary_switch = 'S';
    o.return_hang_time = 3;
    o.tx_scan_delay = 3;
    o.rx_scan_delay = 3;
    o.corvane_scan_mode = 'S';
    o.scan_mode = 'F';
    o.rtn_option = 'H';
    o.scan_disable = 0;
    o.home_system = 0;
    o.home_group = 0;
    o.clear_to_talk_tone = 'Y';
    o.save_settings = 'Y';
    o.conv_tx_disable_on_busy = 'Y';
    o.reserved_option = 'N';
    o.transmit_timeout = 3.0;
    o.kill_setting = 15;
    o.fixed_revert = 0;
    o.group_alpha_tag = 0;
    o.phone_system = 0;
    o.phone_group = 0;
    // Must name the same band as the one set in the options above.
    reset_test_channels(config, 800);
}

void clear_worksheet(RadioConfiguration& config, FileNames& files)
{
    // The other file names and the start directory stay as they are.
    files.data_file = default_data_file_name;
    clear_configuration(config);
}

// Only the record that belongs to the slot's current mode is reset; the slot's other two records
// keep their contents. For an unused slot just the label is emptied.
void clear_system(RadioConfiguration& config, int n)
{
    assert(n >= 0 && n < max_systems);
    // Still guards the array accesses when NDEBUG removes the assert.
    if (n < 0 || n >= max_systems) return;
    std::memset(config.options.system_label[n], 0, system_label_size);
    int mode = config.options.system_mode[n];
    if (is_kdx_mode(mode)) {
        KdxSystem& s = config.kdx[n];
        zero(s);
        // The weighting runs from 1 to 8, so the zero left by clearing would be out of range.
        s.scan_weighting = 1;
    } else if (is_conventional_mode(mode)) {
        ConventionalSystem& s = config.conventional[n];
        zero(s);
        // The channel stays 0, which marks each group as not programmed until one is entered.
        for (ConventionalGroup& g : s.groups) {
            g.send_turnoff = 1;
            write_text(g.rx_cg_type, cg_none);
            write_text(g.tx_cg_type, cg_none);
        }
    } else if (is_corvane_mode(mode)) {
        CorvaneSystem& s = config.corvane[n];
        zero(s);
        // Priorities run from 1 to 5, so zero would not be a valid one.
        for (CorvaneGroup& g : s.groups) g.priority = 5;
    }
}


bool channel_in_band(int channel, int band)
{
    int top = band == 900 ? 479 : 920;
    // Channel 0 passes because the records use it for an entry that is not programmed.
    return channel >= 0 && channel <= top;
}

// Needs the band to be exactly 800, unlike channel_in_band, and has no lower limit: the channel's
// own range is tested there.
bool offset_allowed(int channel, int band) { return band == 800 && channel <= 601; }

// Other radio types, and the letter 'F', pass through unchanged. Applying the rule twice gives the
// same result as once.
void apply_scan_mode_rule(RadioOptions& options, RadioType type)
{
    if (type == RadioType::type_a && options.scan_mode == 'H') options.scan_mode = 'X';
    if (type == RadioType::type_p && options.scan_mode == 'X') options.scan_mode = 'H';
}

// Leaves the system modes alone, so Corvane systems can remain after a switch to Type A;
// radio_type_check is what reports them.
void set_radio_type(ProgramSettings& settings, RadioOptions& options, RadioType type)
{
    settings.radio_type = type;
    settings.system_count = system_count_of(type);
    apply_scan_mode_rule(options, type);
}
