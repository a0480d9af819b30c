// Whole transfers of an EEPROM image to and from a radio, in each radio type's
// order, stopping at the first failure.
//
// A write sends an image that is already encoded; a read fills the image it is
// given, which the caller decodes only when the read succeeded (a failed read
// may have overwritten part of it; the configuration is then left alone). Type P
// and Type A reads do not clear the image: sections the radio does not send keep
// their contents. A Types B/C read clears it first.
//
// On failure the result carries the text to show in the message box, and the
// serial queues are already as the failure leaves them (flushed or not).
#pragma once

#include "model/radio_model.h"
#include "codec/eeprom_image.h"
#include "link/serial_port.h"

struct TransferResult {
    const char* failure = nullptr;  // nullptr on success
    bool eight_systems = false;     // Type A: the radio holds 8 systems only
    bool ok() const { return failure == nullptr; }
};

// What a transfer reports while it runs, so the link window can show it.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    // Block methods (Types P and A): before each section moves.
    virtual void section_started(int /*section*/) {}
    // Byte method (Types B and C): before each system's own bytes (1 to 16).
    virtual void system_started(int /*system*/) {}
    // Byte method: before each byte moves. `radio_wide` is true for addresses
    // 98 to 108 of systems 1 and 2 sent or taken ahead of the systems.
    virtual void byte_started(bool /*radio_wide*/, int /*system*/, int /*address*/) {}
};

// The link check: 0x50 echoed (with the second try). Fails with
// "No Response from Radio Link." and both queues flushed.
TransferResult link_check(SerialLine& line);

// What follows the link check (which the link window performs): Type A's 0x43,
// Types B/C's 0x40, then the sections or bytes. Control-unit types are no radio
// and fail without touching the line.
TransferResult send_image(SerialLine& line, RadioType type, const EepromImage& image, TransferProgress* progress);

// What follows the link check on a read (Type P has none): Types B/C's 0x41,
// then the sections or bytes.
TransferResult receive_image(SerialLine& line, RadioType type, EepromImage& image, TransferProgress* progress);

// The whole exchange: the link check (not for a Type P read), then the above.
TransferResult write_radio(SerialLine& line, RadioType type, const EepromImage& image, TransferProgress* progress);
TransferResult read_radio(SerialLine& line, RadioType type, EepromImage& image, TransferProgress* progress);
