// chanwise-cli decode: an image decoded as a read decodes it.
#include <memory>

#include "cli/cli_commands.h"
#include "cli/memory_decode.h"

namespace {

struct DecodeOptions {
    RadioType type = RadioType::type_a;
    std::string image;
    std::string out;
    // A read learns this from its run on the port; for an image file the user has to say it.
    bool eight_systems = false;
};

int run_decode(const CliContext& cx, const DecodeOptions& o)
{
    MemoryImage image{};
    FileOutcome loaded = load_memory_image(o.image, image);
    if (!loaded.ok) return report_failure(cx, loaded.message, exit_file);
    // Decoding starts from a cleared worksheet, so whatever decode_memory does not set keeps its
    // cleared value.
    auto w = cleared_worksheet(o.type);
    const std::string notice = decode_memory(image, o.eight_systems, *w);
    // A notice does not stop the command: the data file is still written, and saving it alone
    // decides the exit code.
    if (!notice.empty()) cx.message(notice);
    return saved_step(cx, save_worksheet(o.out, *w), o.out);
}

}  // namespace

CommandRunner define_decode_command(CLI::App& command)
{
    auto o = std::make_shared<DecodeOptions>();
    add_type_option(command, o->type);
    command.add_option("FILE.img", o->image, "image file (2048 bytes)")->required();
    command.add_option("--out", o->out, "data file to write")->required()->type_name("FILE.dat");
    command.add_flag("--eight-systems", o->eight_systems, "Type A: the image is of a radio with 8 systems");
    return [o](const CliContext& cx) { return run_decode(cx, *o); };
}
