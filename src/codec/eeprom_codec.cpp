/*
 * Sends a configuration or an image to the encoder or decoder of its memory layout. Types that
 * share the type_bc layout are told apart by the type passed along, and the two flags reach the
 * Type A functions only.
 */
#include "codec/eeprom_codec.h"

#include "codec/band_constants.h"
#include "codec/codec_type_a.h"
#include "codec/codec_type_bc.h"
#include "codec/codec_type_p.h"

EncodeResult encode_eeprom(RadioConfiguration& config, RadioType type, EepromImage& image,
                           bool convert_group_scan)
{
    switch (layout_of(type)) {
    case EepromLayout::type_p: return encode_type_p(config, image);
    case EepromLayout::type_a: return encode_type_a(config, image, convert_group_scan);
    case EepromLayout::type_bc: break;
    }
    // Standing after the switch, this call gives the function a return on every path.
    return encode_type_bc(config, type, image);
}

DecodeResult decode_eeprom(const EepromImage& image, RadioType type, RadioConfiguration& config,
                           bool eight_systems)
{
    switch (layout_of(type)) {
    // These two decoders produce no notice, so an empty result is returned for them.
    case EepromLayout::type_p: decode_type_p(image, config); return {};
    case EepromLayout::type_a: decode_type_a(image, eight_systems, config); return {};
    case EepromLayout::type_bc: break;
    }
    return decode_type_bc(image, type, config);
}
