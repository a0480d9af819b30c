// chanwise-cli verify: the radio read and compared with what a write of the
// data file would send.
#include <memory>

#include "cli/cli_commands.h"
#include "cli/difference_report.h"
#include "cli/write_plan.h"

namespace {

struct VerifyOptions {
    RadioType type = RadioType::type_a;
    std::string port;
    std::string file;
    bool convert_group_scan = false;
};

// Loading and planning come before the port is opened, so a data file that cannot be read or is
// refused never reaches the radio.
int run_verify(const CliContext& cx, const VerifyOptions& o)
{
    std::unique_ptr<Worksheet> w;
    WritePlan plan;
    if (int code = load_worksheet_step(cx, o.type, o.file, w); code != exit_ok) return code;
    if (int code = plan_write_step(cx, *w, o.convert_group_scan, plan); code != exit_ok) return code;

    const std::string device = chosen_port(o.port);
    ProgressBoard board(cx, {device});
    // The worksheet's type is used, not the option's, so that the comparison matches the type the
    // image was planned for. Index 0 is the board's only progress line.
    PortRun run = verify_on_port(*cx.lines, device, w->type, plan.image, {&board, 0});
    board.finish();
    // Reported before the exit code is tested, because a radio that differs is itself a run that
    // did not end with exit_ok. The prefix is empty as there is only one device to speak of.
    report_differences(cx, w->type, plan.image, run, "");
    if (run.exit != exit_ok) return report_failure(cx, run.message, run.exit);
    return exit_ok;
}

}  // namespace

CommandRunner define_verify_command(CLI::App& command)
{
    auto o = std::make_shared<VerifyOptions>();
    add_type_option(command, o->type);
    add_port_option(command, o->port);
    command.add_option("FILE.dat", o->file, "data file")->required();
    add_group_scan_option(command, o->convert_group_scan);
    return [o](const CliContext& cx) { return run_verify(cx, *o); };
}
