// The exchange with a control unit on the serial line: the handshake after the unit
// is powered up, and the page transfers of its 2048-byte memory in both directions.
// A byte travels as two characters, 0x30 + high nibble and 0x30 + low nibble.
#pragma once

#include <cstdint>
#include <functional>

#include "codec/control_unit_image.h"
#include "link/serial_port.h"

enum class CuLinkResult {
    ok,
    no_response,          // a character did not come in time (both queues flushed)
    handshake_refused,    // the unit answered the PC's 0xB0 with something else
    programming_error,    // a write block was not acknowledged with its checksum
    communication_error,  // a 'B' or 'C' arrived among the data characters
};

// The text shown for a result; nullptr when nothing is shown.
const char* cu_link_message(CuLinkResult r);

inline constexpr const char* cu_msg_no_response = "No Response from Control Unit.";
inline constexpr const char* cu_msg_programming_error = "Error in programming.  Try again.";
inline constexpr const char* cu_msg_communication_error = "Communication error.  Please try again.";

// Link characters.
constexpr std::uint8_t cu_unit_hello = 0xC0;   // the unit asks for the PC
constexpr std::uint8_t cu_pc_hello = 0xB0;     // the PC answers, the unit confirms
constexpr std::uint8_t cu_write_page_cmd = 0x50;  // + 2 x page
constexpr std::uint8_t cu_read_page_cmd = 0x60;   // + 2 x page
constexpr std::uint8_t cu_block_length_char = 0x38;  // "8"
constexpr int cu_block_bytes = 8;
constexpr int cu_write_block_chars = 22;
constexpr Ticks cu_wait_ticks = 36;
// A line that keeps sending characters other than 0xC0 is given up after this many
// ticks in all, as if it were silent.
constexpr Ticks cu_handshake_limit_ticks = 10 * cu_wait_ticks;

// Called with an image offset after each byte is sent or received.
using CuProgress = std::function<void(int offset)>;

// Waits for the unit's 0xC0 (other characters are ignored, at most 36 ticks for each),
// flushes both queues, sends 0xB0 and takes the unit's answer.
CuLinkResult control_unit_handshake(SerialLine& line);

// The 22 characters of one write block: page command, length, offset, 8 bytes, checksum.
void build_write_block(const ControlUnitImage& image, int page, int offset, std::uint8_t out[cu_write_block_chars]);
// The checksum byte of a block: (256 - (offset + 8 + sum of bytes) mod 256) mod 256.
std::uint8_t write_block_checksum(const std::uint8_t* bytes, int offset);

// Sends the whole image, page by page in blocks of 8 bytes, each acknowledged by the
// unit with the block's last checksum character.
CuLinkResult write_control_unit_pages(SerialLine& line, const ControlUnitImage& image, const CuProgress& progress);

// Asks for the eight pages and takes their 256 bytes each, echoing every character.
// Bytes received before a failure stay in the image.
CuLinkResult read_control_unit_pages(SerialLine& line, ControlUnitImage& image, const CuProgress& progress);
