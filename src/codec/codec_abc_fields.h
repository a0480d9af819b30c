// The fields Types A, B and C store alike: a channel as two bytes (Q, then R),
// the test channel in bytes 9-10 of its section, and the call guard types byte
// of a conventional row.
#pragma once

#include "codec/band_constants.h"
#include "codec/channel_code.h"
#include "codec/eeprom_bytes.h"
#include "model/radio_config.h"

// True for the letter `upper` in either case.
inline bool is_letter(char c, char upper) { return c == upper || c == upper - 'A' + 'a'; }

void put_channel(SectionWriter& out, int at, ChannelCode c);
// `r_mask` keeps the bits of R that belong to the channel.
DecodedChannel get_channel(const SectionReader& in, int at, EepromLayout layout, const BandConstants& bc,
                           int r_mask = 0xFF);

void put_test_channel(SectionWriter& out, EepromLayout layout, const BandConstants& bc, const TestChannel& tc);
// An R byte of 0 reads as no test channel.
TestChannel get_test_channel(const SectionReader& in, EepromLayout layout, const BandConstants& bc);

// Bits 0-2 the receive call guard type, 4-6 the transmit one, bit 3 transmit
// disable, bit 7 set when no turn-off code is sent.
int call_guard_types_byte(const ConventionalGroup& row);
void set_call_guard_types(ConventionalGroup& row, int types);
