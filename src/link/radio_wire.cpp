/*
 * Computes block checksums and sends commands that the radio must echo, giving each command two
 * tries.
 */
#include "link/radio_wire.h"

std::uint8_t block_checksum(int section, int block, const std::uint8_t* data, int count)
{
    unsigned sum = static_cast<unsigned>(section + block);
    for (int i = 0; i < count; ++i) sum += data[i];
    // The outer modulo turns 256 into 0: a sum of 512 gives 0, a sum of 303 gives 209.
    return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

namespace {

bool wait_for_echo(SerialLine& line, std::uint8_t command)
{
    // Set once, so stray characters do not extend the wait.
    Ticks deadline = line.deadline_in(ticks_2s);
    std::uint8_t c = 0;
    while (line.receive_until(deadline, c)) {
        if (c == command) return true;
    }
    return false;
}

}  // namespace

bool echoed_command(SerialLine& line, std::uint8_t command)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        line.send_byte(command);
        if (wait_for_echo(line, command)) return true;
    }
    return false;
}

