// Writing data files, and the Quit save into the start directory.
#include "storage/config_file.h"
#include "storage/disk_file.h"

ConfigFileResult write_configuration_file(const RadioConfiguration& config, const std::string& file_name,
                                          const FileStatusFn& status)
{
    auto on_open = [&] {
        if (status) status(cfg_msg_storing);
    };
    ConfigFileResult r;
    switch (write_file_replacing(file_name, data_file_image(config), on_open)) {
    case DiskStatus::ok:
        r.ok = true;
        break;
    case DiskStatus::cannot_open:
        r.message = cfg_msg_cannot_open;
        break;
    case DiskStatus::failed:
        r.message = cfg_msg_not_written;
        break;
    }
    return r;
}

ConfigFileResult write_configuration_file(const std::string& file_name, const FileStatusFn& status)
{
    return write_configuration_file(g_config, file_name, status);
}

std::string start_directory_path(const std::string& name)
{
    const std::string& dir = g_files.start_directory;
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

ConfigFileResult write_configuration_at_exit()
{
    return write_configuration_file(start_directory_path(default_data_file_name));
}
