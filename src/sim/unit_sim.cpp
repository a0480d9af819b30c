/*
 * Runs a control unit's dialogue as a loop with two states. Outside a session each time-out sends
 * a call, and the PC's hello opens the session; inside one, page commands lead to write_block() or
 * send_page(). A time-out or the end of the last page clears in_session_, which brings the calls
 * back. Characters of a session go through put(), which counts them and applies the character
 * faults, while calls bypass it.
 */
#include "sim/unit_sim.h"

#include <algorithm>
#include <utility>

#include "model/message_data.h"
#include "link/unit_link.h"
#include "sim/sim_fault_text.h"

namespace {

constexpr std::uint8_t rejection_char = 0x15;  // never a checksum character

// A byte travels as two characters, 0x30 plus four bits each, high half first: 0xA5 goes out as
// 0x3A 0x35.
bool is_digit_char(int c) { return c >= 0x30 && c <= 0x3F; }
std::uint8_t high_char(std::uint8_t b) { return static_cast<std::uint8_t>(0x30 + (b >> 4)); }
std::uint8_t low_char(std::uint8_t b) { return static_cast<std::uint8_t>(0x30 + (b & 0x0F)); }
// The mask drops what the shift pushes past eight bits: 0x3A and 0x35 give 0x3A0, then 0xA0, then
// 0xA5.
std::uint8_t rebuild(int first, int second) { return static_cast<std::uint8_t>(((first << 4) & 0xFF) | (second & 0x0F)); }

std::string lower(const std::string& s)
{
    std::string t;
    for (char c : s) t += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return t;
}

}  // namespace

bool parse_unit_sim_type(const std::string& text, RadioType& unit)
{
    std::string t = lower(text);
    if (t == "kdx") unit = RadioType::kdx_control_unit;
    else if (t == "corvane") unit = RadioType::corvane_control_unit;
    else return false;
    return true;
}

bool parse_unit_sim_fault(const std::string& text, UnitSimFault& fault, int& arg)
{
    // The number is the character a fault strikes when the text gives none: "garble" alone means
    // the 40th. "stop-after" has 0 and is refused without a number.
    static const SimFaultName<UnitSimFault> table[] = {
        {"none", UnitSimFault::none, -1},         {"silent", UnitSimFault::silent, -1},
        {"drop-char", UnitSimFault::drop_char, 40}, {"garble", UnitSimFault::garble, 40},
        {"wrong-ack", UnitSimFault::wrong_ack, -1}, {"stop-after", UnitSimFault::stop_after, 0},
        {"letter", UnitSimFault::letter, 40},
    };
    return parse_sim_fault_text(text, table, fault, arg);
}

ControlUnitImage blank_unit_image(RadioType unit)
{
    ControlUnitMessages m;
    set_default_messages(m);
    ControlUnitImage image;
    encode_control_unit_image(m, unit, image);
    return image;
}

// The base class is built before options_, so the log and the unit type are read from `options`
// before it is moved from.
ControlUnitSim::ControlUnitSim(UnitSimOptions options)
    : SimEngine(options.log, blank_unit_image(options.unit)), options_(std::move(options))
{
}

bool ControlUnitSim::load_image(std::string& error)
{
    return load_image_file(options_.image_path, blank_unit_image(options_.unit), "2048-byte control unit image",
                           error);
}

bool ControlUnitSim::fallen_silent() const
{
    if (options_.fault == UnitSimFault::silent) return true;
    std::lock_guard lock(mutex_);
    // Here the count is of characters already put, so >= is right: with stop-after=3 the calls
    // cease once the third has been counted.
    return options_.fault == UnitSimFault::stop_after && stats_.chars_sent >= options_.fault_arg;
}

void ControlUnitSim::call()
{
    if (fallen_silent()) return;
    // Sent past put(), so that calls neither shift the character number a fault waits for nor use
    // up the stop-after allowance.
    send(cu_unit_hello);
    count(&UnitSimStats::calls);
}

void ControlUnitSim::put(std::uint8_t c)
{
    // Counted before the fault is applied, so numbering starts at 1 and a lost character still
    // takes its number.
    const int n = count(&UnitSimStats::chars_sent);
    switch (options_.fault) {
    case UnitSimFault::silent: return;
    case UnitSimFault::stop_after:
        // With stop-after=3, characters 1 to 3 go out and the 4th is the first one held back.
        if (n > options_.fault_arg) return;
        break;
    case UnitSimFault::drop_char:
        if (n == options_.fault_arg) return;
        break;
    case UnitSimFault::garble:
        if (n == options_.fault_arg) c ^= 0x01;
        break;
    case UnitSimFault::letter:
        if (n == options_.fault_arg)
            c = options_.unit == RadioType::corvane_control_unit ? cu_letter_corvane : cu_letter_kdx;
        break;
    default: break;
    }
    send(c);
}

bool ControlUnitSim::put_and_expect_echo(std::uint8_t c)
{
    put(c);
    int e = get(options_.session_timeout_ms);
    if (e < 0) return false;
    // put() changes only its own copy, so `c` is the character before any fault: a garbled one
    // that is echoed faithfully counts as an error here. A wrong echo does not end the page; only
    // a missing one does.
    if (e != c) count(&UnitSimStats::echo_errors);
    return true;
}

void ControlUnitSim::serve(SimPort& port)
{
    begin_serving(port);
    in_session_ = false;
    while (!stopping_) {
        if (!in_session_) {
            // The time-out sets the pace of the calls: each one that runs out without a character
            // sends the next call.
            int c = get(options_.call_interval_ms);
            if (stopping_) break;
            if (c < 0) {
                call();
            } else if (c == cu_pc_hello) {
                // The confirmation goes through put() and is therefore character 1 of the first
                // session, the one that garble=1 hits.
                put(cu_pc_hello);
                count(&UnitSimStats::handshakes);
                in_session_ = true;
                note("handshake");
            }
            continue;
        }
        int c = get(options_.session_timeout_ms);
        if (stopping_) break;
        if (c < 0) {
            in_session_ = false;
            count(&UnitSimStats::sessions_abandoned);
            // Page commands are two apart, so an even distance of 0 to 14 selects page 0 to 7: a
            // distance of 6 is page 3. Other characters are ignored and the session goes on.
            note("session ended: the PC fell silent");
        } else if (c >= cu_write_page_cmd && c <= cu_write_page_cmd + 14 && (c - cu_write_page_cmd) % 2 == 0) {
            write_block((c - cu_write_page_cmd) / 2);
        } else if (c >= cu_read_page_cmd && c <= cu_read_page_cmd + 14 && (c - cu_read_page_cmd) % 2 == 0) {
            send_page((c - cu_read_page_cmd) / 2);
        }
    }
}

// One block of a page write, after its page command: the length "8", the offset as
// two characters, 8 bytes and the checksum.
void ControlUnitSim::write_block(int page)
{
    // serve() has already taken the page command. What follows is 1 length character, 2 for the
    // offset, 16 for the data and 2 for the checksum, at indexes 0 to 20.
    int chars[cu_write_block_chars - 1];
    for (int& x : chars) {
        x = get(options_.session_timeout_ms);
        if (x < 0) {
            in_session_ = false;
            count(&UnitSimStats::sessions_abandoned);
            note("page %d write abandoned", page);
            return;
        }
    }
    // Judged only once the whole block is in, so the rest of a bad block is not mistaken for page
    // commands.
    bool good = chars[0] == cu_block_length_char && is_digit_char(chars[1]) && is_digit_char(chars[2]);
    // 0x33 0x38 gives 3 * 16 + 8 = 56. Characters outside the digit range give a meaningless
    // number, but `good` is already false then and nothing is stored.
    const int offset = (chars[1] - 0x30) * 16 + (chars[2] - 0x30);
    std::uint8_t data[cu_block_bytes];
    for (int i = 0; i < cu_block_bytes; ++i) {
        good = good && is_digit_char(chars[3 + 2 * i]) && is_digit_char(chars[4 + 2 * i]);
        data[i] = rebuild(chars[3 + 2 * i], chars[4 + 2 * i]);
    }
    good = good && offset % cu_block_bytes == 0 &&
           rebuild(chars[19], chars[20]) == write_block_checksum(data, offset);
    // With wrong_ack even a correct block takes the rejection path, so it is not stored either.
    if (good && options_.fault != UnitSimFault::wrong_ack) {
        store(cu_page_size * page + offset, data, cu_block_bytes);
        count(&UnitSimStats::blocks_stored);
        put(static_cast<std::uint8_t>(chars[20]));
        note("stored page %d offset %d", page, offset);
        // Only the last block of the last page ends the session; a rejected block leaves it open,
        // so the PC can send the block again.
        if (page == cu_pages - 1 && offset == cu_page_size - cu_block_bytes) in_session_ = false;
    } else {
        count(&UnitSimStats::blocks_rejected);
        put(rejection_char);
        note("rejected block of page %d", page);
    }
}

void ControlUnitSim::send_page(int page)
{
    std::uint8_t data[cu_page_size];
    {
        // The page is copied first, so the lock is not held during the slow exchange and a
        // set_image() meanwhile cannot mix two images in one page.
        std::lock_guard lock(mutex_);
        std::copy_n(image_.bytes.begin() + cu_page_size * page, cu_page_size, data);
    }
    unsigned sum = 0;
    for (int i = 0; i < cu_page_size; ++i) {
        if (!put_and_expect_echo(high_char(data[i])) || !put_and_expect_echo(low_char(data[i]))) {
            in_session_ = false;
            count(&UnitSimStats::sessions_abandoned);
            note("page %d read abandoned at byte %d", page, i);
            return;
        }
        sum += data[i];
    }
    // The page ends with one more character, which the PC does not look at.
    put(low_char(static_cast<std::uint8_t>(sum)));
    count(&UnitSimStats::pages_sent);
    note("sent page %d", page);
    // Reading any other page leaves the session open for the next command.
    if (page == cu_pages - 1) in_session_ = false;
}
