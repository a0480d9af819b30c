/*
 * Moves a whole EEPROM image between the program and a radio. write_radio() and read_radio()
 * refuse control units, do the link check where it applies and hand over to send_image() or
 * receive_image(), which choose the block method for Type P and Type A and the byte method for
 * Type B and Type C. Each loop reports progress, notes the step for the trace and then makes one
 * exchange, giving up at the first one that fails. What was exchanged before that point stays in
 * the radio or the image, so a failed transfer can leave either partly updated.
 */
#include "link/radio_transfer.h"

#include <string>

#include "link/block_link.h"
#include "link/byte_link.h"
#include "link/radio_wire.h"

namespace {

constexpr const char* text_not_a_radio = "Error--Invalid radio types have been specified.";

// Sections each block radio moves, and the section whose rejection (on a write)
// or missing header (on a read, and the one after it) means an 8-system Type A.
constexpr int type_p_first_section = 0, type_p_last_section = 15;
constexpr int type_a_first_section = 1, type_a_last_section = 10;
constexpr int type_a_eight_system_section = 9;

// The byte method's areas.
constexpr int radio_wide_first = 98, radio_wide_last = 108;
constexpr int system_mode_unused = 7;
constexpr int unused_system_last = 10;  // a system whose mode is 7 moves addresses 0 to 10
// Writing a system in use stops at 98 while reading goes on to 104, so a used system takes 99 byte
// writes but 105 byte reads. An unused one takes 11 either way.
constexpr int used_system_write_last = 98;
constexpr int used_system_read_last = 104;

// The second member is true only for a Type A radio found to have 8 systems, which ends a transfer
// early but without an error text.
TransferResult fail(const char* text) { return {text, false}; }

void note_block(SerialLine& line, int section, int block)
{
    line.note_step("section " + std::to_string(section) + " block " + std::to_string(block));
}

void note_byte(SerialLine& line, int system, int address)
{
    line.note_step("system " + std::to_string(system) + " address " + std::to_string(address));
}

TransferResult fail_flushed(SerialLine& line, const char* text)
{
    line.flush(flush_both);
    return fail(text);
}

bool is_byte_radio(RadioType t) { return t == RadioType::type_b || t == RadioType::type_c; }

void report_section(TransferProgress* p, int section)
{
    if (p) p->section_started(section);
}

void report_system(TransferProgress* p, int system)
{
    if (p) p->system_started(system);
}

void report_byte(TransferProgress* p, bool radio_wide, int system, int address)
{
    if (p) p->byte_started(radio_wide, system, address);
}

TransferResult send_blocks(SerialLine& line, BlockRadio radio, const EepromImage& image, TransferProgress* progress)
{
    const bool type_a = radio == BlockRadio::type_a;
    const int first = type_a ? type_a_first_section : type_p_first_section;
    const int last = type_a ? type_a_last_section : type_p_last_section;
    for (int s = first; s <= last; ++s) {
        report_section(progress, s);
        for (int b = 0; b < blocks_per_section; ++b) {
            note_block(line, s, b);
            BlockWriteResult r = write_block(line, radio, image, s, b);
            if (r == BlockWriteResult::acknowledged) continue;
            // Only an outright rejection in section 9 means 8 systems. Any other failure there, or
            // a rejection in sections 1 to 8 or 10, is an error.
            if (type_a && r == BlockWriteResult::rejected && s == type_a_eight_system_section) {
                return {nullptr, true};  // a radio with 8 systems
            }
            return fail(text_no_response);
        }
    }
    return {};
}

TransferResult receive_blocks(SerialLine& line, BlockRadio radio, EepromImage& image, TransferProgress* progress)
{
    const bool type_a = radio == BlockRadio::type_a;
    const int first = type_a ? type_a_first_section : type_p_first_section;
    const int last = type_a ? type_a_last_section : type_p_last_section;
    // Drops bytes left over from earlier traffic, which would otherwise be taken for the start of
    // the first header.
    line.flush(flush_receive);
    for (int s = first; s <= last; ++s) {
        report_section(progress, s);
        // Shared by all blocks of one section through read_block_data() and cleared again for the
        // next section.
        bool timeout_flag = false;
        for (int b = 0; b < blocks_per_section; ++b) {
            note_block(line, s, b);
            // The last argument is true just once in a transfer, for the very first block: section
            // 0 block 0 on Type P, section 1 block 0 on Type A.
            if (!read_block_header(line, radio, s, b, s == first && b == 0)) {
                line.flush(flush_both);
                // Unlike a write, a read accepts this in section 9 or 10. Once a header has
                // arrived, though, failing data is an error in those sections too.
                if (type_a && s >= type_a_eight_system_section) return {nullptr, true};
                return fail(text_no_response_dot);
            }
            if (read_block_data(line, radio, image, s, b, timeout_flag) != BlockDataResult::received) {
                return fail_flushed(line, text_cannot_receive);
            }
        }
    }
    return {};
}

TransferResult send_bytes(SerialLine& line, const EepromImage& image, TransferProgress* progress)
{
    // The radio-wide bytes lie in the sections of systems 1 and 2 and go out first, 11 for each,
    // whatever the mode of those systems.
    for (int system = 1; system <= 2; ++system) {
        for (int a = radio_wide_first; a <= radio_wide_last; ++a) {
            report_byte(progress, true, system, a);
            note_byte(line, system, a);
            if (!write_radio_byte(line, system, a, image.section(system - 1)[a])) return fail(text_no_response);
        }
    }
    for (int s = 0; s < eeprom_sections; ++s) {
        const int system = s + 1;
        const std::uint8_t* sec = image.section(s);
        // The mode at address 0 of the image sets the length: with mode 7 the loop ends after
        // address 10, otherwise after address 98.
        const int last = sec[0] == system_mode_unused ? unused_system_last : used_system_write_last;
        report_system(progress, system);
        for (int a = 0; a <= last; ++a) {
            report_byte(progress, false, system, a);
            note_byte(line, system, a);
            if (!write_radio_byte(line, system, a, sec[a])) return fail(text_no_response);
        }
    }
    return {};
}

TransferResult receive_bytes(SerialLine& line, EepromImage& image, TransferProgress* progress)
{
    auto take = [&](bool radio_wide, int system, int a) {
        report_byte(progress, radio_wide, system, a);
        note_byte(line, system, a);
        std::uint8_t v = 0;
        if (!read_radio_byte(line, system, a, v)) return false;
        // Stored only after a successful read, so a failed exchange leaves this byte of the image
        // as it was.
        image.section(system - 1)[a] = v;
        return true;
    };
    for (int system = 1; system <= 2; ++system) {
        for (int a = radio_wide_first; a <= radio_wide_last; ++a) {
            if (!take(true, system, a)) return fail(text_no_response);
        }
    }
    for (int s = 0; s < eeprom_sections; ++s) {
        const int system = s + 1;
        report_system(progress, system);
        // The first 11 addresses are read for every system, because the mode at address 0 must be
        // in the image before the test below can decide whether 11 to 104 follow.
        for (int a = 0; a <= unused_system_last; ++a) {
            if (!take(false, system, a)) return fail(text_no_response);
        }
        if (image.section(s)[0] == system_mode_unused) continue;
        for (int a = unused_system_last + 1; a <= used_system_read_last; ++a) {
            if (!take(false, system, a)) return fail(text_no_response);
        }
    }
    return {};
}

}  // namespace

TransferResult link_check(SerialLine& line)
{
    line.note_step("link check");
    if (echoed_command(line, cmd_link_check)) return {};
    return fail_flushed(line, text_no_response_dot);
}

TransferResult send_image(SerialLine& line, RadioType type, const EepromImage& image, TransferProgress* progress)
{
    switch (type) {
    // Type P has no begin command; its first block follows directly.
    case RadioType::type_p:
        return send_blocks(line, BlockRadio::type_p, image, progress);
    case RadioType::type_a:
        line.note_step("begin block write");
        if (!echoed_command(line, cmd_begin_block_write)) return fail(text_cannot_send);
        return send_blocks(line, BlockRadio::type_a, image, progress);
    case RadioType::type_b:
    case RadioType::type_c:
        line.note_step("begin byte write");
        if (!echoed_command(line, cmd_begin_byte_write)) return fail(text_cannot_send);
        return send_bytes(line, image, progress);
    default:
        return fail(text_not_a_radio);
    }
}

TransferResult receive_image(SerialLine& line, RadioType type, EepromImage& image, TransferProgress* progress)
{
    switch (type) {
    case RadioType::type_p:
        return receive_blocks(line, BlockRadio::type_p, image, progress);
    case RadioType::type_a:
        return receive_blocks(line, BlockRadio::type_a, image, progress);
    case RadioType::type_b:
    case RadioType::type_c:
        // Addresses that are not read, such as those above 10 in most unused systems, must come
        // out as zero and not as leftovers of an earlier image.
        image.bytes.fill(0);
        line.note_step("begin byte read");
        if (!echoed_command(line, cmd_begin_byte_read)) return fail(text_cannot_receive);
        return receive_bytes(line, image, progress);
    default:
        return fail(text_not_a_radio);
    }
}

TransferResult write_radio(SerialLine& line, RadioType type, const EepromImage& image, TransferProgress* progress)
{
    // Tested before the link check, so nothing is sent for a control unit.
    if (is_control_unit(type)) return fail(text_not_a_radio);
    TransferResult r = link_check(line);
    if (!r.ok()) return r;
    return send_image(line, type, image, progress);
}

TransferResult read_radio(SerialLine& line, RadioType type, EepromImage& image, TransferProgress* progress)
{
    if (is_control_unit(type)) return fail(text_not_a_radio);
    // Done ahead of the link check, so a Type B or Type C radio that does not answer leaves a
    // zeroed image and not the previous contents. For block radios the image is not cleared here.
    if (is_byte_radio(type)) image.bytes.fill(0);
    // A Type P read starts with its first block header and no link check, whereas write_radio()
    // makes the check for every type it accepts.
    if (type != RadioType::type_p) {
        TransferResult r = link_check(line);
        if (!r.ok()) return r;
    }
    return receive_image(line, type, image, progress);
}
