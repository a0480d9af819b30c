// The property every radio image codec target checks, on an image of arbitrary
// bytes:
// - the decoder reads the 2048-byte image and writes the configuration it is given,
//   nothing else (both are heap blocks of their own size, so AddressSanitizer sees
//   a stray byte), and decodes the same image to the same configuration every time;
// - an encoding that fails leaves the image as it was;
// - a decode of an encode gives the configuration back: once a configuration has
//   been through the radio's image (which keeps no records of unused systems and
//   pads its texts), encoding and decoding it again changes nothing, and encodes
//   to the very same image.
// What a layout cannot hold at all is taken out of the decoded configuration first
// by the target's `within_layout` (its limits are the radio's own and are listed
// there), so that the round trip tests what the layout does hold.
#pragma once

#include <algorithm>
#include <cstring>

#include "codec/eeprom_codec.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

inline void check_codec_round_trip(Input& in, RadioType type, bool eight_systems, bool convert_group_scan,
                                   void (*within_layout)(RadioConfiguration&) = nullptr)
{
    auto image = fresh<EepromImage>();
    std::memcpy(image->bytes.data(), in.data(), std::min<std::size_t>(in.size(), eeprom_image_size));

    auto decoded = fresh<RadioConfiguration>();
    decode_eeprom(*image, type, *decoded, eight_systems);
    auto decoded_again = fresh<RadioConfiguration>();
    decode_eeprom(*image, type, *decoded_again, eight_systems);
    FUZZ_CHECK(same_bytes(*decoded, *decoded_again));
    if (within_layout) within_layout(*decoded);

    constexpr std::uint8_t untouched = 0xA5;
    auto encoded = fresh<EepromImage>();
    encoded->bytes.fill(untouched);
    const EncodeResult e = encode_eeprom(*decoded, type, *encoded, convert_group_scan);
    if (!e.ok) {
        for (std::uint8_t b : encoded->bytes) FUZZ_CHECK(b == untouched);
        return;
    }

    // Through the radio's image once.
    auto settled = std::make_unique<RadioConfiguration>(*decoded);
    decode_eeprom(*encoded, type, *settled, eight_systems);

    auto image2 = fresh<EepromImage>();
    image2->bytes.fill(untouched);
    auto source = std::make_unique<RadioConfiguration>(*settled);
    const EncodeResult e2 = encode_eeprom(*source, type, *image2, convert_group_scan);
    if (!e2.ok) std::fprintf(stderr, "settled configuration refused: %s\n", e2.message.c_str());
    FUZZ_CHECK(e2.ok);
    FUZZ_CHECK(same_bytes(*source, *settled));   // encoding leaves a settled configuration alone
    auto round = std::make_unique<RadioConfiguration>(*settled);
    decode_eeprom(*image2, type, *round, eight_systems);
    FUZZ_CHECK(same_bytes(*round, *settled));
    FUZZ_CHECK(same_bytes(*image2, *encoded));   // (offsets: section * 128 + byte)
}

}  // namespace fuzz
