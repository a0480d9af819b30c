/*
 * Stores a transfer's memory image and its decoded data as a pair of files, then trims the folder.
 * keep_image_backup makes the folder, asks backup_base_name for a name, numbers it until it is
 * free and writes the .img before the .dat. remove_oldest runs last, so a failed write returns its
 * reason before an older backup is deleted.
 */
#include "storage/image_backups.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "storage/disk_file.h"

namespace fs = std::filesystem;

namespace {

// The backups in the folder, oldest first: their names sort by time.
std::vector<std::string> backup_images(const fs::path& folder)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // Only names shaped like 20261224-113005-... are listed; a file such as notes.img is too
        // short and is therefore not removed either.
        if (e.path().extension() == ".img" && name.size() > 16 && name[8] == '-') out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void remove_oldest(const fs::path& folder, int keep)
{
    std::vector<std::string> images = backup_images(folder);
    const std::size_t keep_n = static_cast<std::size_t>(keep < 0 ? 0 : keep);
    // Also keeps the unsigned subtraction below from wrapping. With 103 images and keep at 100,
    // indexes 0 to 2 are deleted.
    if (images.size() <= keep_n) return;
    for (std::size_t i = 0; i < images.size() - keep_n; ++i) {
        std::error_code ec;
        fs::path img = images[i];
        fs::remove(img, ec);
        fs::remove(fs::path(img).replace_extension(".dat"), ec);
    }
}

}  // namespace

const char* backup_type_name(RadioType type)
{
    switch (type) {
    case RadioType::type_p: return "typeP";
    case RadioType::type_a: return "typeA";
    case RadioType::type_b: return "typeB";
    case RadioType::type_c: return "typeC";
    case RadioType::kdx_control_unit: return "kdx-unit";
    case RadioType::corvane_control_unit: return "corvane-unit";
    }
    return "radio";
}

std::string backup_base_name(std::time_t when, RadioType type, BackupDirection direction)
{
    std::tm tm{};
    localtime_r(&when, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    return std::string(stamp) + "-" + backup_type_name(type) + "-" +
           (direction == BackupDirection::read ? "read" : "write");
}

std::optional<std::string> keep_image_backup(const std::string& start_directory, RadioType type,
                                             BackupDirection direction, const std::vector<std::uint8_t>& image,
                                             const std::vector<std::uint8_t>& data_file, std::time_t when,
                                             BackupMade* made, int keep)
{
    const fs::path folder = fs::path(start_directory) / backup_folder_name;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder itself is tested, not the result of creating it, so one that already exists is
    // fine and a plain file in its place is an error.
    if (!fs::is_directory(folder, ec)) return "Cannot make the backup folder " + folder.string();

    const std::string base = backup_base_name(when, type, direction);
    fs::path img = folder / (base + ".img");
    // Both names must be free, or a leftover .dat would be replaced by the new pair's.
    // replace_extension changes its path in place, hence the copy.
    for (int n = 2; fs::exists(img, ec) || fs::exists(fs::path(img).replace_extension(".dat"), ec); ++n) {
        img = folder / (base + "-" + std::to_string(n) + ".img");
    }
    const fs::path dat = fs::path(img).replace_extension(".dat");
    if (write_file_replacing(img.string(), image) != DiskStatus::ok) return "Cannot write the backup " + img.string();
    // Empty data means no .dat is written and data_path stays empty. When this write fails, the
    // .img already written remains.
    if (!data_file.empty() && write_file_replacing(dat.string(), data_file) != DiskStatus::ok) {
        return "Cannot write the backup " + dat.string();
    }
    if (made) *made = {img.string(), data_file.empty() ? std::string() : dat.string()};
    remove_oldest(folder, keep);
    return std::nullopt;
}
