// Where each module's command is attached to the main menu. A module that adds a
// command includes its header here and fills its entry of the table.
#include "app/commands.h"

#include "files/config_report.h"

void plug_in_commands()
{
    MainMenuCommands& c = g_menu_commands;
    // Edit (worksheets, control unit editor): not yet attached.
    // Radio Interface (transfer commands): not yet attached.
    // System (copy, read one system, print, delete): not yet attached.
    // Files
    c.print_current_configuration = print_current_configuration;
    // Summary painter: not yet attached.
}
