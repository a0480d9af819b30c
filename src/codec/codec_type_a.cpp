/*
 * Converts a radio configuration to and from the Type A memory image. The tables of rows tie byte
 * positions to configuration fields, and the writer and the reader walk the same tables, so moving
 * a field in a table moves it for both. Encoding checks the configuration first and writes the
 * image only if nothing failed. Decoding works out the band first, because the channel codes
 * depend on its constants, then reads the systems and finally drops those beyond the stored count.
 */
#include "codec/codec_type_a.h"

#include "codec/eeprom_checks.h"
#include "codec/layout_conversions.h"

namespace {

constexpr EepromLayout layout = EepromLayout::type_a;
constexpr int type_a_systems = 10;
constexpr int type_a_test_channels = 8;  // sections 1 to 8 carry one each

// These offsets have names because the decoder or the band test also reads the bytes directly,
// outside the row tables.
constexpr int mode_at = 0;  // of every system's section
constexpr int count_at = 1;  // section 1
constexpr int band_word_at = 6;

// 0 for fixed scan ("F" or "f"), else 1; read back as "X" only from a 1.
const Conversion<RadioOptions> scan_mode_byte{
    [](const RadioOptions& o, std::uint8_t* at, const LayoutContext&) { *at = o.scan_mode == 'F' || o.scan_mode == 'f' ? 0 : 1; },
    [](RadioOptions& o, const std::uint8_t* at, const LayoutContext&) { o.scan_mode = *at == 1 ? 'X' : 'F'; }};

// Section 1, bytes 1 to 8.
constexpr Row<RadioOptions> radio_wide_rows[] = {
    converted(count_at, systems_in_use_count<type_a_systems>),
    converted(2, timeout_half_minutes),
    converted(3, scan_mode_byte),
    band_word<RadioOptions>(4, &BandConstants::reference_word),
    band_word<RadioOptions>(band_word_at, &BandConstants::band_word),
    letter_bit(7, 7, &RadioOptions::conv_tx_disable_on_busy, 'N', 'Y').any_case(),
    bit_of(7, 6, &RadioOptions::scan_disable),
    band_constant<RadioOptions>(8, &BandConstants::band_byte),
};
// The mode is written through this row but not read through it: decode_type_a maps the stored byte
// itself, since that mode decides which tables to read.
constexpr Row<RadioOptions> system_rows[] = {
    converted(mode_at, system_mode_byte).not_read(),
};
constexpr Row<TestChannel> test_channel_rows[] = {
    converted(9, test_channel_code<type_a_test_channel>),
};

// KDX systems: every slot holds its code, a slot without a channel that of
// channel 0; bit 7 of the R byte marks repeater interconnect. Only group 1 is stored.
constexpr Row<KdxChannel> kdx_slot_rows[] = {
    converted(11, slot_channel<type_a_slot>).every(2),
    bit_of(12, 7, &KdxChannel::ric).every(2),
};
// Byte 62 is shared: the home repeater takes the low five bits and `area` bit 5, so the read mask
// 0x1F keeps the area flag out of the repeater number.
constexpr Row<KdxSystem> kdx_rows[] = {
    low_byte(51, &KdxSystem::interconnect_start_id),
    low_byte(52, &KdxSystem::interconnect_stop_id),
    low_byte(53, &KdxSystem::inhibit_start_id),
    low_byte(54, &KdxSystem::inhibit_stop_id),
    low_byte(55, &KdxSystem::priority1_id),
    low_byte(56, &KdxSystem::priority2_id),
    bit_of(59, 0, &KdxSystem::priority1_horn),
    bit_of(59, 1, &KdxSystem::priority1_call_light),
    bit_of(60, 0, &KdxSystem::priority2_horn),
    bit_of(60, 1, &KdxSystem::priority2_call_light),
    low_byte(62, &KdxSystem::home_repeater).read_masked(0x1F),
    bit_of(62, 5, &KdxSystem::area),
    low_byte(63, &KdxSystem::scan_weighting),
};
constexpr Row<KdxGroup> kdx_group1_rows[] = {
    low_byte(57, &KdxGroup::decode_id),
    low_byte(58, &KdxGroup::encode_id),
    bit_of(61, 0, &KdxGroup::horn),
    bit_of(61, 1, &KdxGroup::call_light),
};

// Conventional systems: row 1 only.
constexpr Row<ConventionalGroup> conventional_row1_rows[] = {
    converted(11, row_channel<type_a_channel>),
    converted(13, rx_call_guard_value),
    converted(15, tx_call_guard_value),
    converted(17, call_guard_type_codes),
    bit_of(17, 3, &ConventionalGroup::tx_disable),
    bit_when_clear(17, 7, &ConventionalGroup::send_turnoff),
    bit_of(18, 0, &ConventionalGroup::horn),
    bit_of(18, 1, &ConventionalGroup::call_light),
};

}  // namespace

int band_of_type_a_image(const EepromImage& image)
{
    // The word is stored low byte first. Its high byte also carries flags in bits 6 and 7, so just
    // the two low bits count: at 900 MHz 555 is stored as 43 and 2, and 2 * 256 + 43 gives it back
    // whatever the flags are.
    const std::uint8_t* word = image.section(1) + band_word_at;
    return (word[1] & 3) * 256 + word[0] == band_constants_for(layout, 900).band_word ? 900 : 800;
}

EncodeResult encode_type_a(RadioConfiguration& config, EepromImage& image, bool convert_group_scan)
{
    const std::optional<CheckFailure> failed = first_check_failure(config, RadioType::type_a);
    // The conversion reaches the failing system and no further.
    const int converted_systems = failed ? failed->system : type_a_systems;
    // The failing system's number is 1-based, so it serves as the exclusive bound of this 0-based
    // loop and includes that system: a failure in system 3 converts indexes 0 to 2. A failure of
    // system 0 converts nothing.
    for (int n = 0; convert_group_scan && n < converted_systems; ++n) {
        if (config.options.system_mode[n] == SystemMode::kdx_group_scan)
            config.options.system_mode[n] = SystemMode::kdx_standard;
    }
    // A refusal returns before the image is touched, though the conversions above remain in
    // `config`.
    if (failed) return {false, failed->message};
    write_type_a(config, image);
    return {};
}

void write_type_a(const RadioConfiguration& config, EepromImage& image)
{
    const RadioOptions& o = config.options;
    LayoutContext ctx{band_constants_for(layout, o.band)};
    // Starting from a fresh image keeps earlier contents out of the bytes that no row writes, such
    // as the body of a system that is neither KDX nor conventional.
    image = EepromImage{};
    put_rows<RadioOptions>(radio_wide_rows, o, image.section(1), ctx);
    for (int n = 0; n < type_a_systems; ++n) {
        std::uint8_t* section = image.section(n + 1);
        // The system rows are handed the options of the whole radio, so the context is what tells
        // them which system to store. It must be set before they run.
        ctx.system = n;
        put_rows<RadioOptions>(system_rows, o, section, ctx);
        if (is_kdx_mode(o.system_mode[n])) {
            put_each<KdxChannel>(kdx_slot_rows, config.kdx[n].channels, section, ctx);
            put_rows<KdxGroup>(kdx_group1_rows, config.kdx[n].groups[0], section, ctx);
            put_rows<KdxSystem>(kdx_rows, config.kdx[n], section, ctx);
        } else if (is_conventional_mode(o.system_mode[n])) {
            put_rows<ConventionalGroup>(conventional_row1_rows, config.conventional[n].groups[0], section, ctx);
        }
        // This lies outside the mode branches because a test channel is stored whatever mode its
        // system has.
        if (n < type_a_test_channels) put_rows<TestChannel>(test_channel_rows, config.test_channels[n], section, ctx);
    }
}

void decode_type_a(const EepromImage& image, bool eight_systems, RadioConfiguration& config)
{
    // All reading goes into a copy, cleared first so that fields the image does not hold keep
    // nothing from the caller's earlier configuration.
    RadioConfiguration work = config;
    clear_configuration(work);
    RadioOptions& o = work.options;
    // The band must be known before the context is built, since the context's constants drive each
    // channel decoded below.
    o.band = static_cast<std::int16_t>(band_of_type_a_image(image));
    LayoutContext ctx{band_constants_for(layout, o.band)};
    get_rows<RadioOptions>(radio_wide_rows, o, image, 1, ctx);

    for (int n = 0; n < type_a_systems; ++n) {
        // A group-scan system is read back as standard; only KDX standard and
        // conventional are Type A modes.
        const int stored = image.section(n + 1)[mode_at];
        const int mode = (stored == 0 || stored == 1) ? 0 : (stored == 3 ? 3 : 7);
        o.system_mode[n] = static_cast<std::int16_t>(mode);
        if (mode == 0) {
            get_each<KdxChannel>(kdx_slot_rows, work.kdx[n].channels, image, n + 1, ctx);
            get_rows<KdxGroup>(kdx_group1_rows, work.kdx[n].groups[0], image, n + 1, ctx);
            get_rows<KdxSystem>(kdx_rows, work.kdx[n], image, n + 1, ctx);
        } else if (mode == 3) {
            get_rows<ConventionalGroup>(conventional_row1_rows, work.conventional[n].groups[0], image, n + 1, ctx);
        }
        get_rows<TestChannel>(test_channel_rows, work.test_channels[n], image, n + 1, ctx);
    }
    // This must follow the loop, which sets a mode for all ten systems whatever the count says.
    // With a count of 4, indexes 4 to 10 become unused. For an eight-system radio a count of 6 is
    // raised to 8, so that indexes 8 to 10 are cleared.
    int count = image.section(1)[count_at];
    if (eight_systems && count > 4) count = 8;
    for (int n = count; n < 11; ++n) o.system_mode[n] = SystemMode::unused;
    config = work;
}
