// The configuration worksheet: the radio options at the top, the system list in
// the middle and the note line at the bottom, over the configuration summary.
// From the system list the technician chooses each system's mode and opens its
// system worksheet; Ctrl+Enter runs the whole-configuration checks and keeps the
// options, Esc drops the option changes (mode changes and whatever the system
// worksheets stored stay).
#pragma once

#include <functional>

#include "checks/config_worksheet_checks.h"
#include "state/program_state.h"

// The system worksheets the configuration worksheet opens, and the channel band
// checks it runs on accept.
struct SystemWorksheetCalls {
    std::function<void(int mode)> edit_kdx;   // modes 0-2
    std::function<void()> edit_conventional;  // mode 3
    std::function<void()> edit_corvane;       // modes 4-6, not on Type A
    ChannelChecks channel_checks;
};

// The system worksheets of worksheets/system_worksheets.h, editing `state`.
SystemWorksheetCalls system_worksheet_calls(ProgramState& state);

// "Edit Current Worksheet" for the four radio models: runs the worksheet to its
// end; the caller refreshes the main screen afterwards. Returns 0 when accepted,
// 1 when left with Esc (and for a control unit type, which has no such worksheet).
int run_configuration_worksheet(ProgramState& state);
int run_configuration_worksheet(ProgramState& state, const SystemWorksheetCalls& calls);

// Field number of the system field of slot `slot` (0-based) on a list whose first
// system field is `first` and whose systems are `system_count`.
int system_field_number(int first, int system_count, int slot);
