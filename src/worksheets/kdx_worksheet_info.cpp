// The information window of the system worksheets.
#include "worksheets/kdx_worksheet_info.h"

#include <string>

#include "ui/window.h"
#include "worksheets/help_files.h"
#include "worksheets/window_file.h"

bool show_information_window(const std::string& start_directory, const char* file, const char* title, std::initializer_list<InfoOverlay> overlays)
{
    const std::string path = find_data_file(start_directory, file);
    if (path.empty()) return false;
    winfile::WindowImage image;
    if (read_window_file_at(path, image) != winfile::ReadError::none) return false;
    if (title) {
        image.titles[0].text = title;
        if (image.titles[0].role == 0) image.titles[0].role = image.border_role;
    }
    const ui::Window before = ui::current();
    const ui::Window w = create_window_from_image(image);
    if (w == ui::no_window) return false;
    for (const InfoOverlay& o : overlays) ui::write(w, o.row, o.col, -1, o.text);
    // A file that asks to stay hidden would leave a screen waiting for a key unseen.
    if (!ui::visible(w)) ui::show(w);
    ui::wait_key();
    ui::close(w, before);
    return true;
}
