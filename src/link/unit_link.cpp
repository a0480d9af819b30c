/*
 * Runs the PC's side of the control unit exchange: a handshake, then page writes or page reads.
 * Each character is awaited through one helper with its own time limit, and a timeout ends the
 * transfer with both queues flushed. The other failures return at once and leave the queues as
 * they are.
 */
#include "link/unit_link.h"

#include <string>

namespace {

// 0xA7 travels as 0x3A then 0x37.
std::uint8_t high_char(std::uint8_t b) { return static_cast<std::uint8_t>(0x30 + (b >> 4)); }
std::uint8_t low_char(std::uint8_t b) { return static_cast<std::uint8_t>(0x30 + (b & 0x0F)); }

// The deadline is taken anew on each call, so the limit applies to one character and not to a
// whole transfer.
bool take(SerialLine& line, std::uint8_t& c) { return line.receive_until(line.deadline_in(cu_wait_ticks), c); }

CuLinkResult no_response(SerialLine& line)
{
    line.flush(flush_both);
    return CuLinkResult::no_response;
}

// Data characters lie in 0x30 to 0x3F, so a unit letter cannot be mistaken for one.
bool is_unit_letter(std::uint8_t c) { return c == cu_letter_kdx || c == cu_letter_corvane; }

}  // namespace

const char* cu_link_message(CuLinkResult r)
{
    switch (r) {
    case CuLinkResult::no_response: return cu_msg_no_response;
    case CuLinkResult::programming_error: return cu_msg_programming_error;
    case CuLinkResult::communication_error: return cu_msg_communication_error;
    default: return nullptr;
    }
}

CuLinkResult control_unit_handshake(SerialLine& line)
{
    line.note_step("handshake");
    // Fixed once before the loop: 360 ticks, about 20 seconds in all.
    Ticks give_up = line.deadline_in(cu_handshake_limit_ticks);
    std::uint8_t c = 0;
    for (;;) {
        if (!take(line, c)) return no_response(line);
        if (c == cu_unit_hello) break;
        if (tick_reached(line.now(), give_up)) return no_response(line);
    }
    // Drops repeated hellos still queued; one left there would be read below as the unit's answer
    // and count as a refusal.
    line.flush(flush_both);
    line.send_byte(cu_pc_hello);
    if (!take(line, c)) return no_response(line);
    return c == cu_pc_hello ? CuLinkResult::ok : CuLinkResult::handshake_refused;
}

std::uint8_t write_block_checksum(const std::uint8_t* bytes, int offset)
{
    // Offset 8 with eight bytes of 1 gives 8 + 8 + 8 = 24, so the checksum is 232. The page number
    // is not part of the sum.
    unsigned s = static_cast<unsigned>(offset) + cu_block_bytes;
    for (int i = 0; i < cu_block_bytes; ++i) s += bytes[i];
    return static_cast<std::uint8_t>((256 - s % 256) % 256);
}

void build_write_block(const ControlUnitImage& image, int page, int offset, std::uint8_t out[cu_write_block_chars])
{
    // Page and offset are not checked here; the eight bytes must lie inside the image.
    const std::uint8_t* bytes = image.bytes.data() + cu_page_size * page + offset;
    int n = 0;
    out[n++] = static_cast<std::uint8_t>(cu_write_page_cmd + 2 * page);
    out[n++] = cu_block_length_char;
    // Offset 248 becomes 0x3F, 0x38.
    out[n++] = static_cast<std::uint8_t>(0x30 + offset / 16);
    out[n++] = static_cast<std::uint8_t>(0x30 + offset % 16);
    for (int i = 0; i < cu_block_bytes; ++i) {
        out[n++] = high_char(bytes[i]);
        out[n++] = low_char(bytes[i]);
    }
    std::uint8_t sum = write_block_checksum(bytes, offset);
    out[n++] = high_char(sum);
    out[n++] = low_char(sum);
}

CuLinkResult write_control_unit_pages(SerialLine& line, const ControlUnitImage& image, const CuProgress& progress)
{
    for (int page = 0; page < cu_pages; ++page) {
        for (int offset = 0; offset < cu_page_size; offset += cu_block_bytes) {
            line.note_step("page " + std::to_string(page) + " offset " + std::to_string(offset));
            std::uint8_t block[cu_write_block_chars];
            build_write_block(image, page, offset, block);
            // The offsets are shown as the block goes out in one burst.
            for (int i = 0; i < cu_block_bytes && progress; ++i) progress(cu_page_size * page + offset + i);
            line.send_bytes(block, cu_write_block_chars);
            std::uint8_t ack = 0;
            if (!take(line, ack)) return no_response(line);
            // Index 21 is the low character of the checksum. A mismatch stops the transfer, with
            // the earlier blocks already sent.
            if (ack != block[21]) return CuLinkResult::programming_error;
        }
    }
    return CuLinkResult::ok;
}

CuLinkResult read_control_unit_pages(SerialLine& line, ControlUnitImage& image, const CuProgress& progress)
{
    for (int page = 0; page < cu_pages; ++page) {
        line.note_step("page " + std::to_string(page));
        line.send_byte(static_cast<std::uint8_t>(cu_read_page_cmd + 2 * page));
        for (int i = 0; i < cu_page_size; ++i) {
            std::uint8_t first = 0, second = 0;
            if (!take(line, first)) return no_response(line);
            if (is_unit_letter(first)) return CuLinkResult::communication_error;
            // The echo follows the letter check, so a unit letter is never echoed.
            line.send_byte(first);
            if (!take(line, second)) return no_response(line);
            if (is_unit_letter(second)) return CuLinkResult::communication_error;
            line.send_byte(second);
            int at = cu_page_size * page + i;
            // The shift pushes the 0x30 marker out of the byte: 0x3A and 0x37 give 0x3A7, masked
            // to 0xA7.
            image.bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(((first << 4) | (second & 0x0F)) & 0xFF);
            if (progress) progress(at);
        }
        // One more character follows each page. Its value is not used, but left unread it would be
        // taken as the next page's first character.
        std::uint8_t ignored = 0;
        if (!take(line, ignored)) return no_response(line);
    }
    return CuLinkResult::ok;
}
