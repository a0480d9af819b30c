// The printed report of the control unit messages: unit settings, the group texts of
// all 16 systems three side by side, and the status texts, on two pages.
#pragma once

#include <ostream>
#include <string>

#include "model/message_data.h"

// The report body (what follows the printer header) for a unit type, with the
// current file name in its first line.
std::string control_unit_report_text(const ControlUnitMessages& messages, RadioType unit,
                                     const std::string& current_file);

// Writes the body to a stream and flushes it.
void write_control_unit_report(std::ostream& out, const ControlUnitMessages& messages, RadioType unit,
                               const std::string& current_file);

// One system's group texts as "Print a System Configuration" prints them for a unit
// type, after the printer header, "\f" included. `slot` is 0-15; nothing otherwise.
void write_control_unit_system_printout(std::ostream& out, const ControlUnitMessages& messages, RadioType unit,
                                        int slot);
