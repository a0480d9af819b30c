// The control unit message file (by default ctrlunit.dat): a marker byte 0x0A and the
// three message blocks, 2273 bytes; files of the earlier text form are read through
// the control unit image.
#pragma once

#include <optional>
#include <string>

#include "codec/control_unit_image.h"
#include "model/message_data.h"
#include "storage/disk_file.h"

constexpr unsigned char cu_file_marker = 0x0A;
constexpr long cu_file_size = 1 + 96 + 2048 + 128;  // 2273
constexpr long cu_file_systems_at = 97;
constexpr long cu_file_status_at = 2145;

// The texts the file commands show.
inline constexpr const char* cu_msg_cannot_open = "Could not open requested file.";
inline constexpr const char* cu_msg_incompatible = "Incompatible Data File for Control Unit.";
inline constexpr const char* cu_msg_read_failure = "Failure to Read File for Control Unit.";

// What a file operation came to. `message` is the text to show the technician, or
// nullptr when the outcome is shown to nobody. A file of the earlier text form names
// its unit type; the caller selects it.
struct CuFileResult {
    bool ok = false;
    const char* message = nullptr;
    std::optional<RadioType> unit_found{};
};

// Reads the whole message file into `messages`: the current binary form (a shorter
// file fills what it holds), else the earlier text form, which is read through
// `image` and names the unit type (unit_found). Interactive is off only at start-up;
// it hides the "incompatible" message there.
CuFileResult read_control_unit_file(ControlUnitMessages& messages, ControlUnitImage& image,
                                    const std::string& file_name, bool interactive, const DiskAccess& disk = {});

// Writes the message data as a file of exactly 2273 bytes. The file is written under
// a temporary name beside it and renamed over it only when complete, so a failure
// part-way leaves the previous file as it was. No message is ever shown.
CuFileResult write_control_unit_file(const ControlUnitMessages& messages, const std::string& file_name,
                                     const DiskAccess& disk = {});

// Reads the 11 group texts of system `source` (1-16) of a current-form file over those
// of system `target` (1-16). Nothing else changes; nothing changes on any failure.
CuFileResult read_control_unit_system(ControlUnitMessages& messages, const std::string& file_name, int source,
                                      int target, const DiskAccess& disk = {});

// Exit: writes "ctrlunit.dat" in the start directory, whatever radio type is selected.
void write_control_unit_file_at_exit(const ControlUnitMessages& messages, const std::string& start_directory,
                                     const DiskAccess& disk = {});
