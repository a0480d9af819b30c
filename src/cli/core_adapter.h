// The calls into the program's core the commands make: the file reads and writes,
// the control unit report texts and the worksheet's channel checks, each on the
// records it is given.
#pragma once

#include <ostream>
#include <string>

#include "checks/config_worksheet_checks.h"
#include "model/message_data.h"
#include "model/radio_config.h"
#include "model/radio_type.h"

// What loading or saving a file came to.
struct FileOutcome {
    bool ok = false;
    std::string message;  // the screens' text of a failure
    std::string notice;   // a message worth telling on success (a text dump's decoding notice)
};

// Reads a radio configuration data file as Files > Read does (formats 22, 12, 13
// and earlier text dumps), for a radio of `type`, into `config`.
FileOutcome load_radio_data_file(const std::string& path, RadioType type, RadioConfiguration& config);

// Reads a control unit message file (ctrlunit.dat's format, or its earlier text
// form) into `messages`. The text form names its unit: `unit` then becomes that.
FileOutcome load_unit_data_file(const std::string& path, RadioType& unit, ControlUnitMessages& messages);

// Writes a control unit message file; the old file is replaced only when the new
// one is complete.
FileOutcome save_unit_data_file(const std::string& path, const ControlUnitMessages& messages);

// The control unit report body (what follows the printer header), with
// `file_name` in its first line.
std::string unit_report_body(const ControlUnitMessages& messages, RadioType unit, const std::string& file_name);

// One system's group texts as "Print a System Configuration" prints them.
void write_unit_system_printout(std::ostream& out, const ControlUnitMessages& messages, RadioType unit, int slot);

// The channel band checks the configuration worksheet runs when accepted.
ChannelChecks worksheet_channel_checks();

// The device the program uses for COM1 when nothing else is said: CHANWISE_COM1,
// else the one remembered in chanwise-link.cfg of the working folder.
std::string com1_device();
