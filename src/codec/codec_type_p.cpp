/*
 * Converts a radio configuration into the Type P memory image and back. Byte positions sit in
 * tables of rows, and write_type_p and decode_type_p hand the same tables to shared put and get
 * helpers, so moving a field is mostly a change to one row. A LayoutContext carries the band
 * constants, the current system and the alpha tag choice to the conversions, and must be filled
 * before the rows that use it run. Reading therefore finds the band first, then section 0, then
 * the systems, taking system n from section n + 1 with the tables its mode calls for.
 */
#include "codec/codec_type_p.h"

#include "codec/eeprom_checks.h"
#include "codec/layout_conversions.h"

namespace {

constexpr EepromLayout layout = EepromLayout::type_p;
constexpr int type_p_systems = 14;
constexpr int reference_word_at = 35;  // section 0
constexpr int systems_in_use_at = 40;  // section 0, bytes 40-41
constexpr int mode_at = 67;            // of every system's section
constexpr int defined_at = 68;         // bytes 68-69: the groups or rows that are defined
constexpr int phone_section = 15;

// ---------------------------------------------------------------------------
// Section 0.

// 2 x reference word + 1, big-endian, with bit 15 set at 900 MHz.
const Conversion<RadioOptions> reference_word{
    [](const RadioOptions&, std::uint8_t* at, const LayoutContext& c) {
        // A reference word of 100 gives 201, stored as 0x00 0xC9, or as 0x80 0xC9 with the band
        // flag. There is no read half, because band_of_type_p_image takes the band straight from
        // these bytes before the rows are read.
        const int word = (2 * c.bc.reference_word + 1) | (c.bc.b ? 0x8000 : 0);
        at[0] = static_cast<std::uint8_t>(word >> 8);
        at[1] = static_cast<std::uint8_t>(word);
    }};
// Bit 0: 16 or 17; bit 1: 16. Read back as 15 without bit 0.
const Conversion<RadioOptions> kill_setting_bits{
    [](const RadioOptions& o, std::uint8_t* at, const LayoutContext&) {
        *at = static_cast<std::uint8_t>(*at | (o.kill_setting == 16 || o.kill_setting == 17 ? 1 : 0) | (o.kill_setting == 16 ? 2 : 0));
    },
    [](RadioOptions& o, const std::uint8_t* at, const LayoutContext&) { o.kill_setting = !(*at & 1) ? 15 : (*at & 2) ? 16 : 17; }};

// Several rows share bytes 37 and 61, which is why kill_setting_bits ORs its two bits in rather
// than assigning the byte. The group_alpha_tag read here later decides how the Corvane sections
// are laid out, so this table has to be read before them.
constexpr Row<RadioOptions> section0_rows[] = {
    band_constant<RadioOptions>(30, &BandConstants::talk_around_remainder_adjustment),
    band_constant<RadioOptions>(31, &BandConstants::talk_around_quotient_adjustment),
    band_constant<RadioOptions>(32, &BandConstants::repeater_remainder_adjustment),
    band_constant<RadioOptions>(33, &BandConstants::repeater_quotient_adjustment),
    band_constant<RadioOptions>(34, &BandConstants::modulus),
    converted(reference_word_at, reference_word),  // 35-36
    letter_bit(37, 0, &RadioOptions::rtn_option, 'L', 'H'),
    letter_bit(37, 1, &RadioOptions::scan_mode, 'H', 'F'),
    letter_bit(37, 2, &RadioOptions::save_settings, 'N', 'Y'),
    letter_bit(37, 4, &RadioOptions::clear_to_talk_tone, 'N', 'Y'),
    letter_bit(37, 5, &RadioOptions::conv_tx_disable_on_busy, 'N', 'Y'),
    letter_bit(37, 7, &RadioOptions::corvane_scan_mode, 'M', 'S'),
    low_byte(38, &RadioOptions::home_system),
    low_byte(39, &RadioOptions::home_group),
    converted(systems_in_use_at, systems_in_use_bits<type_p_systems>),  // 40-41, read system by system
    low_byte(43, &RadioOptions::return_hang_time),
    low_byte(44, &RadioOptions::tx_scan_delay),
    low_byte(45, &RadioOptions::rx_scan_delay),
    converted(46, timeout_half_minutes),
    converted(61, kill_setting_bits),
    bit_of(61, 2, &RadioOptions::fixed_revert),
    bit_of(61, 3, &RadioOptions::group_alpha_tag),
    bit_of(61, 5, &RadioOptions::auto_registration),
    bit_of(61, 6, &RadioOptions::access_queuing),
    low_byte(62, &RadioOptions::phone_system),
    low_byte(63, &RadioOptions::phone_group),
};

// 1 + the index of the first defined group of a system, 0 when none is.
int first_defined_group(const RadioConfiguration& config, int n)
{
    // The mode picks which of the system's three group arrays counts; data left in the other two
    // are ignored. A KDX system whose decode ids are 0, 0, 5 gives 3.
    const int mode = config.options.system_mode[n];
    // The loop runs to the Corvane group count, so the KDX and conventional tests must check their
    // own count before they index their arrays.
    for (int g = 0; g < corvane_group_count; ++g) {
        if (is_kdx_mode(mode) && g < kdx_group_count && config.kdx[n].groups[g].decode_id != 0) return g + 1;
        if (is_conventional_mode(mode) && g < conventional_group_count && config.conventional[n].groups[g].channel != 0)
            return g + 1;
        if (is_corvane_mode(mode) && config.corvane[n].groups[g].decode_id != 0) return g + 1;
    }
    // Also the result for a mode that is none of the three kinds.
    return 0;
}

// Bytes 47-60: the first defined group of each system that is encoded.
const Conversion<RadioConfiguration> first_defined_groups{
    [](const RadioConfiguration& config, std::uint8_t* at, const LayoutContext&) {
        // The row starts at byte 47, so system index n lands in byte 47 + n. A system whose mode
        // is stored as 2 is skipped and keeps the zero of the cleared image.
        for (int n = 0; n < type_p_systems; ++n)
            if (type_p_mode_code(config.options.system_mode[n]) != 2) at[n] = static_cast<std::uint8_t>(first_defined_group(config, n));
    }};
// Stores the 1-based number of the first system whose mode is not unused, or 0 when there is none.
// With the first two systems unused and the third in use, the loop stops at n = 2 and 3 is stored.
const Conversion<RadioConfiguration> first_system_in_use{
    [](const RadioConfiguration& config, std::uint8_t* at, const LayoutContext&) {
        int n = 0;
        while (n < type_p_systems && config.options.system_mode[n] == SystemMode::unused) ++n;
        *at = static_cast<std::uint8_t>(n < type_p_systems ? n + 1 : 0);
    }};

// Both values follow from the modes and groups, so these rows are written but decode_type_p does
// not read them. They need the whole configuration, which is why they stand apart from
// section0_rows.
constexpr Row<RadioConfiguration> section0_system_rows[] = {
    converted(47, first_defined_groups),
    converted(64, first_system_in_use),
};
// Test channel index i starts at byte 3 * i, so index 2 begins at byte 6.
constexpr Row<TestChannel> test_channel_rows[] = {
    converted(0, test_channel_code<type_p_channel>).every(3),
};
constexpr Row<PhoneNumber> write_protect_rows[] = {
    bitmap(42, &PhoneNumber::write_protect),
};

// Section 15: 14 characters and two spaces per phone number.
const Conversion<PhoneNumber> phone_number_text{
    [](const PhoneNumber& p, std::uint8_t* at, const LayoutContext&) {
        // The helper gets both the size of the source field and the number of characters to store,
        // since the field in the image is fixed in width. A NUL goes out as a space, so a short
        // number leaves no zero bytes in its slot.
        put_text_nul_as_space(at, p.phone_number, sizeof p.phone_number, phone_number_max_chars);
        at[14] = at[15] = ' ';
    },
    [](PhoneNumber& p, const std::uint8_t* at, const LayoutContext&) {
        get_text(at, p.phone_number, phone_number_max_chars + 1, phone_number_max_chars);
    }};
// Index 3 starts at byte 48; at 16 bytes a number, the 128-byte section has room for eight.
constexpr Row<PhoneNumber> phone_rows[] = {
    converted(0, phone_number_text).every(16),
};

// ---------------------------------------------------------------------------
// Systems.

const Conversion<RadioOptions> mode_code{
    [](const RadioOptions& o, std::uint8_t* at, const LayoutContext& c) { *at = static_cast<std::uint8_t>(type_p_mode_code(o.system_mode[c.system])); }};
// Written from the row but not read through it, because decode_type_p fetches the byte itself,
// limits it, and needs it before it can choose the other tables. The conversion uses c.system, so
// that must be set first.
constexpr Row<RadioOptions> mode_rows[] = {converted(mode_at, mode_code).not_read()};
// Byte 60 is also where alpha_tag_rows puts the end of tag 10, so a section takes the label or the
// tags, not both.
constexpr Row<RadioOptions> label_rows[] = {converted(60, system_label_text)};

// An emergency reference beyond the radio's 14 systems or 11 groups reads as 0.
template <class T, std::int16_t T::*Field, int Limit>
constexpr Conversion<T> byte_below{
    // Writing stores the value as it is; the limit acts on reading. Limit is the first value
    // refused: with 15, a stored 14 is kept and a stored 15 becomes 0.
    [](const T& s, std::uint8_t* at, const LayoutContext&) { *at = static_cast<std::uint8_t>(s.*Field); },
    [](T& s, const std::uint8_t* at, const LayoutContext&) { s.*Field = *at < Limit ? *at : 0; }};

constexpr Row<KdxChannel> kdx_slot_rows[] = {
    converted(0, slot_channel<type_p_channel>).every(3),
    bitmap(112, &KdxChannel::ric),  // 112-114
};
// Each field has a run of ten bytes, one per group: group index 2 uses bytes 72, 92 and 102. The
// run at 70 packs three flags into one byte per group.
constexpr Row<KdxGroup> kdx_group_rows[] = {  // defined groups only
    bit_of(70, 0, &KdxGroup::call_light),
    bit_of(70, 1, &KdxGroup::horn),
    bit_of(70, 3, &KdxGroup::transpond),
    low_byte(90, &KdxGroup::encode_id),
    low_byte(100, &KdxGroup::decode_id),
};
// Byte 88 is shared: the home repeater in the low five bits and the area flag in bit 7. Home
// repeater 5 with the area set is 0x85, and the 0x1F mask brings back 5 instead of 133.
constexpr Row<KdxSystem> kdx_rows[] = {
    bit_of(80, 0, &KdxSystem::priority1_horn),
    bit_of(80, 1, &KdxSystem::priority1_call_light),
    bit_of(81, 0, &KdxSystem::priority2_horn),
    bit_of(81, 1, &KdxSystem::priority2_call_light),
    low_byte(82, &KdxSystem::interconnect_start_id),
    low_byte(83, &KdxSystem::interconnect_stop_id),
    low_byte(84, &KdxSystem::inhibit_start_id),
    low_byte(85, &KdxSystem::inhibit_stop_id),
    low_byte(86, &KdxSystem::block_decode_start_id),
    low_byte(87, &KdxSystem::block_decode_stop_id),
    low_byte(88, &KdxSystem::home_repeater).read_masked(0x1F),
    bit_of(88, 7, &KdxSystem::area),
    low_byte(89, &KdxSystem::scan_weighting),
    low_byte(110, &KdxSystem::priority1_id),
    low_byte(111, &KdxSystem::priority2_id),
    low_byte(124, &KdxSystem::emergency_auto_tx).read_as(ReadBack::bit0),
    converted(125, byte_below<KdxSystem, &KdxSystem::emergency_system, 15>),
    converted(126, byte_below<KdxSystem, &KdxSystem::emergency_group, 12>),
};

// Three bytes per row: the quotient high byte first, then the remainder. A code of q = 0x0123 and
// r = 5 is stored as 01 23 05.
const Conversion<ConventionalGroup> transmit_code{
    [](const ConventionalGroup& row, std::uint8_t* at, const LayoutContext& c) {
        // Offset and talk-around both change the transmit code, so it has to be worked out again
        // whenever one of them changes. The talk-around flag also has its own bit in byte 70, from
        // which it is read back.
        const ChannelCode code = type_p_transmit_code(c.bc, row.channel, row.offset != 0, row.talk_around != 0);
        at[0] = static_cast<std::uint8_t>(code.q >> 8);
        at[1] = static_cast<std::uint8_t>(code.q);
        at[2] = static_cast<std::uint8_t>(code.r);
    }};  // follows from the receive code: not read

// Receive and transmit codes step by three bytes and the call guards by four: row index 3 has its
// codes at 9 and 39 and its guards at 92 and 94. The turn-off flag is stored inverted, so a zero
// bit reads as send_turnoff = 1.
constexpr Row<ConventionalGroup> conventional_row_rows[] = {  // defined rows only
    converted(0, row_channel<type_p_channel>).every(3),
    converted(30, transmit_code).every(3),
    bit_of(70, 0, &ConventionalGroup::call_light),
    bit_of(70, 1, &ConventionalGroup::horn),
    bit_of(70, 3, &ConventionalGroup::talk_around),
    bit_of(70, 4, &ConventionalGroup::tx_disable),
    bit_when_clear(70, 5, &ConventionalGroup::send_turnoff),
    converted(80, type_p_rx_call_guard).every(4),
    converted(82, type_p_tx_call_guard).every(4),
};
constexpr Row<ConventionalSystem> conventional_rows[] = {
    low_byte(124, &ConventionalSystem::emergency_auto_tx).read_as(ReadBack::bit0),
    low_byte(125, &ConventionalSystem::emergency_system),
    low_byte(126, &ConventionalSystem::emergency_group),
};

// With `group_alpha_tag` a Corvane section holds the eleven alpha tags where
// the label would go: tags 1-9 at 0-44, tag 10 split over 45-47 and 60-61
// (a NUL as a space), tag 11 at 62-66.
template <int Tag, int From, int Width, bool NulAsSpace>
constexpr Conversion<CorvaneSystem> alpha_tag_part{
    [](const CorvaneSystem& s, std::uint8_t* at, const LayoutContext&) {
        (NulAsSpace ? put_text_nul_as_space : put_text)(at, s.group_alpha_tags[Tag] + From, alpha_tag_size - From, Width);
    },
    [](CorvaneSystem& s, const std::uint8_t* at, const LayoutContext&) {
        // From shifts the destination and shrinks the room left by the same amount, so the second
        // half of a split tag can't run past the end of the field.
        get_text(at, s.group_alpha_tags[Tag] + From, alpha_tag_size - From, Width);
    }};
const Conversion<CorvaneSystem> alpha_tags_1_to_9{
    [](const CorvaneSystem& s, std::uint8_t* at, const LayoutContext&) {
        // Tag index g starts at byte 5 * g, so the last of the nine fills bytes 40 to 44.
        for (int g = 0; g < 9; ++g) put_text(at + 5 * g, s.group_alpha_tags[g], alpha_tag_size, 5);
    },
    [](CorvaneSystem& s, const std::uint8_t* at, const LayoutContext&) {
        for (int g = 0; g < 9; ++g) get_text(at + 5 * g, s.group_alpha_tags[g], alpha_tag_size, 5);
    }};

// Tag 10 is split because byte 48 holds the offset flag and the group priorities start at 49. A
// tag "ABCDE" puts "ABC" in 45-47 and "DE" in 60-61. Template index 9 is tag 10 and index 10 is
// tag 11.
constexpr Row<CorvaneSystem> alpha_tag_rows[] = {
    converted(0, alpha_tags_1_to_9),
    converted(45, alpha_tag_part<9, 0, 3, true>),
    converted(60, alpha_tag_part<9, 3, 2, true>),
    converted(62, alpha_tag_part<10, 0, 5, false>),
};

// The next system after this one (wrapping from 14 to 1) that is a Corvane
// system on the same site; this system's own number when there is none.
const Conversion<CorvaneSystem> next_system_on_site{
    [](const CorvaneSystem& s, std::uint8_t* at, const LayoutContext& c) {
        // Starts with the system's own 1-based number, which stays when the search finds nothing.
        // The search needs c.config, which write_type_p sets and decode_type_p does not, so the
        // conversion has no read half.
        int next = c.system + 1;
        // Since k stops at 13, m can't come back to this system, so a match always changes next
        // and ends the loop at the nearest one.
        for (int k = 1; k < type_p_systems && next == c.system + 1; ++k) {
            // From system index 12, k = 1 looks at index 13 and k = 2 wraps to (12 + 2) % 14 = 0;
            // a match there stores 1.
            const int m = (c.system + k) % type_p_systems;
            if (is_corvane_mode(c.config->options.system_mode[m]) && c.config->corvane[m].site_id == s.site_id) next = m + 1;
        }
        *at = static_cast<std::uint8_t>(next);
    }};

// Unlike KDX groups, Corvane groups are written and read whether defined or not. The bits at 68-69
// just mirror which decode ids are set, so reading takes the ids themselves and passes over the
// bits.
constexpr Row<CorvaneGroup> corvane_group_rows[] = {
    low_byte(49, &CorvaneGroup::priority),
    bitmap(defined_at, &CorvaneGroup::decode_id).not_read(),  // 68-69
    bit_of(70, 0, &CorvaneGroup::call_light),
    bit_of(70, 1, &CorvaneGroup::horn),
    low_byte(86, &CorvaneGroup::encode_id),
    low_byte(100, &CorvaneGroup::decode_id),
};
// The priority flags are the other way round from the KDX table: here bit 0 is the call light and
// bit 1 the horn. They also sit one byte higher, as eleven groups take bytes 70 to 80.
constexpr Row<CorvaneSystem> corvane_rows[] = {
    one_when_set(48, &CorvaneSystem::offset),
    bit_of(81, 0, &CorvaneSystem::priority1_call_light),
    bit_of(81, 1, &CorvaneSystem::priority1_horn),
    bit_of(82, 0, &CorvaneSystem::priority2_call_light),
    bit_of(82, 1, &CorvaneSystem::priority2_horn),
    low_byte(83, &CorvaneSystem::inhibit_start_id),
    low_byte(84, &CorvaneSystem::inhibit_stop_id),
    low_byte(97, &CorvaneSystem::home_repeater),
    low_byte(98, &CorvaneSystem::priority1_id),
    low_byte(99, &CorvaneSystem::priority2_id),
    low_byte(111, &CorvaneSystem::block_decode_start_id),
    low_byte(112, &CorvaneSystem::block_decode_stop_id),
    converted(113, next_system_on_site),
    big_endian(116, &CorvaneSystem::key),
    big_endian(118, &CorvaneSystem::uid),
    big_endian(120, &CorvaneSystem::home_channel),
    big_endian(122, &CorvaneSystem::status_channel),
    one_when_set(124, &CorvaneSystem::emergency_auto_tx).read_as(ReadBack::bit0),
    low_byte(125, &CorvaneSystem::emergency_system),
    low_byte(126, &CorvaneSystem::emergency_group),
    low_byte(127, &CorvaneSystem::site_id),
};

// KDX groups and conventional rows are stored only when defined, and marked
// in the bits of bytes 68-69.
template <class T, std::size_t N, class Defined>
void put_defined(std::span<const Row<T>> rows, const T (&elements)[N], std::uint8_t* section, const LayoutContext& ctx,
                 Defined defined)
{
    // Elements keep their own index when some are skipped; nothing is packed together. Element 9
    // sets bit 1 of byte 69 and writes its rows at position 9.
    for (std::size_t i = 0; i < N; ++i) {
        if (!defined(elements[i])) continue;
        // The bit is ORed in, so the section must have been cleared beforehand, or marks from
        // earlier contents would remain.
        section[defined_at + i / 8] = static_cast<std::uint8_t>(section[defined_at + i / 8] | 1 << (i % 8));
        put_rows(rows, elements[i], section, ctx, static_cast<int>(i));
    }
}

// Elements whose bit is clear are left exactly as the caller prepared them, so defaults must be in
// place before the call.
template <class T, std::size_t N>
void get_defined(std::span<const Row<T>> rows, T (&elements)[N], const EepromImage& image, int section,
                 const LayoutContext& ctx)
{
    for (std::size_t i = 0; i < N; ++i)
        if ((image.section(section)[defined_at + i / 8] >> (i % 8)) & 1)
            get_rows(rows, elements[i], image, section, ctx, static_cast<int>(i));
}

}  // namespace

int band_of_type_p_image(const EepromImage& image)
{
    const std::uint8_t* word = image.section(0) + reference_word_at;
    // Bit 15 is masked off so that the flag doesn't disturb the comparison: 0x80 0xC9 gives 201,
    // and (201 - 1) / 2 = 100 is the reference word again.
    const int w = (word[0] & 0x7F) * 256 + word[1];
    // Either sign is enough, so an image with the 900 MHz reference word but no flag still counts
    // as 900.
    const bool at_900 = (w - 1) / 2 == band_constants_for(layout, 900).reference_word || (word[0] & 0x80);
    return at_900 ? 900 : 800;
}

EncodeResult encode_type_p(const RadioConfiguration& config, EepromImage& image)
{
    // When a check fails, the image is left untouched and the result tells why.
    const CheckResult checked = validate_eeprom(config, RadioType::type_p);
    if (checked.ok) write_type_p(config, image);
    return checked;
}

void write_type_p(const RadioConfiguration& config, EepromImage& image)
{
    const RadioOptions& o = config.options;
    // Channel codes and the band bytes are computed from these constants, so the context must be
    // built from the configuration's own band.
    LayoutContext ctx{band_constants_for(layout, o.band)};
    // Lets next_system_on_site look at the other systems while one section is being written.
    ctx.config = &config;
    ctx.group_alpha_tag = o.group_alpha_tag != 0;
    // Old contents have to go first: several conversions OR bits into a byte, and undefined groups
    // and unused systems write little or nothing over what was there.
    image = EepromImage{};
    std::uint8_t* s0 = image.section(0);
    put_rows<RadioOptions>(section0_rows, o, s0, ctx);
    put_rows<RadioConfiguration>(section0_system_rows, config, s0, ctx);
    put_each<TestChannel>(test_channel_rows, config.test_channels, s0, ctx);
    put_each<PhoneNumber>(write_protect_rows, config.phone_numbers, s0, ctx);
    put_each<PhoneNumber>(phone_rows, config.phone_numbers, image.section(phone_section), ctx);

    for (int n = 0; n < type_p_systems; ++n) {
        std::uint8_t* section = image.section(n + 1);
        // Must precede the rows below, since the mode, the label and the next-system search take
        // their system from the context.
        ctx.system = n;
        put_rows<RadioOptions>(mode_rows, o, section, ctx);
        // Branches on the stored code rather than on system_mode, so the data written match the
        // mode byte that the reader will see.
        switch (type_p_mode_code(o.system_mode[n])) {
        case 0:
        case 1: {
            const KdxSystem& s = config.kdx[n];
            put_each<KdxChannel>(kdx_slot_rows, s.channels, section, ctx);
            put_defined<KdxGroup>(kdx_group_rows, s.groups, section, ctx, [](const KdxGroup& g) { return g.decode_id > 0; });
            put_rows<KdxSystem>(kdx_rows, s, section, ctx);
            put_rows<RadioOptions>(label_rows, o, section, ctx);
            break;
        }
        case 3: {
            const ConventionalSystem& s = config.conventional[n];
            put_defined<ConventionalGroup>(conventional_row_rows, s.groups, section, ctx,
                                           [](const ConventionalGroup& r) { return r.channel > 0; });
            put_rows<ConventionalSystem>(conventional_rows, s, section, ctx);
            put_rows<RadioOptions>(label_rows, o, section, ctx);
            break;
        }
        case 4:
        case 5: {
            const CorvaneSystem& s = config.corvane[n];
            put_each<CorvaneGroup>(corvane_group_rows, s.groups, section, ctx);
            put_rows<CorvaneSystem>(corvane_rows, s, section, ctx);
            // The same flag is stored in section 0, so the reader makes the same choice between
            // tags and label.
            if (ctx.group_alpha_tag) {
                put_rows<CorvaneSystem>(alpha_tag_rows, s, section, ctx);
            } else {
                put_rows<RadioOptions>(label_rows, o, section, ctx);
            }
            break;
        }
        default: break;  // stored as 2: no data
        }
    }
}

void decode_type_p(const EepromImage& image, RadioConfiguration& config)
{
    // Decoding fills a copy, and the caller's configuration is replaced in one assignment at the
    // end. The copy is cleared first so that skipped systems and groups don't keep earlier data.
    RadioConfiguration work = config;
    clear_configuration(work);
    RadioOptions& o = work.options;
    // The band has to be known before other rows are read, because the context's constants, from
    // which channel codes are turned back into channels, depend on it.
    o.band = static_cast<std::int16_t>(band_of_type_p_image(image));
    LayoutContext ctx{band_constants_for(layout, o.band)};
    get_rows<RadioOptions>(section0_rows, o, image, 0, ctx);
    ctx.group_alpha_tag = o.group_alpha_tag != 0;
    get_each<TestChannel>(test_channel_rows, work.test_channels, image, 0, ctx);
    get_each<PhoneNumber>(phone_rows, work.phone_numbers, image, phone_section, ctx);
    get_each<PhoneNumber>(write_protect_rows, work.phone_numbers, image, 0, ctx);

    for (int n = 0; n < type_p_systems; ++n) {
        // System index 9 is bit 1 of byte 41. A clear bit skips the section whatever its mode byte
        // says.
        if (!((image.section(0)[systems_in_use_at + n / 8] >> (n % 8)) & 1)) continue;  // cleared: unused
        ctx.system = n;
        int mode = image.section(n + 1)[mode_at];
        // Limits the raw byte to the known modes before it is stored and used to pick a branch.
        if (mode > SystemMode::unused) mode = SystemMode::unused;
        o.system_mode[n] = static_cast<std::int16_t>(mode);
        if (mode == 0 || mode == 1) {
            KdxSystem& s = work.kdx[n];
            get_rows<RadioOptions>(label_rows, o, image, n + 1, ctx);
            get_each<KdxChannel>(kdx_slot_rows, s.channels, image, n + 1, ctx);
            get_defined<KdxGroup>(kdx_group_rows, s.groups, image, n + 1, ctx);
            get_rows<KdxSystem>(kdx_rows, s, image, n + 1, ctx);
        } else if (mode == 3) {
            ConventionalSystem& s = work.conventional[n];
            // get_defined skips undefined rows, so the defaults are set for the whole array
            // beforehand. Setting them afterwards would overwrite the values read from the image.
            for (ConventionalGroup& row : s.groups) {
                row.send_turnoff = 1;
                write_text(row.rx_cg_type, cg_none);
                write_text(row.tx_cg_type, cg_none);
            }
            get_rows<RadioOptions>(label_rows, o, image, n + 1, ctx);
            get_defined<ConventionalGroup>(conventional_row_rows, s.groups, image, n + 1, ctx);
            get_rows<ConventionalSystem>(conventional_rows, s, image, n + 1, ctx);
        } else if (is_corvane_mode(mode)) {
            CorvaneSystem& s = work.corvane[n];
            // Uses the flag read from section 0. Reading a label from a section that holds tags
            // would take parts of tags 10 and 11 for the system's name.
            if (ctx.group_alpha_tag) {
                get_rows<CorvaneSystem>(alpha_tag_rows, s, image, n + 1, ctx);
            } else {
                get_rows<RadioOptions>(label_rows, o, image, n + 1, ctx);
            }
            get_each<CorvaneGroup>(corvane_group_rows, s.groups, image, n + 1, ctx);
            get_rows<CorvaneSystem>(corvane_rows, s, image, n + 1, ctx);
        }
    }
    config = work;
}
