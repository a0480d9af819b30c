// The three transfer commands of the Radio Interface menu: the prompted and
// the fast write of the radio configuration to a radio, and the read of a
// radio into the configuration. For the control unit types they hand over to
// the control unit's own write and read.
//
// A write checks the configuration, encodes it into the EEPROM image (the
// encoder's first failed check is shown and nothing is sent), lists the image
// in EE2.dat when the map dump switch is on, and sends it in the link window.
// A write leaves the configuration alone, except for the Type A group-scan
// conversion the technician accepts. A read fills the EEPROM image and
// decodes it only once the whole image has arrived, so a failed read leaves
// the configuration exactly as it was.
//
// Every failure shows one message and ends the command; the link window is
// closed before the command returns. The menu item is marked by the menu.
#pragma once

#include "link/serial_port.h"
#include "state/command_context.h"

// Writes the configuration over `line` (the COM port in use). `prompted` is
// true for "Prompted - Write Configuration to Radio/Unit": it asks for the
// confirmation and shows the set-up screen, which the fast write skips.
void write_configuration_command(const CommandContext& cx, bool prompted, SerialLine& line);

// Reads the radio over `line` into the configuration, then refreshes the main
// screen (the context's refresh), whatever the outcome. A Type A write refreshes
// it too after the group-scan conversion has changed system modes.
void read_configuration_command(const CommandContext& cx, SerialLine& line);

// Reads the radio (after the set-up screen and, where the radio has one, the
// link check) and compares every byte a write of the worksheet would send:
// "Verify failed: section N differs" for the first section that differs. The
// worksheet and the EEPROM image are left as they were.
void verify_configuration_command(const CommandContext& cx, SerialLine& line);
