/*
 * Plays a radio's end of the serial protocol on an EEPROM image. serve hands the first character
 * of an exchange to on_char, which chooses by radio type and mode_; the block and byte methods
 * then fetch the rest of the exchange themselves. A link check in the middle of an exchange ends
 * it and waits in pending_ for the next turn of serve. What the radio says goes out through put,
 * which loses or alters characters when a fault asks for it.
 */
#include "sim/radio_sim.h"

#include <algorithm>
#include <utility>

#include "link/radio_wire.h"
#include "sim/sim_fault_text.h"

namespace {

constexpr std::uint8_t rejection_char = 0x15;      // never a checksum or value character
constexpr std::uint8_t wrong_answer_char = 0x3F;   // what a late Type P radio says instead of 0x40

bool is_counter_char(int c) { return c >= 0x30 && c <= 0x3F; }
// Systems count from 1, so system 1 is 0x31 and system 16 is 0x40, one past the last counter
// character.
bool is_system_char(int c) { return c >= 0x31 && c <= 0x40; }

// Gives each echoed command its own bit in commands_seen_, so that miss_first can ignore the first
// arrival of each one separately.
int command_bit(std::uint8_t c)
{
    switch (c) {
    case cmd_link_check: return 1;
    case cmd_begin_block_write: return 2;
    case cmd_begin_byte_write: return 4;
    case cmd_begin_byte_read: return 8;
    default: return 0;
    }
}

}  // namespace

bool parse_sim_radio(const std::string& text, SimRadio& radio)
{
    std::string t;
    for (char c : text) t += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (t == "P") radio = SimRadio::type_p;
    else if (t == "A") radio = SimRadio::type_a;
    else if (t == "A8") radio = SimRadio::type_a8;
    else if (t == "B" || t == "C") radio = SimRadio::type_bc;
    else return false;
    return true;
}

bool parse_sim_fault(const std::string& text, SimFault& fault, int& arg)
{
    static const SimFaultName<SimFault> table[] = {
        {"none", SimFault::none, -1},
        {"silent", SimFault::silent, -1},
        {"drop-char", SimFault::drop_char, 40},
        {"garble", SimFault::garble, 40},
        {"wrong-ack", SimFault::wrong_ack, -1},
        {"stop-after", SimFault::stop_after, 0},
        {"no-command-echo", SimFault::no_command_echo, -1},
        {"miss-first", SimFault::miss_first, -1},
        {"late-answer", SimFault::late_answer, 3},
    };
    return parse_sim_fault_text(text, table, fault, arg);
}

// The base class is initialised before options_, so options.log is read before options is moved
// from.
RadioSim::RadioSim(SimOptions options) : SimEngine(options.log, EepromImage{}), options_(std::move(options)) {}

bool RadioSim::load_image(std::string& error)
{
    return load_image_file(options_.image_path, EepromImage{}, "2048-byte EEPROM image", error);
}

void RadioSim::put(std::uint8_t c)
{
    // Lost characters are counted as well, so the fault positions refer to what the radio meant to
    // send: with stop_after and an argument of 3, characters 1 to 3 go out and the rest are
    // dropped.
    const int n = count(&SimStats::chars_sent);
    switch (options_.fault) {
    case SimFault::silent: return;
    case SimFault::stop_after:
        if (n > options_.fault_arg) return;
        break;
    case SimFault::drop_char:
        if (n == options_.fault_arg) return;
        break;
    case SimFault::garble:
        if (n == options_.fault_arg) c ^= 0x01;
        break;
    default: break;
    }
    send(c);
}

// Sends a character and takes the PC's echo of it. False when the PC fell
// silent (or started over with a link check).
bool RadioSim::put_and_expect_echo(std::uint8_t c)
{
    put(c);
    int e = get_in_session();
    if (e < 0) return false;
    // A wrong echo is only counted. The exchange goes on, and only silence or a link check ends
    // it.
    if (e != c) count(&SimStats::echo_errors);
    return true;
}

// The next character of an exchange. A link check breaks into any exchange:
// the PC has given up on it and starts again.
int RadioSim::get_in_session()
{
    int c = get(options_.session_timeout_ms);
    // The caller sees the same -1 as for a timeout and gives up in the same way, while the
    // character is kept so that the new link check still gets its answer.
    if (c == cmd_link_check) {
        pending_ = c;
        return -1;
    }
    return c;
}

bool RadioSim::begin_command_ignored(std::uint8_t c)
{
    if (options_.fault == SimFault::no_command_echo && c != cmd_link_check) return true;
    if (options_.fault == SimFault::miss_first) {
        // Callers must pass one of the four commands known to command_bit. Any other gives bit 0,
        // which never counts as seen and would be ignored every time.
        unsigned bit = static_cast<unsigned>(command_bit(c));
        if (!(commands_seen_ & bit)) {
            commands_seen_ |= bit;
            return true;
        }
    }
    return false;
}

void RadioSim::serve(SimPort& port)
{
    begin_serving(port);
    mode_ = Mode::idle;
    while (!stopping_) {
        int c = pending_;
        pending_ = -1;
        // Between exchanges the radio waits without limit; session_timeout_ms applies only within
        // one.
        if (c < 0) c = get(-1);
        if (c < 0) continue;
        on_char(static_cast<std::uint8_t>(c));
    }
}

void RadioSim::on_char(std::uint8_t c)
{
    if (c == cmd_link_check) {
        // The mode is dropped even when the echo is then withheld, so a begin command is needed
        // again before further Type A block writes or byte exchanges.
        mode_ = Mode::idle;
        if (begin_command_ignored(c)) return;
        put(c);
        count(&SimStats::link_checks);
        note("link check");
        return;
    }
    switch (options_.radio) {
    case SimRadio::type_p:
        if (c == block_start_type_p) {
            store_block(c);
        } else if (c == cmd_request_type_p) {
            count(&SimStats::requests);
            // With an argument of 3, requests 1 to 3 get the wrong character and the fourth gets
            // the blocks. A link check does not reset this count.
            if (options_.fault == SimFault::late_answer && requests_answered_wrong_ < options_.fault_arg) {
                ++requests_answered_wrong_;
                put(wrong_answer_char);
                return;
            }
            send_blocks();
        }
        break;
    case SimRadio::type_a:
    case SimRadio::type_a8:
        if (c == cmd_begin_block_write) {
            if (begin_command_ignored(c)) return;
            put(c);
            mode_ = Mode::block_write;
            note("begin block write");
        } else if (c == cmd_request_type_a) {
            count(&SimStats::requests);
            send_blocks();
        } else if (mode_ == Mode::block_write && is_counter_char(c)) {
            // The mode stays on after a block, so one begin command covers a whole run of blocks.
            store_block(c);
        }
        break;
    case SimRadio::type_bc:
        // System characters are tested first and leave the mode as it is, so one begin command
        // serves many bytes. Another begin command can still switch between writing and reading.
        if (mode_ == Mode::byte_write && is_system_char(c)) {
            byte_write(c);
        } else if (mode_ == Mode::byte_read && is_system_char(c)) {
            byte_read(c);
        } else if (c == cmd_begin_byte_write || c == cmd_begin_byte_read) {
            if (begin_command_ignored(c)) return;
            put(c);
            mode_ = c == cmd_begin_byte_write ? Mode::byte_write : Mode::byte_read;
            note(c == cmd_begin_byte_write ? "begin byte write" : "begin byte read");
        }
        break;
    }
}

// One block a write sends. `first` is the character that started it: 0x40 for
// Type P, the section character for Type A.
void RadioSim::store_block(std::uint8_t first)
{
    const bool type_p = options_.radio == SimRadio::type_p;
    const int n = type_p ? 16 : 8;
    // Sized for the larger block: section and block, two characters per data byte, two for the
    // checksum. That is 36 for 16 data bytes and 20 for 8.
    int chars[2 + 2 * 16 + 2];
    const int total = 2 + 2 * n + 2;
    int have = 0;
    // For Type A the starting character is already the section. For Type P it is only a start
    // mark, so the section is still to come.
    if (!type_p) chars[have++] = first;
    while (have < total) {
        int c = get_in_session();
        if (c < 0) {
            count(&SimStats::sessions_abandoned);
            note("block write abandoned after %d characters", have);
            return;
        }
        chars[have++] = c;
    }
    const int section = chars[0] - 0x30, block = chars[1] - 0x30;
    std::uint8_t data[16];
    for (int i = 0; i < n; ++i) {
        data[i] = rebuild_byte(static_cast<std::uint8_t>(chars[2 + 2 * i]), static_cast<std::uint8_t>(chars[3 + 2 * i]));
    }
    const std::uint8_t sent_sum = rebuild_byte(static_cast<std::uint8_t>(chars[total - 2]),
                                               static_cast<std::uint8_t>(chars[total - 1]));
    const int last_section = type_p ? 15 : options_.radio == SimRadio::type_a8 ? 8 : 10;
    const int first_section = type_p ? 0 : 1;
    // The ranges stand before the checksum, so block_checksum runs only on valid numbers. They
    // also keep the offset used by store inside the image.
    bool good = is_counter_char(chars[0]) && section >= first_section && section <= last_section &&
                block >= 0 && block < 8 && block_checksum(section, block, data, n) == sent_sum;
    if (good && options_.fault != SimFault::wrong_ack) {
        // For Type P, section 2 block 3 goes to 2 * 128 + 3 * 16 = 304. Type A blocks are half as
        // long, so eight of them fill only the first 64 bytes of a section.
        store(section * eeprom_section_size + block * n, data, n);
        count(&SimStats::blocks_stored);
        // Acceptance is the block's own last checksum character sent back.
        put(static_cast<std::uint8_t>(chars[total - 1]));
        note("stored section %d block %d", section, block);
    } else {
        count(&SimStats::blocks_rejected);
        put(rejection_char);
        note("rejected block (section char 0x%02X, block char 0x%02X)", chars[0], chars[1]);
    }
}

void RadioSim::send_blocks()
{
    const bool type_p = options_.radio == SimRadio::type_p;
    const int first = type_p ? 0 : 1;
    const int last = type_p ? 15 : options_.radio == SimRadio::type_a8 ? 8 : 10;
    note("sending sections %d to %d", first, last);
    for (int s = first; s <= last; ++s) {
        for (int b = 0; b < 8; ++b) {
            if (!send_block(s, b)) {
                count(&SimStats::sessions_abandoned);
                note("read abandoned at section %d block %d", s, b);
                return;
            }
            // Reached only when the whole block went through, so a block cut short is not counted.
            count(&SimStats::blocks_sent);
        }
    }
}

bool RadioSim::send_block(int section, int block)
{
    const bool type_p = options_.radio == SimRadio::type_p;
    const int n = type_p ? 16 : 8;
    std::uint8_t data[16];
    {
        // The block is copied and the lock released before anything is sent, because each wait for
        // the PC can last up to session_timeout_ms.
        std::lock_guard lock(mutex_);
        std::copy_n(image_.section(section) + block * n, n, data);
    }
    if (type_p && !put_and_expect_echo(block_start_type_p)) return false;
    if (!put_and_expect_echo(counter_char(section))) return false;
    if (!put_and_expect_echo(counter_char(block))) return false;
    for (int i = 0; i < n; ++i) {
        if (!put_and_expect_echo(high_char(data[i]))) return false;
        if (!put_and_expect_echo(low_char(data[i]))) return false;
    }
    // The PC answers each checksum character with its own.
    const std::uint8_t sum = block_checksum(section, block, data, n);
    // Uses put rather than put_and_expect_echo, because what comes back is the PC's own checksum
    // and a difference must not count as an echo error.
    put(high_char(sum));
    int pc_high = get_in_session();
    if (pc_high < 0) return false;
    put(low_char(sum));
    int pc_low = get_in_session();
    if (pc_low < 0) return false;
    // A differing checksum is counted but does not stop the read; the next block follows.
    if (rebuild_byte(static_cast<std::uint8_t>(pc_high), static_cast<std::uint8_t>(pc_low)) != sum) {
        count(&SimStats::checksum_errors);
    }
    return true;
}

// Echoes the system character, takes two address and two value characters without answering them,
// then returns the last one as acceptance.
void RadioSim::byte_write(std::uint8_t system_char)
{
    put(system_char);
    int c[4];
    for (int& x : c) {
        x = get_in_session();
        if (x < 0) {
            count(&SimStats::sessions_abandoned);
            return;
        }
    }
    const int system = system_char - 0x30;
    const int address = rebuild_byte(static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]));
    const std::uint8_t value = rebuild_byte(static_cast<std::uint8_t>(c[2]), static_cast<std::uint8_t>(c[3]));
    // An address past the end of the section would land in the next system's bytes, so it is
    // refused.
    if (address >= eeprom_section_size || options_.fault == SimFault::wrong_ack) {
        put(rejection_char);
        return;
    }
    // Systems count from 1 and sections from 0: system 16 at address 5 is stored at 15 * 128 + 5 =
    // 1925.
    store((system - 1) * eeprom_section_size + address, &value, 1);
    count(&SimStats::bytes_stored);
    put(static_cast<std::uint8_t>(c[3]));
}

// Answers with the byte's high character, waits for its echo, then sends the low one. Nothing is
// awaited after that, and whatever comes next goes to serve.
void RadioSim::byte_read(std::uint8_t system_char)
{
    put(system_char);
    int hi = get_in_session();
    if (hi < 0) return;
    int lo = get_in_session();
    if (lo < 0) return;
    const int system = system_char - 0x30;
    const int address = rebuild_byte(static_cast<std::uint8_t>(hi), static_cast<std::uint8_t>(lo));
    if (address >= eeprom_section_size) return;  // no such byte: the PC times out
    std::uint8_t v = 0;
    {
        std::lock_guard lock(mutex_);
        v = image_.section(system - 1)[address];
    }
    if (!put_and_expect_echo(high_char(v))) return;
    put(low_char(v));
    count(&SimStats::bytes_sent);
}
