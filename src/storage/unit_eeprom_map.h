// The control unit EEPROM map: the listing of the control unit image that the
// transfers write to EE2.dat when the EEPROM map dump switch is on.
#pragma once

#include <optional>
#include <string>

#include "codec/control_unit_image.h"
#include "storage/eeprom_map.h"

// Header, then the 8 pages of 256 bytes, five " %4d=%3d %3x |" entries a line, each
// page ending with a form feed.
std::string control_unit_eeprom_map_text(const ControlUnitImage& image, const std::string& date);

// Lists a control unit image in the map file, dated today unless a date is given.
// Returns the message to show when the file cannot be written ("Cannot open EE2
// file."); the transfer goes on either way.
std::optional<std::string> write_control_unit_eeprom_map(const ControlUnitImage& image,
                                                         std::optional<std::string> date = std::nullopt,
                                                         const std::string& path = eeprom_map_file_name,
                                                         const CriticalErrorHandler& on_critical_error = {});
