// The three small worksheets the main menu opens: test channels, Corvane unit IDs
// and phone numbers. Each runs one form in a window of its own over the main
// screen and edits the radio configuration in place; a field already left keeps
// its value even when the worksheet is then left with Esc. When a worksheet ends
// its window is closed and the window that was selected before (the main screen)
// is selected again.
#pragma once

#include "state/program_state.h"

// "Edit Test Channels".
void run_test_channel_worksheet(ProgramState& state);

// "Edit Corvane UID": the worksheet when one of systems 1 to the system count is
// a Corvane system; otherwise the message box "No Corvane system defined" and
// nothing else, so the menu may call it without looking first.
void run_unit_id_worksheet(ProgramState& state);

// "Edit Phone Numbers".
void run_phone_number_worksheet(ProgramState& state);

// "Clear Phone Numbers": all eight entries to zero (no question asked), then the
// phone number worksheet.
void run_clear_phone_numbers(ProgramState& state);
