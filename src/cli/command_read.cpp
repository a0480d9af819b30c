// chanwise-cli read: the radio or unit read, decoded and kept as a data file
// (and, when asked, as its raw image). A read that fails writes nothing.
#include <memory>

#include "cli/cli_backups.h"
#include "cli/cli_commands.h"
#include "cli/memory_decode.h"
#include "cli/port_run.h"

namespace {

struct ReadOptions {
    RadioType type = RadioType::type_a;
    std::string port;
    std::string out;
    std::string image;
};

int run_read(const CliContext& cx, const ReadOptions& o)
{
    const std::string device = chosen_port(o.port);
    ProgressBoard board(cx, {device});
    PortRun run = read_on_port(*cx.lines, device, o.type, {&board, 0});
    // The progress display shares the error stream with messages, so it is finished before any
    // message is written.
    board.finish();
    if (run.exit != exit_ok) return report_failure(cx, run.message, run.exit);

    auto w = cleared_worksheet(o.type);
    // The run itself tells whether the radio has eight systems, and the decoder needs that to
    // interpret the image.
    const std::string notice = decode_memory(run.held, run.eight_systems, *w);
    if (!notice.empty()) cx.message(notice);
    // The backup comes before the saves, so when backups are kept, a data file that cannot be
    // written does not lose what was read. The worksheet is only lent to it and is still needed
    // below.
    keep_transfer_backup(cx, o.type, BackupDirection::read, run.held, w.get());
    // Failing here also skips the raw image, so --image is written only after the data file has
    // been saved.
    if (int code = saved_step(cx, save_worksheet(o.out, *w), o.out); code != exit_ok) return code;
    if (o.image.empty()) return exit_ok;
    return saved_step(cx, save_memory_image(o.image, run.held), o.image);
}

}  // namespace

CommandRunner define_read_command(CLI::App& command)
{
    auto o = std::make_shared<ReadOptions>();
    add_type_option(command, o->type);
    add_port_option(command, o->port);
    command.add_option("--out", o->out, "data file to write")->required()->type_name("FILE.dat");
    command.add_option("--image", o->image, "also keep the raw image (2048 bytes)")->type_name("FILE.img");
    return [o](const CliContext& cx) { return run_read(cx, *o); };
}
