/*
 * Writes or reads one radio byte, addressed by system and by position within it. Both start with
 * the system character, which the radio must echo before the address is sent, and one deadline
 * covers the whole exchange. Any wrong or missing answer ends it with false.
 */
#include "link/byte_link.h"

#include "link/radio_wire.h"

namespace {

// Systems count from 1 here, addresses from 0.
bool valid_address(int system, int address) { return system >= 1 && system <= 16 && address >= 0 && address < 128; }

void send_address(SerialLine& line, int address)
{
    // The address goes as two base-16 digits, high one first: 100 is sent as 6 and 4.
    const std::uint8_t chars[] = {counter_char(address / 16), counter_char(address % 16)};
    line.send_bytes(chars, 2);
}

// The system character and its echo; any other answer is a failure.
bool open_system(SerialLine& line, int system, Ticks deadline)
{
    const std::uint8_t sys = counter_char(system);
    line.send_byte(sys);
    std::uint8_t c = 0;
    return line.receive_until(deadline, c) && c == sys;
}

}  // namespace

bool write_radio_byte(SerialLine& line, int system, int address, std::uint8_t value)
{
    if (!valid_address(system, address)) return false;
    const Ticks deadline = line.deadline_in(ticks_4s);
    if (!open_system(line, system, deadline)) return false;
    const std::uint8_t chars[] = {counter_char(address / 16), counter_char(address % 16), high_char(value),
                                  low_char(value)};
    line.send_bytes(chars, 4);
    std::uint8_t c = 0;
    return line.receive_until(deadline, c) && c == low_char(value);
}

bool read_radio_byte(SerialLine& line, int system, int address, std::uint8_t& value)
{
    if (!valid_address(system, address)) return false;
    const Ticks deadline = line.deadline_in(ticks_4s);
    if (!open_system(line, system, deadline)) return false;
    send_address(line, address);
    std::uint8_t first = 0, second = 0;
    if (!line.receive_until(deadline, first)) return false;
    // Only the first character is echoed; the second ends the exchange. The caller's value is set
    // once both have arrived.
    line.send_byte(first);
    if (!line.receive_until(deadline, second)) return false;
    value = rebuild_byte(first, second);
    return true;
}
