/*
 * Moves one block at a time between an EEPROM image and the radio. Writing is a single burst
 * followed by one answer character. Reading takes two calls for each block, read_block_header and,
 * if that succeeds, read_block_data, and both answer the radio character by character, so their
 * sends and receives must keep their order. The caller holds the section's timeout flag and passes
 * it to each data call; only read_block_data changes the image.
 */
#include "link/block_link.h"

#include "link/radio_wire.h"

namespace {

std::uint8_t* block_bytes(EepromImage& image, BlockRadio radio, int section, int block)
{
    // Blocks lie back to back from the section's start: block 3 begins at byte 48 for Type P and
    // at byte 24 for Type A.
    return image.section(section) + block * block_size(radio);
}

const std::uint8_t* block_bytes(const EepromImage& image, BlockRadio radio, int section, int block)
{
    return image.section(section) + block * block_size(radio);
}

bool valid_block(int section, int block)
{
    return section >= 0 && section < eeprom_sections && block >= 0 && block < blocks_per_section;
}

// A character of the block's data: within 36 ticks, else 0xFF and the flag set.
std::uint8_t take_char(SerialLine& line, bool& timeout_flag)
{
    std::uint8_t c = 0;
    if (line.receive_until(line.deadline_in(ticks_2s), c)) return c;
    timeout_flag = true;
    return 0xFF;
}

}  // namespace

BlockWriteResult write_block(SerialLine& line, BlockRadio radio, const EepromImage& image, int section, int block)
{
    if (!valid_block(section, block)) return BlockWriteResult::rejected;
    const int n = block_size(radio);
    const std::uint8_t* data = block_bytes(image, radio, section, block);
    const std::uint8_t sum = block_checksum(section, block, data, n);

    // Sized for the longer Type P burst: 1 start, 2 header, 32 data and 2 checksum characters, 37
    // in all. Type A uses 20 of them.
    std::uint8_t burst[3 + 2 * 16 + 2];
    std::size_t k = 0;
    if (radio == BlockRadio::type_p) burst[k++] = block_start_type_p;
    burst[k++] = counter_char(section);
    burst[k++] = counter_char(block);
    for (int i = 0; i < n; ++i) {
        burst[k++] = high_char(data[i]);
        burst[k++] = low_char(data[i]);
    }
    burst[k++] = high_char(sum);
    burst[k++] = low_char(sum);
    line.send_bytes(burst, k);

    std::uint8_t c = 0;
    if (!line.receive_until(line.deadline_in(ticks_3s), c)) return BlockWriteResult::no_answer;
    return c == low_char(sum) ? BlockWriteResult::acknowledged : BlockWriteResult::rejected;
}

bool read_block_header(SerialLine& line, BlockRadio radio, int section, int block, bool first)
{
    if (!valid_block(section, block)) return false;
    // One deadline covers the whole header; repeated requests and echoes do not extend it.
    const Ticks deadline = line.deadline_in(ticks_2s);
    const std::uint8_t request = radio == BlockRadio::type_p ? cmd_request_type_p : cmd_request_type_a;
    std::uint8_t c = 0;

    if (first) line.send_byte(request);
    if (radio == BlockRadio::type_p) {
        for (;;) {
            if (!line.receive_until(deadline, c)) return false;
            if (c == block_start_type_p) break;
            // Only the first block has a request to repeat. Later on, a character other than the
            // start character ends the read.
            if (!first) return false;
            line.send_byte(request);
        }
        line.send_byte(c);
    }
    for (int expected : {section, block}) {
        if (!line.receive_until(deadline, c)) return false;
        if (c != counter_char(expected)) return false;
        line.send_byte(c);
    }
    return true;
}

BlockDataResult read_block_data(SerialLine& line, BlockRadio radio, EepromImage& image, int section, int block,
                                bool& timeout_flag)
{
    if (!valid_block(section, block)) return BlockDataResult::timed_out;
    const int n = block_size(radio);
    std::uint8_t* data = block_bytes(image, radio, section, block);

    for (int i = 0; i < n; ++i) {
        // A flag already set on entry stops the block before anything is received or stored.
        if (timeout_flag) return BlockDataResult::timed_out;
        std::uint8_t first = take_char(line, timeout_flag);
        line.send_byte(first);
        std::uint8_t second = take_char(line, timeout_flag);
        line.send_byte(second);
        // Bytes are stored as they arrive, before the checksum is known, so a result other than
        // received can leave the block partly or wrongly filled. After a timeout the current pair
        // is still completed, with 0xFF for what was missing.
        data[i] = rebuild_byte(first, second);
    }

    const std::uint8_t sum = block_checksum(section, block, data, n);
    std::uint8_t radio_high = take_char(line, timeout_flag);
    // This half of the PC's own sum is sent whatever the radio's character was; the comparison
    // waits until both have come.
    line.send_byte(high_char(sum));
    std::uint8_t radio_low = take_char(line, timeout_flag);
    line.send_byte(low_char(sum));

    // A character lost in the block's last byte pair or its checksum would
    // otherwise go unnoticed when the section ends here; and a byte the line
    // changed shows only in the checksum.
    if (timeout_flag) return BlockDataResult::timed_out;
    if (rebuild_byte(radio_high, radio_low) != sum) return BlockDataResult::checksum_mismatch;
    return BlockDataResult::received;
}
