/*
 * Packs and unpacks the few fields that the Type A and Type B/C layouts store in the same way.
 * Each put or call_guard_types_byte has a counterpart that reverses it, and the channel arithmetic
 * itself is left to the channel code functions.
 */
#include "codec/codec_abc_fields.h"

void put_channel(SectionWriter& out, int at, ChannelCode c)
{
    out.put(at, c.q);
    out.put(at + 1, c.r);
}

DecodedChannel get_channel(const SectionReader& in, int at, EepromLayout layout, const BandConstants& bc,
                           int r_mask)
{
    // R is a remainder below 128 or 80, so bit 7 of its byte is free for a flag, and the mask must
    // remove such a flag before decoding.
    return channel_from_code(layout, bc, in.at(at), in.at(at + 1) & r_mask);
}

void put_test_channel(SectionWriter& out, EepromLayout layout, const BandConstants& bc, const TestChannel& tc)
{
    put_channel(out, 9, channel_code(layout, bc, tc.test_channel, tc.test_offset != 0));
}

TestChannel get_test_channel(const SectionReader& in, EepromLayout layout, const BandConstants& bc)
{
    TestChannel tc{};
    if (in.at(10) != 0) {
        const DecodedChannel d = get_channel(in, 9, layout, bc);
        tc.test_channel = static_cast<std::int16_t>(d.channel);
        tc.test_offset = d.offset;
    }
    return tc;
}

int call_guard_types_byte(const ConventionalGroup& row)
{
    // Receive tone (1), transmit digital (3), transmit disabled and no turn-off code give 0x01 |
    // 0x30 | 0x08 | 0x80 = 0xB9.
    return call_guard_type_code(row.rx_cg_type) | (call_guard_type_code(row.tx_cg_type) << 4) |
           bit(row.tx_disable != 0, 3) | bit(row.send_turnoff == 0, 7);
}

void set_call_guard_types(ConventionalGroup& row, int types)
{
    write_text(row.rx_cg_type, call_guard_type_from_code(types & 0x07));
    write_text(row.tx_cg_type, call_guard_type_from_code((types >> 4) & 0x07));
    row.tx_disable = (types >> 3) & 1;
    row.send_turnoff = ((types >> 7) & 1) ? 0 : 1;
}
