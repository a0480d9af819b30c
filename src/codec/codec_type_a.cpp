#include "codec/codec_type_a.h"

#include "codec/codec_abc_fields.h"

namespace {

constexpr int type_a_systems = 10;
constexpr int type_a_test_channels = 8;  // sections 1 to 8 carry one each
constexpr EepromLayout layout = EepromLayout::type_a;

void encode_radio_wide(const RadioConfiguration& config, const BandConstants& bc, EepromImage& image)
{
    const RadioOptions& o = config.options;
    SectionWriter out(image, 1);
    int in_use = 0;
    for (int n = 0; n < type_a_systems; ++n) in_use += o.system_mode[n] != SystemMode::unused;
    out.put(1, in_use);
    out.put(2, truncate_to_int(o.transmit_timeout * 2));
    out.put(3, is_letter(o.scan_mode, 'F') ? 0 : 1);
    out.put_le16(4, bc.reference_word);
    out.put_le16(6, bc.band_word);
    if (is_letter(o.conv_tx_disable_on_busy, 'N')) out.set_bits(7, 0x80);
    if (o.scan_disable != 0) out.set_bits(7, 0x40);
    out.put(8, bc.band_byte);
}

CheckResult encode_kdx(const RadioConfiguration& config, int n, const BandConstants& bc, EepromImage& image)
{
    const KdxSystem& s = config.kdx[n];
    SectionWriter out(image, n + 1);
    for (int c = 0; c < kdx_channel_count; ++c) {
        const KdxChannel& slot = s.channels[c];
        if (!channel_in_band(slot.channel, config.options.band)) return system_failure(invalid_channel_message, n);
        const int at = 11 + 2 * c;
        // A slot without a channel holds the code of channel 0, not zeros.
        put_channel(out, at, computed_channel_code(layout, bc, slot.channel, slot.offset != 0));
        if (slot.ric != 0) out.set_bits(at + 1, 0x80);  // also on a slot without a channel
    }
    const KdxGroup& group1 = s.groups[0];
    out.put(51, s.interconnect_start_id);
    out.put(52, s.interconnect_stop_id);
    out.put(53, s.inhibit_start_id);
    out.put(54, s.inhibit_stop_id);
    out.put(55, s.priority1_id);
    out.put(56, s.priority2_id);
    out.put(57, group1.decode_id);
    out.put(58, group1.encode_id);
    out.put(59, bit(s.priority1_horn != 0, 0) | bit(s.priority1_call_light != 0, 1));
    out.put(60, bit(s.priority2_horn != 0, 0) | bit(s.priority2_call_light != 0, 1));
    out.put(61, bit(group1.horn != 0, 0) | bit(group1.call_light != 0, 1));
    out.put(62, s.home_repeater | (s.area != 0 ? 0x20 : 0));
    out.put(63, s.scan_weighting);
    return {};
}

CheckResult encode_conventional(const RadioConfiguration& config, int n, const BandConstants& bc,
                                EepromImage& image)
{
    const ConventionalGroup& row = config.conventional[n].groups[0];
    SectionWriter out(image, n + 1);
    if (!channel_in_band(row.channel, config.options.band)) return system_failure(invalid_channel_message, n);
    put_channel(out, 11, computed_channel_code(layout, bc, row.channel, row.offset != 0));
    out.put(13, row.rx_cg_value / 100);
    out.put(14, row.rx_cg_value % 100);
    out.put(15, row.tx_cg_value / 100);
    out.put(16, row.tx_cg_value % 100);
    out.put(17, call_guard_types_byte(row));
    out.put(18, bit(row.horn != 0, 0) | bit(row.call_light != 0, 1));
    return {};
}

void decode_kdx(const EepromImage& image, int n, const BandConstants& bc, RadioConfiguration& config)
{
    const SectionReader in(image, n + 1);
    KdxSystem& s = config.kdx[n];
    s = KdxSystem{};
    s.scan_weighting = 1;
    for (int c = 0; c < kdx_channel_count; ++c) {
        KdxChannel& slot = s.channels[c];
        const int at = 11 + 2 * c;
        if (in.at(at) != 0) {
            const DecodedChannel d = get_channel(in, at, layout, bc, 0x7F);
            slot.channel = d.channel;
            slot.offset = d.offset;
        }
        slot.ric = in.bit(at + 1, 7);
    }
    KdxGroup& group1 = s.groups[0];
    s.interconnect_start_id = in.at(51);
    s.interconnect_stop_id = in.at(52);
    s.inhibit_start_id = in.at(53);
    s.inhibit_stop_id = in.at(54);
    s.priority1_id = in.at(55);
    s.priority2_id = in.at(56);
    group1.decode_id = in.at(57);
    group1.encode_id = in.at(58);
    s.priority1_horn = in.bit(59, 0);
    s.priority1_call_light = in.bit(59, 1);
    s.priority2_horn = in.bit(60, 0);
    s.priority2_call_light = in.bit(60, 1);
    group1.horn = in.bit(61, 0);
    group1.call_light = in.bit(61, 1);
    s.area = in.bit(62, 5);
    s.home_repeater = in.at(62) & 0x1F;
    s.scan_weighting = in.at(63);
}

void decode_conventional(const EepromImage& image, int n, const BandConstants& bc, RadioConfiguration& config)
{
    const SectionReader in(image, n + 1);
    ConventionalSystem& s = config.conventional[n];
    s = ConventionalSystem{};
    ConventionalGroup& row = s.groups[0];
    if (in.at(11) != 0) {
        const DecodedChannel d = get_channel(in, 11, layout, bc);
        row.channel = d.channel;
        row.offset = d.offset;
    }
    row.rx_cg_value = call_guard_value_from_bytes(in.at(13), in.at(14));
    row.tx_cg_value = call_guard_value_from_bytes(in.at(15), in.at(16));
    set_call_guard_types(row, in.at(17));
    row.horn = in.bit(18, 0);
    row.call_light = in.bit(18, 1);
}

}  // namespace

EncodeResult encode_type_a(RadioConfiguration& config, EepromImage& image, bool convert_group_scan)
{
    const BandConstants bc = band_constants_for(layout, config.options.band);
    g_band_constants = bc;
    EepromImage work{};
    encode_radio_wide(config, bc, work);
    for (int n = 0; n < type_a_systems; ++n) {
        std::int16_t& mode = config.options.system_mode[n];
        if (convert_group_scan && mode == SystemMode::kdx_group_scan) mode = SystemMode::kdx_standard;
        SectionWriter out(work, n + 1);
        out.put(0, mode);
        CheckResult result;
        if (is_kdx_mode(mode)) {
            result = encode_kdx(config, n, bc, work);
        } else if (is_conventional_mode(mode)) {
            result = encode_conventional(config, n, bc, work);
        }
        if (!result.ok) return result;
        if (n < type_a_test_channels) put_test_channel(out, layout, bc, config.test_channels[n]);
    }
    image = work;
    return {};
}

void decode_type_a(const EepromImage& image, bool eight_systems, RadioConfiguration& config)
{
    RadioConfiguration work = config;
    clear_configuration(work);
    RadioOptions& o = work.options;
    const SectionReader s1(image, 1);

    int count = s1.at(1);
    o.scan_mode = s1.at(3) == 1 ? 'X' : 'F';
    o.conv_tx_disable_on_busy = s1.bit(7, 7) ? 'N' : 'Y';
    o.scan_disable = s1.bit(7, 6);
    o.band = (s1.at(7) & 3) * 256 + s1.at(6) == 555 ? 900 : 800;
    const BandConstants bc = band_constants_for(layout, o.band);
    g_band_constants = bc;
    o.transmit_timeout = s1.at(2) / 2.0;

    for (int n = 0; n < type_a_systems; ++n) {
        const SectionReader in(image, n + 1);
        const int stored = in.at(0);
        const int mode = (stored == 0 || stored == 1) ? 0 : (stored == 3 ? 3 : 7);
        o.system_mode[n] = static_cast<std::int16_t>(mode);
        if (mode == 0) {
            decode_kdx(image, n, bc, work);
        } else if (mode == 3) {
            decode_conventional(image, n, bc, work);
        }
        work.test_channels[n] = get_test_channel(in, layout, bc);
    }
    if (eight_systems && count > 4) count = 8;
    for (int n = count; n < 11; ++n) o.system_mode[n] = SystemMode::unused;

    config = work;
    g_files.data_file = "chanwise.dat";
}
