// Printing from the menu: the printer check with its screen prompt, a whole printed
// report run from check to close, and "Print Current Configuration".
#pragma once

#include <functional>
#include <ostream>

#include "state/program_state.h"
#include "storage/printer.h"

// Opens the printer with today's date in the header, asking "Printer not ready..."
// (whatever the display prompts setting) for as long as it cannot be opened. False
// when the technician gave up: nothing was printed.
bool printer_check_and_header(Printer& printer);

// Runs a whole printed report on the printer the state's start directory and
// critical-error handler give: printer check and header, `body`, flush and close.
// False when it was abandoned at the printer check, or when the report did not get
// through: the message box then shows "Printer failed: " and the destination, and
// under it why (the command's first line of error output, or its exit status).
bool print_report(const ProgramState& s, const std::function<void(std::ostream&)>& body);

// The menu command: the configuration report of the selected radio type, or the
// control unit report for a control unit type.
void print_current_configuration(const ProgramState& s);
