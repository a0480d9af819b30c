// "Edit Current Worksheet" with the program's own system worksheets.
#include "worksheets/config_worksheet.h"
#include "worksheets/system_worksheets.h"

SystemWorksheetCalls system_worksheet_calls()
{
    SystemWorksheetCalls calls;
    calls.edit_kdx = [](int mode) { edit_kdx_system(mode); };
    calls.edit_conventional = [] { edit_conventional_system(); };
    calls.edit_corvane = [] { edit_corvane_system(); };
    calls.channel_checks.kdx = [](const RadioConfiguration& c, int slot, int band) {
        return check_kdx_channels(c, slot, band);
    };
    calls.channel_checks.conventional = [](const RadioConfiguration& c, int slot, int band) {
        return check_conventional_channels(c, slot, band);
    };
    return calls;
}

int run_configuration_worksheet() { return run_configuration_worksheet(system_worksheet_calls()); }
