/*
 * Builds the printed text of a control unit's messages in a string, then sends it to a stream in
 * one write and flushes it. The full report gives the header settings, systems in blocks of three,
 * then system 16 beside the status messages; a separate printout covers a single system. Both take
 * the number of groups from the unit type.
 */
#include "reports/control_unit_report.h"

#include <cstdarg>
#include <cstdio>

#include "model/message_data.h"

namespace {

void add(std::string& out, const char* format, ...)
{
    char buf[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text needed, not what it stored, so a 300-character
    // result is appended as the 255 that fit. A negative return appends nothing.
    if (n > 0) out.append(buf, static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1);
}

// Three systems side by side, first_system counted from 0.
void add_system_block(std::string& out, const ControlUnitMessages& m, int first_system, int groups)
{
    out += "\r\n\r\n";
    for (int s = first_system; s < first_system + 3; ++s) add(out, "  System %d Messages      ", s + 1);
    out += "\r\n\r\n";
    for (int g = 0; g < groups; ++g) {
        // The width of 10 pads short texts to keep the three columns aligned, but does not cut
        // longer ones.
        for (int s = first_system; s < first_system + 3; ++s)
            add(out, "Group %2d: %-10s     ", g + 1, group_text(m, s, g).c_str());
        out += "\r\n";
    }
}

}  // namespace

std::string control_unit_report_text(const ControlUnitMessages& m, RadioType unit, const std::string& current_file)
{
    const ControlUnitHeader& h = m.header;
    bool corvane = is_corvane_unit(unit);
    int groups = control_unit_group_count(unit);
    std::string out;

    // Appended directly rather than through add, so a long file name or note is not cut at its
    // buffer size.
    out += "File Name: " + current_file + "\r\n";
    out += "Note: " + note_text(h) + "\n\r";
    add(out, "Turn-off Delay: %s\r\n", turn_off_delay_text(h.turn_off_delay));
    add(out, "Horn Key: %s\r\n", key_off_yes_no(h.horn_key_off));
    if (corvane) {
        add(out, "Emergency:  %s\r\n", key_off_yes_no(h.emergency_off));
        add(out, "Status Key: %s\r\n", status_key_yes_no(h.status_key));
    }
    out += "\r\n";

    // Starts of 0, 3 and 6 put systems 1 to 9 before the form feed; 9 and 12 put 10 to 15 after
    // it, leaving system 16 for the mixed block.
    for (int first = 0; first < 9; first += 3) add_system_block(out, m, first, groups);
    out += "\f";
    for (int first = 9; first < 15; first += 3) add_system_block(out, m, first, groups);

    out += "\r\n\r\n";
    out += "  System 16 Messages       Status Messages\r\n\r\n";
    for (int g = 0; g < 8; ++g) {
        add(out, "Group %2d: %-10s     ", g + 1, group_text(m, 15, g).c_str());
        add(out, "Status %d: %-10s\r\n", g + 1, status_text(m, g).c_str());
    }
    // Groups past the eighth have no status message beside them; with 8 groups this loop does not
    // run.
    for (int g = 8; g < groups; ++g) add(out, "Group %2d: %-10s     \r\n", g + 1, group_text(m, 15, g).c_str());
    out += "\f";
    return out;
}

void write_control_unit_report(std::ostream& out, const ControlUnitMessages& messages, RadioType unit,
                               const std::string& current_file)
{
    std::string text = control_unit_report_text(messages, unit, current_file);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
}

void write_control_unit_system_printout(std::ostream& out, const ControlUnitMessages& messages, RadioType unit,
                                        int slot)
{
    // A slot out of range leaves the stream untouched, form feed included.
    if (slot < 0 || slot >= cu_systems) return;
    std::string text;
    add(text, "   System %d Messages\r\n\r\n", slot + 1);
    const int groups = control_unit_group_count(unit);
    for (int g = 0; g < groups; ++g) add(text, "Group %2d: %s\r\n", g + 1, group_text(messages, slot, g).c_str());
    text += "\f";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
}
