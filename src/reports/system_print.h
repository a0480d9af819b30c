// The printed forms of the three system kinds, as the one-system print and the
// configuration report put them on paper. Each writes its lines with their own
// "\r\n" line ends to any stream; nothing here opens a printer.
#pragma once

#include <ostream>

#include "model/radio_config.h"

// printf-style text to a stream, for the fixed-format lines of printed reports.
void print_to(std::ostream& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// "Y" or "N" for a flag word: any nonzero value is Y.
inline const char* flag_letter(int flag) { return flag ? "Y" : "N"; }

// A KDX system of mode 0-2. A Type A radio prints group 1 on its own line and no
// block decode, emergency or group table lines.
void print_kdx_system(std::ostream& out, const KdxSystem& system, int mode, RadioType type);

// A Corvane system of mode 4-6.
void print_corvane_system(std::ostream& out, const CorvaneSystem& system);

// A conventional system. A Type A radio prints group 1 only, without the
// talk-around column and the emergency line.
void print_conventional_system(std::ostream& out, const ConventionalSystem& system, RadioType type);

// The printed form of slot `slot` (0-based) chosen by its mode; nothing for an
// unused slot.
void print_system(std::ostream& out, const RadioConfiguration& config, RadioType type, int slot);
