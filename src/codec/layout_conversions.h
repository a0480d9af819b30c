// The named conversions the layout tables call: channel codes in their stored
// forms, call guards, the time-out in half-minutes and the text fields.
#pragma once

#include "codec/channel_code.h"
#include "codec/layout_table.h"

// How a layout stores a channel code.
struct ChannelForm {
    EepromLayout layout;
    bool code_of_zero = false;  // a channel of 0 still stores its computed code (Type A)
    int r_mask = 0xFF;          // the bits of R that belong to the channel
    bool read_when_any = false; // present when Q or R is non-zero (test channels: only channel 0
                                // is stored as 0, 0; channel 17 with the offset has R 0 on Type A),
                                // else when Q is
    bool defined_only = false;  // nothing stored for a channel of 0 or less (conventional rows)
};

inline constexpr ChannelForm type_p_channel{EepromLayout::type_p};
inline constexpr ChannelForm type_a_slot{EepromLayout::type_a, true, 0x7F};
inline constexpr ChannelForm type_a_channel{EepromLayout::type_a, true};
inline constexpr ChannelForm type_a_test_channel{EepromLayout::type_a, false, 0xFF, true};
inline constexpr ChannelForm type_bc_channel{EepromLayout::type_bc};
inline constexpr ChannelForm type_bc_row{EepromLayout::type_bc, false, 0xFF, false, true};
inline constexpr ChannelForm type_bc_test_channel{EepromLayout::type_bc, false, 0xFF, true};

// Type P: 3 bytes (Q high, Q low, R); Types A, B and C: 2 bytes (Q, R).
void put_channel_code(std::uint8_t* at, const ChannelForm& form, const BandConstants& bc, int channel, bool offset);
DecodedChannel get_channel_code(const std::uint8_t* at, const ChannelForm& form, const BandConstants& bc);

template <class T, std::int16_t T::*Channel, std::int16_t T::*Offset, ChannelForm Form>
inline constexpr Conversion<T> channel_code_of{
    [](const T& r, std::uint8_t* at, const LayoutContext& c) { put_channel_code(at, Form, c.bc, r.*Channel, r.*Offset != 0); },
    [](T& r, const std::uint8_t* at, const LayoutContext& c) {
        const DecodedChannel d = get_channel_code(at, Form, c.bc);
        r.*Channel = static_cast<std::int16_t>(d.channel);
        r.*Offset = d.offset;
    }};

template <ChannelForm Form>
inline constexpr const Conversion<KdxChannel>& slot_channel =
    channel_code_of<KdxChannel, &KdxChannel::channel, &KdxChannel::offset, Form>;
template <ChannelForm Form>
inline constexpr const Conversion<ConventionalGroup>& row_channel =
    channel_code_of<ConventionalGroup, &ConventionalGroup::channel, &ConventionalGroup::offset, Form>;
template <ChannelForm Form>
inline constexpr const Conversion<TestChannel>& test_channel_code =
    channel_code_of<TestChannel, &TestChannel::test_channel, &TestChannel::test_offset, Form>;

// Call guards of a conventional row. Types A, B and C: the value as value div
// 100 and value mod 100, and the two types as 3-bit codes in one byte (bits
// 0-2 receive, 4-6 transmit). Type P: its packed two-byte form per side.
extern const Conversion<ConventionalGroup> rx_call_guard_value;
extern const Conversion<ConventionalGroup> tx_call_guard_value;
extern const Conversion<ConventionalGroup> call_guard_type_codes;
extern const Conversion<ConventionalGroup> type_p_rx_call_guard;
extern const Conversion<ConventionalGroup> type_p_tx_call_guard;

// Systems 1 to 8 in use (mode not 7) as bits 0-7 of the first byte, the
// systems after them in the next byte.
template <int Systems>
inline constexpr Conversion<RadioOptions> systems_in_use_bits{
    [](const RadioOptions& o, std::uint8_t* at, const LayoutContext&) {
        for (int n = 0; n < Systems; ++n)
            if (o.system_mode[n] != SystemMode::unused) at[n / 8] = static_cast<std::uint8_t>(at[n / 8] | 1 << (n % 8));
    }};

// The number of systems in use; the decoders count systems their own way.
template <int Systems>
inline constexpr Conversion<RadioOptions> systems_in_use_count{
    [](const RadioOptions& o, std::uint8_t* at, const LayoutContext&) {
        int count = 0;
        for (int n = 0; n < Systems; ++n) count += o.system_mode[n] != SystemMode::unused;
        *at = static_cast<std::uint8_t>(count);
    }};

// The mode of the section's system as it stands (Types A, B and C).
extern const Conversion<RadioOptions> system_mode_byte;
// `transmit_timeout` in half-minutes, truncated; read back as minutes.
extern const Conversion<RadioOptions> timeout_half_minutes;
// The 7-character system label of the section's system, space-padded.
extern const Conversion<RadioOptions> system_label_text;

// A text field written until its end or a NUL and padded with spaces; read
// back as it stands (cut to the field and terminated).
void put_text(std::uint8_t* at, const char* text, std::size_t size, int width);
// Every character copied, only a NUL becoming a space.
void put_text_nul_as_space(std::uint8_t* at, const char* text, std::size_t size, int width);
void get_text(const std::uint8_t* at, char* text, std::size_t size, int width);

// A configuration double truncated toward zero into an int, safe for any value
// a file may hold (NaN gives 0, huge values are clamped).
int truncate_to_int(double value);
