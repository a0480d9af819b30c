// How the radios store a channel, a call guard and a system mode.
//
// A channel is kept as a quotient Q and a remainder R of its scaled channel
// value; each layout scales differently. The Type P radio also keeps a
// transmit code for conventional channels, and two call guard forms exist: the
// packed digits of Type P and the plain bytes of Types A, B and C.
#pragma once

#include <array>
#include <cstdint>

#include "codec/band_constants.h"
#include "model/radio_config.h"

struct ChannelCode {
    int q = 0;
    int r = 0;
};

struct DecodedChannel {
    int channel = 0;
    bool offset = false;
};

// The channel value v: the FCC channel with its -12.5 kHz offset folded in.
int channel_value(const BandConstants& bc, int channel, bool offset);

// The channel code of an FCC channel in the given layout, for the places that
// store a channel of 0 (not programmed) as Q 0, R 0.
ChannelCode channel_code(EepromLayout layout, const BandConstants& bc, int channel, bool offset);

// The code the formulas give for any channel, 0 included: the Type A radio's
// channel slots and conventional channel hold this even for a channel of 0.
ChannelCode computed_channel_code(EepromLayout layout, const BandConstants& bc, int channel, bool offset);

// The Type P transmit code of a conventional row.
ChannelCode type_p_transmit_code(const BandConstants& bc, int channel, bool offset, bool talk_around);

// The FCC channel and offset flag of a stored code; codes outside the band
// give channel 0.
DecodedChannel channel_from_code(EepromLayout layout, const BandConstants& bc, int q, int r);

// `type` is the 5-byte field of a conventional row (4 characters and a zero);
// anything unknown counts as no call guard.
struct CallGuard {
    int value = 0;
    const char* type = cg_none;  // one of the model's call guard codes
};

// Type P: two bytes, both 0 when the value is 0 or less. The external types
// are marked only on the receive side.
std::array<std::uint8_t, 2> type_p_call_guard(int value, const char* type, bool receive);
CallGuard call_guard_from_type_p(std::uint8_t first, std::uint8_t second);

// Types A, B and C: the type as a 3-bit code (1 tone, 3 digital, 7 inverted,
// 0 otherwise); the value goes as value div 100 and value mod 100.
int call_guard_type_code(const char* type);
const char* call_guard_type_from_code(int code);
int call_guard_value_from_bytes(std::uint8_t hundreds, std::uint8_t rest);

// The mode byte of a Type P section: KDX standard and group scan, conventional,
// Corvane basic and scan keep their number; everything else is stored as 2,
// which the radio takes as a section without data.
int type_p_mode_code(int mode);

// True when the 4-character call guard code in `field` equals `code`.
bool call_guard_is(const char* field, const char* code);
