// The screen layout of the control unit messages: the unit settings at the top, the
// group texts of one system below at the left and, for the Corvane unit, the status
// texts at the right; the current file name on the bottom row. The message editor
// paints its edit copy this way, and the main screen shows the stored data so.
#pragma once

#include <string>

#include "model/message_data.h"
#include "state/program_state.h"
#include "ui/window.h"

// Draws `m` of a unit type for `system` (0-15; a larger number shows system 1) into
// `w`, a window of the full screen, with `file_name` on the bottom row. `editor`: the
// editor's form of the system title ("System %d Messages ") and blanks after every
// text to wipe a longer one; else the summary's ("System %2d Messages") on a cleared
// window.
void paint_control_unit_screen(ui::Window w, const ControlUnitMessages& m, RadioType unit,
                               const std::string& file_name, int system, bool editor);

// The main screen's summary of the stored message data for `system`, or for the
// remembered system: what the configuration summary paints while a control unit
// type is selected.
void paint_control_unit_summary(ui::Window main_window, const ProgramState& s, int system);
inline void paint_control_unit_summary(ui::Window main_window, const ProgramState& s)
{
    paint_control_unit_summary(main_window, s, s.remembered_system);
}
