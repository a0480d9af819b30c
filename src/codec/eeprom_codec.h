// Translation between the radio configuration and the EEPROM image, for the
// three memory layouts (codec_type_p.h, codec_type_a.h, codec_type_bc.h), and
// the checks the Corvane systems share.
//
// Encoding checks as it goes and stops at the first failed check; its message
// comes back for the caller's message box and the image is left as it was, so
// nothing half-made can be sent. Decoding never fails: it clears a copy of the
// configuration (keeping the phone numbers), fills it from the image with the
// layout's defaults and fallbacks, and only then replaces the configuration.
// Like "Clear Worksheet", a decode sets the data file name back to
// "chanwise.dat".
#pragma once

#include <string>

#include "model/radio_type.h"
#include "codec/eeprom_image.h"
#include "model/radio_config.h"

using EncodeResult = CheckResult;

struct DecodeResult {
    // A notice for the message box, empty when there is none (only Types B/C
    // have one: a duplex image read as standard, or the other way round).
    std::string notice;
};

// The encoder of the radio type's layout. `convert_group_scan` is the Type A
// answer to the group-scan conversion: accepted, the systems in mode 1 are set
// to mode 0 in `config` itself as the encoder passes them.
EncodeResult encode_eeprom(RadioConfiguration& config, RadioType type, EepromImage& image,
                           bool convert_group_scan = false);

// The decoder of the radio type's layout. `eight_systems` marks a Type A image
// read from a radio that holds 8 systems only.
DecodeResult decode_eeprom(const EepromImage& image, RadioType type, RadioConfiguration& config,
                           bool eight_systems = false);

// The Corvane system check of Types P, B and C for 0-based slot n, in the
// radio's order of checks.
CheckResult corvane_system_check(const RadioConfiguration& config, RadioType type, int n);

// The channel check of KDX slots and conventional rows.
inline constexpr char invalid_channel_message[] = "Invalid Channel data in System Number %d.";
inline constexpr char invalid_test_channel_message[] = "Invalid Test Channel Data.";

CheckResult failure(std::string message);
CheckResult system_failure(const char* format, int n);  // n is the 0-based slot
