// The printed configuration report ("Print Current Configuration"), the printer
// check and header every report starts with, and the radio part of the one-system
// print. The texts are written to any stream, so they can be checked off paper.
#pragma once

#include <ctime>
#include <functional>
#include <ostream>
#include <string>

#include "storage/printer.h"
#include "model/radio_config.h"

inline constexpr const char* printer_not_ready_message = "Printer not ready...";
inline constexpr const char* printer_failed_message = "Printer failed: ";

// "MM/DD/YY" of a time, two digits each, the year modulo 100.
std::string report_date(std::time_t when);
std::string today_report_date();

// "\r\n\r\n   Radio Programmer\r\n   Brightwater Company\r\n   Date: MM/DD/YY\r\n\r\n".
void write_printer_header(std::ostream& out, const std::string& date);

// The configuration report of a radio type, after the header: file name, notes,
// options of the type, test channels, the phone numbers of Type P, then a block per
// programmed system among systems 1 to `system_count`; it ends with "\f".
void write_configuration_report(std::ostream& out, const RadioConfiguration& config, RadioType type,
                                int system_count, const std::string& file_name);

// One system of a radio type as "Print a System Configuration" prints it after the
// header: title, mode, label and printed form, then "\f". `slot` is 0-based.
void write_system_printout(std::ostream& out, const RadioConfiguration& config, RadioType type, int slot);

// Asked while the printer is not ready; true to look again, false to give up.
using PrinterNotReadyPrompt = std::function<bool()>;

// Opens the printer, asking `not_ready` for as long as it cannot be opened, then
// writes the header. False when the technician gave up: nothing was printed.
bool printer_check_and_header(Printer& printer, const std::string& date, const PrinterNotReadyPrompt& not_ready);
