// The Type P (portable) memory layout: section 0 radio-wide, sections 1 to 14
// one system each, section 15 the phone numbers. All 128 bytes of every
// section travel.
#pragma once

#include "codec/eeprom_codec.h"

EncodeResult encode_type_p(const RadioConfiguration& config, EepromImage& image);
void decode_type_p(const EepromImage& image, RadioConfiguration& config);
