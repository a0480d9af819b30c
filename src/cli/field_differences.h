// What differs between the image a write sends and what a radio holds, told in
// the configuration's terms where it can be: both images are decoded as a read
// decodes them and compared field by field, as `diff` compares two files.
#pragma once

#include <string>
#include <vector>

#include "cli/worksheet_file.h"

// Lines such as "systems[3].channels[0].channel: 301 -> 302" (what the write
// sends, then what the radio holds); empty when the decoded worksheets agree.
std::vector<std::string> field_differences(RadioType type, const MemoryImage& sent, const MemoryImage& held,
                                           bool eight_systems);
