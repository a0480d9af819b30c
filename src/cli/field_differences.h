// What differs between the image a write sends and what a radio holds, told in
// the configuration's terms where it can be: both images are decoded as a read
// decodes them and compared part by part.
#pragma once

#include <string>
#include <vector>

#include "cli/worksheet_file.h"

// Lines such as "system 4: KDX record differs", "radio options differ",
// "system 2 group 5: text differs"; empty when the decoded worksheets agree.
std::vector<std::string> field_differences(RadioType type, const MemoryImage& sent, const MemoryImage& held,
                                           bool eight_systems);
