// What one run of the program owns: the program state every command works on, the
// COM ports, the Quit guard, the table of menu commands, the line trace, the main
// window and, while it runs, the main menu. main() makes the one object and hands
// it to run_program(); every part of app that needs a piece of it is handed the
// object (or the piece), so nothing of a run lives in a global.
#pragma once

#include <memory>
#include <string>

#include "app/commands.h"
#include "app/quit_guard.h"
#include "link/com_ports.h"
#include "link/line_trace.h"
#include "state/program_state.h"
#include "ui/window.h"

class MainMenu;
struct ProgramEnvironment;

struct Program {
    ProgramState state;
    ComPorts com_ports;  // opened at start-up, switched by the COM port toggle, closed at shutdown
    QuitGuard quit_guard;
    MainMenuCommands commands;

    // The trace of the line when $CHANWISE_TRACE names one, and why it could not
    // be written, for standard error at the end.
    std::unique_ptr<TraceLog> trace;
    std::string trace_trouble;

    ui::Window main_window = ui::no_window;  // see app/main_screen.h
    // The menu while it exists: a control unit image or an earlier-form unit file
    // that names the other unit type selects it through the Select commands.
    MainMenu* menu = nullptr;
    // The environment of the run while the screen is up (for the end on a signal).
    const ProgramEnvironment* environment = nullptr;

    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
};
