// Where each module's command is attached to the main menu. A module that adds a
// command includes its header here and fills its entry of the table.
#include "app/commands.h"

#include "app/com_ports.h"
#include "app/settings.h"
#include "app/main_screen.h"
#include "app/quit_guard.h"
#include "app/stop_signals.h"
#include "app/stoppable_line.h"
#include "ctrlunit/message_editor.h"
#include "files/file_commands.h"
#include "files/print_commands.h"
#include "files/text_form_dialogs.h"
#include "transfer/transfer_commands.h"
#include "worksheets/config_summary.h"
#include "worksheets/config_worksheet.h"
#include "worksheets/small_worksheets.h"

CommandContext app_command_context()
{
    return CommandContext{g_state, [] { refresh_main_screen(); }, [](RadioType unit) { select_control_unit_type(unit); }};
}

namespace {

bool stop_requested() { return stop_signal_pending() != 0; }

}  // namespace

// The context of a transfer: the port in use reopened when it had been lost,
// and why it cannot be opened, when it cannot.
CommandContext transfer_context()
{
    CommandContext cx = app_command_context();
    if (!g_com_ports.is_open(g_settings.com_port)) {
        cx.port_trouble = port_failure_line(g_com_ports.failure(g_settings.com_port));
    }
    return cx;
}

void plug_in_commands()
{
    MainMenuCommands& c = g_menu_commands;
    // Edit
    c.edit_current_worksheet = [] { run_configuration_worksheet(g_state); };
    c.edit_control_unit_messages = [](ui::Window screen) { run_control_unit_editor(g_state, screen); };
    c.edit_corvane_uid = [] { run_unit_id_worksheet(g_state); };
    c.edit_test_channels = [] { run_test_channel_worksheet(g_state); };
    c.edit_phone_numbers = [] { run_phone_number_worksheet(g_state); };
    // Radio Interface
    // The transfers run on a line that gives up when the program is asked to end.
    c.write_configuration = [](bool prompted) {
        StoppableLine line(g_com_ports.transfer_line(g_settings.com_port), stop_requested);
        write_configuration_command(transfer_context(), prompted, line);
    };
    c.read_configuration = [] {
        StoppableLine line(g_com_ports.transfer_line(g_settings.com_port), stop_requested);
        read_configuration_command(transfer_context(), line);
    };
    c.verify_configuration = [] {
        StoppableLine line(g_com_ports.transfer_line(g_settings.com_port), stop_requested);
        verify_configuration_command(transfer_context(), line);
    };
    // System
    c.copy_system = [] { copy_system_command(g_state); };
    c.read_system_from_file = [] { read_system_from_file_command(app_command_context()); };
    c.print_system = [] { print_system_command(g_state); };
    c.delete_system = [] { delete_system_command(g_state); };
    // Files
    c.read_configuration_from_file = [] { read_configuration_file_command(app_command_context()); };
    c.write_configuration_to_file = [] {
        // A file Quit replaces, written here, is the file this run knows.
        const ExitFileStamps before = exit_file_stamps(g_quit_guard.exit_files);
        write_configuration_file_command(g_state);
        note_exit_files_written_since(g_quit_guard.exit_files, before);
    };
    c.print_current_configuration = [] { print_current_configuration(g_state); };
    c.export_configuration_as_text = [] { export_configuration_text_command(g_state); };
    c.import_configuration_from_text = [] { import_configuration_text_command(g_state); };
    // The main screen
    c.paint_configuration_summary = [] { paint_configuration_summary(g_state); };
}
