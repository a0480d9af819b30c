// The printed report of the control unit messages: unit settings, the group texts of
// all 16 systems three side by side, and the status texts, on two pages.
#pragma once

#include <cstdio>
#include <string>

// The report body (what follows the printer header) for the selected unit type,
// with the current file name in its first line.
std::string control_unit_report_text();

// Writes the body to a stream and flushes it.
void print_control_unit_report(std::FILE* out);
