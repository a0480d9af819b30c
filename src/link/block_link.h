// The block method of Type P and Type A radios: a section moves as eight
// blocks of 16 bytes (Type P, all 128 bytes) or 8 bytes (Type A, bytes 0 to 63),
// each followed by its checksum.
#pragma once

#include <cstdint>

#include "codec/eeprom_image.h"
#include "link/serial_port.h"

enum class BlockRadio { type_p, type_a };

constexpr int blocks_per_section = 8;
constexpr int block_size(BlockRadio r) { return r == BlockRadio::type_p ? 16 : 8; }

enum class BlockWriteResult {
    acknowledged,  // the radio answered with the last checksum character
    rejected,      // a different character came first
    no_answer,     // nothing came within 54 ticks of the end of the burst
};

// Sends one block of `section` from the image in one burst (0x40 first for
// Type P, then section, block, data and checksum characters) and waits for the
// radio's acknowledgement.
BlockWriteResult write_block(SerialLine& line, BlockRadio radio, const EepromImage& image, int section, int block);

// Takes a block's header within 36 ticks of the call: for the first block of a
// read the request character first (0x52 or 0x44); for Type P the radio's 0x40,
// echoed (before the first block any other character repeats the request);
// then the section and block characters, each checked and echoed.
bool read_block_header(SerialLine& line, BlockRadio radio, int section, int block, bool first);

enum class BlockDataResult {
    received,
    timed_out,          // a character did not come within 36 ticks
    checksum_mismatch,  // the radio's checksum does not fit the bytes received
};

// Takes a block's data after a good header: each character echoed, a missing
// one counted as 0xFF (and 0xFF echoed), then the radio's two checksum
// characters, each answered with the PC's own. `timeout_flag` belongs to the
// section: the read stops before a byte pair once it is set. The received
// bytes go into the block's place in the image and nowhere else.
BlockDataResult read_block_data(SerialLine& line, BlockRadio radio, EepromImage& image, int section, int block,
                                bool& timeout_flag);
