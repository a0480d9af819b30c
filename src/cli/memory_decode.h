// An image read from a radio or a control unit (or kept in a file) decoded into
// a worksheet as the screens' read decodes it.
#pragma once

#include <string>

#include "cli/worksheet_file.h"

// Decodes `image` into `worksheet` (whose type says the layout). Returns the
// notice the screens show (a Types B/C duplex image read as standard, or the
// unit type the image names when it is not the one asked for), empty for none.
std::string decode_memory(const MemoryImage& image, bool eight_systems, Worksheet& worksheet);
