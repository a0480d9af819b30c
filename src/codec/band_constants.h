// The band constants: the numbers each radio layout derives from the band
// (800 or 900 MHz) and the radio model. Every channel code reads them; an
// encoder derives them from the configuration's band, a decoder from the band
// it has read in the image.
#pragma once

#include "model/radio_model.h"

// The memory layout of a radio type (model/radio_model.h).
inline EepromLayout layout_of(RadioType type) { return radio_model(type).layout; }

struct BandConstants {
    int b = 0;               // 1 at 900 MHz, 0 at 800 MHz
    int modulus = 128;       // M
    int reference_word = 0;
    int band_word = 0;       // Types A, B and C
    int band_byte = 0;       // Types A, B and C
    // Type P transmit-code adjustments.
    int talk_around_quotient_adjustment = 0;
    int talk_around_remainder_adjustment = 0;
    int repeater_quotient_adjustment = 0;
    int repeater_remainder_adjustment = 0;
};

// Any band value other than 900 counts as 800 MHz.
BandConstants band_constants_for(EepromLayout layout, int band);
BandConstants band_constants_for(RadioType type, int band);
