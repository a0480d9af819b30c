/*
 * Passes a transferred image, with the worksheet's data file where one applies, to the backup
 * storage and turns a failure into a message only.
 */
#include "cli/cli_backups.h"

#include <ctime>
#include <vector>

#include "storage/config_file.h"

void keep_transfer_backup(const CliContext& cx, RadioType type, BackupDirection direction, const MemoryImage& image,
                          const Worksheet* worksheet)
{
    // An empty directory turns backups off without a message.
    if (cx.backup_directory.empty()) return;
    const std::vector<std::uint8_t> bytes(image.begin(), image.end());
    std::vector<std::uint8_t> data;
    // For a control unit data stays empty, even if a worksheet is given.
    if (worksheet && !is_control_unit(type)) data = data_file_image(worksheet->config);
    if (auto trouble = keep_image_backup(cx.backup_directory, type, direction, bytes, data, std::time(nullptr))) {
        cx.message(*trouble);
    }
}
