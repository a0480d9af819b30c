// Where the program's own data files are found: the help text HELP.TXT and the
// information windows (mhz.win, SYSINFO.win, Sysinfo.win, CGinfo.win).
//
// They are looked for in the start directory (FileNames::start_directory) first, then in the installed data
// folder: $CHANWISE_DATA when it is set, otherwise share/chanwise beside the
// program (<dir of the program>/share/chanwise, then <dir>/../share/chanwise).
// In each folder an exact name wins; otherwise the name is matched without regard
// to case, as the names were on MS-DOS.
#pragma once

#include <string>
#include <vector>

// The folders searched, in order.
std::vector<std::string> data_search_directories(const std::string& start_directory);

// Full path of the file `name` in the first folder of `directories` that holds it;
// "" when none does. Only regular files (or links to them) count.
std::string find_data_file(const std::string& name, const std::vector<std::string>& directories);
std::string find_data_file(const std::string& start_directory, const std::string& name);   // data_search_directories()
