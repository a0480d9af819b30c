#include "storage/eeprom_text_dump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "codec/codec_type_a.h"
#include "codec/codec_type_bc.h"
#include "storage/disk_file.h"

namespace {

constexpr int end_of_text = -1;

// The file as the dumps' DOS text mode read it: CR LF is one line end and a
// Ctrl+Z ends the text.
class TextReader {
public:
    explicit TextReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    int get()
    {
        if (pos_ >= bytes_.size()) return end_of_text;
        std::uint8_t c = bytes_[pos_];
        if (c == 0x1A) {
            pos_ = bytes_.size();
            return end_of_text;
        }
        ++pos_;
        if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') {
            ++pos_;
            c = '\n';
        }
        return c;
    }

    // Like fgets: up to `max` characters, through the line end when it comes first.
    std::string line(std::size_t max)
    {
        std::string text;
        while (text.size() < max) {
            const int c = get();
            if (c == end_of_text) break;
            text += static_cast<char>(c);
            if (c == '\n') break;
        }
        return text;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Where the next byte of the dump goes.
class ImageFiller {
public:
    ImageFiller(EepromImage& image, bool long_dump)
        : image_(image),
          section_(long_dump ? 0 : 1),
          per_section_(long_dump ? eeprom_section_size : eeprom_section_size / 2)
    {
    }

    bool full() const { return section_ >= eeprom_sections; }

    void put(std::uint8_t byte)
    {
        if (full()) return;
        image_.section(section_)[offset_] = byte;
        if (++offset_ == per_section_) {
            offset_ = 0;
            ++section_;
        }
    }

private:
    EepromImage& image_;
    int section_;
    int per_section_;
    int offset_ = 0;
};

}  // namespace

bool looks_like_text_dump(std::span<const std::uint8_t> file_start)
{
    const std::size_t end = std::min<std::size_t>(file_start.size(), 81);
    for (std::size_t i = 2; i + 4 <= end; ++i) {
        if (std::memcmp(file_start.data() + i, ".DAT", 4) == 0) return true;
    }
    return false;
}

TextDumpResult import_text_dump(std::span<const std::uint8_t> file_bytes, RadioType type,
                                RadioConfiguration& config, EepromImage& image)
{
    const bool long_dump = file_bytes.size() >= long_dump_size;
    TextReader text(file_bytes);
    text.line(dump_line_max);
    std::string notes = text.line(dump_line_max);
    if (!notes.empty() && notes.back() == '\n') notes.pop_back();

    image = EepromImage{};
    ImageFiller filler(image, long_dump);
    while (!filler.full()) {
        const int c1 = text.get();
        if (c1 == end_of_text) break;
        const int c2 = text.get();
        if (c2 == end_of_text) break;
        const int byte = long_dump ? ((c1 & 0x0F) | ((c2 & 0x0F) << 4)) : ((c2 & 0x0F) | ((c1 & 0x0F) << 4));
        filler.put(static_cast<std::uint8_t>(byte));
    }

    TextDumpResult result;
    result.ok = true;
    if (long_dump) {
        result.notice = decode_type_bc(image, type, config).notice;
    } else {
        decode_type_a(image, false, config);
    }
    write_text(config.options.notes, notes, notes_max_chars);
    return result;
}

TextDumpResult import_text_dump_file(const std::string& path, RadioType type, RadioConfiguration& config,
                                     EepromImage& image)
{
    std::FILE* f = open_regular_file(path);
    if (!f) return {false, "Can't open file " + path, {}};
    // A dump fills the image long before this many bytes; the cap only keeps a
    // stray huge file from being read whole. Its size still makes it a long dump.
    constexpr std::size_t read_cap = 1 << 20;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[4096];
    std::size_t n = 0;
    while (bytes.size() < read_cap && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return import_text_dump(bytes, type, config, image);
}
