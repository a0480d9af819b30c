// The EEPROM map file EE2.dat: a text listing of the image a transfer is about
// to send or has just received, written when the /p switch is on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>

#include "codec/eeprom_image.h"
#include "model/radio_config.h"
#include "storage/critical_error.h"

inline constexpr char eeprom_map_file_name[] = "EE2.dat";
inline constexpr char eeprom_map_open_failed[] = "Cannot open EE2 file.";

// "mm/dd/yy" of the given local time.
std::string eeprom_map_date(std::time_t when);

// The two header lines; `title` is "Radio EEPROM map" or "Control Unit EEPROM map".
std::string eeprom_map_header(const std::string& date, const char* title);

// The radio listing of any byte buffer, 128 bytes a section (the last one may
// be short). Section i is system i on a Type P and system i + 1 on the other
// types; a section whose system is in mode 7 is one "unused" line, except the
// radio-wide sections 0 and 15 of a Type P image. `system_modes` are the modes
// of systems 1 to 16; a section with no system of that number is listed in full.
std::string radio_eeprom_map_text(std::span<const std::uint8_t> image, RadioType type,
                                  const std::array<int, 16>& system_modes, const std::string& date);

// Writes `text` to `path`, created or emptied. Returns the message to show
// when the file cannot be opened or written; the transfer goes on either way.
// Device errors go to the critical-error handler (Retry writes again).
std::optional<std::string> write_eeprom_map_file(const std::string& text,
                                                 const std::string& path = eeprom_map_file_name,
                                                 const CriticalErrorHandler& on_critical_error = {});

// What the radio transfers call: lists an EEPROM image with the radio type and the
// system modes of the worksheet's options, dated today unless a date is given.
std::optional<std::string> write_radio_eeprom_map(const EepromImage& image, RadioType type,
                                                  const RadioOptions& options,
                                                  std::optional<std::string> date = std::nullopt,
                                                  const std::string& path = eeprom_map_file_name,
                                                  const CriticalErrorHandler& on_critical_error = {});
