// The program settings and file names: which radio the worksheet is for, which
// port the link uses, whether prompts are shown, and where the program's files
// live. Plain records; the program keeps one of each in its state.
#pragma once

#include <cstddef>
#include <string>

#include "model/radio_type.h"

constexpr std::size_t max_path_text = 255;  // file names and directories hold at most 255 characters

inline constexpr const char* default_data_file_name = "chanwise.dat";
inline constexpr const char* default_control_unit_file_name = "ctrlunit.dat";

struct ProgramSettings {
    int com_port = 0;               // 0 = COM1, 1 = COM2
    bool display_prompts = true;    // confirmation prompts shown
    bool monochrome = false;        // monochrome palette installed
    RadioType radio_type = RadioType::type_a;
    int system_count = 10;          // 10, 14 or 16; set when a radio type is chosen
    std::string data_directory;     // at most max_path_text characters
    bool eeprom_map_dump = false;   // /p: list every transferred image in EE2.dat
    bool palette_restore = false;   // /e: nothing to restore on a terminal
    bool verify_after_write = false;  // a completed write is read back and compared (link settings file)
};

struct FileNames {
    std::string data_file = default_data_file_name;
    std::string control_unit_file = default_control_unit_file_name;
    std::string current_file = default_data_file_name;  // shown at the right of row 24
    std::string start_directory;                        // absolute, no trailing slash unless "/"
};

// `name` in the start directory: the directory, a "/" unless it already ends in one,
// and the name; the name alone while no start directory is known.
inline std::string in_start_directory(const std::string& start_directory, const std::string& name)
{
    if (start_directory.empty()) return name;
    if (start_directory.back() == '/') return start_directory + name;
    return start_directory + "/" + name;
}
