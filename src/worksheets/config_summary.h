// The configuration summary: the picture of the radio options and the system list
// that the main screen shows and that the configuration worksheet lays its fields
// over. The texts are built as (row, column, text) lines first, so that what the
// screen shows can be checked without one, and then written into a window.
#pragma once

#include "state/program_state.h"

#include <string>
#include <vector>

#include "model/radio_config.h"

struct SummaryText {
    int row;
    int column;
    std::string text;   // code page 437 bytes
    int role = -1;      // colour role, -1 the window's
};

// The lines of the summary of a radio model (none for the control unit types).
std::vector<SummaryText> configuration_summary_lines(const RadioConfiguration& config, RadioType type,
                                                     int system_count, const std::string& file_name);

// Where the line of slot `slot` (0-based) of the system list starts; false when
// the slot is not on the list of this radio type.
bool system_line_position(RadioType type, int system_count, int slot, int& row, int& column);

// "%2d- %s" with the system number and the mode's short name.
std::string system_line_text(int slot, int mode);
// "%2d-" followed by blanks: what clears a system's line before it is rewritten.
std::string system_line_blank(int slot);

// The file name line of row 24: 49 blanks and the name right-aligned in 30 columns,
// cut at the screen's edge.
std::string file_name_line(const std::string& file_name);

// Paints the summary of the state's configuration for its radio type into the selected
// window; for a control unit type, the control unit's own summary.
void paint_configuration_summary(const ProgramState& state);
