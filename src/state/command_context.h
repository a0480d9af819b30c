// What a menu command is handed: the program state, and the two things of the main
// menu a command may need (none of them is kept anywhere else).
#pragma once

#include <functional>
#include <string>

#include "state/program_state.h"

struct CommandContext {
    ProgramState& state;
    // Clears the main window and paints the configuration summary; none: nothing
    // to repaint (no main screen).
    std::function<void()> refresh_main_screen;
    // Selects a control unit type found in an image or an earlier-form unit file as
    // the Select menu does, bringing the menu in step; none: see below.
    std::function<void(RadioType)> select_unit_type;
    // Why the port in use could not be opened, in one short line shown under a
    // link failure's message; empty when it is open.
    std::string port_trouble = {};
};

inline void refresh_main_screen(const CommandContext& cx)
{
    if (cx.refresh_main_screen) cx.refresh_main_screen();
}

// Without the menu's selector the radio type is set and the current file name
// becomes the control-unit file name.
inline void select_control_unit_type(const CommandContext& cx, RadioType unit)
{
    if (cx.select_unit_type) {
        cx.select_unit_type(unit);
        return;
    }
    cx.state.settings.radio_type = unit;
    cx.state.files.current_file = cx.state.files.control_unit_file;
}
