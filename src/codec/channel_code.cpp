/*
 * Turns channels, call guards and modes into their stored form and back. A channel first becomes a
 * single scaled value, which is shifted by a layout-specific amount and divided by the modulus
 * into Q and R; channel_from_code undoes this with the same numbers, so the formulas of both
 * directions must change together. The call guard functions do the same for the packed Type P
 * bytes and for the 3-bit type codes of the other layouts.
 */
#include "codec/channel_code.h"

#include <cstring>

int channel_value(const BandConstants& bc, int channel, bool offset)
{
    if (bc.b) return channel;  // the offset does not exist at 900 MHz
    // Channels up to 600 take two values each (channel 10 gives 20, or 19 with the offset). From
    // 601 up there is one value each and the offset is ignored: 600 gives 1200 and 601 gives 1201,
    // so the ranges join without overlap.
    if (channel >= 601) return channel + 600;
    return 2 * channel - (offset ? 1 : 0);
}

ChannelCode channel_code(EepromLayout layout, const BandConstants& bc, int channel, bool offset)
{
    if (channel == 0) return {};
    return computed_channel_code(layout, bc, channel, offset);
}

ChannelCode computed_channel_code(EepromLayout layout, const BandConstants& bc, int channel, bool offset)
{
    // Example for Types B and C at 800 MHz: channel 100 without offset has v = 200 and e = 199,
    // which divided by 80 gives 2 remainder 39, stored as Q 8, R 39.
    const int v = channel_value(bc, channel, offset);
    const int m = bc.modulus;
    const int b = bc.b;
    int e = 0;
    int q_base = 0;
    switch (layout) {
    case EepromLayout::type_p:
        e = v + 98 - 98 * b;
        q_base = 503 + 68 * b;
        break;
    case EepromLayout::type_a:
        e = v + 95 - 63 * b;
        q_base = 3 - 2 * b;
        break;
    case EepromLayout::type_bc:
        e = v - 1 + b;
        q_base = 6 - 3 * b;
        break;
    }
    // Only a channel outside the band, which the encoders refuse, can make e
    // negative (channel 0 with the offset still gives e >= 0); keep the
    // division floored so the code stays well-defined.
    int quotient = e / m;
    int remainder = e % m;
    // C++ division rounds toward zero, so e = -1 with modulus 80 gives 0 and -1; this step makes
    // them -1 and 79.
    if (remainder < 0) {
        remainder += m;
        --quotient;
    }
    return {quotient + q_base, remainder};
}

ChannelCode type_p_transmit_code(const BandConstants& bc, int channel, bool offset, bool talk_around)
{
    ChannelCode c = channel_code(EepromLayout::type_p, bc, channel, offset);
    if (talk_around) {
        c.q += bc.talk_around_quotient_adjustment;
        c.r += bc.talk_around_remainder_adjustment;
    } else {
        c.q += bc.repeater_quotient_adjustment;
        c.r += bc.repeater_remainder_adjustment;
    }
    // The adjustments can push R out of its range, so one modulus is moved between R and Q. At 800
    // MHz channel 15 has Q 504, R 0; the repeater adjustment makes R -3, which becomes Q 503, R
    // 125. One step is enough because the adjustments are smaller than the modulus.
    if (c.r < 0) {
        c.r += bc.modulus;
        c.q -= 1;
    }
    if (c.r >= bc.modulus) {
        c.r -= bc.modulus;
        c.q += 1;
    }
    return c;
}

DecodedChannel channel_from_code(EepromLayout layout, const BandConstants& bc, int q, int r)
{
    const int m = bc.modulus;
    const int b = bc.b;
    int v = 0;
    switch (layout) {
    case EepromLayout::type_p: v = m * (q - 68 * b - 503) + 98 * b + r - 98; break;
    case EepromLayout::type_a: v = (q + 2 * b - 3) * m + 63 * b + r - 95; break;
    case EepromLayout::type_bc: v = (3 * b + q - 6) * m + r - b + 1; break;
    }
    DecodedChannel d;
    if (v < 0) return d;
    if (b) {
        if (v < 480) d.channel = v;
        return d;
    }
    // An odd value is a channel with the offset: 19 gives (19 + 1) / 2 = channel 10. Values 1201
    // to 1520 are channels 601 to 920, and anything above leaves channel 0.
    if (v <= 1200) {
        d.offset = (v % 2) == 1;
        d.channel = (v + (d.offset ? 1 : 0)) / 2;
    } else if (v <= 1520) {
        d.channel = v - 600;
    }
    return d;
}

bool call_guard_is(const char* field, const char* code)
{
    return std::strncmp(field, code, 4) == 0;
}

std::array<std::uint8_t, 2> type_p_call_guard(int value, const char* type, bool receive)
{
    if (value <= 0) return {0, 0};
    const int tens = (value / 10) % 10;
    const int units = value % 10;
    // The hundreds go in the low four bits and bit 4 marks a call guard as present. A tone value
    // of 123 gives 0x23 and 0x11; the same value as digital gives 0x23 and 0x71.
    int second = (value / 100) | 0x10;
    if (call_guard_is(type, cg_digital)) {
        second |= 0x70;
    } else if (call_guard_is(type, cg_inverted_digital)) {
        second |= 0xF0;
    } else if (receive && call_guard_is(type, cg_external_negative)) {
        second |= 0xB0;
    } else if (receive && call_guard_is(type, cg_external_positive)) {
        second |= 0x20;
    }
    return {static_cast<std::uint8_t>((tens << 4) | units), static_cast<std::uint8_t>(second)};
}

CallGuard call_guard_from_type_p(std::uint8_t first, std::uint8_t second)
{
    CallGuard cg;
    if ((second & 0x10) == 0) return cg;
    cg.value = (second & 0x0F) * 100 + (first >> 4) * 10 + (first & 0x0F);
    // The order of these tests matters, because the marks share bits: 0xF0 contains all the
    // others, and both 0x70 and 0xB0 contain 0x30. Testing 0x30 earlier would take digital codes
    // for external ones.
    if (second >= 0xF0) {
        cg.type = cg_inverted_digital;
    } else if ((second & 0x70) == 0x70) {
        cg.type = cg_digital;
    } else if ((second & 0xB0) == 0xB0) {
        cg.type = cg_external_negative;
    } else if ((second & 0x30) == 0x30) {
        cg.type = cg_external_positive;
    } else {
        cg.type = cg_tone;
    }
    return cg;
}

int call_guard_type_code(const char* type)
{
    // The external types have no code of their own here and fall through to 0, so they read back
    // as no call guard.
    if (call_guard_is(type, cg_tone)) return 1;
    if (call_guard_is(type, cg_digital)) return 3;
    if (call_guard_is(type, cg_inverted_digital)) return 7;
    return 0;
}

const char* call_guard_type_from_code(int code)
{
    switch (code & 0x07) {
    case 1: return cg_tone;
    case 3: return cg_digital;
    case 7: return cg_inverted_digital;
    default: return cg_none;
    }
}

int call_guard_value_from_bytes(std::uint8_t hundreds, std::uint8_t rest)
{
    return hundreds * 100 + rest;
}

int type_p_mode_code(int mode)
{
    switch (mode) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 5: return mode;
    default: return 2;
    }
}
