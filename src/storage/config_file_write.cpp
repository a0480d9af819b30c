// Writing data files, and the Quit save into the start directory.
#include "storage/config_file.h"
#include "storage/disk_file.h"

// Builds the whole file image in memory before the disk is touched, then turns the disk status
// into the caller's message.
ConfigFileResult write_configuration_file(const RadioConfiguration& config, const std::string& file_name,
                                          const FileStatusFn& status, const DiskAccess& disk)
{
    // Runs at most once, when the temporary file has been created; a later Retry does not repeat
    // it.
    auto on_open = [&] {
        if (status) status(cfg_msg_storing);
    };
    ConfigFileResult r;
    switch (write_file_replacing(file_name, data_file_image(config), on_open, disk)) {
    case DiskStatus::ok:
        r.ok = true;
        break;
    case DiskStatus::cannot_open:
        r.message = cfg_msg_cannot_open;
        break;
    // A step after creating the temporary file failed, so nothing was renamed over the old file.
    case DiskStatus::failed:
        r.message = cfg_msg_not_written;
        break;
    }
    return r;
}

ConfigFileResult write_configuration_at_exit(const RadioConfiguration& config, const std::string& start_directory,
                                             const DiskAccess& disk)
{
    // With an empty status function, no progress text is shown.
    return write_configuration_file(config, in_start_directory(start_directory, default_data_file_name), {}, disk);
}
