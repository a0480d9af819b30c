// Import of the EEPROM text dumps that earlier releases wrote in place of a
// data file: two header lines (the second a notes line), then every byte of a
// radio image as two characters of which only the low four bits count.
//
// A long dump (2560 bytes or more) holds a Types B/C image from section 0, 128
// bytes a section; a short one holds a Type A image from section 1, 64 bytes a
// section. The import decodes the image into the configuration and takes the
// notes line as the worksheet's notes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/radio_type.h"
#include "codec/eeprom_image.h"
#include "model/radio_config.h"

inline constexpr std::size_t long_dump_size = 2560;
inline constexpr std::size_t dump_line_max = 176;

// The data file reader's test, on the start of a file whose format word is
// none of its own: ".DAT" somewhere in bytes 2 to 80.
bool looks_like_text_dump(std::span<const std::uint8_t> file_start);

struct TextDumpResult {
    bool ok = false;
    // When the file could not be opened: "Can't open file %s", which the
    // caller writes at the cursor (not in a window).
    std::string message;
    // A Types B/C decoding notice for the message box, empty when none.
    std::string notice;
};

// Imports the whole file's bytes. The image is cleared and then filled from
// the dump, so nothing of an earlier transfer leaks into the result; pairs
// beyond the image's room are ignored. `type` is the selected radio type; the
// dump's layout decides the decoder, the type only which notice is given. A
// short dump is decoded as coming from a radio with all 10 systems.
TextDumpResult import_text_dump(std::span<const std::uint8_t> file_bytes, RadioType type,
                                RadioConfiguration& config, EepromImage& image);

// Opens and reads `path`, then imports it as above into the given
// configuration and image (the program passes its own).
TextDumpResult import_text_dump_file(const std::string& path, RadioType type, RadioConfiguration& config,
                                     EepromImage& image);
