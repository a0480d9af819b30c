// Loading window files into windows.
#include "worksheets/window_file.h"

#include <cstdio>
#include <vector>

#include "worksheets/help_files.h"
#include "storage/disk_file.h"

namespace {

// Header, four titles of at most 65535 bytes and a full screen of cells.
constexpr long largest_window_file = 256 + 4 * 65535L + 2 * 80 * 25;

bool read_file(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = open_regular_file(path);
    if (!f) return false;
    bytes.clear();
    std::uint8_t block[4096];
    bool ok = true;
    for (;;) {
        std::size_t n = std::fread(block, 1, sizeof block, f);
        bytes.insert(bytes.end(), block, block + n);
        if (static_cast<long>(bytes.size()) > largest_window_file) {
            ok = false;
            break;
        }
        if (n < sizeof block) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    return ok;
}

// The kit draws single and double borders; a file whose corner is a double-line
// corner gets the double one.
ui::Line border_line(const winfile::WindowImage& image)
{
    switch (image.box[0]) {
    case 0xC9:   // double down and right
    case 0xD5:   // down single and right double
    case 0xD6:   // down double and right single
        return ui::Line::double_line;
    default: return ui::Line::single;
    }
}

}  // namespace

winfile::ReadError read_window_file_at(const std::string& path, winfile::WindowImage& image)
{
    std::vector<std::uint8_t> bytes;
    if (!read_file(path, bytes)) return winfile::ReadError::short_header;
    return winfile::read_window_file(bytes, image);
}

ui::Window create_window_from_image(const winfile::WindowImage& image)
{
    ui::Window w = ui::create(image.rows, image.columns, image.interior_role);
    if (w == ui::no_window) return w;
    ui::place(w, image.screen_row, image.screen_column);
    if (image.border) {
        ui::border(w, image.border_role, border_line(image));
        if (!image.titles[0].text.empty()) ui::title(w, image.titles[0].role, image.titles[0].text);
    }
    for (int r = 0; r < image.rows; ++r) {
        for (int c = 0; c < image.columns; ++c) {
            const winfile::Cell& cell = image.cells[static_cast<std::size_t>(r) * image.columns + c];
            ui::put_cell(w, r, c, ui::Cell{cell.character, cell.attribute});
        }
    }
    ui::set_cursor(w, image.cursor_row, image.cursor_column);
    ui::cursor_on(w, image.cursor_shown);
    if (image.show) ui::show(w);
    return w;
}

ui::Window load_window_file(const std::string& start_directory, const std::string& name)
{
    std::string path = find_data_file(start_directory, name);
    if (path.empty()) return ui::no_window;
    winfile::WindowImage image;
    if (read_window_file_at(path, image) != winfile::ReadError::none) return ui::no_window;
    return create_window_from_image(image);
}

bool show_window_file(const std::string& start_directory, const std::string& name)
{
    ui::Window before = ui::current();
    ui::Window w = load_window_file(start_directory, name);
    if (w == ui::no_window) return false;
    // A file that asks to stay hidden would leave the technician looking at a
    // screen that waits for a key without saying so.
    if (!ui::visible(w)) ui::show(w);
    ui::wait_key();
    ui::close(w, before);
    return true;
}
