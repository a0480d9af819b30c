// chanwise-cli print: the configuration report, or one system's printed form, as
// the printer gets it (header included), to stdout or a file.
#include <memory>
#include <sstream>

#include "cli/cli_commands.h"
#include "cli/worksheet_file.h"
#include "reports/config_report.h"

namespace {

constexpr const char* text_no_such_system = "No such system: ";

struct PrintOptions {
    RadioType type = RadioType::type_a;
    std::string file;
    int system = 0;   // 1-16; 0 for the whole report
    std::string out;
};

// Control units are printed from the worksheet's messages and radios from its config, so each form
// has a branch for both. The system number is 1-based on the command line and 0-based below:
// --system 3 is passed on as 2.
std::string report_text(const Worksheet& w, const PrintOptions& o)
{
    std::ostringstream text;
    write_printer_header(text, today_report_date());
    const bool unit = is_control_unit(w.type);
    if (o.system > 0 && unit) {
        write_unit_system_printout(text, w.messages, w.type, o.system - 1);
    } else if (o.system > 0) {
        write_system_printout(text, w.config, w.type, o.system - 1);
    } else if (unit) {
        text << unit_report_body(w.messages, w.type, o.file);
    } else {
        write_configuration_report(text, w.config, w.type, system_count_of(w.type), o.file);
    }
    return text.str();
}

int run_print(const CliContext& cx, const PrintOptions& o)
{
    std::unique_ptr<Worksheet> w;
    if (int code = load_worksheet_step(cx, o.type, o.file, w); code != exit_ok) return code;
    // The parser only checks the number against max_systems, as the count for the type is looked
    // up here. If the type has 8 systems, --system 12 passes the parser and is refused here as a
    // usage error.
    const int systems = is_control_unit(w->type) ? cu_systems : system_count_of(w->type);
    if (o.system > systems) return report_failure(cx, text_no_such_system + std::to_string(o.system), exit_usage);

    // The text is complete in memory before stdout or the file receives any of it.
    const std::string text = report_text(*w, o);
    if (o.out.empty()) {
        cx.out << text;
        cx.out.flush();
        // Tested after the flush, so that buffered output that could not be written is not taken
        // for success.
        return cx.out ? exit_ok : exit_file;
    }
    return saved_step(cx, save_text_file(o.out, text), o.out);
}

}  // namespace

CommandRunner define_print_command(CLI::App& command)
{
    auto o = std::make_shared<PrintOptions>();
    add_type_option(command, o->type);
    command.add_option("FILE.dat", o->file, "data file")->required();
    // The range starts at 1, so 0 cannot be typed and is left to mean that the option was not
    // given.
    command.add_option("--system", o->system, "print this system's form only")
        ->type_name("N")
        ->check(CLI::Range(1, max_systems));
    command.add_option("--out", o->out, "write the report to this file, not stdout")->type_name("FILE");
    return [o](const CliContext& cx) { return run_print(cx, *o); };
}
