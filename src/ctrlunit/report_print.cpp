// The print command of the control unit report, kept apart from the report text
// so the text can be used without the printer.
#include "ctrlunit/report_print.h"

#include "app/settings.h"
#include "files/print_commands.h"
#include "reports/control_unit_report.h"

bool print_control_unit_report()
{
    return print_report([](std::ostream& out) {
        write_control_unit_report(out, g_control_unit_messages, g_settings.radio_type, g_files.current_file);
    });
}
