// The worksheet a command works on: a radio configuration for the four radio
// models, the message data for the two control units, as a data file holds it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "cli/core_adapter.h"
#include "model/message_data.h"
#include "model/radio_config.h"
#include "model/radio_type.h"

struct Worksheet {
    RadioType type = RadioType::type_a;
    RadioConfiguration config{};       // the radio types
    ControlUnitMessages messages{};    // the control unit types
};

// A cleared worksheet of the type, as the program starts with.
std::unique_ptr<Worksheet> cleared_worksheet(RadioType type);

// Reads FILE.dat for the worksheet's type (a radio data file, or ctrlunit.dat's
// format for a control unit). A control unit's earlier text form may name the
// other unit: the worksheet's type follows it.
FileOutcome load_worksheet(const std::string& path, Worksheet& worksheet);

// Writes the worksheet as a format 22 data file or a control unit message file.
// The old file is replaced only once the new one is complete.
FileOutcome save_worksheet(const std::string& path, const Worksheet& worksheet);

// The memory of a radio or a control unit, as the link moves it.
constexpr int memory_image_size = 2048;
using MemoryImage = std::array<std::uint8_t, memory_image_size>;

// Reads a raw 2048-byte image file; anything of another size is refused.
FileOutcome load_memory_image(const std::string& path, MemoryImage& image);
FileOutcome save_memory_image(const std::string& path, const MemoryImage& image);

// Writes text (a report, a listing) as a whole file, replaced only once complete.
FileOutcome save_text_file(const std::string& path, const std::string& text);
