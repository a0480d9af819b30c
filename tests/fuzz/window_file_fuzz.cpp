// The window-file loader (mhz.win, SYSINFO.win, ...) on arbitrary bytes: read from
// disk, checked, and drawn into a window of the screen kit (headless).
//
// Properties: the disk read and the in-memory read agree; a file that is accepted
// describes a window on the 80 x 25 screen with all its cells, and written out
// again it reads back to the same window.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "ui/headless.h"
#include "ui/palette.h"
#include "ui/window.h"
#include "worksheets/window_file.h"
#include "worksheets/window_file_format.h"

namespace {

// The kit on a headless screen for the whole run, as the screen tests have it.
struct Screen {
    ui::HeadlessBackend backend;
    ui::KitSession kit{backend};
    Screen() { ui::install_palette(false); }
};

bool same_window(const winfile::WindowImage& a, const winfile::WindowImage& b)
{
    if (a.rows != b.rows || a.columns != b.columns || a.screen_row != b.screen_row ||
        a.screen_column != b.screen_column || a.interior_role != b.interior_role || a.show != b.show ||
        a.border != b.border || a.box != b.box || a.border_role != b.border_role ||
        a.cursor_shown != b.cursor_shown || a.cursor_row != b.cursor_row || a.cursor_column != b.cursor_column ||
        a.cells.size() != b.cells.size())
        return false;
    for (int t = 0; t < winfile::title_count; ++t) {
        if (a.titles[t].text != b.titles[t].text || a.titles[t].position != b.titles[t].position ||
            a.titles[t].role != b.titles[t].role)
            return false;
    }
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        if (a.cells[i].character != b.cells[i].character || a.cells[i].attribute != b.cells[i].attribute)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFile file("SYSINFO.win");
    static const Screen screen;
    file.write(data, size);

    winfile::WindowImage from_disk;
    const winfile::ReadError disk = read_window_file_at(file.path(), from_disk);
    winfile::WindowImage image;
    const winfile::ReadError memory = winfile::read_window_file(std::vector<std::uint8_t>(data, data + size), image);
    FUZZ_CHECK(disk == memory);
    if (memory != winfile::ReadError::none) return 0;
    FUZZ_CHECK(same_window(from_disk, image));
    FUZZ_CHECK(winfile::fits_screen(image));
    FUZZ_CHECK(image.cells.size() == static_cast<std::size_t>(image.rows) * image.columns);

    winfile::WindowImage again;
    FUZZ_CHECK(winfile::read_window_file(winfile::write_window_file(image), again) == winfile::ReadError::none);
    FUZZ_CHECK(same_window(again, image));

    const ui::Window before = ui::current();
    const ui::Window w = create_window_from_image(image);
    FUZZ_CHECK(w != ui::no_window);
    ui::close(w, before);
    return 0;
}
