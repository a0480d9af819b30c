// The printer check with its screen prompt, and the "Print Current Configuration"
// command of the menu.
#include "files/print_commands.h"

#include "reports/control_unit_report.h"
#include "reports/config_report.h"
#include "ui/prompts.h"
#include "app/settings.h"

bool printer_check_and_header(Printer& printer)
{
    // Asked whatever the display prompts setting.
    return printer_check_and_header(printer, today_report_date(),
                                    [] { return ui::confirm(printer_not_ready_message, true, true); });
}

bool print_report(const std::function<void(std::ostream&)>& body)
{
    Printer printer(printer_destination(g_files.start_directory), g_files.start_directory, g_state.disk.on_critical_error);
    if (!printer_check_and_header(printer)) return false;
    body(printer.stream());
    printer.stream().flush();
    // Write errors have been the critical-error handler's; what is left to say is
    // that the report did not get there, and why.
    if (!printer.close()) {
        ui::message_box(printer_failed_message + printer.destination(), printer.failure());
        return false;
    }
    return true;
}

void print_current_configuration()
{
    print_report([](std::ostream& out) {
        if (is_control_unit(g_settings.radio_type)) {
            write_control_unit_report(out, g_control_unit_messages, g_settings.radio_type, g_files.current_file);
            return;
        }
        write_configuration_report(out, g_config, g_settings.radio_type, g_settings.system_count,
                                   g_files.current_file);
    });
}
