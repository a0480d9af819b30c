// The control unit message editor: "Edit Current Worksheet" while a control unit
// type is selected. It edits a copy of the message data in three forms (unit
// settings, the groups of one system, the status texts), moved between with the
// arrow and page keys; Ctrl+Enter stores everything, Esc nothing.
#pragma once

#include "state/program_state.h"
#include "ui/window.h"

// Runs the editor in `screen`, a shown full-screen window (25 x 80, role 22), until
// it is accepted or abandoned. The window stays open.
void run_control_unit_editor(ProgramState& s, ui::Window screen);

// Opens a full-screen window (25 x 80, role 22), runs the editor in it until it is
// accepted or abandoned, and closes it. The caller repaints the main screen.
void open_control_unit_editor(ProgramState& s);
