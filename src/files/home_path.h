// "~" in the names a technician types: "~" alone and "~/..." stand for the home
// directory ($HOME, else the password database's entry), as in a shell.
#pragma once

#include <string>

// `path` with a leading "~" or "~/" replaced by the home directory. Anything else
// ("~user", a "~" further in, a home that cannot be learned) comes back unchanged.
std::string expand_home(const std::string& path);
