/*
 * Converts a radio configuration to and from the memory image shared by Types B and C. System n
 * lives in section n, a common header is repeated in each section, and sections 0 and 1 carry
 * further radio-wide bytes above the system data. The mode byte of a section decides whether the
 * KDX, conventional or Corvane tables apply to the rest of it. Writing and reading go through the
 * same tables, while the band, the system count, the time-out and the duplex flag are read from
 * the image directly.
 */
#include "codec/codec_type_bc.h"

#include "codec/eeprom_checks.h"
#include "codec/layout_conversions.h"

namespace {

constexpr EepromLayout layout = EepromLayout::type_bc;
constexpr int bc_systems = 16;
constexpr int bc_test_channels = 10;  // sections 0 to 9 carry one each

// Bytes 0 to 10 of every section; the decoder reads the mode, the system count
// and the time-out section by section (see decode_type_bc).
constexpr int mode_at = 0;
// These offsets are shared between the row tables and the decoder's direct reads, so both follow
// when a value here changes.
constexpr int count_at = 1;
constexpr int timeout_at = 2;
constexpr int reference_word_at = 4;
constexpr int test_channel_at = 9;
// Radio-wide bytes of section 1.
constexpr int band_flag_at = 98;
// Written from the radio type and compared with it when an image is read.
constexpr int duplex_at = 108;

// The writer puts this table into each of the 16 sections, but the decoder reads it once, for
// section 1. A row with read_in_section names the section its value is taken from.
constexpr Row<RadioOptions> header_rows[] = {
    converted(mode_at, system_mode_byte),
    converted(count_at, systems_in_use_count<bc_systems>),
    converted(timeout_at, timeout_half_minutes).not_read(),
    letter_bit(3, 0, &RadioOptions::auxiliary_switch, 'H', 'S').any_case().read_as(ReadBack::non_zero).read_in_section(0),
    band_word<RadioOptions>(reference_word_at, &BandConstants::reference_word),
    band_word<RadioOptions>(6, &BandConstants::band_word),
    letter_bit(7, 7, &RadioOptions::conv_tx_disable_on_busy, 'N', 'Y').any_case().read_in_section(1),
    band_constant<RadioOptions>(8, &BandConstants::band_byte),
};
constexpr Row<TestChannel> test_channel_rows[] = {
    converted(test_channel_at, test_channel_code<type_bc_test_channel>),
};

// Section 0 holds fixed values at bytes 98 and 99, where section 1 has the band flag and the kill
// setting, so the two sections need separate tables.
constexpr Row<RadioOptions> section0_rows[] = {
    constant<RadioOptions>(98, 1),
    constant<RadioOptions>(99, 8),
};

// Just 15, 16 and 17 are accepted when reading; any other byte becomes 15, which keeps the field
// in range for an image with unexpected contents.
const Conversion<RadioOptions> kill_setting_byte{
    [](const RadioOptions& o, std::uint8_t* at, const LayoutContext&) { *at = static_cast<std::uint8_t>(o.kill_setting); },
    [](RadioOptions& o, const std::uint8_t* at, const LayoutContext&) { o.kill_setting = *at >= 15 && *at <= 17 ? *at : 15; }};
// A delay of 3 is stored as 12. Reading accepts 4 to 32, which gives 1 to 8 by whole-number
// division (10 gives 2), and any other byte reads as 3.
const Conversion<RadioOptions> rx_scan_delay_quarters{
    [](const RadioOptions& o, std::uint8_t* at, const LayoutContext&) { *at = static_cast<std::uint8_t>(o.rx_scan_delay * 4); },
    [](RadioOptions& o, const std::uint8_t* at, const LayoutContext&) { o.rx_scan_delay = *at >= 4 && *at <= 32 ? *at / 4 : 3; }};
// This conversion has no read half, because the value follows from the radio type and not from a
// configuration field. decode_type_bc checks the byte itself and turns a mismatch into a notice.
const Conversion<RadioOptions> duplex_flag{
    [](const RadioOptions&, std::uint8_t* at, const LayoutContext& c) { *at = c.type == RadioType::type_c ? 1 : 0; }};

constexpr Row<RadioOptions> section1_rows[] = {
    band_constant<RadioOptions>(band_flag_at, &BandConstants::b),
    converted(99, kill_setting_byte),
    low_byte(101, &RadioOptions::fixed_revert).read_as(ReadBack::non_zero),
    converted(102, systems_in_use_bits<bc_systems>),  // 102-103
    letter_bit(104, 0, &RadioOptions::corvane_scan_mode, 'M', 'S').any_case().read_as(ReadBack::equals_one),
    one_when_set(105, &RadioOptions::auto_registration).read_as(ReadBack::equals_one),
    converted(106, rx_scan_delay_quarters),
    one_when_set(107, &RadioOptions::access_queuing),
    converted(duplex_at, duplex_flag),
};

// ---------------------------------------------------------------------------
// KDX systems (modes 0 to 2).

// Bytes 91-93: a cleared bit, from bit 7 down, marks a slot with repeater
// interconnect; the four bits after slot 20 stay set.
const Conversion<KdxSystem> ric_slots{
    [](const KdxSystem& s, std::uint8_t* at, const LayoutContext&) {
        // All slots start as not interconnected and lose their bit when `ric` is set: index 0
        // turns the first byte into 0x7F, index 9 the second into 0xBF. These are whole-byte
        // assignments, so the `area` row, which uses bit 0 of the third byte, has to come after
        // this conversion in kdx_rows or its bit would be wiped.
        at[0] = 0xFF;
        at[1] = 0xFF;
        at[2] = 0xF0;
        for (int c = 0; c < kdx_channel_count; ++c)
            if (s.channels[c].ric != 0) at[c / 8] = static_cast<std::uint8_t>(at[c / 8] & ~(0x80 >> (c % 8)));
    },
    [](KdxSystem& s, const std::uint8_t* at, const LayoutContext&) {
        // The sense is inverted here too: a cleared bit reads as interconnect present.
        for (int c = 0; c < kdx_channel_count; ++c) s.channels[c].ric = (at[c / 8] & (0x80 >> (c % 8))) == 0;
    }};
// Above the group flags: the emergency system in bits 3-7 of byte 81, the
// emergency group in bits 4-7 of byte 82; out-of-range values read as 0.
const Conversion<KdxSystem> emergency_system_bits{
    [](const KdxSystem& s, std::uint8_t* at, const LayoutContext&) { *at = static_cast<std::uint8_t>(*at | s.emergency_system << 3); },
    [](KdxSystem& s, const std::uint8_t* at, const LayoutContext&) { s.emergency_system = *at < 136 ? *at >> 3 : 0; }};
// The value is ORed in, so the group flags already in the byte survive. The read limit 192 is 12 *
// 16, which lets groups 0 to 11 through: a byte of 0x35 gives group 3. For the emergency system
// the limit 136 is 17 * 8, which lets 0 to 16 through.
const Conversion<KdxSystem> emergency_group_bits{
    [](const KdxSystem& s, std::uint8_t* at, const LayoutContext&) { *at = static_cast<std::uint8_t>(*at | s.emergency_group << 4); },
    [](KdxSystem& s, const std::uint8_t* at, const LayoutContext&) { s.emergency_group = *at < 192 ? *at >> 4 : 0; }};
// Stores how many groups, counted from the first, have an encode ID, stopping at the first gap:
// IDs 5, 7, 0, 9 store 2. The number is derived from the groups, so there is nothing to read back.
const Conversion<KdxSystem> leading_encode_ids{
    [](const KdxSystem& s, std::uint8_t* at, const LayoutContext&) {
        int n = 0;
        while (n < kdx_group_count && s.groups[n].encode_id != 0) ++n;
        *at = static_cast<std::uint8_t>(n);
    }};

// Two bytes per slot from byte 11 on, so 20 slots end at byte 50, just before the first ID of
// kdx_rows.
constexpr Row<KdxChannel> kdx_slot_rows[] = {
    converted(11, slot_channel<type_bc_channel>).every(2),
};
// Bytes 81 and 82 are shared with the flags of the groups, and byte 93 with the interconnect bits.
// A row added or moved here must leave the bits of its neighbours alone.
constexpr Row<KdxSystem> kdx_rows[] = {
    low_byte(51, &KdxSystem::interconnect_start_id),
    low_byte(52, &KdxSystem::interconnect_stop_id),
    low_byte(53, &KdxSystem::inhibit_start_id),
    low_byte(54, &KdxSystem::inhibit_stop_id),
    low_byte(55, &KdxSystem::block_decode_start_id),
    low_byte(56, &KdxSystem::block_decode_stop_id),
    low_byte(57, &KdxSystem::priority1_id),
    low_byte(58, &KdxSystem::priority2_id),
    bit_of(79, 1, &KdxSystem::priority1_horn),
    bit_of(79, 2, &KdxSystem::priority1_call_light),
    bit_of(80, 1, &KdxSystem::priority2_horn),
    bit_of(80, 2, &KdxSystem::priority2_call_light),
    converted(81, emergency_system_bits),
    converted(82, emergency_group_bits),
    bit_of(82, 3, &KdxSystem::emergency_auto_tx),
    converted(91, ric_slots),
    bit_of(93, 0, &KdxSystem::area),
    low_byte(94, &KdxSystem::home_repeater),
    low_byte(95, &KdxSystem::scan_weighting),
    converted(96, leading_encode_ids),
    constant<KdxSystem>(97, 1),
};
constexpr Row<KdxGroup> kdx_group_rows[] = {
    low_byte(59, &KdxGroup::decode_id),
    low_byte(69, &KdxGroup::encode_id),
    bit_of(81, 0, &KdxGroup::transpond),
    bit_of(81, 1, &KdxGroup::horn),
    bit_of(81, 2, &KdxGroup::call_light),
};

// ---------------------------------------------------------------------------
// Conventional systems (mode 3); call guards and flags of every row, defined or not.

const Conversion<ConventionalSystem> leading_rows{
    [](const ConventionalSystem& s, std::uint8_t* at, const LayoutContext&) {
        // Like the count of encode IDs, this stops at the first row without a channel: channels
        // 12, 30, 0, 44 store 2, although the fourth row's own bytes are still written.
        int n = 0;
        while (n < conventional_group_count && s.groups[n].channel != 0) ++n;
        *at = static_cast<std::uint8_t>(n);
    }};

// The channel and call guard rows use two bytes for each group, and their starts at 11, 31 and 51
// leave 20 bytes apiece, room for ten groups. Byte 71 begins the type bytes, where the two type
// codes leave bits 3 and 7 free for the flags below.
constexpr Row<ConventionalGroup> conventional_row_rows[] = {
    converted(11, row_channel<type_bc_row>).every(2),
    converted(31, rx_call_guard_value).every(2),
    converted(51, tx_call_guard_value).every(2),
    converted(71, call_guard_type_codes),
    bit_of(71, 3, &ConventionalGroup::tx_disable),
    bit_when_clear(71, 7, &ConventionalGroup::send_turnoff),
    bit_of(81, 0, &ConventionalGroup::talk_around),
    bit_of(81, 1, &ConventionalGroup::horn),
    bit_of(81, 2, &ConventionalGroup::call_light),
};
// Bytes 91 to 93 hold the emergency fields here but interconnect bits in a KDX section, so these
// rows make sense only once the mode is known.
constexpr Row<ConventionalSystem> conventional_rows[] = {
    low_byte(91, &ConventionalSystem::emergency_auto_tx).read_as(ReadBack::bit0),
    low_byte(92, &ConventionalSystem::emergency_system),
    low_byte(93, &ConventionalSystem::emergency_group),
    converted(96, leading_rows),
    constant<ConventionalSystem>(97, 1),
};

// ---------------------------------------------------------------------------
// Corvane systems (modes 4 to 6); bytes 22-35 stay 0.

const Conversion<CorvaneSystem> first_group_with_decode_id{
    [](const CorvaneSystem& s, std::uint8_t* at, const LayoutContext&) {
        // The result is the 1-based number of the first group with a decode ID, or 0 when there is
        // none: decode IDs 0, 0, 25 store 3.
        int g = 0;
        while (g < corvane_group_count && s.groups[g].decode_id == 0) ++g;
        *at = static_cast<std::uint8_t>(g < corvane_group_count ? g + 1 : 0);
    }};

// Eleven one-byte entries fit between the starts at 56 and 67. The flags begin at byte 80,
// directly after the two priority flag bytes of corvane_rows.
constexpr Row<CorvaneGroup> corvane_group_rows[] = {
    low_byte(11, &CorvaneGroup::priority),
    low_byte(56, &CorvaneGroup::decode_id),
    low_byte(67, &CorvaneGroup::encode_id),
    bit_of(80, 1, &CorvaneGroup::horn),
    bit_of(80, 2, &CorvaneGroup::call_light),
};
// The big_endian rows store the high byte first, unlike the reference word in the header, which is
// read low byte first.
constexpr Row<CorvaneSystem> corvane_rows[] = {
    one_when_set(36, &CorvaneSystem::emergency_auto_tx),
    low_byte(37, &CorvaneSystem::emergency_system),
    low_byte(38, &CorvaneSystem::emergency_group),
    low_byte(40, &CorvaneSystem::site_id),
    big_endian(41, &CorvaneSystem::status_channel),
    big_endian(46, &CorvaneSystem::key),
    big_endian(48, &CorvaneSystem::uid),
    low_byte(50, &CorvaneSystem::inhibit_start_id),
    low_byte(51, &CorvaneSystem::inhibit_stop_id),
    low_byte(52, &CorvaneSystem::block_decode_start_id),
    low_byte(53, &CorvaneSystem::block_decode_stop_id),
    low_byte(54, &CorvaneSystem::priority1_id),
    low_byte(55, &CorvaneSystem::priority2_id),
    bit_of(78, 1, &CorvaneSystem::priority1_horn),
    bit_of(78, 2, &CorvaneSystem::priority1_call_light),
    bit_of(79, 1, &CorvaneSystem::priority2_horn),
    bit_of(79, 2, &CorvaneSystem::priority2_call_light),
    big_endian(91, &CorvaneSystem::home_channel),
    one_when_set(93, &CorvaneSystem::offset),
    low_byte(96, &CorvaneSystem::home_repeater),
    converted(97, first_group_with_decode_id),
};

LayoutContext context(int band, RadioType type)
{
    // The type travels in the context because the duplex flag differs between Types B and C while
    // everything else in the layout is common to both.
    LayoutContext ctx{band_constants_for(layout, band)};
    ctx.type = type;
    return ctx;
}

}  // namespace

int band_of_type_bc_image(const EepromImage& image)
{
    const std::uint8_t* s1 = image.section(1);
    // Either sign is enough for 900 MHz: the flag byte, or a reference word of 2744, stored as 184
    // and 10 (10 * 256 + 184). An image with neither reads as 800 MHz.
    const int reference = s1[reference_word_at] + s1[reference_word_at + 1] * 256;
    const bool at_900 = s1[band_flag_at] == 1 || reference == band_constants_for(layout, 900).reference_word;
    return at_900 ? 900 : 800;
}

EncodeResult encode_type_bc(const RadioConfiguration& config, RadioType type, EepromImage& image)
{
    const CheckResult checked = validate_eeprom(config, type);
    // On a failed check the image is left as it was and the caller gets the check's own message.
    if (checked.ok) write_type_bc(config, type, image);
    return checked;
}

void write_type_bc(const RadioConfiguration& config, RadioType type, EepromImage& image)
{
    const RadioOptions& o = config.options;
    LayoutContext ctx = context(o.band, type);
    // Clearing first matters because unused systems and the gaps between rows are not written at
    // all and would otherwise keep the previous contents.
    image = EepromImage{};
    put_rows<RadioOptions>(section0_rows, o, image.section(0), ctx);
    put_rows<RadioOptions>(section1_rows, o, image.section(1), ctx);
    for (int n = 0; n < bc_systems; ++n) {
        std::uint8_t* section = image.section(n);
        ctx.system = n;
        // The header goes into each section, unused ones included, so the count and time-out can
        // be found in whichever section the decoder looks at. It needs ctx.system set first to
        // store the right mode.
        put_rows<RadioOptions>(header_rows, o, section, ctx);
        if (n < bc_test_channels) put_rows<TestChannel>(test_channel_rows, config.test_channels[n], section, ctx);
        const int mode = o.system_mode[n];
        if (is_kdx_mode(mode)) {
            put_each<KdxChannel>(kdx_slot_rows, config.kdx[n].channels, section, ctx);
            // The groups go before the system rows, whose emergency values are then added to the
            // flag bytes of the first two groups.
            put_each<KdxGroup>(kdx_group_rows, config.kdx[n].groups, section, ctx);
            put_rows<KdxSystem>(kdx_rows, config.kdx[n], section, ctx);
        } else if (is_conventional_mode(mode)) {
            put_each<ConventionalGroup>(conventional_row_rows, config.conventional[n].groups, section, ctx);
            put_rows<ConventionalSystem>(conventional_rows, config.conventional[n], section, ctx);
        } else if (is_corvane_mode(mode)) {
            put_each<CorvaneGroup>(corvane_group_rows, config.corvane[n].groups, section, ctx);
            put_rows<CorvaneSystem>(corvane_rows, config.corvane[n], section, ctx);
        }
    }
}

DecodeResult decode_type_bc(const EepromImage& image, RadioType type, RadioConfiguration& config)
{
    // The image is decoded into a cleared copy, so systems that are skipped below do not keep data
    // from the caller's earlier configuration.
    RadioConfiguration work = config;
    clear_configuration(work);
    RadioOptions& o = work.options;
    o.band = static_cast<std::int16_t>(band_of_type_bc_image(image));
    LayoutContext ctx = context(o.band, type);
    get_rows<RadioOptions>(section1_rows, o, image, 1, ctx);
    get_rows<RadioOptions>(header_rows, o, image, 1, ctx);

    DecodeResult result;
    // A mismatch between the image and the chosen type does not stop the read; it sets a notice
    // and decoding continues as the chosen type.
    const bool duplex = image.section(1)[duplex_at] != 0;
    if (duplex && type == RadioType::type_b) result.notice = duplex_read_as_standard;
    if (!duplex && type == RadioType::type_c) result.notice = standard_read_as_duplex;

    // The system count and the time-out come from the first section that
    // counts any system. With none, no system is read and the time-out is
    // taken from section 0 when it holds a valid one (a radio written with
    // every system unused still carries it there).
    int count = 0;
    // -1 stands for no section found, and also ends the search loop as soon as it is replaced, so
    // the lowest section with a count wins.
    int timeout_section = -1;
    for (int n = 0; n < bc_systems && timeout_section < 0; ++n)
        if (image.section(n)[count_at] != 0) timeout_section = n;
    if (timeout_section >= 0) count = image.section(timeout_section)[count_at];
    const std::uint8_t* timeout = image.section(timeout_section >= 0 ? timeout_section : 0) + timeout_at;
    // The conversion is called directly because its header row is marked as not read. The range 1
    // to 10 is tested just for the fallback to section 0; when no valid time-out is there, the
    // field keeps its cleared value.
    if (timeout_section >= 0 || (*timeout >= 1 && *timeout <= 10)) timeout_half_minutes.get(o, timeout, ctx);

    int decoded = 0;
    for (int n = 0; n < bc_systems; ++n) {
        ctx.system = n;
        // Read before the count is tested, so test channels come back even from sections whose
        // system is skipped.
        if (n < bc_test_channels) get_rows<TestChannel>(test_channel_rows, work.test_channels[n], image, n, ctx);
        // The count is compared with the systems in use found so far, not with the section number.
        // With a count of 2 and the modes KDX, unused, conventional, sections 0 and 2 are both
        // read and everything from section 3 on is skipped.
        if (decoded >= count) continue;  // stays unused
        int mode = image.section(n)[mode_at];
        // Bytes above the highest known mode, such as 255, are treated as unused, so no table is
        // applied to a section of unknown kind.
        if (mode > SystemMode::unused) mode = SystemMode::unused;
        o.system_mode[n] = static_cast<std::int16_t>(mode);
        if (is_kdx_mode(mode)) {
            get_each<KdxChannel>(kdx_slot_rows, work.kdx[n].channels, image, n, ctx);
            get_each<KdxGroup>(kdx_group_rows, work.kdx[n].groups, image, n, ctx);
            get_rows<KdxSystem>(kdx_rows, work.kdx[n], image, n, ctx);
        } else if (is_conventional_mode(mode)) {
            get_each<ConventionalGroup>(conventional_row_rows, work.conventional[n].groups, image, n, ctx);
            get_rows<ConventionalSystem>(conventional_rows, work.conventional[n], image, n, ctx);
        } else if (is_corvane_mode(mode)) {
            get_each<CorvaneGroup>(corvane_group_rows, work.corvane[n].groups, image, n, ctx);
            get_rows<CorvaneSystem>(corvane_rows, work.corvane[n], image, n, ctx);
        }
        // Unused sections do not use up the count, otherwise a gap between systems would cut off
        // the last ones.
        if (mode != SystemMode::unused) ++decoded;
    }
    // The caller's configuration is replaced in one step, after the whole image has been read.
    config = work;
    return result;
}
