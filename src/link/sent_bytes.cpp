/*
 * Works out which bytes of a 2048-byte image a write transfers, and reports where a held memory
 * differs in them. The comparison builds a mask from the sent image, then walks the image part by
 * part, a section for radios or a page for control units, and yields one difference for each part
 * with a mismatch. Bytes outside the mask are not compared.
 */
#include "link/sent_bytes.h"

#include "codec/control_unit_image.h"
#include "codec/eeprom_image.h"
#include "link/block_link.h"

namespace {

constexpr int memory_image_size = 2048;
// Sections each block radio moves.
constexpr int type_p_first = 0, type_p_last = 15;
constexpr int type_a_first = 1, type_a_last = 10, type_a_eight_last = 8;
// The byte method's areas: the radio-wide addresses of systems 1 and 2, the
// fixed part a system in mode 7 moves, and the bytes a used system's write moves.
constexpr int radio_wide_first = 98, radio_wide_last = 108;
constexpr int unused_system_last = 10, used_system_write_last = 98;
constexpr std::uint8_t mode_unused = 7;

}  // namespace

const char* memory_part_name(RadioType type) { return is_control_unit(type) ? "page" : "section"; }

std::string verify_failed_text(RadioType type, const MemoryDifference& d)
{
    return std::string("Verify failed: ") + memory_part_name(type) + " " + std::to_string(d.section) + " differs";
}

std::vector<bool> bytes_a_write_sends(RadioType type, const MemoryBytes& image, bool eight_systems)
{
    std::vector<bool> sent(memory_image_size, false);
    auto mark = [&](int section, int first, int last) {
        // Both ends are included; offset 5 of section 2 is index 2 * 128 + 5 = 261.
        for (int a = first; a <= last; ++a) sent[section * eeprom_section_size + a] = true;
    };
    switch (type) {
    case RadioType::type_p:
        for (int s = type_p_first; s <= type_p_last; ++s) {
            mark(s, 0, blocks_per_section * block_size(BlockRadio::type_p) - 1);
        }
        break;
    case RadioType::type_a:
        for (int s = type_a_first; s <= (eight_systems ? type_a_eight_last : type_a_last); ++s) {
            mark(s, 0, blocks_per_section * block_size(BlockRadio::type_a) - 1);
        }
        break;
    case RadioType::type_b:
    case RadioType::type_c:
        // Marked whatever the mode: an unused system 1 has 0 to 10 and 98 to 108 marked, a used
        // one 0 to 108, with 98 marked twice.
        mark(0, radio_wide_first, radio_wide_last);
        mark(1, radio_wide_first, radio_wide_last);
        for (int s = 0; s < eeprom_sections; ++s) {
            const bool unused = image[s * eeprom_section_size] == mode_unused;
            mark(s, 0, unused ? unused_system_last : used_system_write_last);
        }
        break;
    default:
        sent.assign(memory_image_size, true);
        break;
    }
    return sent;
}

std::vector<MemoryDifference> compare_sent_bytes(RadioType type, const MemoryBytes& sent, const MemoryBytes& held,
                                                 bool eight_systems)
{
    // The mask comes from the sent image, because its mode bytes decide what a write moves, not
    // those in the held memory.
    const std::vector<bool> mask = bytes_a_write_sends(type, sent, eight_systems);
    const int part = is_control_unit(type) ? cu_page_size : eeprom_section_size;
    std::vector<MemoryDifference> out;
    for (int start = 0; start < memory_image_size; start += part) {
        MemoryDifference d;
        d.section = start / part;
        bool differs = false;
        for (int i = 0; i < part; ++i) {
            if (!mask[start + i] || sent[start + i] == held[start + i]) continue;
            // The first mismatch sets the start and each one moves the end: mismatches at 3 and 9
            // give 3 to 9, even if bytes between them match.
            if (!differs) d.first_byte = i;
            d.last_byte = i;
            differs = true;
        }
        if (differs) out.push_back(d);
    }
    return out;
}
