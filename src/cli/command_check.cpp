// chanwise-cli check: every problem of a configuration, one line each, on stdout.
#include <memory>

#include "cli/cli_commands.h"
#include "cli/worksheet_problems.h"

namespace {

struct CheckOptions {
    RadioType type = RadioType::type_a;
    std::string file;
    bool convert_group_scan = false;
};

int run_check(const CliContext& cx, const CheckOptions& o)
{
    std::unique_ptr<Worksheet> w;
    if (int code = load_worksheet_step(cx, o.type, o.file, w); code != exit_ok) return code;
    // Problems that concern a write come first in the listing. They are also passed to
    // worksheet_problems, which is called once, before the first push_back, so it never sees the
    // list growing.
    std::vector<Problem> problems = write_problems(*w, o.convert_group_scan);
    for (Problem& p : worksheet_problems(*w, problems)) problems.push_back(std::move(p));
    for (const Problem& p : problems) cx.out << problem_line(p) << '\n';
    cx.out.flush();
    return problems.empty() ? exit_ok : exit_problems;
}

}  // namespace

// The parser fills the options by reference and the runner reads them later, so the shared pointer
// copied into the returned lambda keeps them alive after this function ends.
CommandRunner define_check_command(CLI::App& command)
{
    auto o = std::make_shared<CheckOptions>();
    add_type_option(command, o->type);
    command.add_option("FILE.dat", o->file, "data file")->required();
    add_group_scan_option(command, o->convert_group_scan);
    return [o](const CliContext& cx) { return run_check(cx, *o); };
}
