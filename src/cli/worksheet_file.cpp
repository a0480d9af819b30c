/*
 * Loads and saves worksheets, raw memory images and text, turning each storage result into a
 * FileOutcome. Worksheets go to the control unit or the radio format by their type, while images
 * and text are written as plain bytes.
 */
#include "cli/worksheet_file.h"

#include <cstring>
#include <vector>

#include "storage/config_file.h"
#include "storage/disk_file.h"
#include "storage/message_file.h"

namespace {

constexpr const char* text_not_an_image = "Not a 2048-byte memory image.";
constexpr const char* text_cannot_write = "Cannot write the file.";

FileOutcome written(DiskStatus status)
{
    FileOutcome outcome;
    outcome.ok = status == DiskStatus::ok;
    if (!outcome.ok) outcome.message = text_cannot_write;
    return outcome;
}

}  // namespace

// Both halves are prepared whatever the type, so either can be used at once. The scan mode rule
// comes after the clear because it adjusts the cleared options.
std::unique_ptr<Worksheet> cleared_worksheet(RadioType type)
{
    auto w = std::make_unique<Worksheet>();
    w->type = type;
    clear_configuration(w->config);
    apply_scan_mode_rule(w->config.options, type);
    set_default_messages(w->messages);
    return w;
}

FileOutcome load_worksheet(const std::string& path, Worksheet& worksheet)
{
    // The type is passed by reference, so this call can change it.
    if (is_control_unit(worksheet.type)) return load_unit_data_file(path, worksheet.type, worksheet.messages);
    return load_radio_data_file(path, worksheet.type, worksheet.config);
}

FileOutcome save_worksheet(const std::string& path, const Worksheet& worksheet)
{
    if (is_control_unit(worksheet.type)) return save_unit_data_file(path, worksheet.messages);
    ConfigFileResult r = write_configuration_file(worksheet.config, path);
    FileOutcome outcome;
    outcome.ok = r.ok;
    // A failure without a text gets the general one, so a failed save always has something to
    // show.
    if (!r.ok) outcome.message = r.message.empty() ? cfg_msg_not_written : r.message;
    return outcome;
}

FileOutcome load_memory_image(const std::string& path, MemoryImage& image)
{
    std::vector<std::uint8_t> bytes;
    FileOutcome outcome;
    // Asks for 2049 bytes, one more than an image, so that a longer file is told by its size
    // instead of passing as its first 2048 bytes.
    if (read_file_head(path, memory_image_size + 1, bytes) != DiskStatus::ok) {
        outcome.message = cfg_msg_cannot_open;
        return outcome;
    }
    if (bytes.size() != memory_image_size) {
        outcome.message = text_not_an_image;
        return outcome;
    }
    // Reached only with exactly 2048 bytes; on either failure above, the caller's image is
    // unchanged.
    std::memcpy(image.data(), bytes.data(), memory_image_size);
    outcome.ok = true;
    return outcome;
}

FileOutcome save_memory_image(const std::string& path, const MemoryImage& image)
{
    return written(write_file_replacing(path, std::vector<std::uint8_t>(image.begin(), image.end())));
}

FileOutcome save_text_file(const std::string& path, const std::string& text)
{
    return written(write_file_replacing(path, std::vector<std::uint8_t>(text.begin(), text.end())));
}
