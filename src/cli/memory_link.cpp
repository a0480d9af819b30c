/*
 * Moves a whole memory image over one open line by one of two routes: control units get a
 * handshake and then page transfers, while radios go straight to the radio transfer. Both kinds of
 * result end up as one LinkOutcome. The steps reported on the way become a count and a share of
 * the work on the progress board, if there is one.
 */
#include "cli/memory_link.h"

#include <cstring>

#include "codec/control_unit_image.h"
#include "codec/eeprom_image.h"
#include "link/block_link.h"
#include "link/radio_transfer.h"
#include "link/unit_link.h"

namespace {

// Sections each block radio moves.
constexpr int type_p_first = 0, type_p_last = 15;
constexpr int type_a_first = 1, type_a_last = 10, type_a_eight_last = 8;
// The byte method's areas: the radio-wide addresses of systems 1 and 2, the
// fixed part a system in mode 7 moves, and the bytes a used system's write moves.
constexpr int radio_wide_first = 98, radio_wide_last = 108;
// Both are last addresses counted from 0, so an unused system moves 11 bytes and a used one 99.
constexpr int unused_system_last = 10, used_system_write_last = 98;
constexpr std::uint8_t mode_unused = 7;

bool is_byte_radio(RadioType t) { return t == RadioType::type_b || t == RadioType::type_c; }

// The radio transfers' steps as progress: the section (or, on the byte
// method, the system) under way and the share of the whole done.
class RadioProgress : public TransferProgress {
public:
    // total_bytes_ stays 0 for block radios and for reads; the callbacks below take that as the
    // sign to go by sections or systems instead of bytes.
    RadioProgress(ProgressSlot slot, RadioType type, const MemoryImage* sending)
        : slot_(slot), type_(type)
    {
        if (!is_byte_radio(type)) return;
        // A write moves a known number of bytes; a read is judged by systems.
        if (sending) {
            // The 11 radio-wide bytes, 98 to 108, are counted for two systems, which gives 22
            // before any system's own bytes.
            total_bytes_ = 2 * (radio_wide_last - radio_wide_first + 1);
            for (int s = 0; s < eeprom_sections; ++s) {
                // The first byte of a section holds its system's mode, which decides how many
                // bytes that system adds to the total.
                const bool unused = (*sending)[s * eeprom_section_size] == mode_unused;
                total_bytes_ += (unused ? unused_system_last : used_system_write_last) + 1;
            }
        }
    }

    void section_started(int section) override
    {
        const bool type_p = type_ == RadioType::type_p;
        const int first = type_p ? type_p_first : type_a_first;
        const int n = type_p ? type_p_last - type_p_first + 1 : type_a_last - type_a_first + 1;
        // Makes the count start at 1 whatever the first section is: section 0 on Type P and
        // section 1 on Type A both give k = 1 and a share of 0. Type A's section 10 gives 10 of 10
        // and 0.9, as that section has only begun.
        const int k = section - first + 1;
        report(k, n, static_cast<double>(k - 1) / n);
    }

    void system_started(int system) override
    {
        // Kept on writes too, where byte_started needs it for its label.
        system_ = system;
        if (total_bytes_ == 0) report(system, eeprom_sections, static_cast<double>(system - 1) / eeprom_sections);
    }

    void byte_started(bool /*radio_wide*/, int /*system*/, int /*address*/) override
    {
        if (total_bytes_ == 0) return;
        ++bytes_;
        // Bytes that come before any system has started are shown under section 1. The byte under
        // way is not yet counted as done, so the first one reports 0.
        report(system_ == 0 ? 1 : system_, eeprom_sections, static_cast<double>(bytes_ - 1) / total_bytes_);
    }

private:
    void report(int k, int n, double fraction)
    {
        if (slot_.board) slot_.board->update(slot_.slot, "section", k, n, fraction);
    }

    ProgressSlot slot_;
    RadioType type_;
    int total_bytes_ = 0;
    int bytes_ = 0;
    int system_ = 0;
};

CuProgress unit_progress(ProgressSlot slot)
{
    // The slot is captured by value, so the callback does not depend on this function's argument
    // after it returns.
    return [slot](int offset) {
        if (!slot.board) return;
        slot.board->update(slot.slot, "page", offset / cu_page_size + 1, cu_pages,
                           static_cast<double>(offset) / cu_image_size);
    };
}

LinkOutcome from_transfer(const TransferResult& r)
{
    LinkOutcome outcome;
    outcome.ok = r.ok();
    if (!r.ok()) outcome.failure = r.failure;
    outcome.eight_systems = r.eight_systems;
    return outcome;
}

LinkOutcome from_unit(CuLinkResult r)
{
    LinkOutcome outcome;
    outcome.ok = r == CuLinkResult::ok;
    if (!outcome.ok) {
        const char* text = cu_link_message(r);
        // A result without a text of its own is told as no response, so a failure does not build a
        // string from a null pointer.
        outcome.failure = text ? text : cu_msg_no_response;
    }
    return outcome;
}

}  // namespace


LinkOutcome write_memory(SerialLine& line, RadioType type, const MemoryImage& image, ProgressSlot progress)
{
    if (is_control_unit(type)) {
        CuLinkResult r = control_unit_handshake(line);
        // A failed handshake ends the call before any page is written.
        if (r != CuLinkResult::ok) return from_unit(r);
        ControlUnitImage unit;
        unit.bytes = image;
        return from_unit(write_control_unit_pages(line, unit, unit_progress(progress)));
    }
    EepromImage eeprom;
    eeprom.bytes = image;
    RadioProgress p(progress, type, &image);
    return from_transfer(write_radio(line, type, eeprom, &p));
}

LinkOutcome read_memory(SerialLine& line, RadioType type, MemoryImage& image, ProgressSlot progress)
{
    if (is_control_unit(type)) {
        ControlUnitImage unit;
        CuLinkResult r = control_unit_handshake(line);
        if (r != CuLinkResult::ok) return from_unit(r);
        r = read_control_unit_pages(line, unit, unit_progress(progress));
        // Pages arrive in a local image and are copied out only on success, so a read that breaks
        // off leaves the caller's image as it was.
        if (r == CuLinkResult::ok) image = unit.bytes;
        return from_unit(r);
    }
    EepromImage eeprom;
    RadioProgress p(progress, type, nullptr);
    LinkOutcome outcome = from_transfer(read_radio(line, type, eeprom, &p));
    if (outcome.ok) image = eeprom.bytes;
    return outcome;
}

