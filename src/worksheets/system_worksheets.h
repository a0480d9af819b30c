// The system worksheets as the configuration worksheet calls them. The
// configuration worksheet sets g_current_system (model/radio_config.h), opens and
// selects the system window, then calls the editor of the slot's mode; the editor
// builds its form in the selected window, runs it to its end (accepted or aborted)
// and returns. Closing the window and repainting the system's line are the caller's.
//
// The band that the system worksheets check against is the one the technician has
// just set on the configuration worksheet: worksheet_band() of
// worksheets/radio_options.h (the options working copy while that worksheet is
// open, the stored band otherwise).
#pragma once

#include "checks/conventional_worksheet_checks.h"
#include "checks/kdx_worksheet_checks.h"
#include "model/radio_config.h"
#include "app/settings.h"

// KDX worksheet of g_current_system; `mode` is 0, 1 or 2.
void edit_kdx_system(int mode);
// Conventional worksheet of g_current_system.
void edit_conventional_system();
// Corvane worksheet of g_current_system (not on Type A).
void edit_corvane_system();

// The channel band checks the configuration worksheet runs before it accepts are
// check_kdx_channels and check_conventional_channels of the checks module.
