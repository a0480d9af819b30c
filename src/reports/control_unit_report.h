// The printed report of the control unit messages: unit settings, the group texts of
// all 16 systems three side by side, and the status texts, on two pages.
#pragma once

#include <ostream>
#include <string>

// The report body (what follows the printer header) for the selected unit type,
// with the current file name in its first line.
std::string control_unit_report_text();

// Writes the body to a stream and flushes it.
void write_control_unit_report(std::ostream& out);

// The print command for a control unit type: printer check and header (the
// "Printer not ready..." prompt while the printer cannot be opened), the body, and
// the printer closed. False when abandoned at the printer check.
bool print_control_unit_report();
