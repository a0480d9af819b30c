// The write and read commands of the Radio Interface menu for the two control unit
// types: the link window with its set-up prompts, the handshake, and the page
// transfer of the control unit image with its progress line.
#pragma once

#include "link/serial_port.h"
#include "state/command_context.h"

// The set-up screen and the handshake. Returns true (ready, the window cleared and
// left open in `window`) or false (abandoned: Escape, no answer, or a refused
// handshake; the window is closed and any message has been shown).
bool control_unit_link_window(bool sending, SerialLine& line, int& window);

// Encodes the message data, lists it in EE2.dat when the map dump switch is on, and
// sends it to the unit. The set-up screen is shown whether prompted or not.
void control_unit_write(const CommandContext& cx, bool prompted, SerialLine& line);

// Reads the unit's image and decodes it into the message data (which may change
// the radio type between the two unit types). The data is cleared to its defaults
// once the link stands; a failed read leaves those defaults.
void control_unit_read(const CommandContext& cx, SerialLine& line);
