// The Files commands "Export Configuration as Text" and "Import Configuration from
// Text": the worksheet (or the control unit's message data) as a readable text
// file, and back. The file name is asked as in the write and read dialogs.
#pragma once

#include <string>
#include <vector>

#include "state/program_state.h"

inline constexpr const char* export_text_title = "< Export Configuration as Text >";
inline constexpr const char* import_text_title = "< Import Configuration from Text >";
inline constexpr const char* import_problems_title = "< Import Problems: nothing was changed >";
inline constexpr const char* text_storing = "Storing Configuration as Text...";
inline constexpr const char* text_reading = "Reading Configuration Text...";

// The name field of both dialogs is kept in the state's dialog memory.

// Export: the name dialog, the overwrite question for an existing file, the write.
void export_configuration_text_command(ProgramState& s);

// Import: the question "Any Current Data will be overwritten.", the name dialog,
// the read and the checks. A document with problems leaves the worksheet as it was
// and lists every problem in a scrolling window.
void import_configuration_text_command(ProgramState& s);

// The problems as the window lists them: lines of at most `width` characters, a
// longer one wrapped with its continuation indented.
std::vector<std::string> problem_window_lines(const std::vector<std::string>& problems, int width);
