// Translation between the radio configuration and the EEPROM image, for the
// three memory layouts (codec_type_p.h, codec_type_a.h, codec_type_bc.h).
// Each layout is a set of tables (layout_table.h) that its writer and its
// decoder walk alike.
//
// Encoding first runs the layout's checks (eeprom_checks.h); the first failure
// comes back for the caller's message box and the image is left as it was, so
// nothing half-made can be sent. Decoding never fails: it clears a copy of the
// configuration (keeping the phone numbers), fills it from the image with the
// layout's defaults and fallbacks, and only then replaces the configuration.
// Neither touches anything but its parameters: resetting the data file name
// after a read is the caller's business.
#pragma once

#include <string>

#include "codec/eeprom_checks.h"
#include "codec/eeprom_image.h"
#include "model/radio_config.h"
#include "model/radio_type.h"

using EncodeResult = CheckResult;

struct DecodeResult {
    // A notice for the message box, empty when there is none (only Types B/C
    // have one: a duplex image read as standard, or the other way round).
    std::string notice;
};

// The encoder of the radio type's layout. `convert_group_scan` is the Type A
// answer to the group-scan conversion: accepted, the systems in mode 1 are set
// to mode 0 in `config` itself, up to the first system that fails its checks.
EncodeResult encode_eeprom(RadioConfiguration& config, RadioType type, EepromImage& image,
                           bool convert_group_scan = false);

// The decoder of the radio type's layout. `eight_systems` marks a Type A image
// read from a radio that holds 8 systems only.
DecodeResult decode_eeprom(const EepromImage& image, RadioType type, RadioConfiguration& config,
                           bool eight_systems = false);
