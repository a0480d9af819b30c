// chanwise-cli write: the data file checked, encoded and written as Fast write
// does (or a raw image sent unchanged), into one radio or several at once, each
// on its own port, line, image copy and progress line, in its own thread. One
// radio failing never touches the others; the exit code is the worst.
#include <memory>
#include <thread>

#include "cli/cli_backups.h"
#include "cli/cli_commands.h"
#include "cli/difference_report.h"
#include "cli/worksheet_problems.h"

namespace {

constexpr const char* text_file_or_image = "give either FILE.dat or --image FILE.img";
constexpr const char* text_port_twice = "the same port is given twice: ";

struct WriteOptions {
    RadioType type = RadioType::type_a;
    std::vector<std::string> ports;
    std::string file;
    std::string image;
    bool verify = false;
    bool strict = false;
    bool convert_group_scan = false;
};

// The image to send: the data file's encoding, after the checks a write makes
// (and with --strict the worksheet's too), or the raw image file as it is.
int image_to_send(const CliContext& cx, const WriteOptions& o, MemoryImage& image, std::unique_ptr<Worksheet>& w)
{
    if (!o.image.empty()) {
        FileOutcome loaded = load_memory_image(o.image, image);
        return loaded.ok ? exit_ok : report_failure(cx, loaded.message, exit_file);
    }
    WritePlan plan;
    if (int code = load_worksheet_step(cx, o.type, o.file, w); code != exit_ok) return code;
    if (is_control_unit(w->type) && w->type != o.type) {
        return report_failure(cx, "Error--Invalid radio types have been specified.", exit_problems);
    }
    if (int code = plan_write_step(cx, *w, o.convert_group_scan, plan); code != exit_ok) return code;
    if (o.strict) {
        std::vector<Problem> problems = worksheet_problems(*w, {});
        if (!problems.empty()) return report_failure(cx, problem_line(problems.front()), exit_problems);
    }
    image = plan.image;
    return exit_ok;
}

int run_write(const CliContext& cx, const WriteOptions& o)
{
    if (o.file.empty() == o.image.empty()) return report_failure(cx, text_file_or_image, exit_usage);
    std::vector<std::string> devices;
    for (const std::string& p : o.ports) devices.push_back(chosen_port(p));
    if (devices.empty()) devices.push_back(chosen_port(""));
    for (std::size_t i = 1; i < devices.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (devices[i] == devices[j]) return report_failure(cx, text_port_twice + devices[i], exit_usage);
        }
    }

    MemoryImage image{};
    std::unique_ptr<Worksheet> worksheet;  // none when a raw image is sent
    if (int code = image_to_send(cx, o, image, worksheet); code != exit_ok) return code;

    ProgressBoard board(cx, devices);
    std::vector<PortRun> runs(devices.size());
    {
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < devices.size(); ++i) {
            threads.emplace_back([&, i] {
                runs[i] = write_on_port(*cx.lines, devices[i], o.type, image, o.verify, {&board, static_cast<int>(i)});
            });
        }
        for (std::thread& t : threads) t.join();
    }
    board.finish();

    const bool several = devices.size() > 1;
    int code = exit_ok;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const PortRun& run = runs[i];
        const std::string prefix = several ? devices[i] + ": " : "";
        report_differences(cx, o.type, image, run, prefix);
        if (run.exit != exit_ok) cx.message(prefix + run.message);
        if (run.exit == exit_ok) keep_transfer_backup(cx, o.type, BackupDirection::write, image, worksheet.get());
        code = worst_exit(code, run.exit);
    }
    if (several) {
        for (std::size_t i = 0; i < devices.size(); ++i) {
            cx.out << devices[i] << ": " << (runs[i].exit == exit_ok ? "OK" : runs[i].message) << '\n';
        }
        cx.out.flush();
    }
    return code;
}

}  // namespace

CommandRunner define_write_command(CLI::App& command)
{
    auto o = std::make_shared<WriteOptions>();
    add_type_option(command, o->type);
    command.add_option("--port", o->ports, "serial device; give it several times to write that many radios at once")
        ->type_name("DEV")
        ->allow_extra_args(false);
    command.add_option("FILE.dat", o->file, "data file");
    command.add_option("--image", o->image, "send this raw image (a kept backup) unchanged")->type_name("FILE.img");
    command.add_flag("--verify", o->verify, "read the radio back and compare every byte the write sent");
    command.add_flag("--strict", o->strict, "also refuse on the worksheet's own problems");
    add_group_scan_option(command, o->convert_group_scan);
    return [o](const CliContext& cx) { return run_write(cx, *o); };
}
