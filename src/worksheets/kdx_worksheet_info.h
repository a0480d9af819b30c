// The F1 information window of the system worksheets: a window file from the
// program's data folder, given the worksheet's own title and a few lines written
// over it; any key closes it. The KDX, Corvane and conventional worksheets share it.
#pragma once

#include <initializer_list>
#include <string>

struct InfoOverlay {
    int row;
    int col;
    const char* text;
};

// Shows `file` titled `title` (nullptr: the file's own title) with `overlays`
// written over it, waits for a key and closes it, selecting the window selected
// before. False, with nothing shown and no key read, when the file is missing or
// damaged.
bool show_information_window(const std::string& start_directory, const char* file, const char* title, std::initializer_list<InfoOverlay> overlays = {});
