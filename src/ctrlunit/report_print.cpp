// The print command of the control unit report, kept apart from the report text
// so the text can be used without the printer.
#include "ctrlunit/report_print.h"

#include "files/print_commands.h"
#include "reports/control_unit_report.h"

bool print_control_unit_report(const ProgramState& s)
{
    return print_report(s, [&s](std::ostream& out) {
        write_control_unit_report(out, s.unit_messages, s.settings.radio_type, s.files.current_file);
    });
}
