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

// Load and plan are the same steps that map and verify take, so all three work on the same bytes
// for the same data file. A configuration that is refused returns before the save, leaving any
// existing output file as it was.
int run_image(const CliContext& cx, const ImageOptions& o)
{
    std::unique_ptr<Worksheet> w;
    WritePlan plan;
    if (int code = load_worksheet_step(cx, o.type, o.file, w); code != exit_ok) return code;
    if (int code = plan_write_step(cx, *w, o.convert_group_scan, plan); code != exit_ok) return code;
    // The plan's image is used as it stands; conversion of group scan systems, when asked for, has
    // already happened in the planning step.
    return saved_step(cx, save_memory_image(o.out, plan.image), o.out);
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
