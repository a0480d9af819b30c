/*
 * Lays out the control unit messages as labelled lines written straight into a window. The message
 * editor and the main screen's summary share one painting routine, and its editor flag decides
 * whether short texts are padded. The unit type decides whether the emergency, status key and
 * status text parts appear and how many groups are listed.
 */
#include "worksheets/unit_screen.h"

#include <cstdio>
#include <cstring>
#include <string>


namespace {

// "label" + text, followed in the editor by blanks up to `wipe` characters of text.
void put(ui::Window w, int row, int col, const std::string& label, const std::string& text, int wipe, bool editor)
{
    std::string line = label + text;
    // A 4-character text with a wipe of 10 gets 6 blanks. The comparison must come first, since
    // the unsigned subtraction would wrap for a text longer than the wipe.
    if (editor && static_cast<int>(text.size()) < wipe) line.append(static_cast<std::size_t>(wipe) - text.size(), ' ');
    ui::write(w, row, col, -1, line);
}

std::string numbered(const char* format, int n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

}  // namespace

void paint_control_unit_screen(ui::Window w, const ControlUnitMessages& m, RadioType unit,
                               const std::string& file_name, int system, bool editor)
{
    // Negative numbers fall back to the first system as well, before the value is used to pick
    // group texts.
    if (system < 0 || system > 15) system = 0;
    const ControlUnitHeader& h = m.header;
    bool corvane = is_corvane_unit(unit);

    put(w, 2, 2, "Note: ", note_text(h), 80, editor);
    put(w, 4, 2, "Turn-off Delay:   ", turn_off_delay_text(h.turn_off_delay), 12, editor);
    put(w, 5, 2, "Horn Key (Y/N):   ", key_off_yes_no(h.horn_key_off), 0, editor);
    if (corvane) {
        put(w, 6, 2, "Emergency (Y/N):  ", key_off_yes_no(h.emergency_off), 0, editor);
        put(w, 7, 2, "Status Key (Y/N): ", status_key_yes_no(h.status_key), 0, editor);
    }

    ui::write(w, 9, 12, -1, numbered(editor ? "System %d Messages " : "System %2d Messages", system + 1));
    for (int g = 0; g < control_unit_group_count(unit); ++g)
        put(w, 11 + g, 9, numbered("Group %2d:  ", g + 1), group_text(m, system, g), 10, editor);
    if (corvane) {
        ui::write(w, 9, 50, -1, "Status Messages");
        for (int k = 0; k < cu_status_texts; ++k)
            put(w, 11 + k, 47, numbered("Status %2d:  ", k), status_text(m, k), 10, editor);
    }

    char name[96];
    // The name is right-aligned in 30 characters plus a blank, so from column 49 it fills the row
    // to column 79.
    std::snprintf(name, sizeof name, "%30s ", file_name.c_str());
    ui::write(w, 24, 49, -1, name);
}

void paint_control_unit_summary(ui::Window main_window, const ProgramState& s, int system)
{
    paint_control_unit_screen(main_window, s.unit_messages, s.settings.radio_type, s.files.current_file, system,
                              false);
}
