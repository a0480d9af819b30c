// chanwise-cli image: the image a write would send, without a radio.
#include <memory>

#include "cli/cli_commands.h"
#include "cli/write_plan.h"

namespace {

struct ImageOptions {
    RadioType type = RadioType::type_a;
    std::string file;
    std::string out;
    bool convert_group_scan = false;
};

int run_image(const CliContext& cx, const ImageOptions& o)
{
    auto w = cleared_worksheet(o.type);
    FileOutcome loaded = load_worksheet(o.file, *w);
    if (!loaded.ok) return report_failure(cx, loaded.message, exit_file);
    WritePlan plan = plan_write(*w, o.convert_group_scan);
    if (!plan.ok) return report_failure(cx, plan.refusal.message, exit_problems);
    FileOutcome saved = save_memory_image(o.out, plan.image);
    if (!saved.ok) return report_failure(cx, saved.message + " " + o.out, exit_file);
    return exit_ok;
}

}  // namespace

CommandRunner define_image_command(CLI::App& command)
{
    auto o = std::make_shared<ImageOptions>();
    add_type_option(command, o->type);
    command.add_option("FILE.dat", o->file, "data file")->required();
    command.add_option("--out", o->out, "image file to write (2048 bytes)")->required()->type_name("FILE.img");
    add_group_scan_option(command, o->convert_group_scan);
    return [o](const CliContext& cx) { return run_image(cx, *o); };
}
