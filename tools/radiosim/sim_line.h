// Where radiosim plays a simulator: a serial device, or a new pseudo-terminal.
#pragma once

#include <string>

#include "sim/sim_engine_base.h"

// Loads the simulator's memory, opens `device` (or a new pseudo-terminal, with
// `pty_link` made a symlink to it when not empty), lets SIGINT, SIGTERM and
// SIGHUP stop it, says "radiosim: <what> on <where>" and plays until stopped,
// pacing both directions at `baud` (0: as fast as the line goes). Returns the
// exit code.
int play_on_line(SimEngineBase& sim, const std::string& device, const std::string& pty_link,
                 const std::string& what, int baud);
