// The Types B and C (mobile, 16 systems) memory layout: system n in section
// n - 1, written and read byte by byte; bytes 98 to 108 of sections 0 and 1
// hold the radio-wide settings. Type C differs in one flag byte (section 1,
// byte 108).
#pragma once

#include "codec/eeprom_codec.h"

inline constexpr char duplex_read_as_standard[] = "Reading Duplex Radio. Converted to Standard Radio.";
inline constexpr char standard_read_as_duplex[] = "Reading Standard Radio. Converted to Duplex Radio.";

// The checks first (validate_eeprom), then the image.
EncodeResult encode_type_bc(const RadioConfiguration& config, RadioType type, EepromImage& image);
// The image alone, for a configuration that has passed its checks.
void write_type_bc(const RadioConfiguration& config, RadioType type, EepromImage& image);

// The data are decoded for the selected `type`; the notice tells when the
// image came from the other model.
DecodeResult decode_type_bc(const EepromImage& image, RadioType type, RadioConfiguration& config);

// 900 when the image carries either sign of a 900 MHz radio (the band flag of
// section 1 or its reference word), else 800.
int band_of_type_bc_image(const EepromImage& image);
