// The Type P (portable) memory layout: section 0 radio-wide, sections 1 to 14
// one system each, section 15 the phone numbers. All 128 bytes of every
// section travel.
#pragma once

#include "codec/eeprom_codec.h"

// The checks first (validate_eeprom), then the image.
EncodeResult encode_type_p(const RadioConfiguration& config, EepromImage& image);
// The image alone, for a configuration that has passed its checks.
void write_type_p(const RadioConfiguration& config, EepromImage& image);
void decode_type_p(const EepromImage& image, RadioConfiguration& config);

// 900 when the image carries either sign of a 900 MHz radio (the reference
// word of section 0, or bit 15 of that word), else 800.
int band_of_type_p_image(const EepromImage& image);
