// The program from start-up to shutdown.
//
// Start-up: memory check, start directory, settings file, command line, welcome
// screen and palette, form keys, critical-error window and handler, the cleared
// and loaded configuration and control unit messages, the serial port (with the
// fallback to the other port). Then the main menu until Quit. Shutdown: handlers
// back, the start directory, the port closed, chanwise.cfg and ctrlunit.dat
// written, the screen restored. The exit code is 0; 2 for a usage error or when
// there is no terminal to run on.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ui/screen.h"

struct Program;

struct ProgramEnvironment {
    // Available memory in KB (the system's report unless a test gives its own).
    std::function<int()> memory_kb;
    // Waits for a key before the screen is set up (the low-memory warning).
    std::function<void()> wait_key_before_screen;
    // The screen backend, opened once the checks have passed; null when there is no
    // terminal to run on (the function has then said why on `err`).
    std::function<ui::Backend*()> open_backend;
    // Called once the screen kit has shut down (ends the terminal's full-screen mode).
    std::function<void()> close_backend;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

// The environment of the real program: sysinfo, standard input, the terminal.
ProgramEnvironment terminal_environment();

// Runs the program with the arguments after the program name, on `program` (the
// run's state, app/program_object.h; main() makes a fresh one). Returns the exit code.
int run_program(Program& program, const std::vector<std::string>& args, const ProgramEnvironment& env);

// The text shown when standard input or output is not a terminal.
inline constexpr const char* msg_needs_terminal =
    "chanwise: this is a full-screen program; run it in a terminal of at least 80 x 25.\n";
