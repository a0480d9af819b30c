// Reading data files: the whole-file read, the one-system read and the start-up read.
#include <cstring>
#include <memory>

#include "storage/config_file.h"
#include "storage/disk_file.h"
#include "storage/eeprom_text_dump.h"
#include "codec/eeprom_image.h"

namespace {

// More than the longest file of any format (format 22 with 16 conventional systems
// is 5150 bytes); whatever follows is never looked at.
constexpr std::size_t data_file_read_limit = 8192;

ConfigFileResult failed_with(const char* message)
{
    ConfigFileResult r;
    r.message = message;
    return r;
}

// An earlier release's EEPROM text dump, read as a whole configuration. It counts as
// a failure for the caller either way: there is nothing in the file buffer to copy.
ConfigFileResult import_dump(const ConfigFileTarget& t, const std::string& file_name)
{
    TextDumpResult dump = import_text_dump_file(file_name, t.radio_type, t.config, t.eeprom_image);
    ConfigFileResult r;
    if (dump.ok) {
        t.files.data_file = default_data_file_name;  // a decoded image starts from a cleared worksheet
        r.configuration_replaced = true;
        r.message = dump.notice;
    } else {
        t.files.current_file = default_data_file_name;
        r.message = dump.message;
        r.message_at_cursor = true;
    }
    return r;
}

}  // namespace

void apply_rx_scan_delay_rule(RadioOptions& options)
{
    if (options.rx_scan_delay < 1 || options.rx_scan_delay > 8) options.rx_scan_delay = 3;
}

ConfigFileResult read_configuration_file(const ConfigFileTarget& t, const std::string& file_name,
                                         bool report_failures, bool one_system, const FileStatusFn& status)
{
    std::vector<std::uint8_t> bytes;
    auto on_open = [&] {
        if (status) status(cfg_msg_reading);
    };
    if (read_file_head(file_name, data_file_read_limit, bytes, on_open, t.disk) != DiskStatus::ok) {
        if (!report_failures) return {};
        t.files.current_file = default_data_file_name;
        return failed_with(cfg_msg_cannot_open);
    }

    // Parsed over a copy: an incomplete file leaves the buffer as it was.
    auto parsed = std::make_unique<RadioConfiguration>(t.file_buffer);
    switch (parse_data_file(bytes.data(), bytes.size(), *parsed)) {
    case ParseOutcome::ok:
        break;
    case ParseOutcome::incomplete:
        t.files.current_file = default_data_file_name;
        return failed_with(cfg_msg_incomplete);
    case ParseOutcome::other_format:
        if (looks_like_text_dump(bytes)) {
            if (one_system) return failed_with(cfg_msg_convert_first);
            return import_dump(t, file_name);
        }
        t.files.current_file = default_data_file_name;
        return failed_with(cfg_msg_incompatible);
    }

    t.file_buffer = *parsed;
    ConfigFileResult r;
    r.ok = true;
    if (!one_system) {
        t.config = t.file_buffer;
        r.configuration_replaced = true;
    }
    return r;
}

ConfigFileResult read_configuration_from_dialog(const ConfigFileTarget& t, const std::string& file_name,
                                                const FileStatusFn& status)
{
    ConfigFileResult r = read_configuration_file(t, file_name, true, false, status);
    if (r.ok) apply_rx_scan_delay_rule(t.config.options);
    return r;
}

ConfigFileResult read_configuration_at_startup(const ConfigFileTarget& t)
{
    const std::string name = t.files.current_file;  // a failure may set the name back
    return read_configuration_file(t, name, false, false);
}

SystemReadResult read_system_from_file(const ConfigFileTarget& into, const std::string& file_name, int source,
                                       int target, const FileStatusFn& status)
{
    SystemReadResult result;
    if (source < 1 || source > max_systems || target < 1 || target > max_systems) return result;
    result.file = read_configuration_file(into, file_name, true, true, status);
    if (!result.file.ok) return result;

    const int s = source - 1;
    const int t = target - 1;
    const RadioConfiguration& buffer = into.file_buffer;
    RadioConfiguration& config = into.config;
    const int mode = buffer.options.system_mode[s];
    config.options.system_mode[t] = static_cast<std::int16_t>(mode);
    std::memcpy(config.options.system_label[t], buffer.options.system_label[s], system_label_size);
    if (is_conventional_mode(mode)) config.conventional[t] = buffer.conventional[s];
    else if (is_kdx_mode(mode)) config.kdx[t] = buffer.kdx[s];
    else if (is_corvane_mode(mode)) config.corvane[t] = buffer.corvane[s];
    result.target_index = t;
    return result;
}
