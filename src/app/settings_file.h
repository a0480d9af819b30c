// The settings file chanwise.cfg: four digits and the data directory, no line end.
//
//   offset 0   COM port            "0" COM1, "1" COM2
//   offset 1   display prompts     "1" on, "0" off
//   offset 2   monochrome          "1" monochrome, "0" colour
//   offset 3   radio type code     "0"-"5" (any other character: Type A)
//   offset 4   data directory      0-255 characters, read back as one token
//
// Files of earlier releases (at most 40 characters of directory) read as before.
#pragma once

#include <string>

#include "state/program_state.h"

inline constexpr const char* settings_file_name = "chanwise.cfg";

// What a settings file holds, read from its bytes. A flag digit that is not "0" or
// "1" (or is missing) leaves its setting as it was.
struct SettingsFileContents {
    int com_port = -1;         // 0 or 1; -1: keep
    int display_prompts = -1;  // 0 or 1; -1: keep
    int monochrome = -1;       // 0 or 1; -1: keep
    RadioType radio_type = RadioType::type_a;
    std::string data_directory;  // the token, at most max_path_text characters (may be empty)
};

SettingsFileContents parse_settings_file(const std::string& bytes);

// Applies what was read to the state's settings (the radio type as the Select menu
// sets it). An empty data directory token gives the start directory
// (files.start_directory) when that fits in max_path_text; a longer start directory
// cannot be held and leaves the data directory empty.
void apply_settings_file(ProgramState& state, const SettingsFileContents& contents);

// Reads `path` into the state's settings. False (and nothing changed) when it cannot
// be opened or is no regular file (a pipe, a device or a directory is refused at once).
bool read_settings_file(ProgramState& state, const std::string& path);

// The bytes the settings file holds for `settings`.
std::string settings_file_text(const ProgramSettings& settings);

// Writes the settings file as every data file is written: a new file renamed over
// the old one, whose contents are kept as chanwise.cfg.bak. False when it could not
// be written (the old file is then as it was).
bool write_settings_file(const ProgramSettings& settings, const std::string& path);
