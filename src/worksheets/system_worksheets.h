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

#include "model/radio_config.h"

// KDX worksheet of g_current_system; `mode` is 0, 1 or 2.
void edit_kdx_system(int mode);
// Conventional worksheet of g_current_system.
void edit_conventional_system();
// Corvane worksheet of g_current_system (not on Type A).
void edit_corvane_system();

// Channel band checks run by the configuration worksheet before it accepts.
// `slot` is 0-based; `band` is worksheet_band(). They show nothing: the first
// channel beyond the band gives a failure with the exact text for the caller's
// message box, "Channel %d in KDX System %d is Invalid." (channel slot 1-20,
// slot + 1) or "Channel %d in Conv System %d is Invalid." (group 1-10, slot + 1).
CheckResult check_kdx_channels(const RadioConfiguration& config, int slot, int band);
CheckResult check_conventional_channels(const RadioConfiguration& config, int slot, int band);
