// The print command of the control unit report, kept apart from the report text
// so the text can be used without the printer.
#include "reports/control_unit_report.h"
#include "reports/config_report.h"

bool print_control_unit_report() { return print_report(write_control_unit_report); }
