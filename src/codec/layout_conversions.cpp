/*
 * Converts single configuration fields to their stored bytes and back, for the layout tables to
 * call. Most Conversion objects pair a writer with a reader, and both get a pointer to the field's
 * first byte and a context that supplies the system index and band constants. Channel codes and
 * call guard types are ORed into place, so their bytes must be zero beforehand apart from bits
 * that other fields have set there; the other writers overwrite their bytes.
 */
#include "codec/layout_conversions.h"

void put_channel_code(std::uint8_t* at, const ChannelForm& form, const BandConstants& bc, int channel, bool offset)
{
    // Returning here leaves the bytes as they were; it does not clear them.
    if (form.defined_only && channel <= 0) return;
    const ChannelCode c = form.code_of_zero ? computed_channel_code(form.layout, bc, channel, offset)
                                            : channel_code(form.layout, bc, channel, offset);
    if (form.layout == EepromLayout::type_p) {
        // Q is split over two bytes on Type P: 0x0123 sets 0x01 in the first and 0x23 in the
        // second, with R in the third.
        at[0] = static_cast<std::uint8_t>(at[0] | ((c.q >> 8) & 0xFF));
        at[1] = static_cast<std::uint8_t>(at[1] | (c.q & 0xFF));
        at[2] = static_cast<std::uint8_t>(at[2] | (c.r & 0xFF));
        return;
    }
    at[0] = static_cast<std::uint8_t>(at[0] | (c.q & 0xFF));
    at[1] = static_cast<std::uint8_t>(at[1] | (c.r & 0xFF));
}

DecodedChannel get_channel_code(const std::uint8_t* at, const ChannelForm& form, const BandConstants& bc)
{
    if (form.layout == EepromLayout::type_p) {
        const int q = at[0] * 256 + at[1];
        return q != 0 ? channel_from_code(form.layout, bc, q, at[2]) : DecodedChannel{};
    }
    // With read_when_any the bytes 0, 5 are decoded; without it a first byte of 0 is enough to
    // return an empty channel.
    if (at[0] == 0 && (!form.read_when_any || at[1] == 0)) return {};
    // The mask drops bits of the R byte that are not part of the channel: with 0x7F, a stored 0x85
    // is read as R = 5.
    return channel_from_code(form.layout, bc, at[0], at[1] & form.r_mask);
}

namespace {

// A value of 1318 is stored as 13 and 18. The member pointer lets one definition serve both the
// receive and the transmit side.
template <std::int16_t ConventionalGroup::*Value>
constexpr Conversion<ConventionalGroup> plain_call_guard{
    [](const ConventionalGroup& r, std::uint8_t* at, const LayoutContext&) {
        at[0] = static_cast<std::uint8_t>(r.*Value / 100);
        at[1] = static_cast<std::uint8_t>(r.*Value % 100);
    },
    [](ConventionalGroup& r, const std::uint8_t* at, const LayoutContext&) {
        r.*Value = static_cast<std::int16_t>(call_guard_value_from_bytes(at[0], at[1]));
    }};

// Value and type are packed together here, so one conversion handles both fields and
// call_guard_type_codes is not needed beside it. Receive matters only for writing; the reader
// takes both from the bytes alone.
template <std::int16_t ConventionalGroup::*Value, char (ConventionalGroup::*Type)[call_guard_type_size], bool Receive>
constexpr Conversion<ConventionalGroup> packed_call_guard{
    [](const ConventionalGroup& r, std::uint8_t* at, const LayoutContext&) {
        const auto bytes = type_p_call_guard(r.*Value, r.*Type, Receive);
        at[0] = bytes[0];
        at[1] = bytes[1];
    },
    [](ConventionalGroup& r, const std::uint8_t* at, const LayoutContext&) {
        const CallGuard cg = call_guard_from_type_p(at[0], at[1]);
        r.*Value = static_cast<std::int16_t>(cg.value);
        write_text(r.*Type, cg.type);
    }};

}  // namespace

const Conversion<ConventionalGroup> rx_call_guard_value = plain_call_guard<&ConventionalGroup::rx_cg_value>;
const Conversion<ConventionalGroup> tx_call_guard_value = plain_call_guard<&ConventionalGroup::tx_cg_value>;
const Conversion<ConventionalGroup> type_p_rx_call_guard =
    packed_call_guard<&ConventionalGroup::rx_cg_value, &ConventionalGroup::rx_cg_type, true>;
const Conversion<ConventionalGroup> type_p_tx_call_guard =
    packed_call_guard<&ConventionalGroup::tx_cg_value, &ConventionalGroup::tx_cg_type, false>;

// Receive code 2 and transmit code 3 give 0x32. The reader masks three bits for each side, so bits
// 3 and 7 do not affect the types.
const Conversion<ConventionalGroup> call_guard_type_codes{
    [](const ConventionalGroup& r, std::uint8_t* at, const LayoutContext&) {
        *at = static_cast<std::uint8_t>(*at | call_guard_type_code(r.rx_cg_type) | (call_guard_type_code(r.tx_cg_type) << 4));
    },
    [](ConventionalGroup& r, const std::uint8_t* at, const LayoutContext&) {
        write_text(r.rx_cg_type, call_guard_type_from_code(*at & 0x07));
        write_text(r.tx_cg_type, call_guard_type_from_code((*at >> 4) & 0x07));
    }};

// Has a writer only; the context says which system's mode is stored.
const Conversion<RadioOptions> system_mode_byte{
    [](const RadioOptions& o, std::uint8_t* at, const LayoutContext& c) { *at = static_cast<std::uint8_t>(o.system_mode[c.system]); }};

const Conversion<RadioOptions> timeout_half_minutes{
    [](const RadioOptions& o, std::uint8_t* at, const LayoutContext&) {
        // Steps finer than half a minute are lost: 2.7 minutes becomes 5.4, is stored as 5 and
        // reads back as 2.5. The byte's top value of 255 stands for 127.5 minutes.
        const double minutes = o.transmit_timeout;
        *at = static_cast<std::uint8_t>(truncate_to_int(minutes * 2));
    },
    [](RadioOptions& o, const std::uint8_t* at, const LayoutContext&) { o.transmit_timeout = *at / 2.0; }};

const Conversion<RadioOptions> system_label_text{
    [](const RadioOptions& o, std::uint8_t* at, const LayoutContext& c) {
        put_text(at, o.system_label[c.system], system_label_size, 7);
    },
    [](RadioOptions& o, const std::uint8_t* at, const LayoutContext& c) {
        get_text(at, o.system_label[c.system], system_label_size, 7);
    }};

void put_text(std::uint8_t* at, const char* text, std::size_t size, int width)
{
    bool ended = false;
    for (int i = 0; i < width; ++i) {
        // The size test comes before the character is read, so a field filled to its end without a
        // NUL is not read beyond it.
        if (static_cast<std::size_t>(i) >= size || text[i] == '\0') ended = true;
        at[i] = ended ? ' ' : static_cast<std::uint8_t>(text[i]);
    }
}

void put_text_nul_as_space(std::uint8_t* at, const char* text, std::size_t size, int width)
{
    for (int i = 0; i < width; ++i) {
        // Text behind a NUL is kept here, unlike in put_text: "A", NUL, "B" at width 4 is stored
        // as "A B" and one space.
        const char c = static_cast<std::size_t>(i) < size ? text[i] : '\0';
        at[i] = c == '\0' ? ' ' : static_cast<std::uint8_t>(c);
    }
}

void get_text(const std::uint8_t* at, char* text, std::size_t size, int width)
{
    if (size == 0) return;
    std::size_t n = 0;
    // One byte is kept back for the terminator, so 7 stored characters read into a field of 5
    // leave the first 4. Padding spaces are not trimmed.
    for (; n < static_cast<std::size_t>(width) && n + 1 < size; ++n) text[n] = static_cast<char>(at[n]);
    text[n] = '\0';
}

int truncate_to_int(double value)
{
    if (!(value == value)) return 0;  // NaN
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}
