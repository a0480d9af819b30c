// Where each module's command is attached to the main menu. A module that adds a
// command includes its header here and fills its entry of the table.
#include "app/commands.h"

#include "app/main_menu.h"
#include "app/main_screen.h"
#include "app/program_object.h"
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

void select_control_unit_type(Program& program, RadioType unit)
{
    if (program.menu) {
        program.menu->select_radio_type(unit);
        return;
    }
    program.state.settings.radio_type = unit;
    program.state.files.current_file = program.state.files.control_unit_file;
}

CommandContext app_command_context(Program& program)
{
    return CommandContext{program.state, [&program] { refresh_main_screen(program); },
                          [&program](RadioType unit) { select_control_unit_type(program, unit); }};
}

namespace {

bool stop_requested() { return stop_signal_pending() != 0; }

// The context of a transfer: the port in use reopened when it had been lost,
// and why it cannot be opened, when it cannot.
CommandContext transfer_context(Program& p)
{
    CommandContext cx = app_command_context(p);
    const int port = p.state.settings.com_port;
    if (!p.com_ports.is_open(port)) cx.port_trouble = port_failure_line(p.com_ports.failure(port));
    return cx;
}

// The transfers run on a line that gives up when the program is asked to end.
StoppableLine transfer_line(Program& p)
{
    return StoppableLine(p.com_ports.transfer_line(p.state.settings.com_port), stop_requested);
}

}  // namespace

void plug_in_commands(Program& program)
{
    Program& p = program;
    ProgramState& s = program.state;
    MainMenuCommands& c = program.commands;
    // Edit
    c.edit_current_worksheet = [&s] { run_configuration_worksheet(s); };
    c.edit_control_unit_messages = [&s](ui::Window screen) { run_control_unit_editor(s, screen); };
    c.edit_corvane_uid = [&s] { run_unit_id_worksheet(s); };
    c.edit_test_channels = [&s] { run_test_channel_worksheet(s); };
    c.edit_phone_numbers = [&s] { run_phone_number_worksheet(s); };
    // Radio Interface
    c.write_configuration = [&p](bool prompted) {
        StoppableLine line = transfer_line(p);
        write_configuration_command(transfer_context(p), prompted, line);
    };
    c.read_configuration = [&p] {
        StoppableLine line = transfer_line(p);
        read_configuration_command(transfer_context(p), line);
    };
    c.verify_configuration = [&p] {
        StoppableLine line = transfer_line(p);
        verify_configuration_command(transfer_context(p), line);
    };
    // System
    c.copy_system = [&s] { copy_system_command(s); };
    c.read_system_from_file = [&p] { read_system_from_file_command(app_command_context(p)); };
    c.print_system = [&s] { print_system_command(s); };
    c.delete_system = [&s] { delete_system_command(s); };
    // Files
    c.read_configuration_from_file = [&p] { read_configuration_file_command(app_command_context(p)); };
    c.write_configuration_to_file = [&p] {
        // A file Quit replaces, written here, is the file this run knows.
        const ExitFileStamps before = exit_file_stamps(p.quit_guard.exit_files);
        write_configuration_file_command(p.state);
        note_exit_files_written_since(p.quit_guard.exit_files, before);
    };
    c.print_current_configuration = [&s] { print_current_configuration(s); };
    c.export_configuration_as_text = [&s] { export_configuration_text_command(s); };
    c.import_configuration_from_text = [&s] { import_configuration_text_command(s); };
    // The main screen
    c.paint_configuration_summary = [&s] { paint_configuration_summary(s); };
}
