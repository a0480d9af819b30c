// The phone number worksheet without its screen.
#pragma once

#include "model/radio_config.h"

// The number (with its description) holds only tag characters.
bool phone_number_ok(const PhoneNumber& entry);
// Write protect may be Y only on an entry whose number is not empty.
bool write_protect_ok(const PhoneNumber& entry);

// All eight entries to zero bytes: write protect off, number empty.
void clear_phone_numbers(RadioConfiguration& config);
