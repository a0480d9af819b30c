// The Types B and C (mobile, 16 systems) memory layout: system n in section
// n - 1, written and read byte by byte; bytes 98 to 108 of sections 0 and 1
// hold the radio-wide settings. Type C differs in one flag byte (section 1,
// byte 108).
#pragma once

#include "codec/eeprom_codec.h"

inline constexpr char duplex_read_as_standard[] = "Reading Duplex Radio. Converted to Standard Radio.";
inline constexpr char standard_read_as_duplex[] = "Reading Standard Radio. Converted to Duplex Radio.";

EncodeResult encode_type_bc(const RadioConfiguration& config, RadioType type, EepromImage& image);

// The data are decoded for the selected `type`; the notice tells when the
// image came from the other model.
DecodeResult decode_type_bc(const EepromImage& image, RadioType type, RadioConfiguration& config);
