// The system worksheets as the configuration worksheet calls them. The
// configuration worksheet sets the state's current_system (state/program_state.h), opens and
// selects the system window, then calls the editor of the slot's mode; the editor
// builds its form in the selected window, runs it to its end (accepted or aborted)
// and returns. Closing the window and repainting the system's line are the caller's.
//
// The band that the system worksheets check against is the one the technician has
// just set on the configuration worksheet: worksheet_band() of
// checks/radio_options.h (the options working copy while that worksheet is
// open, the stored band otherwise).
#pragma once

#include <cassert>

#include "checks/conventional_worksheet_checks.h"
#include "checks/kdx_worksheet_checks.h"
#include "model/radio_config.h"
#include "state/program_state.h"

// The 0-based slot the system worksheets edit.
inline int current_system_slot(const ProgramState& state)
{
    assert(state.current_system >= 0 && state.current_system < max_systems);
    return state.current_system;
}

// KDX worksheet of state.current_system; `mode` is 0, 1 or 2.
void edit_kdx_system(ProgramState& state, int mode);
// Conventional worksheet of state.current_system.
void edit_conventional_system(ProgramState& state);
// Corvane worksheet of state.current_system (not on Type A).
void edit_corvane_system(ProgramState& state);

// The channel band checks the configuration worksheet runs before it accepts are
// check_kdx_channels and check_conventional_channels of the checks module.
