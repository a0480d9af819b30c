// The help text file HELP.TXT: records of a label line followed by text lines up
// to the first empty line (or the end of the file). The text keeps the line ends
// between its lines; one record holds at most 1024 characters of text.
#pragma once

#include <optional>
#include <string>

constexpr std::size_t help_text_limit = 1024;

// The text of the first record of the file at `path` whose label line equals
// `label` exactly (a trailing blank is a different label). Nothing when the file
// cannot be opened or holds no such record. Text beyond 1024 characters is dropped.
std::optional<std::string> help_lookup_in(const std::string& path, const std::string& label);

// The same in the HELP.TXT found by find_data_file.
std::optional<std::string> help_lookup(const std::string& start_directory, const std::string& label);
