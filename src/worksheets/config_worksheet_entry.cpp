// "Edit Current Worksheet" with the program's own system worksheets.
#include "worksheets/config_worksheet.h"
#include "worksheets/system_worksheets.h"

// Binds the program's own system editors and channel checks into the call table that the
// configuration worksheet uses, then runs the worksheet with it. The editors capture the state by
// reference, so it must outlive the table; the channel checks capture nothing and receive the
// configuration as an argument.
SystemWorksheetCalls system_worksheet_calls(ProgramState& state)
{
    SystemWorksheetCalls calls;
    calls.edit_kdx = [&state](int mode) { edit_kdx_system(state, mode); };
    calls.edit_conventional = [&state] { edit_conventional_system(state); };
    calls.edit_corvane = [&state] { edit_corvane_system(state); };
    calls.channel_checks.kdx = [](const RadioConfiguration& c, int slot, int band) {
        return check_kdx_channels(c, slot, band);
    };
    calls.channel_checks.conventional = [](const RadioConfiguration& c, int slot, int band) {
        return check_conventional_channels(c, slot, band);
    };
    return calls;
}

// The temporary table lives until the inner call returns, which keeps the pointer stored in
// ws.calls valid for the whole run.
int run_configuration_worksheet(ProgramState& state)
{
    return run_configuration_worksheet(state, system_worksheet_calls(state));
}
