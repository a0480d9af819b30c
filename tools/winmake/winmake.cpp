// winmake: builds a window file (.win) from a readable source.
//
//   winmake SOURCE OUTPUT
//
// The source is a text file. Directives first, one a line ('#' starts a comment
// line):
//
//   size ROWS COLUMNS          interior of the window
//   at ROW COLUMN              screen position of the interior's top-left cell
//   role N                     colour role of the interior
//   border none|single|double [ROLE]
//   title ROLE "TEXT"          title on the top border (needs a border)
//   attribute 0xHH             PC attribute of every cell (default 0x30)
//   paint C 0xHH               cells marked C in the paint block get this attribute
//   show yes|no                shown as soon as it is loaded (default yes)
//   cursor off | cursor ROW COLUMN
//
// then a line "text" and exactly ROWS lines of the window's text (shorter lines are
// filled with blanks; a line may not be longer than COLUMNS), optionally a line
// "paint" and ROWS lines of paint letters (blank or '.' keeps the attribute), and
// a last line "end". Text is ASCII or UTF-8; the box-drawing characters, the
// triangles and a few other symbols become their code page 437 bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "worksheets/window_file_format.h"

namespace {

struct Source {
    std::string name;
    int line = 0;
};

[[noreturn]] void fail(const Source& src, const std::string& message)
{
    std::fprintf(stderr, "%s:%d: %s\n", src.name.c_str(), src.line, message.c_str());
    std::exit(1);
}

// Unicode characters the sources may use, with their code page 437 bytes.
int cp437_of(char32_t u)
{
    static const std::map<char32_t, int> table = {
        {U'─', 0xC4}, {U'│', 0xB3}, {U'┌', 0xDA}, {U'┐', 0xBF}, {U'└', 0xC0}, {U'┘', 0xD9},
        {U'├', 0xC3}, {U'┤', 0xB4}, {U'┬', 0xC2}, {U'┴', 0xC1}, {U'┼', 0xC5},
        {U'═', 0xCD}, {U'║', 0xBA}, {U'╔', 0xC9}, {U'╗', 0xBB}, {U'╚', 0xC8}, {U'╝', 0xBC},
        {U'╠', 0xCC}, {U'╣', 0xB9}, {U'╦', 0xCB}, {U'╩', 0xCA}, {U'╬', 0xCE},
        {U'▲', 0x1E}, {U'▼', 0x1F}, {U'►', 0x10}, {U'◄', 0x11}, {U'■', 0xFE}, {U'•', 0x07},
        {U'·', 0xFA}, {U'°', 0xF8}, {U'±', 0xF1}, {U'≤', 0xF3}, {U'≥', 0xF2}, {U'µ', 0xE6},
        {U'░', 0xB0}, {U'▒', 0xB1}, {U'▓', 0xB2}, {U'█', 0xDB},
    };
    auto it = table.find(u);
    return it == table.end() ? -1 : it->second;
}

// UTF-8 text to code page 437 bytes.
std::string to_cp437(const Source& src, const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t') fail(src, "control character in text");
            out.push_back(c == '\t' ? ' ' : static_cast<char>(c));
            ++i;
            continue;
        }
        int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) fail(src, "bad UTF-8");
        char32_t u = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) fail(src, "bad UTF-8");
            u = (u << 6) | (d & 0x3F);
        }
        int b = cp437_of(u);
        if (b < 0) fail(src, "character without a code page 437 form");
        out.push_back(static_cast<char>(b));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

int number(const Source& src, const std::string& word)
{
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 0);
    if (word.empty() || *end != '\0' || v < 0 || v > 65535) fail(src, "not a number: " + word);
    return static_cast<int>(v);
}

// The rest of a directive after its keyword and one more word, as a quoted text.
std::string quoted(const Source& src, const std::string& line)
{
    std::size_t open = line.find('"');
    std::size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) fail(src, "text in double quotes expected");
    return line.substr(open + 1, close - open - 1);
}

void set_box(winfile::WindowImage& w, const char* chars)
{
    for (std::size_t i = 0; i < winfile::box_count; ++i) w.box[i] = static_cast<std::uint8_t>(chars[i]);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: winmake SOURCE OUTPUT\n");
        return 2;
    }
    Source src{argv[1], 0};
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "winmake: cannot read %s\n", argv[1]);
        return 1;
    }

    winfile::WindowImage w;
    w.interior_role = 22;
    int attribute = 0x30;
    std::map<char, int> paints;
    std::vector<std::string> text, paint;
    bool have_size = false;
    enum { directives, text_block, paint_block, done } part = directives;

    std::string line;
    while (std::getline(in, line)) {
        ++src.line;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (part == directives) {
            std::istringstream words(line);
            std::string key;
            if (!(words >> key) || key[0] == '#') continue;
            std::string a, b;
            words >> a >> b;
            if (key == "size") {
                w.rows = number(src, a);
                w.columns = number(src, b);
                have_size = true;
            } else if (key == "at") {
                w.screen_row = number(src, a);
                w.screen_column = number(src, b);
            } else if (key == "role") {
                w.interior_role = number(src, a);
            } else if (key == "border") {
                if (a == "none") {
                    w.border = false;
                } else if (a == "single" || a == "double") {
                    w.border = true;
                    set_box(w, a == "single" ? "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9\xC3\xB4\xC5"
                                             : "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC\xCC\xB9\xCE");
                    if (!b.empty()) w.border_role = number(src, b);
                } else {
                    fail(src, "border none, single or double");
                }
            } else if (key == "title") {
                w.titles[0].role = number(src, a);
                w.titles[0].text = to_cp437(src, quoted(src, line));
            } else if (key == "attribute") {
                attribute = number(src, a);
                if (attribute > 255) fail(src, "an attribute is one byte");
            } else if (key == "paint" && !a.empty()) {
                if (a.size() != 1 || a == ".") fail(src, "a paint key is one character other than '.'");
                int v = number(src, b);
                if (v > 255) fail(src, "an attribute is one byte");
                paints[a[0]] = v;
            } else if (key == "show") {
                w.show = a == "yes";
            } else if (key == "cursor") {
                w.cursor_shown = a != "off";
                if (w.cursor_shown) {
                    w.cursor_row = number(src, a);
                    w.cursor_column = number(src, b);
                }
            } else if (key == "text") {
                if (!have_size) fail(src, "size must come before the text");
                part = text_block;
            } else {
                fail(src, "unknown directive " + key);
            }
            continue;
        }
        if (part == text_block) {
            if (static_cast<int>(text.size()) < w.rows) {
                std::string cells = to_cp437(src, line);
                if (static_cast<int>(cells.size()) > w.columns) fail(src, "line longer than the window");
                text.push_back(cells);
                continue;
            }
            if (line == "paint") {
                part = paint_block;
                continue;
            }
            if (line == "end") {
                part = done;
                continue;
            }
            fail(src, "more text lines than the window has rows");
        }
        if (part == paint_block) {
            if (static_cast<int>(paint.size()) < w.rows) {
                if (static_cast<int>(line.size()) > w.columns) fail(src, "paint line longer than the window");
                for (char c : line) {
                    if (c != ' ' && c != '.' && !paints.count(c)) fail(src, std::string("unknown paint key ") + c);
                }
                paint.push_back(line);
                continue;
            }
            if (line == "end") {
                part = done;
                continue;
            }
            fail(src, "more paint lines than the window has rows");
        }
        if (part == done && !line.empty()) fail(src, "text after end");
    }
    if (part != done) fail(src, "the source must end with \"end\" after its text");
    if (static_cast<int>(text.size()) != w.rows) fail(src, "fewer text lines than the window has rows");
    if (!paint.empty() && static_cast<int>(paint.size()) != w.rows) fail(src, "fewer paint lines than rows");
    if (!winfile::fits_screen(w)) fail(src, "the window does not fit on the 80 x 25 screen");
    if (!w.titles[0].text.empty() && !w.border) fail(src, "a title needs a border");

    w.cells.assign(static_cast<std::size_t>(w.rows) * w.columns, winfile::Cell{' ', static_cast<std::uint8_t>(attribute)});
    for (int r = 0; r < w.rows; ++r) {
        for (int c = 0; c < w.columns; ++c) {
            winfile::Cell& cell = w.cells[static_cast<std::size_t>(r) * w.columns + c];
            if (c < static_cast<int>(text[r].size())) cell.character = static_cast<std::uint8_t>(text[r][c]);
            if (!paint.empty() && c < static_cast<int>(paint[r].size())) {
                auto it = paints.find(paint[r][c]);
                if (it != paints.end()) cell.attribute = static_cast<std::uint8_t>(it->second);
            }
        }
    }

    std::vector<std::uint8_t> bytes = winfile::write_window_file(w);
    winfile::WindowImage check;
    if (winfile::read_window_file(bytes, check) != winfile::ReadError::none) {
        fail(src, "the window file written does not read back");
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "winmake: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
