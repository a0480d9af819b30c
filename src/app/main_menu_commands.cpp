// The Edit, Radio Interface and System commands of the main menu.
#include <cstring>

#include "app/commands.h"
#include "app/main_menu.h"
#include "app/main_screen.h"
#include "app/program_object.h"
#include "model/message_data.h"
#include "model/radio_config.h"
#include "ui/prompts.h"

// A control unit's messages are edited in a full-screen 25 x 80 window of their own, any other
// type in the worksheet editor. An editor that is not plugged in is skipped, yet the window is
// still closed and the main screen repainted.
void MainMenu::edit_current_worksheet()
{
    const MainMenuCommands& c = program_.commands;
    if (is_control_unit(program_.state.settings.radio_type)) {
        ui::Window w = ui::create(25, 80, 22);
        ui::place(w, 0, 0);
        ui::show(w);
        ui::select(w);
        if (c.edit_control_unit_messages) c.edit_control_unit_messages(w);
        ui::close(w, main_window(program_));
    } else if (c.edit_current_worksheet) {
        c.edit_current_worksheet();
    }
    refresh_main_screen(program_);
}

void MainMenu::edit_corvane_uid()
{
    const ProgramState& s = program_.state;
    // The count comes from the settings, so it is capped at max_systems before it indexes
    // system_mode. A count of zero skips the loop and ends in the message.
    int count = s.settings.system_count < max_systems ? s.settings.system_count : max_systems;
    bool any_corvane = false;
    for (int n = 0; n < count; ++n) {
        if (is_corvane_mode(s.config.options.system_mode[n])) any_corvane = true;
    }
    if (!any_corvane) {
        ui::message_box("No Corvane system defined");
        return;
    }
    if (program_.commands.edit_corvane_uid) program_.commands.edit_corvane_uid();
}

void MainMenu::clear_worksheet_command()
{
    if (ui::confirm("All Data in Configuration will be lost.", false, true)) {
        if (is_control_unit(program_.state.settings.radio_type))
            clear_control_unit_messages(program_.state);  // file name back to "ctrlunit.dat" too
        else
            clear_worksheet(program_.state);
    }
    // The repaint runs after a refusal too.
    refresh_main_screen(program_);
}

void MainMenu::clear_phone_numbers()
{
    RadioConfiguration& config = program_.state.config;
    // sizeof covers the whole table only while phone_numbers is an array member. The zeroing must
    // come before the editor is called.
    std::memset(static_cast<void*>(config.phone_numbers), 0, sizeof config.phone_numbers);
    if (program_.commands.edit_phone_numbers) program_.commands.edit_phone_numbers();
}

void MainMenu::write_command(ui::MenuItem item)
{
    mark_transfer_item(item);
    // The choice travels in the item's label: label_prompted_write gives true, any other text
    // false. Changing the menu's wording without the constant would turn prompting off.
    bool prompted = menu_.label(item) == label_prompted_write;
    if (program_.commands.write_configuration) program_.commands.write_configuration(prompted);
}

void MainMenu::read_command(ui::MenuItem item)
{
    mark_transfer_item(item);
    if (program_.commands.read_configuration) program_.commands.read_configuration();
    // Repainted even when no read command is plugged in; write_command leaves the screen as it is.
    refresh_main_screen(program_);
}

void MainMenu::delete_system_command()
{
    if (ui::confirm("All Data in System will be lost.", false, true)) {
        if (program_.commands.delete_system) program_.commands.delete_system();
    }
    refresh_main_screen(program_);
}
