// The images the link target writes (and its recorded seeds were written with),
// every byte different from its neighbours.
#pragma once

#include "codec/control_unit_image.h"
#include "codec/eeprom_image.h"

namespace fuzz {

inline void fill_link_image(EepromImage& image)
{
    for (int i = 0; i < eeprom_image_size; ++i) image.bytes[i] = static_cast<std::uint8_t>(i * 13);
}

inline void fill_link_image(ControlUnitImage& image)
{
    for (int i = 0; i < cu_image_size; ++i) image.bytes[i] = static_cast<std::uint8_t>(i * 7);
}

}  // namespace fuzz
