/*
 * Lists serial devices by scanning a device folder: first the by-id links sorted by path, then the
 * tty names, family by family in table order and sorted by number. A device can appear twice,
 * under its link and under its tty name.
 */
#include "link/serial_devices.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* tty_families[] = {"ttyUSB", "ttyACM", "ttyS"};

// The number after a family's name, or -1 when the name is not "<family><digits>".
long device_number(const std::string& name, const std::string& family)
{
    if (name.size() <= family.size() || name.compare(0, family.size(), family) != 0) return -1;
    const std::string digits = name.substr(family.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    // At most six digits keeps the value well inside the range of long, so stol cannot throw.
    if (digits.size() > 6) return -1;
    return std::stol(digits);
}

}  // namespace

std::vector<SerialDevice> serial_devices_present(const std::string& dev)
{
    std::vector<SerialDevice> out;
    std::error_code ec;

    std::vector<SerialDevice> by_id;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(dev) / "serial" / "by-id", ec)) {
        SerialDevice d;
        d.path = e.path().string();
        fs::path target = fs::canonical(e.path(), ec);
        // A link that cannot be resolved is still listed, with an empty target.
        d.target = ec ? std::string() : target.string();
        by_id.push_back(d);
    }
    std::sort(by_id.begin(), by_id.end(), [](const SerialDevice& a, const SerialDevice& b) { return a.path < b.path; });
    out.insert(out.end(), by_id.begin(), by_id.end());

    for (const char* family : tty_families) {
        // Pairs sort by number first, so ttyUSB2 comes before ttyUSB10.
        std::vector<std::pair<long, std::string>> found;
        for (const fs::directory_entry& e : fs::directory_iterator(dev, ec)) {
            const long n = device_number(e.path().filename().string(), family);
            if (n >= 0) found.emplace_back(n, e.path().string());
        }
        std::sort(found.begin(), found.end());
        for (auto& f : found) out.push_back({f.second, {}});
    }
    return out;
}

std::string serial_device_line(const SerialDevice& d)
{
    return d.target.empty() ? d.path : d.path + " -> " + d.target;
}
