// Finding the help and information files.
#include "worksheets/help_files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>


namespace {

bool is_regular_file(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string join(const std::string& directory, const std::string& name)
{
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// The folder the running program lies in, "" when it cannot be told.
std::string program_directory()
{
    char path[4096];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    std::string exe(path, static_cast<std::size_t>(n));
    std::size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : exe.substr(0, slash);
}

// The name in `directory` that equals `name` but for case; the first in byte order
// when several do, so the choice does not depend on the order of the listing.
std::string case_blind_match(const std::string& directory, const std::string& name)
{
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return "";
    std::vector<std::string> matches;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) matches.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(matches.begin(), matches.end());
    for (const std::string& m : matches) {
        if (is_regular_file(join(directory, m))) return m;
    }
    return "";
}

}  // namespace

std::vector<std::string> data_search_directories(const std::string& start_directory)
{
    std::vector<std::string> dirs;
    if (!start_directory.empty()) {
        dirs.push_back(start_directory);
    } else {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd)) dirs.emplace_back(cwd);
    }
    const char* data = std::getenv("CHANWISE_DATA");
    if (data && *data) {
        dirs.emplace_back(data);
        return dirs;
    }
    std::string here = program_directory();
    if (!here.empty()) {
        dirs.push_back(join(here, "share/chanwise"));
        dirs.push_back(join(here, "../share/chanwise"));
    }
    return dirs;
}

std::string find_data_file(const std::string& name, const std::vector<std::string>& directories)
{
    // A name is a plain file name; anything that could climb out of a folder is no
    // data file of ours.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return "";
    for (const std::string& dir : directories) {
        std::string exact = join(dir, name);
        if (is_regular_file(exact)) return exact;
        std::string other = case_blind_match(dir, name);
        if (!other.empty()) return join(dir, other);
    }
    return "";
}

std::string find_data_file(const std::string& start_directory, const std::string& name)
{
    return find_data_file(name, data_search_directories(start_directory));
}
