/*
 * Converts the link settings to key=value text and back, and carries that text to and from one
 * file in a given folder. Reading passes the file's bytes to the parser and writing passes the
 * formatter's text to a replacing write, so a key must be spelled alike in both text functions or
 * its value is lost on reading.
 */
#include "storage/link_settings_file.h"

#include <sstream>
#include <vector>

#include "storage/disk_file.h"

namespace {

std::string path_in(const std::string& folder) { return folder.empty() ? link_settings_file_name : folder + "/" + link_settings_file_name; }

}  // namespace

LinkSettings parse_link_settings(const std::string& text)
{
    LinkSettings s;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the CR of a CR LF line end, and "1\r" would not compare equal to "1".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Split at the first '=', so "com1=a=b" gives the value "a=b"; a repeated key takes its
        // last value.
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "com1") s.com_device[0] = value;
        if (key == "com2") s.com_device[1] = value;
        if (key == "verify_after_write") s.verify_after_write = value == "1";
    }
    return s;
}

std::string format_link_settings(const LinkSettings& s)
{
    return "com1=" + s.com_device[0] + "\ncom2=" + s.com_device[1] +
           "\nverify_after_write=" + (s.verify_after_write ? "1" : "0") + "\n";
}

LinkSettings read_link_settings(const std::string& folder)
{
    std::vector<std::uint8_t> bytes;
    if (read_file_head(path_in(folder), 64 * 1024, bytes) != DiskStatus::ok) return {};
    return parse_link_settings(std::string(bytes.begin(), bytes.end()));
}

bool write_link_settings(const std::string& folder, const LinkSettings& s)
{
    const std::string text = format_link_settings(s);
    return write_file_replacing(path_in(folder), std::vector<std::uint8_t>(text.begin(), text.end())) == DiskStatus::ok;
}
