// The radio configuration data file (by default chanwise.dat): a format word and the
// byte images of the configuration's blocks. Format 22 is written and read; the
// earlier binary formats 12 and 13 are read and converted; files of earlier releases
// that hold an EEPROM text dump are handed, on a whole-file read, to the text dump
// import (files/eeprom_text_dump.h), which replaces the configuration itself.
//
// Every read goes through the file buffer: the file is parsed over a copy of it, the
// copy becomes the file buffer only when the whole file was there, and only then is
// anything copied into the configuration. Parts of the buffer a read does not fill
// (the tails of the shorter format 12 records, the option fields format 13 lacks)
// keep what the previous read left there.
//
// Nothing here draws on the screen: every outcome carries the text the caller shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "codec/eeprom_image.h"
#include "model/program_settings.h"
#include "model/radio_config.h"
#include "storage/disk_file.h"

// The texts of the file commands.
inline constexpr const char* cfg_msg_cannot_open = "Cannot open specified data file.";
inline constexpr const char* cfg_msg_incompatible = "Indicated File Incompatible.";
inline constexpr const char* cfg_msg_convert_first = "Convert to Chanwise by reading entire file first.";
inline constexpr const char* cfg_msg_incomplete = "Data file is incomplete; nothing was read.";
inline constexpr const char* cfg_msg_not_written = "Data file not written; the old file is kept.";
// Shown in the dialog window while the file is read or written.
inline constexpr const char* cfg_msg_reading = "Reading Radio Configuration...";
inline constexpr const char* cfg_msg_storing = "Storing Radio Configuration...";

// Format words.
constexpr std::int16_t data_file_format = 22;
constexpr std::int16_t data_file_format_12 = 12;
constexpr std::int16_t data_file_format_13 = 13;

// Record sizes in the file by format.
constexpr std::size_t file_header_size = 2 + 40 + 292 + 144;   // 478: format 22 with no systems
constexpr std::size_t format12_options_size = 288;
constexpr std::size_t format12_kdx_size = 250;
constexpr std::size_t format12_conventional_size = 286;
constexpr std::size_t format12_corvane_size = 218;
constexpr int format13_systems = 14;
constexpr std::size_t format13_options_size = 412;
constexpr std::size_t format13_kdx_size = 252;
constexpr std::size_t format13_conventional_size = 282;

// What the data-file reads work on.
struct ConfigFileTarget {
    RadioConfiguration& config;       // replaced by a whole read or a text dump import
    RadioConfiguration& file_buffer;  // the target of every file read
    EepromImage& eeprom_image;        // a text dump import leaves the dumped image here
    RadioType radio_type;             // the radio a text dump is decoded for
    FileNames& files;                 // the current file name goes back to "chanwise.dat" on a
                                      // reported failure, the data file name on a text dump import
    DiskAccess disk;
};

// What a file command came to.
struct ConfigFileResult {
    bool ok = false;
    // The text for the message box; empty when nothing is to be shown.
    std::string message;
    // The text dump's "Can't open file %s" is written at the cursor, not in the box.
    bool message_at_cursor = false;
    // The radio configuration was replaced: by a whole read, or by a text dump
    // import (which still reports failure, so the caller copies nothing more).
    bool configuration_replaced = false;
};

// Progress texts for the caller's dialog window ("Reading Radio Configuration...",
// "Storing Radio Configuration..."); called once the file is open.
using FileStatusFn = std::function<void(const char* text)>;

// ---------------------------------------------------------------------------
// The file image in memory.

// The format 22 image of a configuration: the format word, the three fixed blocks,
// then per system the record its mode names (KDX below 3, conventional 3, Corvane
// 4-6, nothing for 7 and above).
std::vector<std::uint8_t> data_file_image(const RadioConfiguration& config);

enum class ParseOutcome {
    ok,
    incomplete,     // shorter than its own modes say: nothing taken
    other_format,   // not format 12, 13 or 22 (may be a text dump)
};

// Parses a file's bytes over `buffer`: on `ok` the blocks the file holds are written
// into it (the rest keeps its contents) and the system modes are within 0-7; on any
// other outcome `buffer` may be partly written, so callers parse over a copy.
// Bytes after the last record are ignored.
ParseOutcome parse_data_file(const std::uint8_t* data, std::size_t size, RadioConfiguration& buffer);

// Format 13 conversion, over `buffer`, from a file already known to be complete.
void convert_format13(const std::uint8_t* data, std::size_t size, RadioConfiguration& buffer);

// ---------------------------------------------------------------------------
// Reads.

// Reads `file_name` into the file buffer. With one_system off the configuration is
// then replaced by the buffer. A text dump is imported straight into the
// configuration and reported as a failure (with configuration_replaced set), so the
// caller copies nothing more; asked for one system, it is refused. report_failures is off only at start-up: a file that
// cannot be opened is then reported silently. The failures that the technician is
// told of set the current file name back to "chanwise.dat"; an incomplete file
// leaves the buffer and the configuration as they were.
ConfigFileResult read_configuration_file(const ConfigFileTarget& target, const std::string& file_name,
                                         bool report_failures, bool one_system, const FileStatusFn& status = {});

// The whole-file read of the read dialog: as above with failures reported, then an
// rx_scan_delay outside 1-8 becomes 3.
ConfigFileResult read_configuration_from_dialog(const ConfigFileTarget& target, const std::string& file_name,
                                                const FileStatusFn& status = {});

// The start-up read of the file named by the current file name: silent when the file
// cannot be opened; other failures carry their message.
ConfigFileResult read_configuration_at_startup(const ConfigFileTarget& target);

// Reads system `source` (1-16) of `file_name` into system `target` (1-16): its mode,
// label and the record of that mode. Nothing else changes.
struct SystemReadResult {
    ConfigFileResult file;
    int target_index = 0;   // target - 1 on success, else 0
};
SystemReadResult read_system_from_file(const ConfigFileTarget& into, const std::string& file_name, int source,
                                       int target, const FileStatusFn& status = {});

// An rx_scan_delay below 1 or above 8 becomes 3.
void apply_rx_scan_delay_rule(RadioOptions& options);

// ---------------------------------------------------------------------------
// Writes.

// Writes a configuration as a format 22 file. The bytes go to a new file beside the
// old one, which replaces it only when every byte was written and flushed: a failure
// leaves the previous file as it was. Disk errors go to the critical-error handler
// (Retry writes again).
ConfigFileResult write_configuration_file(const RadioConfiguration& config, const std::string& file_name,
                                          const FileStatusFn& status = {}, const DiskAccess& disk = {});

// Quit: writes "chanwise.dat" in the start directory.
ConfigFileResult write_configuration_at_exit(const RadioConfiguration& config, const std::string& start_directory,
                                             const DiskAccess& disk = {});
