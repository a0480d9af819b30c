/*
 * Replaces a leading "~" by the home directory, which is looked up only once the path is known to
 * need it.
 */
#include "files/home_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

std::string home_directory()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, so 16384 bytes serve then. The entry's
    // strings lie in buf, so pw_dir has to be copied out before buf goes.
    std::vector<char> buf(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

std::string expand_home(const std::string& path)
{
    if (path.empty() || path[0] != '~' || (path.size() > 1 && path[1] != '/')) return path;
    std::string home = home_directory();
    if (home.empty()) return path;
    // "~/x" under a home of "/" is "/x", not "//x".
    if (home.size() > 1 && home.back() == '/') home.pop_back();
    if (path.size() == 1) return home;
    return (home == "/" ? std::string() : home) + path.substr(1);
}
