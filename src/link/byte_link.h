// The byte-addressed method of Type B and Type C radios: one byte of a
// system's section at a time, each exchange within 72 ticks.
#pragma once

#include <cstdint>

#include "link/serial_port.h"

// Writes `value` at `address` (0 to 127) of system `system` (1 to 16): the
// system character, its echo, the two address and two value characters, and
// the radio's answer, which must equal the last character sent.
bool write_radio_byte(SerialLine& line, int system, int address, std::uint8_t value);

// Reads the byte at `address` of system `system`: the system character and its
// echo, the two address characters, then the two data characters, of which
// only the first is echoed.
bool read_radio_byte(SerialLine& line, int system, int address, std::uint8_t& value);
