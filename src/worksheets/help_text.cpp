// Reading HELP.TXT.
#include "worksheets/help_text.h"

#include <cstdio>

#include "worksheets/help_files.h"
#include "storage/disk_file.h"

namespace {

// Text-mode reading as the file was written on MS-DOS: CR LF is one line end, a
// lone LF is one too, and Ctrl+Z ends the file.
class TextReader {
public:
    explicit TextReader(std::FILE* f) : file_(f) {}

    // Reads one line without its line end; false at the end of the file with
    // nothing read.
    bool read_line(std::string& line)
    {
        line.clear();
        if (ended_) return false;
        bool any = false;
        for (;;) {
            int c = std::fgetc(file_);
            if (c == EOF || c == 0x1A) {
                ended_ = true;
                return any;
            }
            any = true;
            if (c == '\n') return true;
            if (c == '\r') {
                int next = std::fgetc(file_);
                if (next == '\n') return true;
                if (next != EOF) std::ungetc(next, file_);
            }
            line.push_back(static_cast<char>(c));
        }
    }

private:
    std::FILE* file_;
    bool ended_ = false;
};

void append_limited(std::string& text, const std::string& more)
{
    if (text.size() >= help_text_limit) return;
    text.append(more, 0, help_text_limit - text.size());
}

}  // namespace

std::optional<std::string> help_lookup_in(const std::string& path, const std::string& label)
{
    std::FILE* f = open_regular_file(path);
    if (!f) return std::nullopt;
    TextReader reader(f);
    std::optional<std::string> found;
    std::string record_label, line;
    while (reader.read_line(record_label)) {
        std::string text;
        bool first = true;
        while (reader.read_line(line) && !line.empty()) {
            if (!first) append_limited(text, "\n");
            append_limited(text, line);
            first = false;
        }
        if (record_label == label) {
            found = std::move(text);
            break;
        }
    }
    std::fclose(f);
    return found;
}

std::optional<std::string> help_lookup(const std::string& start_directory, const std::string& label)
{
    std::string path = find_data_file(start_directory, "HELP.TXT");
    if (path.empty()) return std::nullopt;
    return help_lookup_in(path, label);
}
