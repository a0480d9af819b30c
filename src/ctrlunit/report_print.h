// The print command for a control unit type: printer check and header (the
// "Printer not ready..." prompt while the printer cannot be opened), the body, and
// the printer closed.
#pragma once

#include "state/program_state.h"

// False when abandoned at the printer check.
bool print_control_unit_report(const ProgramState& s);
