// The field checks of the three small worksheets (test channels, Corvane unit IDs,
// phone numbers), without their screens.
#pragma once

#include "checks/field_rule.h"
#include "model/radio_config.h"

// A test channel of the band: 0-920 at 800 MHz; 0-479 on any other band (the
// setup shows any band but 800 as the 900 MHz layout, and checks it so).
FieldRule test_channel_rule(int band);
bool test_channel_ok(int channel, int band);

// A unique ID: 1-8163.
FieldRule unit_id_rule();
bool unit_id_ok(int uid);

// The number (with its description) holds only tag characters.
FieldRule phone_number_rule();
bool phone_number_ok(const PhoneNumber& entry);
// Write protect may be Y only on an entry whose number is not empty.
FieldRule write_protect_rule(const PhoneNumber& entry);
bool write_protect_ok(const PhoneNumber& entry);
