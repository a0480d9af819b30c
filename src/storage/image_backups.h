// Backups of every image read from or written to a radio or control unit, so a
// radio can always be put back to what it held: under backups/ in the start
// directory, YYYYMMDD-HHMMSS-<type>-<read|write>.img (the memory, byte for
// byte, as `chanwise-cli write --image` sends it back) and the decoded data file
// beside it with the same name and .dat. The newest 100 backups are kept.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "model/radio_type.h"

inline constexpr const char* backup_folder_name = "backups";
inline constexpr int backups_kept = 100;

enum class BackupDirection { read, write };

// "typeP", "typeA", "typeB", "typeC", "kdx-unit", "corvane-unit".
const char* backup_type_name(RadioType type);

// "20261224-113005-typeB-read": a read of a Type B radio at that local time.
std::string backup_base_name(std::time_t when, RadioType type, BackupDirection direction);

struct BackupMade {
    std::string image_path;
    std::string data_path;
};

// Keeps `image` and `data_file` as a new backup under `start_directory`/backups
// (made when missing; a second backup in the same second gets "-2", "-3", ...),
// then removes the oldest beyond `keep`. Nothing on success; otherwise the
// reason, for the technician.
std::optional<std::string> keep_image_backup(const std::string& start_directory, RadioType type,
                                             BackupDirection direction, const std::vector<std::uint8_t>& image,
                                             const std::vector<std::uint8_t>& data_file, std::time_t when,
                                             BackupMade* made = nullptr, int keep = backups_kept);
