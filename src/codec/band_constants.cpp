/*
 * Picks the numbers of a memory layout for one band. A case sets just the fields its layout uses,
 * and the others keep the defaults of BandConstants, so Type P leaves the band word and byte at 0
 * and the other layouts leave the transmit adjustments at 0.
 */
#include "codec/band_constants.h"

BandConstants band_constants_for(EepromLayout layout, int band)
{
    const bool at_900 = band == 900;
    BandConstants c;
    c.b = at_900 ? 1 : 0;
    switch (layout) {
    case EepromLayout::type_p:
        c.modulus = 128;
        c.reference_word = at_900 ? 3352 : 2374;
        c.talk_around_quotient_adjustment = at_900 ? 13 : 28;
        c.talk_around_remainder_adjustment = at_900 ? 48 : 13;
        c.repeater_quotient_adjustment = at_900 ? -11 : 0;
        c.repeater_remainder_adjustment = at_900 ? 0 : -3;
        break;
    case EepromLayout::type_a:
        c.modulus = 128;
        c.reference_word = at_900 ? 2744 : 2741;
        c.band_word = at_900 ? 555 : 500;
        c.band_byte = at_900 ? 0 : 3;
        break;
    case EepromLayout::type_bc:
        c.modulus = 80;
        c.reference_word = at_900 ? 2744 : 2741;
        c.band_word = at_900 ? 887 : 800;
        c.band_byte = at_900 ? 0 : 3;
        break;
    }
    return c;
}

BandConstants band_constants_for(RadioType type, int band)
{
    // Radio types that share a layout therefore get identical constants.
    return band_constants_for(layout_of(type), band);
}
