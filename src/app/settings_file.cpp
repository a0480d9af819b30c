#include "app/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "model/radio_config.h"

namespace {

// White space as the C library's token reading knows it.
bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int flag_digit(const std::string& bytes, std::size_t at)
{
    if (at >= bytes.size()) return -1;
    if (bytes[at] == '0') return 0;
    if (bytes[at] == '1') return 1;
    return -1;
}

// The data directory token: leading white space skipped, then everything up to
// the next white space or the end of the file. Only the first 255 characters are
// held; the rest of an over-long token is dropped. A NUL byte ends the text, as
// it would end any name the program passes to the system.
std::string directory_token(const std::string& bytes, std::size_t at)
{
    std::string token;
    std::size_t i = at;
    while (i < bytes.size() && is_space(static_cast<unsigned char>(bytes[i]))) ++i;
    for (; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (is_space(c) || c == 0) break;
        if (token.size() < max_path_text) token.push_back(static_cast<char>(c));
    }
    return token;
}

bool read_whole_file(const std::string& path, std::string& out)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > (1u << 20)) break;  // a settings file is a few dozen bytes
    }
    ::close(fd);
    return true;
}

}  // namespace

SettingsFileContents parse_settings_file(const std::string& bytes)
{
    SettingsFileContents c;
    c.com_port = flag_digit(bytes, 0);
    c.display_prompts = flag_digit(bytes, 1);
    c.monochrome = flag_digit(bytes, 2);
    c.radio_type = radio_type_from_code(bytes.size() > 3 ? bytes[3] : '\0');
    c.data_directory = directory_token(bytes, 4);
    return c;
}

void apply_settings_file(const SettingsFileContents& c)
{
    if (c.com_port >= 0) g_settings.com_port = c.com_port;
    if (c.display_prompts >= 0) g_settings.display_prompts = c.display_prompts == 1;
    if (c.monochrome >= 0) g_settings.monochrome = c.monochrome == 1;
    set_radio_type(c.radio_type);
    if (!c.data_directory.empty()) {
        g_settings.data_directory = c.data_directory;
    } else if (g_files.start_directory.size() <= max_path_text) {
        g_settings.data_directory = g_files.start_directory;
    } else {
        g_settings.data_directory.clear();
    }
}

bool read_settings_file(const std::string& path)
{
    std::string bytes;
    if (!read_whole_file(path, bytes)) return false;
    apply_settings_file(parse_settings_file(bytes));
    return true;
}

std::string settings_file_text()
{
    std::string text;
    text.push_back(g_settings.com_port == 1 ? '1' : '0');
    text.push_back(g_settings.display_prompts ? '1' : '0');
    text.push_back(g_settings.monochrome ? '1' : '0');
    text.push_back(radio_type_code(g_settings.radio_type));
    text += g_settings.data_directory;
    return text;
}

bool write_settings_file(const std::string& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string text = settings_file_text();
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    bool ok = done == text.size();
    if (::close(fd) != 0) ok = false;
    return ok;
}
