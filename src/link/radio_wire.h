// The characters of the radio link: counters, data bytes as two characters,
// block checksums, and the echoed commands with their second try.
#pragma once

#include <cstdint>

#include "link/serial_port.h"

// Command characters the PC sends.
constexpr std::uint8_t cmd_link_check = 0x50;         // "P", echoed by every radio
constexpr std::uint8_t cmd_begin_block_write = 0x43;  // "C", Type A
constexpr std::uint8_t cmd_begin_byte_write = 0x40;   // Types B and C
constexpr std::uint8_t cmd_begin_byte_read = 0x41;    // "A", Types B and C
constexpr std::uint8_t cmd_request_type_a = 0x44;     // "D", the radio starts sending blocks
constexpr std::uint8_t cmd_request_type_p = 0x52;     // "R", the radio answers 0x40 and sends blocks
constexpr std::uint8_t block_start_type_p = 0x40;     // first character of every Type P block

// The failure texts of the link, as the technician sees them. Both forms of
// "No Response" are used, with and without the full stop.
inline constexpr const char* text_no_response_dot = "No Response from Radio Link.";
inline constexpr const char* text_no_response = "No Response from Radio Link";
inline constexpr const char* text_cannot_send = "Cannot Send to Radio Link";
inline constexpr const char* text_cannot_receive = "Cannot Receive From Radio Link";

// A small number n (a section, block or system number) as one character.
constexpr std::uint8_t counter_char(int n) { return static_cast<std::uint8_t>(0x30 + n); }

// A data byte as two characters: high nibble, then low nibble.
constexpr std::uint8_t high_char(std::uint8_t b) { return static_cast<std::uint8_t>(0x30 + (b >> 4)); }
constexpr std::uint8_t low_char(std::uint8_t b) { return static_cast<std::uint8_t>(0x30 + (b & 0x0F)); }

// The byte two received characters stand for (only their low four bits count).
constexpr std::uint8_t rebuild_byte(std::uint8_t first, std::uint8_t second)
{
    return static_cast<std::uint8_t>(((first << 4) & 0xFF) | (second & 0x0F));
}

// The checksum byte of a block: section + block + the data bytes + checksum is
// 0 modulo 256.
std::uint8_t block_checksum(int section, int block, const std::uint8_t* data, int count);

// Sends `command` and waits up to 36 ticks for it to come back, discarding any
// other character; without it, sends it once more and waits again.
bool echoed_command(SerialLine& line, std::uint8_t command);

