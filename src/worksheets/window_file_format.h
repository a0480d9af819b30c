// The window file: a stored information screen (mhz.win, SYSINFO.win, ...).
//
// A 256-byte header of 128 little-endian 16-bit words, then the title texts 1-4
// (each of the length its word gives, absent when 0), then the cell image: rows x
// columns cells of two bytes, character (code page 437) then PC attribute, row by
// row. The header words:
//
//    0        length of title 1
//    1, 2     free; they enter the check word
//    3        check word: word 0 + word 1 + word 2, modulo 65536
//    6        number of cells, rows x columns
//    7        bytes per cell: 2
//    8        non-zero: show the window once loaded
//    9        non-zero: border of the 11 box characters at header bytes 58-68, in
//             the colour role of word 24
//   10        non-zero: cursor shown
//   11-13     further window options (kept, not used here)
//   14, 15    cursor column and row
//   16, 17    screen column and row of the window's interior
//   18-20     visible columns, rows, and a placement value (kept, not used here)
//   22, 23    columns and rows of the window
//   26-28     colour roles of the window; word 27 is the interior's
//   40-42     lengths of titles 2, 3 and 4
//   43-46     positions of titles 1-4 along their edge
//   25, 48-50 colour roles of titles 1-4
//   47, 51, 52 an extra setting, applied when word 47 is non-zero (kept, not used)
//
// The box characters, in order: top-left, top, top-right, left, right,
// bottom-left, bottom, bottom-right, left tee, right tee, cross.
//
// This header is shared by the program's loader and by the winmake tool, so it
// holds no more than the byte layout, the reader and the writer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace winfile {

constexpr std::size_t header_size = 256;
constexpr std::size_t header_words = 128;
constexpr std::size_t box_offset = 58;
constexpr std::size_t box_count = 11;
constexpr int title_count = 4;
constexpr int screen_rows = 25;
constexpr int screen_columns = 80;

enum Word : int {
    w_title1_length = 0,
    w_free1 = 1,
    w_free2 = 2,
    w_check = 3,
    w_cell_count = 6,
    w_cell_bytes = 7,
    w_show = 8,
    w_border = 9,
    w_cursor_shown = 10,
    w_cursor_column = 14,
    w_cursor_row = 15,
    w_screen_column = 16,
    w_screen_row = 17,
    w_columns = 22,
    w_rows = 23,
    w_border_role = 24,
    w_title1_role = 25,
    w_interior_role = 27,
    w_title2_length = 40,
    w_title3_length = 41,
    w_title4_length = 42,
    w_title1_position = 43,   // 43-46
    w_title2_role = 48,       // 48-50
};

// Words 1 and 2 of the files winmake writes: a mark and the layout's version.
constexpr std::uint16_t maker_mark = 0x5743;   // "CW"
constexpr std::uint16_t maker_version = 1;

struct Title {
    std::string text;
    int position = 0;   // along the edge
    int role = 0;
};

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
};

struct WindowImage {
    int rows = 0, columns = 0;
    int screen_row = 0, screen_column = 0;   // of the interior
    int interior_role = 1;
    bool show = true;
    bool border = false;
    std::array<std::uint8_t, box_count> box{};
    int border_role = 1;
    bool cursor_shown = false;
    int cursor_row = 0, cursor_column = 0;
    std::array<Title, title_count> titles{};
    std::vector<Cell> cells;   // rows x columns, row by row
    std::array<std::uint16_t, header_words> words{};   // the header as read
};

enum class ReadError {
    none,
    short_header,
    check_word,
    cell_size,     // word 7 is not 2
    geometry,      // no rows or columns, or cells != rows x columns
    off_screen,    // the window (with its border) does not fit the 80 x 25 screen
    short_data,    // titles or cells cut off
};

inline std::uint16_t get_word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline void put_word(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline std::uint16_t check_word(std::uint16_t w0, std::uint16_t w1, std::uint16_t w2)
{
    return static_cast<std::uint16_t>(w0 + w1 + w2);
}

// Whether the interior (and its border, drawn outside it) lies on the screen.
inline bool fits_screen(const WindowImage& w)
{
    int margin = w.border ? 1 : 0;
    return w.rows >= 1 && w.columns >= 1 && w.screen_row - margin >= 0 && w.screen_column - margin >= 0 &&
           w.screen_row + w.rows + margin <= screen_rows && w.screen_column + w.columns + margin <= screen_columns;
}

// Reads a window file's bytes. Every length is checked against the data before it
// is used, so a short or damaged file is refused, never read past.
inline ReadError read_window_file(const std::vector<std::uint8_t>& bytes, WindowImage& out)
{
    if (bytes.size() < header_size) return ReadError::short_header;
    WindowImage w;
    for (std::size_t i = 0; i < header_words; ++i) w.words[i] = get_word(&bytes[2 * i]);
    const auto& h = w.words;
    if (h[w_check] != check_word(h[w_title1_length], h[w_free1], h[w_free2])) return ReadError::check_word;
    if (h[w_cell_bytes] != 2) return ReadError::cell_size;

    w.columns = h[w_columns];
    w.rows = h[w_rows];
    if (w.rows == 0 || w.columns == 0 ||
        static_cast<std::size_t>(h[w_cell_count]) != static_cast<std::size_t>(w.rows) * w.columns) {
        return ReadError::geometry;
    }
    w.screen_column = h[w_screen_column];
    w.screen_row = h[w_screen_row];
    w.show = h[w_show] != 0;
    w.border = h[w_border] != 0;
    for (std::size_t i = 0; i < box_count; ++i) w.box[i] = bytes[box_offset + i];
    w.border_role = h[w_border_role];
    w.cursor_shown = h[w_cursor_shown] != 0;
    w.cursor_column = h[w_cursor_column];
    w.cursor_row = h[w_cursor_row];
    w.interior_role = h[w_interior_role];
    if (!fits_screen(w)) return ReadError::off_screen;

    const std::uint16_t lengths[title_count] = {h[w_title1_length], h[w_title2_length], h[w_title3_length],
                                                h[w_title4_length]};
    const std::uint16_t roles[title_count] = {h[w_title1_role], h[w_title2_role], h[w_title2_role + 1],
                                              h[w_title2_role + 2]};
    std::size_t at = header_size;
    for (int t = 0; t < title_count; ++t) {
        if (bytes.size() - at < lengths[t]) return ReadError::short_data;
        w.titles[t].text.assign(reinterpret_cast<const char*>(bytes.data() + at), lengths[t]);
        w.titles[t].position = h[w_title1_position + t];
        w.titles[t].role = roles[t];
        at += lengths[t];
    }
    const std::size_t cells = static_cast<std::size_t>(w.rows) * w.columns;
    if ((bytes.size() - at) / 2 < cells) return ReadError::short_data;
    w.cells.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        w.cells[i].character = bytes[at + 2 * i];
        w.cells[i].attribute = bytes[at + 2 * i + 1];
    }
    out = std::move(w);
    return ReadError::none;
}

// The bytes of a window file for `w` (winmake, and tests that need damaged files).
// The words of `w.words` not named above are written as they are.
inline std::vector<std::uint8_t> write_window_file(const WindowImage& w)
{
    std::array<std::uint16_t, header_words> h = w.words;
    h[w_title1_length] = static_cast<std::uint16_t>(w.titles[0].text.size());
    h[w_free1] = maker_mark;
    h[w_free2] = maker_version;
    h[w_check] = check_word(h[w_title1_length], h[w_free1], h[w_free2]);
    h[w_cell_count] = static_cast<std::uint16_t>(w.rows * w.columns);
    h[w_cell_bytes] = 2;
    h[w_show] = w.show ? 1 : 0;
    h[w_border] = w.border ? 1 : 0;
    h[w_cursor_shown] = w.cursor_shown ? 1 : 0;
    h[w_cursor_column] = static_cast<std::uint16_t>(w.cursor_column);
    h[w_cursor_row] = static_cast<std::uint16_t>(w.cursor_row);
    h[w_screen_column] = static_cast<std::uint16_t>(w.screen_column);
    h[w_screen_row] = static_cast<std::uint16_t>(w.screen_row);
    h[w_columns] = static_cast<std::uint16_t>(w.columns);
    h[w_rows] = static_cast<std::uint16_t>(w.rows);
    h[w_border_role] = static_cast<std::uint16_t>(w.border_role);
    h[w_interior_role] = static_cast<std::uint16_t>(w.interior_role);
    h[w_title1_role] = static_cast<std::uint16_t>(w.titles[0].role);
    for (int t = 1; t < title_count; ++t) {
        h[w_title2_length + t - 1] = static_cast<std::uint16_t>(w.titles[t].text.size());
        h[w_title2_role + t - 1] = static_cast<std::uint16_t>(w.titles[t].role);
    }
    for (int t = 0; t < title_count; ++t) h[w_title1_position + t] = static_cast<std::uint16_t>(w.titles[t].position);

    std::vector<std::uint8_t> bytes(header_size, 0);
    for (std::size_t i = 0; i < header_words; ++i) put_word(&bytes[2 * i], h[i]);
    // The box characters share bytes 58-68 with words 29-34.
    for (std::size_t i = 0; i < box_count; ++i) bytes[box_offset + i] = w.box[i];
    for (const Title& t : w.titles) bytes.insert(bytes.end(), t.text.begin(), t.text.end());
    for (const Cell& c : w.cells) {
        bytes.push_back(c.character);
        bytes.push_back(c.attribute);
    }
    return bytes;
}

}  // namespace winfile
