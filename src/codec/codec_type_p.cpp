#include "codec/codec_type_p.h"

#include <cstring>

#include "codec/band_constants.h"
#include "codec/channel_code.h"
#include "codec/eeprom_bytes.h"

namespace {

constexpr int type_p_systems = 14;
constexpr EepromLayout layout = EepromLayout::type_p;

// 3 bytes: Q high, Q low, R; all zero for a channel that is not programmed.
void put_channel(SectionWriter& out, int at, ChannelCode c)
{
    out.put_be16(at, c.q);
    out.put(at + 2, c.r);
}

DecodedChannel get_channel(const SectionReader& in, int at, const BandConstants& bc)
{
    return channel_from_code(layout, bc, in.be16(at), in.at(at + 2));
}

// 1 + the 0-based index of the first group that is defined, 0 when none is.
int first_defined_group(const RadioConfiguration& config, int n)
{
    const int mode = config.options.system_mode[n];
    if (is_kdx_mode(mode)) {
        for (int g = 0; g < kdx_group_count; ++g)
            if (config.kdx[n].groups[g].decode_id != 0) return g + 1;
    } else if (is_conventional_mode(mode)) {
        for (int r = 0; r < conventional_group_count; ++r)
            if (config.conventional[n].groups[r].channel != 0) return r + 1;
    } else if (is_corvane_mode(mode)) {
        for (int g = 0; g < corvane_group_count; ++g)
            if (config.corvane[n].groups[g].decode_id != 0) return g + 1;
    }
    return 0;
}

bool is_encoded(int mode_code) { return mode_code != 2; }

// ---------------------------------------------------------------------------
// Section 0 and its checks.

CheckResult check_phone(const RadioOptions& o, const RadioConfiguration& config)
{
    if (o.phone_system == 0 && o.phone_group == 0) return {};
    // A phone group without a phone system names no Corvane system.
    const int s = o.phone_system - 1;
    if (s < 0 || s >= max_systems || !is_corvane_mode(o.system_mode[s]))
        return failure("Phone System must be a Corvane System.");
    const int g = o.phone_group - 1;
    if (g < 0 || g >= corvane_group_count || config.corvane[s].groups[g].decode_id != 237)
        return failure("Invalid Corvane Phone Group.");
    return {};
}

CheckResult encode_section_0(const RadioConfiguration& config, const BandConstants& bc, EepromImage& image)
{
    const RadioOptions& o = config.options;
    SectionWriter out(image, 0);

    CheckResult phone = check_phone(o, config);
    if (!phone.ok) return phone;

    // This radio takes test channels up to 601 at 900 MHz.
    const int top_test_channel = bc.b ? 601 : 920;
    for (int t = 0; t < test_channel_count; ++t) {
        const TestChannel& tc = config.test_channels[t];
        if (tc.test_channel < 0 || tc.test_channel > top_test_channel) return failure(invalid_test_channel_message);
        put_channel(out, 3 * t, channel_code(layout, bc, tc.test_channel, tc.test_offset != 0));
    }

    if (o.home_system == 0 || o.home_group == 0) return failure("Invalid Home System/Group.");

    out.put(30, bc.talk_around_remainder_adjustment);
    out.put(31, bc.talk_around_quotient_adjustment);
    out.put(32, bc.repeater_remainder_adjustment);
    out.put(33, bc.repeater_quotient_adjustment);
    out.put(34, bc.modulus);
    out.put_be16(35, (2 * bc.reference_word + 1) | (bc.b ? 0x8000 : 0));
    out.put(37, bit(o.rtn_option == 'L', 0) | bit(o.scan_mode == 'H', 1) | bit(o.save_settings == 'N', 2) |
                    bit(o.clear_to_talk_tone == 'N', 4) | bit(o.conv_tx_disable_on_busy == 'N', 5) |
                    bit(o.corvane_scan_mode == 'M', 7));
    out.put(38, o.home_system);
    out.put(39, o.home_group);
    for (int n = 0; n < type_p_systems; ++n) {
        if (o.system_mode[n] != SystemMode::unused) out.set_bits(40 + n / 8, 1 << (n % 8));
    }
    for (int p = 0; p < phone_number_count; ++p) {
        if (config.phone_numbers[p].write_protect != 0) out.set_bits(42, 1 << p);
    }
    out.put(43, o.return_hang_time);
    out.put(44, o.tx_scan_delay);
    out.put(45, o.rx_scan_delay);
    out.put(46, truncate_to_int(o.transmit_timeout / 0.5));
    for (int n = 0; n < type_p_systems; ++n) {
        if (is_encoded(type_p_mode_code(o.system_mode[n]))) out.put(47 + n, first_defined_group(config, n));
    }
    out.put(61, bit(o.kill_setting == 16 || o.kill_setting == 17, 0) | bit(o.kill_setting == 16, 1) |
                    bit(o.fixed_revert != 0, 2) | bit(o.group_alpha_tag != 0, 3) |
                    bit(o.auto_registration != 0, 5) | bit(o.access_queuing != 0, 6));
    out.put(62, o.phone_system);
    out.put(63, o.phone_group);
    int first_used = 0;  // no system in use
    for (int n = 0; n < type_p_systems && first_used == 0; ++n) {
        if (o.system_mode[n] != SystemMode::unused) first_used = n + 1;
    }
    out.put(64, first_used);
    return {};
}

void encode_section_15(const RadioConfiguration& config, EepromImage& image)
{
    SectionWriter out(image, 15);
    for (int p = 0; p < phone_number_count; ++p) {
        const PhoneNumber& pn = config.phone_numbers[p];
        out.put_text_nul_as_space(16 * p, pn.phone_number, sizeof pn.phone_number, 14);
        out.put(16 * p + 14, ' ');
        out.put(16 * p + 15, ' ');
    }
}

// ---------------------------------------------------------------------------
// Systems.

CheckResult encode_kdx(const RadioConfiguration& config, int n, const BandConstants& bc, EepromImage& image)
{
    const KdxSystem& s = config.kdx[n];
    const RadioOptions& o = config.options;
    SectionWriter out(image, n + 1);
    CheckResult emergency = emergency_reference_check(config, RadioType::type_p, n);
    if (!emergency.ok) return emergency;

    for (int c = 0; c < kdx_channel_count; ++c) {
        const KdxChannel& slot = s.channels[c];
        if (!channel_in_band(slot.channel, o.band)) return system_failure(invalid_channel_message, n);
        put_channel(out, 3 * c, channel_code(layout, bc, slot.channel, slot.offset != 0));
    }
    out.put_text(60, o.system_label[n], system_label_size, 7);
    out.put(67, type_p_mode_code(o.system_mode[n]));
    for (int g = 0; g < kdx_group_count; ++g) {
        const KdxGroup& grp = s.groups[g];
        if (grp.decode_id <= 0) continue;
        out.set_bits(68 + g / 8, 1 << (g % 8));
        out.put(70 + g, bit(grp.call_light != 0, 0) | bit(grp.horn != 0, 1) | bit(grp.transpond != 0, 3));
        out.put(90 + g, grp.encode_id);
        out.put(100 + g, grp.decode_id);
    }
    out.put(80, bit(s.priority1_horn != 0, 0) | bit(s.priority1_call_light != 0, 1));
    out.put(81, bit(s.priority2_horn != 0, 0) | bit(s.priority2_call_light != 0, 1));
    out.put(82, s.interconnect_start_id);
    out.put(83, s.interconnect_stop_id);
    out.put(84, s.inhibit_start_id);
    out.put(85, s.inhibit_stop_id);
    out.put(86, s.block_decode_start_id);
    out.put(87, s.block_decode_stop_id);
    out.put(88, s.home_repeater | (s.area != 0 ? 0x80 : 0));
    out.put(89, s.scan_weighting);
    out.put(110, s.priority1_id);
    out.put(111, s.priority2_id);
    for (int c = 0; c < kdx_channel_count; ++c) {
        if (s.channels[c].ric != 0) out.set_bits(112 + c / 8, 1 << (c % 8));
    }
    out.put(124, s.emergency_auto_tx);
    out.put(125, s.emergency_system);
    out.put(126, s.emergency_group);
    return {};
}

CheckResult encode_conventional(const RadioConfiguration& config, int n, const BandConstants& bc,
                                EepromImage& image)
{
    const ConventionalSystem& s = config.conventional[n];
    const RadioOptions& o = config.options;
    SectionWriter out(image, n + 1);
    CheckResult emergency = emergency_reference_check(config, RadioType::type_p, n);
    if (!emergency.ok) return emergency;

    for (int r = 0; r < conventional_group_count; ++r) {
        const ConventionalGroup& row = s.groups[r];
        if (row.channel <= 0) continue;  // undefined rows leave their bytes 0
        if (!channel_in_band(row.channel, o.band)) return system_failure(invalid_channel_message, n);
        put_channel(out, 3 * r, channel_code(layout, bc, row.channel, row.offset != 0));
        put_channel(out, 30 + 3 * r, type_p_transmit_code(bc, row.channel, row.offset != 0, row.talk_around != 0));
        out.set_bits(68 + r / 8, 1 << (r % 8));
        out.put(70 + r, bit(row.call_light != 0, 0) | bit(row.horn != 0, 1) | bit(row.talk_around != 0, 3) |
                            bit(row.tx_disable != 0, 4) | bit(row.send_turnoff == 0, 5));
        const auto rx = type_p_call_guard(row.rx_cg_value, row.rx_cg_type, true);
        const auto tx = type_p_call_guard(row.tx_cg_value, row.tx_cg_type, false);
        out.put(80 + 4 * r, rx[0]);
        out.put(81 + 4 * r, rx[1]);
        out.put(82 + 4 * r, tx[0]);
        out.put(83 + 4 * r, tx[1]);
    }
    out.put_text(60, o.system_label[n], system_label_size, 7);
    out.put(67, 3);
    out.put(124, s.emergency_auto_tx);
    out.put(125, s.emergency_system);
    out.put(126, s.emergency_group);
    return {};
}

// The next system after slot n (wrapping from 14 to 1) that is a Corvane
// system on the same site; n's own number when there is none.
int next_system_on_site(const RadioConfiguration& config, int n)
{
    for (int k = 1; k < type_p_systems; ++k) {
        const int m = (n + k) % type_p_systems;
        if (is_corvane_mode(config.options.system_mode[m]) && config.corvane[m].site_id == config.corvane[n].site_id)
            return m + 1;
    }
    return n + 1;
}

CheckResult encode_corvane(const RadioConfiguration& config, int n, EepromImage& image)
{
    const CorvaneSystem& s = config.corvane[n];
    const RadioOptions& o = config.options;
    SectionWriter out(image, n + 1);
    CheckResult check = corvane_system_check(config, RadioType::type_p, n);
    if (!check.ok) return check;

    if (o.group_alpha_tag != 0) {
        for (int g = 0; g < 9; ++g) out.put_text(5 * g, s.group_alpha_tags[g], alpha_tag_size, 5);
        const char* tag10 = s.group_alpha_tags[9];
        out.put_text_nul_as_space(45, tag10, alpha_tag_size, 3);
        out.put_text_nul_as_space(60, tag10 + 3, alpha_tag_size - 3, 2);
        out.put_text(62, s.group_alpha_tags[10], alpha_tag_size, 5);
    } else {
        // Characters 1-2 at 60-61, 3-7 at 62-66.
        out.put_text(60, o.system_label[n], system_label_size, 7);
    }
    out.put(48, s.offset != 0 ? 1 : 0);
    for (int g = 0; g < corvane_group_count; ++g) {
        const CorvaneGroup& grp = s.groups[g];
        out.put(49 + g, grp.priority);
        if (grp.decode_id != 0) out.set_bits(68 + g / 8, 1 << (g % 8));
        out.put(70 + g, bit(grp.call_light != 0, 0) | bit(grp.horn != 0, 1));
        out.put(86 + g, grp.encode_id);
        out.put(100 + g, grp.decode_id);
    }
    out.put(67, o.system_mode[n]);
    out.put(81, bit(s.priority1_call_light != 0, 0) | bit(s.priority1_horn != 0, 1));
    out.put(82, bit(s.priority2_call_light != 0, 0) | bit(s.priority2_horn != 0, 1));
    out.put(83, s.inhibit_start_id);
    out.put(84, s.inhibit_stop_id);
    out.put(97, s.home_repeater);
    out.put(98, s.priority1_id);
    out.put(99, s.priority2_id);
    out.put(111, s.block_decode_start_id);
    out.put(112, s.block_decode_stop_id);
    out.put(113, next_system_on_site(config, n));
    out.put_be16(116, s.key & 0xFFFF);
    out.put_be16(118, s.uid);
    out.put_be16(120, s.home_channel);
    out.put_be16(122, s.status_channel);
    out.put(124, s.emergency_auto_tx != 0 ? 1 : 0);
    out.put(125, s.emergency_system);
    out.put(126, s.emergency_group);
    out.put(127, s.site_id);
    return {};
}

// ---------------------------------------------------------------------------
// Decoding.

void decode_kdx(const EepromImage& image, int n, const BandConstants& bc, RadioConfiguration& config)
{
    const SectionReader in(image, n + 1);
    KdxSystem& s = config.kdx[n];
    s = KdxSystem{};
    s.scan_weighting = 1;
    in.get_text(60, config.options.system_label[n], system_label_size, 7);
    for (int g = 0; g < kdx_group_count; ++g) {
        if (!in.bit(68 + g / 8, g % 8)) continue;
        KdxGroup& grp = s.groups[g];
        grp.encode_id = in.at(90 + g);
        grp.decode_id = in.at(100 + g);
        grp.call_light = in.bit(70 + g, 0);
        grp.horn = in.bit(70 + g, 1);
        grp.transpond = in.bit(70 + g, 3);
    }
    s.priority1_horn = in.bit(80, 0);
    s.priority1_call_light = in.bit(80, 1);
    s.priority2_horn = in.bit(81, 0);
    s.priority2_call_light = in.bit(81, 1);
    s.interconnect_start_id = in.at(82);
    s.interconnect_stop_id = in.at(83);
    s.inhibit_start_id = in.at(84);
    s.inhibit_stop_id = in.at(85);
    s.block_decode_start_id = in.at(86);
    s.block_decode_stop_id = in.at(87);
    s.home_repeater = in.at(88) & 0x1F;
    s.area = in.bit(88, 7);
    s.scan_weighting = in.at(89);
    s.priority1_id = in.at(110);
    s.priority2_id = in.at(111);
    for (int c = 0; c < kdx_channel_count; ++c) {
        KdxChannel& slot = s.channels[c];
        slot.ric = in.bit(112 + c / 8, c % 8);
        if (in.be16(3 * c) != 0) {
            const DecodedChannel d = get_channel(in, 3 * c, bc);
            slot.channel = d.channel;
            slot.offset = d.offset;
        }
    }
    s.emergency_auto_tx = in.bit(124, 0);
    s.emergency_system = in.at(125) < 15 ? in.at(125) : 0;
    s.emergency_group = in.at(126) < 12 ? in.at(126) : 0;
}

void decode_conventional(const EepromImage& image, int n, const BandConstants& bc, RadioConfiguration& config)
{
    const SectionReader in(image, n + 1);
    ConventionalSystem& s = config.conventional[n];
    s = ConventionalSystem{};
    for (ConventionalGroup& row : s.groups) {
        row.send_turnoff = 1;
        write_text(row.rx_cg_type, cg_none);
        write_text(row.tx_cg_type, cg_none);
    }
    in.get_text(60, config.options.system_label[n], system_label_size, 7);
    for (int r = 0; r < conventional_group_count; ++r) {
        if (!in.bit(68 + r / 8, r % 8)) continue;
        ConventionalGroup& row = s.groups[r];
        const int flags = in.at(70 + r);
        row.call_light = (flags >> 0) & 1;
        row.horn = (flags >> 1) & 1;
        row.talk_around = (flags >> 3) & 1;
        row.tx_disable = (flags >> 4) & 1;
        row.send_turnoff = ((flags >> 5) & 1) ? 0 : 1;
        const CallGuard rx = call_guard_from_type_p(in.at(80 + 4 * r), in.at(81 + 4 * r));
        const CallGuard tx = call_guard_from_type_p(in.at(82 + 4 * r), in.at(83 + 4 * r));
        row.rx_cg_value = rx.value;
        write_text(row.rx_cg_type, rx.type);
        row.tx_cg_value = tx.value;
        write_text(row.tx_cg_type, tx.type);
        // The transmit codes at 30-59 follow from the receive code; they are not read.
        const DecodedChannel d = get_channel(in, 3 * r, bc);
        row.channel = d.channel;
        row.offset = d.offset;
    }
    s.emergency_auto_tx = in.at(124) % 2;
    s.emergency_system = in.at(125);
    s.emergency_group = in.at(126);
}

void decode_corvane(const EepromImage& image, int n, RadioConfiguration& config)
{
    const SectionReader in(image, n + 1);
    CorvaneSystem& s = config.corvane[n];
    s = CorvaneSystem{};
    if (config.options.group_alpha_tag != 0) {
        for (int g = 0; g < 9; ++g) in.get_text(5 * g, s.group_alpha_tags[g], alpha_tag_size, 5);
        char* tag10 = s.group_alpha_tags[9];
        in.get_text(45, tag10, alpha_tag_size, 3);
        in.get_text(60, tag10 + 3, alpha_tag_size - 3, 2);
        in.get_text(62, s.group_alpha_tags[10], alpha_tag_size, 5);
    } else {
        in.get_text(60, config.options.system_label[n], system_label_size, 7);
    }
    s.offset = in.at(48) != 0 ? 1 : 0;
    for (int g = 0; g < corvane_group_count; ++g) {
        CorvaneGroup& grp = s.groups[g];
        grp.priority = in.at(49 + g);
        grp.call_light = in.bit(70 + g, 0);
        grp.horn = in.bit(70 + g, 1);
        grp.encode_id = in.at(86 + g);
        grp.decode_id = in.at(100 + g);
    }
    s.priority1_call_light = in.bit(81, 0);
    s.priority1_horn = in.bit(81, 1);
    s.priority2_call_light = in.bit(82, 0);
    s.priority2_horn = in.bit(82, 1);
    s.inhibit_start_id = in.at(83);
    s.inhibit_stop_id = in.at(84);
    s.home_repeater = in.at(97);
    s.priority1_id = in.at(98);
    s.priority2_id = in.at(99);
    s.block_decode_start_id = in.at(111);
    s.block_decode_stop_id = in.at(112);
    s.key = in.be16(116);
    s.uid = static_cast<std::int16_t>(in.be16(118));
    s.home_channel = static_cast<std::int16_t>(in.be16(120));
    s.status_channel = static_cast<std::int16_t>(in.be16(122));
    s.emergency_auto_tx = in.bit(124, 0);
    s.emergency_system = in.at(125);
    s.emergency_group = in.at(126);
    s.site_id = in.at(127);
}

void decode_options(const SectionReader& in, RadioOptions& o)
{
    o.rtn_option = in.bit(37, 0) ? 'L' : 'H';
    o.scan_mode = in.bit(37, 1) ? 'H' : 'F';
    o.save_settings = in.bit(37, 2) ? 'N' : 'Y';
    o.clear_to_talk_tone = in.bit(37, 4) ? 'N' : 'Y';
    o.conv_tx_disable_on_busy = in.bit(37, 5) ? 'N' : 'Y';
    o.corvane_scan_mode = in.bit(37, 7) ? 'M' : 'S';
    o.home_system = in.at(38);
    o.home_group = in.at(39);
    o.return_hang_time = in.at(43);
    o.tx_scan_delay = in.at(44);
    o.rx_scan_delay = in.at(45);
    o.transmit_timeout = in.at(46) / 2.0;
    o.kill_setting = !in.bit(61, 0) ? 15 : (in.bit(61, 1) ? 16 : 17);
    o.fixed_revert = in.bit(61, 2);
    o.group_alpha_tag = in.bit(61, 3);
    o.auto_registration = in.bit(61, 5);
    o.access_queuing = in.bit(61, 6);
    o.phone_system = in.at(62);
    o.phone_group = in.at(63);
}

}  // namespace

EncodeResult encode_type_p(const RadioConfiguration& config, EepromImage& image)
{
    const BandConstants bc = band_constants_for(layout, config.options.band);
    g_band_constants = bc;
    EepromImage work{};

    CheckResult result = encode_section_0(config, bc, work);
    if (!result.ok) return result;
    encode_section_15(config, work);
    for (int n = 0; n < type_p_systems; ++n) {
        const int mode = config.options.system_mode[n];
        SectionWriter(work, n + 1).put(67, type_p_mode_code(mode));
        switch (type_p_mode_code(mode)) {
        case 0:
        case 1: result = encode_kdx(config, n, bc, work); break;
        case 3: result = encode_conventional(config, n, bc, work); break;
        case 4:
        case 5: result = encode_corvane(config, n, work); break;
        default: break;  // stored as 2: no data
        }
        if (!result.ok) return result;
    }
    image = work;
    return {};
}

void decode_type_p(const EepromImage& image, RadioConfiguration& config)
{
    RadioConfiguration work = config;
    clear_configuration(work);
    RadioOptions& o = work.options;
    const SectionReader s0(image, 0);

    const int w = (s0.at(35) & 0x7F) * 256 + s0.at(36);
    o.band = ((w - 1) / 2 == 3352 || s0.bit(35, 7)) ? 900 : 800;
    const BandConstants bc = band_constants_for(layout, o.band);
    g_band_constants = bc;

    decode_options(s0, o);

    for (int t = 0; t < test_channel_count; ++t) {
        TestChannel& tc = work.test_channels[t];
        tc = TestChannel{};
        if (s0.be16(3 * t) != 0) {
            const DecodedChannel d = get_channel(s0, 3 * t, bc);
            tc.test_channel = d.channel;
            tc.test_offset = d.offset;
        }
    }

    const SectionReader s15(image, 15);
    for (int p = 0; p < phone_number_count; ++p) {
        PhoneNumber& pn = work.phone_numbers[p];
        s15.get_text(16 * p, pn.phone_number, phone_number_max_chars + 1, phone_number_max_chars);
        pn.write_protect = s0.bit(42, p);
    }

    for (int n = 0; n < type_p_systems; ++n) {
        if (!s0.bit(40 + n / 8, n % 8)) continue;  // cleared: unused
        int mode = SectionReader(image, n + 1).at(67);
        if (mode > SystemMode::unused) mode = SystemMode::unused;
        o.system_mode[n] = static_cast<std::int16_t>(mode);
        if (mode == 0 || mode == 1) {
            decode_kdx(image, n, bc, work);
        } else if (mode == 3) {
            decode_conventional(image, n, bc, work);
        } else if (is_corvane_mode(mode)) {
            decode_corvane(image, n, work);
        }
    }

    config = work;
    g_files.data_file = "chanwise.dat";
}
