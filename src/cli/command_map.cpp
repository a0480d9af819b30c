// chanwise-cli map: the EEPROM map listing of the image a write would send.
#include <array>
#include <ctime>
#include <memory>

#include "cli/cli_commands.h"
#include "cli/write_plan.h"
#include "storage/eeprom_map.h"
#include "storage/unit_eeprom_map.h"

namespace {

struct MapOptions {
    RadioType type = RadioType::type_a;
    std::string file;
    bool convert_group_scan = false;
};

int run_map(const CliContext& cx, const MapOptions& o)
{
    std::unique_ptr<Worksheet> w;
    WritePlan plan;
    if (int code = load_worksheet_step(cx, o.type, o.file, w); code != exit_ok) return code;
    if (int code = plan_write_step(cx, *w, o.convert_group_scan, plan); code != exit_ok) return code;

    const std::string date = eeprom_map_date(std::time(nullptr));
    // The worksheet's type decides here rather than the --type given, because a control unit data
    // file can name its own unit when it is loaded.
    if (is_control_unit(w->type)) {
        ControlUnitImage image;
        image.bytes = plan.image;
        cx.out << control_unit_eeprom_map_text(image, date);
    } else {
        // Entries beyond max_systems stay 0. The loop relies on max_systems being at most 16, the
        // size of the array.
        std::array<int, 16> modes{};
        for (int n = 0; n < max_systems; ++n) modes[n] = w->config.options.system_mode[n];
        cx.out << radio_eeprom_map_text(plan.image, w->type, modes, date);
    }
    cx.out.flush();
    // A failed write, such as a redirect to a full disk, may show only once the buffer is flushed,
    // so the stream is tested after the flush and reported as a file error.
    return cx.out ? exit_ok : exit_file;
}

}  // namespace

CommandRunner define_map_command(CLI::App& command)
{
    auto o = std::make_shared<MapOptions>();
    add_type_option(command, o->type);
    command.add_option("FILE.dat", o->file, "data file")->required();
    add_group_scan_option(command, o->convert_group_scan);
    return [o](const CliContext& cx) { return run_map(cx, *o); };
}
