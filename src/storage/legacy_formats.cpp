// Format 13: files of an earlier release with at most 14 systems and no Corvane
// systems, whose options block and records are laid out differently.
#include <cstring>

#include "storage/config_file.h"
#include "storage/le_bytes.h"

namespace {

// Offsets in the earlier radio options block.
constexpr std::size_t early_band = 0;
constexpr std::size_t early_return_hang_time = 2;
constexpr std::size_t early_tx_scan_delay = 4;
constexpr std::size_t early_rx_scan_delay = 6;
constexpr std::size_t early_scan_mode = 8;
constexpr std::size_t early_rtn_option = 10;
constexpr std::size_t early_home_system = 12;
constexpr std::size_t early_home_group = 14;
constexpr std::size_t early_save_settings = 16;
constexpr std::size_t early_conv_tx_disable_on_busy = 18;
constexpr std::size_t early_reserved_option = 20;
constexpr std::size_t early_clear_to_talk_tone = 22;
constexpr std::size_t early_transmit_timeout = 24;
// One two-byte word per system: 14 modes fill bytes 32 to 59, right up to the labels.
constexpr std::size_t early_modes = 32;
constexpr std::size_t early_labels = 60;
// The notes take the rest of the options block, 412 - 172 = 240 bytes.
constexpr std::size_t early_notes = 172;

// Earlier modes.
constexpr int early_kdx_standard = 0;
constexpr int early_kdx_group_scan = 1;
constexpr int early_conventional = 2;

constexpr std::size_t early_options_at = 42;
constexpr std::size_t early_phones_at = early_options_at + format13_options_size;   // 454
constexpr std::size_t early_records_at = early_phones_at + 144;                      // 598

char letter(const std::uint8_t* p) { return static_cast<char>(*p); }

std::string text_at(const std::uint8_t* p, std::size_t size)
{
    return read_text(reinterpret_cast<const char*>(p), size);
}

// Copies field by field, because the earlier block has its own offsets. The letter options use
// only the first byte of their two-byte slot.
void convert_options(const std::uint8_t* e, RadioOptions& o)
{
    o.band = le16(e + early_band);
    o.return_hang_time = le16(e + early_return_hang_time);
    o.tx_scan_delay = le16(e + early_tx_scan_delay);
    o.rx_scan_delay = le16(e + early_rx_scan_delay);
    o.scan_mode = letter(e + early_scan_mode);
    o.rtn_option = letter(e + early_rtn_option);
    o.home_system = le16(e + early_home_system);
    o.home_group = le16(e + early_home_group);
    o.save_settings = letter(e + early_save_settings);
    o.conv_tx_disable_on_busy = letter(e + early_conv_tx_disable_on_busy);
    o.reserved_option = letter(e + early_reserved_option);
    o.clear_to_talk_tone = letter(e + early_clear_to_talk_tone);
    // memcpy takes the stored bytes as they are and does not need the source to be aligned.
    std::memcpy(&o.transmit_timeout, e + early_transmit_timeout, sizeof o.transmit_timeout);
    // Not read from the earlier block, so each converted file gets this value.
    o.auxiliary_switch = 'S';
    write_text(o.notes, text_at(e + early_notes, format13_options_size - early_notes), notes_max_chars);

    for (int n = 0; n < max_systems; ++n) {
        // The earlier block has no entry for these systems: for n = 14 the mode offset would be 32
        // + 28 = 60, which is already the first label.
        if (n >= format13_systems) {
            o.system_mode[n] = SystemMode::unused;
            continue;
        }
        int earlier = le16(e + early_modes + 2 * n);
        // Modes 0 and 1 keep their numbers and 2 becomes the present conventional mode; other
        // values, negative ones included, become unused.
        if (earlier == early_conventional) o.system_mode[n] = SystemMode::conventional;
        else if (earlier == early_kdx_standard || earlier == early_kdx_group_scan) o.system_mode[n] = static_cast<std::int16_t>(earlier);
        else o.system_mode[n] = SystemMode::unused;
        write_text(o.system_label[n], text_at(e + early_labels + system_label_size * n, system_label_size));
    }
}

// An earlier conventional group row: the same 28-byte layout, the call guard codes
// taken as texts.
void convert_conventional_group(const std::uint8_t* row, ConventionalGroup& g)
{
    g.channel = le16(row + 0);
    g.offset = le16(row + 2);
    g.rx_cg_value = le16(row + 4);
    g.tx_cg_value = le16(row + 6);
    // The two texts start at 8 and 13 and the words resume at 18, which leaves five bytes for each
    // text.
    write_text(g.rx_cg_type, text_at(row + 8, call_guard_type_size));
    write_text(g.tx_cg_type, text_at(row + 13, call_guard_type_size));
    g.call_light = le16(row + 18);
    g.horn = le16(row + 20);
    g.talk_around = le16(row + 22);
    g.tx_disable = le16(row + 24);
    g.send_turnoff = le16(row + 26);
}

}  // namespace

// Converts the fixed parts first, then walks the records of the 14 systems. Records are found only
// by adding up the sizes of those before them, so the modes must be read in system order. Data
// shorter than 598 bytes changes nothing in the buffer. A record that is cut short ends the walk:
// systems converted before it are kept, and later records in the buffer stay as the caller left
// them.
void convert_format13(const std::uint8_t* data, std::size_t size, RadioConfiguration& buffer)
{
    if (size < early_records_at) return;
    const std::uint8_t* early = data + early_options_at;
    std::memcpy(buffer.test_channels, data + 2, sizeof buffer.test_channels);
    convert_options(early, buffer.options);
    std::memcpy(buffer.phone_numbers, data + early_phones_at, sizeof buffer.phone_numbers);

    std::size_t pos = early_records_at;
    for (int n = 0; n < format13_systems; ++n) {
        // Read again from the raw block, because the converted mode is unused both for a negative
        // value, which has a record to step over, and for one above 2, which has none here.
        int earlier = le16(early + early_modes + 2 * n);
        if (earlier <= early_kdx_group_scan) {
            if (pos + format13_kdx_size > size) return;
            // A negative mode frames a record that is skipped: the system is unused.
            if (earlier >= early_kdx_standard) std::memcpy(&buffer.kdx[n], data + pos + 2, format12_kdx_size);
            // Advances for a skipped record too; otherwise the next system would be read from the
            // middle of this one.
            pos += format13_kdx_size;
        } else if (earlier == early_conventional) {
            // Checked against the whole record before a row is read, so the group loop stays
            // inside the data.
            if (pos + format13_conventional_size > size) return;
            ConventionalSystem& s = buffer.conventional[n];
            // The emergency fields are not taken from the earlier record, so they are zeroed here
            // and keep nothing from the buffer's previous contents.
            s.emergency_auto_tx = 0;
            s.emergency_system = 0;
            s.emergency_group = 0;
            for (int g = 0; g < conventional_group_count; ++g) {
                convert_conventional_group(data + pos + 2 + sizeof(ConventionalGroup) * g, s.groups[g]);
            }
            pos += format13_conventional_size;
        }
    }
}
