// The Edit, Radio Interface and System commands of the main menu.
#include <cstring>

#include "app/commands.h"
#include "app/main_menu.h"
#include "app/main_screen.h"
#include "model/message_data.h"
#include "model/radio_config.h"
#include "ui/prompts.h"
#include "app/settings.h"

void MainMenu::edit_current_worksheet()
{
    if (is_control_unit(g_settings.radio_type)) {
        ui::Window w = ui::create(25, 80, 22);
        ui::place(w, 0, 0);
        ui::show(w);
        ui::select(w);
        if (g_menu_commands.edit_control_unit_messages) g_menu_commands.edit_control_unit_messages(w);
        ui::close(w, main_window());
    } else if (g_menu_commands.edit_current_worksheet) {
        g_menu_commands.edit_current_worksheet();
    }
    refresh_main_screen();
}

void MainMenu::edit_corvane_uid()
{
    int count = g_settings.system_count < max_systems ? g_settings.system_count : max_systems;
    bool any_corvane = false;
    for (int n = 0; n < count; ++n) {
        if (is_corvane_mode(system_mode(n))) any_corvane = true;
    }
    if (!any_corvane) {
        ui::message_box("No Corvane system defined");
        return;
    }
    if (g_menu_commands.edit_corvane_uid) g_menu_commands.edit_corvane_uid();
}

void MainMenu::clear_worksheet_command()
{
    if (ui::confirm("All Data in Configuration will be lost.", false, true)) {
        if (is_control_unit(g_settings.radio_type))
            clear_control_unit_messages();  // file name back to "ctrlunit.dat" too
        else
            clear_worksheet();
    }
    refresh_main_screen();
}

void MainMenu::clear_phone_numbers()
{
    std::memset(static_cast<void*>(g_config.phone_numbers), 0, sizeof g_config.phone_numbers);
    if (g_menu_commands.edit_phone_numbers) g_menu_commands.edit_phone_numbers();
}

void MainMenu::write_command(ui::MenuItem item)
{
    mark_transfer_item(item);
    bool prompted = menu_.label(item) == label_prompted_write;
    if (g_menu_commands.write_configuration) g_menu_commands.write_configuration(prompted);
}

void MainMenu::read_command(ui::MenuItem item)
{
    mark_transfer_item(item);
    if (g_menu_commands.read_configuration) g_menu_commands.read_configuration();
    refresh_main_screen();
}

void MainMenu::delete_system_command()
{
    if (ui::confirm("All Data in System will be lost.", false, true)) {
        if (g_menu_commands.delete_system) g_menu_commands.delete_system();
    }
    refresh_main_screen();
}
