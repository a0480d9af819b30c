// The printer check with its screen prompt, and the "Print Current Configuration"
// command of the menu.
#include "files/print_commands.h"

#include "reports/control_unit_report.h"
#include "reports/config_report.h"
#include "ui/prompts.h"

bool printer_check_and_header(Printer& printer)
{
    // Asked whatever the display prompts setting.
    return printer_check_and_header(printer, today_report_date(),
                                    [] { return ui::confirm(printer_not_ready_message, true, true); });
}

bool print_report(const ProgramState& s, const std::function<void(std::ostream&)>& body)
{
    const std::string& dir = s.files.start_directory;
    Printer printer(printer_destination(dir), dir, s.disk.on_critical_error);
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

void print_current_configuration(const ProgramState& s)
{
    print_report(s, [&s](std::ostream& out) {
        const RadioType type = s.settings.radio_type;
        if (is_control_unit(type)) {
            write_control_unit_report(out, s.unit_messages, type, s.files.current_file);
            return;
        }
        write_configuration_report(out, s.config, type, s.settings.system_count, s.files.current_file);
    });
}
