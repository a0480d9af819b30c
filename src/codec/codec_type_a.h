// The Type A (mobile, 10 systems) memory layout: system n in section n, of
// which only bytes 0 to 63 travel; the radio-wide fields share section 1 with
// system 1. Corvane systems are not stored.
#pragma once

#include "codec/eeprom_codec.h"

// With `convert_group_scan` each system in mode 1 is set to mode 0 in `config`
// up to the first system that fails its checks (and stays so after a failure).
EncodeResult encode_type_a(RadioConfiguration& config, EepromImage& image, bool convert_group_scan);
// The image alone, for a configuration that has passed its checks.
void write_type_a(const RadioConfiguration& config, EepromImage& image);

// `eight_systems`: the image came from a radio that holds 8 systems only.
void decode_type_a(const EepromImage& image, bool eight_systems, RadioConfiguration& config);

// 900 when the band word of section 1 is the 900 MHz one, else 800.
int band_of_type_a_image(const EepromImage& image);
