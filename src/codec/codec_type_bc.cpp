#include "codec/codec_type_bc.h"

#include "codec/codec_abc_fields.h"

namespace {

constexpr int bc_systems = 16;
constexpr int bc_test_channels = 10;  // sections 0 to 9 carry one each
constexpr EepromLayout layout = EepromLayout::type_bc;

void encode_radio_wide(const RadioConfiguration& config, RadioType type, const BandConstants& bc,
                       EepromImage& image)
{
    const RadioOptions& o = config.options;
    SectionWriter s0(image, 0);
    s0.put(98, 1);
    s0.put(99, 8);

    SectionWriter s1(image, 1);
    s1.put(98, bc.b);
    s1.put(99, o.kill_setting);
    s1.put(101, o.fixed_revert);
    for (int n = 0; n < bc_systems; ++n) {
        if (o.system_mode[n] != SystemMode::unused) s1.set_bits(102 + n / 8, 1 << (n % 8));
    }
    s1.put(104, is_letter(o.corvane_scan_mode, 'M') ? 1 : 0);
    s1.put(105, o.auto_registration != 0 ? 1 : 0);
    s1.put(106, o.rx_scan_delay * 4);
    s1.put(107, o.access_queuing != 0 ? 1 : 0);
    s1.put(108, type == RadioType::type_c ? 1 : 0);
}

// Bytes 0 to 10 of every section, with the test channel check of systems 1-10.
CheckResult encode_system_header(const RadioConfiguration& config, int n, const BandConstants& bc,
                                 EepromImage& image)
{
    const RadioOptions& o = config.options;
    SectionWriter out(image, n);
    if (n < bc_test_channels && !channel_in_band(config.test_channels[n].test_channel, o.band))
        return failure(invalid_test_channel_message);

    int in_use = 0;
    for (int k = 0; k < bc_systems; ++k) in_use += o.system_mode[k] != SystemMode::unused;
    out.put(0, o.system_mode[n]);
    out.put(1, in_use);
    out.put(2, truncate_to_int(o.transmit_timeout * 2));
    out.put(3, is_letter(o.auxiliary_switch, 'H') ? 1 : 0);
    out.put_le16(4, bc.reference_word);
    out.put_le16(6, bc.band_word);
    if (is_letter(o.conv_tx_disable_on_busy, 'N')) out.set_bits(7, 0x80);
    out.put(8, bc.band_byte);
    if (n < bc_test_channels) put_test_channel(out, layout, bc, config.test_channels[n]);
    return {};
}

CheckResult check_kdx_groups(const KdxSystem& s, int n)
{
    auto programmed = [](const KdxGroup& g) { return g.decode_id != 0 && g.encode_id != 0; };
    if (!programmed(s.groups[0])) return system_failure("Group 1 of System # %d not programmed.", n);
    bool gap = false;
    for (const KdxGroup& g : s.groups) {
        if (!programmed(g)) {
            gap = true;
        } else if (gap) {
            return system_failure("System # %d has Non-contiguous Groups Defined.", n);
        }
    }
    return {};
}

CheckResult encode_kdx(const RadioConfiguration& config, RadioType type, int n, const BandConstants& bc,
                       EepromImage& image)
{
    const KdxSystem& s = config.kdx[n];
    SectionWriter out(image, n);
    CheckResult check = emergency_reference_check(config, type, n);
    if (!check.ok) return check;
    check = check_kdx_groups(s, n);
    if (!check.ok) return check;

    for (int c = 0; c < kdx_channel_count; ++c) {
        const KdxChannel& slot = s.channels[c];
        if (!channel_in_band(slot.channel, config.options.band)) return system_failure(invalid_channel_message, n);
        put_channel(out, 11 + 2 * c, channel_code(layout, bc, slot.channel, slot.offset != 0));
    }
    out.put(51, s.interconnect_start_id);
    out.put(52, s.interconnect_stop_id);
    out.put(53, s.inhibit_start_id);
    out.put(54, s.inhibit_stop_id);
    out.put(55, s.block_decode_start_id);
    out.put(56, s.block_decode_stop_id);
    out.put(57, s.priority1_id);
    out.put(58, s.priority2_id);
    int leading = 0;
    bool leading_open = true;
    for (int g = 0; g < kdx_group_count; ++g) {
        const KdxGroup& grp = s.groups[g];
        out.put(59 + g, grp.decode_id);
        out.put(69 + g, grp.encode_id);
        out.put(81 + g, bit(grp.transpond != 0, 0) | bit(grp.horn != 0, 1) | bit(grp.call_light != 0, 2));
        leading_open = leading_open && grp.encode_id != 0;
        leading += leading_open;
    }
    out.put(79, bit(s.priority1_horn != 0, 1) | bit(s.priority1_call_light != 0, 2));
    out.put(80, bit(s.priority2_horn != 0, 1) | bit(s.priority2_call_light != 0, 2));
    out.set_bits(81, s.emergency_system << 3);
    out.set_bits(82, bit(s.emergency_auto_tx != 0, 3) | (s.emergency_group << 4));
    // A cleared bit marks a slot with repeater interconnect.
    out.put(91, 0xFF);
    out.put(92, 0xFF);
    out.put(93, 0xF0);
    for (int c = 0; c < kdx_channel_count; ++c) {
        if (s.channels[c].ric != 0) out.clear_bits(91 + c / 8, 1 << (7 - c % 8));
    }
    if (s.area != 0) out.set_bits(93, 0x01);
    out.put(94, s.home_repeater);
    out.put(95, s.scan_weighting);
    out.put(96, leading);
    out.put(97, 1);
    return {};
}

CheckResult encode_conventional(const RadioConfiguration& config, RadioType type, int n, const BandConstants& bc,
                                EepromImage& image)
{
    const ConventionalSystem& s = config.conventional[n];
    SectionWriter out(image, n);
    CheckResult check = emergency_reference_check(config, type, n);
    if (!check.ok) return check;
    if (s.groups[0].channel <= 0) return system_failure("Group 1 of System # %d Not Defined.", n);

    bool gap = false;
    int leading = 0;
    bool leading_open = true;
    for (int r = 0; r < conventional_group_count; ++r) {
        const ConventionalGroup& row = s.groups[r];
        if (row.channel > 0) {
            if (!channel_in_band(row.channel, config.options.band)) return system_failure(invalid_channel_message, n);
            if (gap) return system_failure("System # %d has Non-contiguous Groups Defined.", n);
            put_channel(out, 11 + 2 * r, channel_code(layout, bc, row.channel, row.offset != 0));
        } else {
            gap = true;
        }
        // Call guards and flags go for every row, defined or not.
        out.put(31 + 2 * r, row.rx_cg_value / 100);
        out.put(32 + 2 * r, row.rx_cg_value % 100);
        out.put(51 + 2 * r, row.tx_cg_value / 100);
        out.put(52 + 2 * r, row.tx_cg_value % 100);
        out.put(71 + r, call_guard_types_byte(row));
        out.put(81 + r, bit(row.talk_around != 0, 0) | bit(row.horn != 0, 1) | bit(row.call_light != 0, 2));
        leading_open = leading_open && row.channel != 0;
        leading += leading_open;
    }
    out.put(91, s.emergency_auto_tx);
    out.put(92, s.emergency_system);
    out.put(93, s.emergency_group);
    out.put(96, leading);
    out.put(97, 1);
    return {};
}

CheckResult encode_corvane(const RadioConfiguration& config, RadioType type, int n, EepromImage& image)
{
    const CorvaneSystem& s = config.corvane[n];
    SectionWriter out(image, n);
    CheckResult check = corvane_system_check(config, type, n);
    if (!check.ok) return check;

    int first_group = 0;  // the check above makes sure there is one
    for (int g = 0; g < corvane_group_count; ++g) {
        const CorvaneGroup& grp = s.groups[g];
        out.put(11 + g, grp.priority);
        out.put(56 + g, grp.decode_id);
        out.put(67 + g, grp.encode_id);
        out.put(80 + g, bit(grp.horn != 0, 1) | bit(grp.call_light != 0, 2));
        if (first_group == 0 && grp.decode_id != 0) first_group = g + 1;
    }
    // Bytes 22-35 stay 0.
    out.put(36, s.emergency_auto_tx != 0 ? 1 : 0);
    out.put(37, s.emergency_system);
    out.put(38, s.emergency_group);
    out.put(40, s.site_id);
    out.put_be16(41, s.status_channel);
    out.put_be16(46, s.key & 0xFFFF);
    out.put_be16(48, s.uid);
    out.put(50, s.inhibit_start_id);
    out.put(51, s.inhibit_stop_id);
    out.put(52, s.block_decode_start_id);
    out.put(53, s.block_decode_stop_id);
    out.put(54, s.priority1_id);
    out.put(55, s.priority2_id);
    out.put(78, bit(s.priority1_horn != 0, 1) | bit(s.priority1_call_light != 0, 2));
    out.put(79, bit(s.priority2_horn != 0, 1) | bit(s.priority2_call_light != 0, 2));
    out.put_be16(91, s.home_channel);
    out.put(93, s.offset != 0 ? 1 : 0);
    out.put(96, s.home_repeater);
    out.put(97, first_group);
    return {};
}

// ---------------------------------------------------------------------------
// Decoding; every record starts from its cleared (all zero) state.

void decode_kdx(const EepromImage& image, int n, const BandConstants& bc, RadioConfiguration& config)
{
    const SectionReader in(image, n);
    KdxSystem& s = config.kdx[n];
    for (int c = 0; c < kdx_channel_count; ++c) {
        KdxChannel& slot = s.channels[c];
        if (in.at(11 + 2 * c) != 0) {
            const DecodedChannel d = get_channel(in, 11 + 2 * c, layout, bc);
            slot.channel = d.channel;
            slot.offset = d.offset;
        }
        slot.ric = !in.bit(91 + c / 8, 7 - c % 8);
    }
    s.interconnect_start_id = in.at(51);
    s.interconnect_stop_id = in.at(52);
    s.inhibit_start_id = in.at(53);
    s.inhibit_stop_id = in.at(54);
    s.block_decode_start_id = in.at(55);
    s.block_decode_stop_id = in.at(56);
    s.priority1_id = in.at(57);
    s.priority2_id = in.at(58);
    for (int g = 0; g < kdx_group_count; ++g) {
        KdxGroup& grp = s.groups[g];
        grp.decode_id = in.at(59 + g);
        grp.encode_id = in.at(69 + g);
        grp.transpond = in.bit(81 + g, 0);
        grp.horn = in.bit(81 + g, 1);
        grp.call_light = in.bit(81 + g, 2);
    }
    s.priority1_horn = in.bit(79, 1);
    s.priority1_call_light = in.bit(79, 2);
    s.priority2_horn = in.bit(80, 1);
    s.priority2_call_light = in.bit(80, 2);
    s.area = in.bit(93, 0);
    s.home_repeater = in.at(94);
    s.scan_weighting = in.at(95);
    s.emergency_system = in.at(81) < 136 ? in.at(81) >> 3 : 0;
    s.emergency_group = in.at(82) < 192 ? in.at(82) >> 4 : 0;
    s.emergency_auto_tx = in.bit(82, 3);
}

void decode_conventional(const EepromImage& image, int n, const BandConstants& bc, RadioConfiguration& config)
{
    const SectionReader in(image, n);
    ConventionalSystem& s = config.conventional[n];
    for (int r = 0; r < conventional_group_count; ++r) {
        ConventionalGroup& row = s.groups[r];
        if (in.at(11 + 2 * r) != 0) {
            const DecodedChannel d = get_channel(in, 11 + 2 * r, layout, bc);
            row.channel = d.channel;
            row.offset = d.offset;
        }
        row.rx_cg_value = call_guard_value_from_bytes(in.at(31 + 2 * r), in.at(32 + 2 * r));
        row.tx_cg_value = call_guard_value_from_bytes(in.at(51 + 2 * r), in.at(52 + 2 * r));
        set_call_guard_types(row, in.at(71 + r));
        row.talk_around = in.bit(81 + r, 0);
        row.horn = in.bit(81 + r, 1);
        row.call_light = in.bit(81 + r, 2);
    }
    s.emergency_auto_tx = in.bit(91, 0);
    s.emergency_system = in.at(92);
    s.emergency_group = in.at(93);
}

void decode_corvane(const EepromImage& image, int n, RadioConfiguration& config)
{
    const SectionReader in(image, n);
    CorvaneSystem& s = config.corvane[n];
    for (int g = 0; g < corvane_group_count; ++g) {
        CorvaneGroup& grp = s.groups[g];
        grp.priority = in.at(11 + g);
        grp.decode_id = in.at(56 + g);
        grp.encode_id = in.at(67 + g);
        grp.horn = in.bit(80 + g, 1);
        grp.call_light = in.bit(80 + g, 2);
    }
    s.emergency_auto_tx = in.at(36) != 0 ? 1 : 0;
    s.emergency_system = in.at(37);
    s.emergency_group = in.at(38);
    s.site_id = in.at(40);
    s.status_channel = static_cast<std::int16_t>(in.be16(41));
    s.key = in.be16(46);
    s.uid = static_cast<std::int16_t>(in.be16(48));
    s.home_channel = static_cast<std::int16_t>(in.be16(91));
    s.inhibit_start_id = in.at(50);
    s.inhibit_stop_id = in.at(51);
    s.block_decode_start_id = in.at(52);
    s.block_decode_stop_id = in.at(53);
    s.priority1_id = in.at(54);
    s.priority2_id = in.at(55);
    s.priority1_horn = in.bit(78, 1);
    s.priority1_call_light = in.bit(78, 2);
    s.priority2_horn = in.bit(79, 1);
    s.priority2_call_light = in.bit(79, 2);
    s.offset = in.at(93) != 0 ? 1 : 0;
    s.home_repeater = in.at(96);
}

}  // namespace

EncodeResult encode_type_bc(const RadioConfiguration& config, RadioType type, EepromImage& image)
{
    const BandConstants bc = band_constants_for(layout, config.options.band);
    g_band_constants = bc;
    EepromImage work{};
    encode_radio_wide(config, type, bc, work);
    for (int n = 0; n < bc_systems; ++n) {
        CheckResult result = encode_system_header(config, n, bc, work);
        if (!result.ok) return result;
        const int mode = config.options.system_mode[n];
        if (is_kdx_mode(mode)) {
            result = encode_kdx(config, type, n, bc, work);
        } else if (is_conventional_mode(mode)) {
            result = encode_conventional(config, type, n, bc, work);
        } else if (is_corvane_mode(mode)) {
            result = encode_corvane(config, type, n, work);
        }
        if (!result.ok) return result;
    }
    image = work;
    return {};
}

DecodeResult decode_type_bc(const EepromImage& image, RadioType type, RadioConfiguration& config)
{
    RadioConfiguration work = config;
    clear_configuration(work);
    RadioOptions& o = work.options;
    const SectionReader s0(image, 0);
    const SectionReader s1(image, 1);

    o.conv_tx_disable_on_busy = s1.bit(7, 7) ? 'N' : 'Y';
    if (s0.at(3) != 0) o.auxiliary_switch = 'H';

    o.band = (s1.at(98) == 1 || s1.le16(4) == 2744) ? 900 : 800;
    const BandConstants bc = band_constants_for(layout, o.band);
    g_band_constants = bc;

    const int kill = s1.at(99);
    o.kill_setting = (kill >= 15 && kill <= 17) ? kill : 15;
    o.fixed_revert = s1.at(101) != 0 ? 1 : 0;
    o.corvane_scan_mode = s1.at(104) == 1 ? 'M' : 'S';
    o.auto_registration = s1.at(105) == 1 ? 1 : 0;
    const int delay = s1.at(106);
    o.rx_scan_delay = (delay >= 4 && delay <= 32) ? delay / 4 : 3;
    o.access_queuing = s1.at(107) != 0 ? 1 : 0;

    DecodeResult result;
    const bool duplex = s1.at(108) != 0;
    if (duplex && type == RadioType::type_b) result.notice = duplex_read_as_standard;
    if (!duplex && type == RadioType::type_c) result.notice = standard_read_as_duplex;

    // The system count and the time-out come from the first section that
    // counts any system. With none, no system is read and the time-out is
    // taken from section 0 when it holds a valid one (a radio written with
    // every system unused still carries it there).
    int count = 0;
    int timeout_section = -1;
    for (int n = 0; n < bc_systems && timeout_section < 0; ++n) {
        if (SectionReader(image, n).at(1) != 0) timeout_section = n;
    }
    if (timeout_section >= 0) {
        const SectionReader in(image, timeout_section);
        count = in.at(1);
        o.transmit_timeout = in.at(2) / 2.0;
    } else if (s0.at(2) >= 1 && s0.at(2) <= 10) {
        o.transmit_timeout = s0.at(2) / 2.0;
    }

    int decoded = 0;
    for (int n = 0; n < bc_systems; ++n) {
        const SectionReader in(image, n);
        if (n < bc_test_channels) work.test_channels[n] = get_test_channel(in, layout, bc);
        if (decoded >= count) continue;  // stays unused
        int mode = in.at(0);
        if (mode > SystemMode::unused) mode = SystemMode::unused;
        o.system_mode[n] = static_cast<std::int16_t>(mode);
        if (is_kdx_mode(mode)) {
            decode_kdx(image, n, bc, work);
        } else if (is_conventional_mode(mode)) {
            decode_conventional(image, n, bc, work);
        } else if (is_corvane_mode(mode)) {
            decode_corvane(image, n, work);
        }
        if (mode != SystemMode::unused) ++decoded;
    }

    config = work;
    g_files.data_file = "chanwise.dat";
    return result;
}
