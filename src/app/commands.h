// The commands of the main menu that other parts of the program carry out.
//
// The menu (app/main_menu.cpp) owns every item, its prompt and its repaint; the
// work itself goes through this table. Each entry is filled in by
// plug_in_commands() (commands.cpp), the one place where a module's command is
// attached to the menu. An empty entry makes its item do nothing, so the whole
// menu is always there while modules are still being added.
#pragma once

#include <functional>

#include "state/command_context.h"
#include "ui/window.h"

struct MainMenuCommands {
    // Edit
    std::function<void()> edit_current_worksheet;            // the configuration worksheet (radio models)
    std::function<void(ui::Window)> edit_control_unit_messages;  // the message editor, in the full-screen window given
    std::function<void()> edit_corvane_uid;                  // run only when a Corvane system exists
    std::function<void()> edit_test_channels;
    std::function<void()> edit_phone_numbers;
    // Radio Interface
    std::function<void(bool prompted)> write_configuration;  // radio models and control units alike
    std::function<void()> read_configuration;
    std::function<void()> verify_configuration;
    // System
    std::function<void()> copy_system;
    std::function<void()> read_system_from_file;
    std::function<void()> print_system;
    std::function<void()> delete_system;                     // after the menu's confirmation
    // Files
    std::function<void()> read_configuration_from_file;
    std::function<void()> write_configuration_to_file;
    std::function<void()> print_current_configuration;
    std::function<void()> export_configuration_as_text;
    std::function<void()> import_configuration_from_text;
    // The main screen's body: paints the configuration summary into the current
    // window (the main window), row 24 included.
    std::function<void()> paint_configuration_summary;
};

struct Program;

// What the menu hands a command: the program's state, the main screen's refresh and
// the Select menu's choice of a control unit type.
CommandContext app_command_context(Program& program);

// A control unit type found in an image or an earlier-form unit file is selected as
// the Select menu does it while the menu runs; before it runs, the radio type is set
// and the current file name becomes the control-unit file name.
void select_control_unit_type(Program& program, RadioType unit);

// Fills the program's command table with the commands the modules provide.
void plug_in_commands(Program& program);
