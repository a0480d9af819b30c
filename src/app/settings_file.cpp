#include "app/settings_file.h"

#include <cstdint>
#include <vector>

#include "model/radio_config.h"
#include "storage/disk_file.h"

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

void apply_settings_file(ProgramState& state, const SettingsFileContents& c)
{
    ProgramSettings& settings = state.settings;
    if (c.com_port >= 0) settings.com_port = c.com_port;
    if (c.display_prompts >= 0) settings.display_prompts = c.display_prompts == 1;
    if (c.monochrome >= 0) settings.monochrome = c.monochrome == 1;
    set_radio_type(state, c.radio_type);
    const std::string& start = state.files.start_directory;
    if (!c.data_directory.empty()) {
        settings.data_directory = c.data_directory;
    } else if (start.size() <= max_path_text) {
        settings.data_directory = start;
    } else {
        settings.data_directory.clear();
    }
}

bool read_settings_file(ProgramState& state, const std::string& path)
{
    // A settings file is a few dozen bytes; more than this is never looked at.
    constexpr std::size_t settings_file_limit = 1u << 20;
    std::vector<std::uint8_t> bytes;
    if (read_file_head(path, settings_file_limit, bytes) != DiskStatus::ok) return false;
    apply_settings_file(state, parse_settings_file(std::string(bytes.begin(), bytes.end())));
    return true;
}

std::string settings_file_text(const ProgramSettings& settings)
{
    std::string text;
    text.push_back(settings.com_port == 1 ? '1' : '0');
    text.push_back(settings.display_prompts ? '1' : '0');
    text.push_back(settings.monochrome ? '1' : '0');
    text.push_back(radio_type_code(settings.radio_type));
    text += settings.data_directory;
    return text;
}

bool write_settings_file(const ProgramSettings& settings, const std::string& path)
{
    const std::string text = settings_file_text(settings);
    return write_file_replacing(path, std::vector<std::uint8_t>(text.begin(), text.end())) == DiskStatus::ok;
}
