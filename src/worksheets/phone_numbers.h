// The phone number worksheet without its screen.
#pragma once

#include "checks/small_worksheet_checks.h"   // phone_number_ok, write_protect_ok
#include "model/radio_config.h"


// All eight entries to zero bytes: write protect off, number empty.
void clear_phone_numbers(RadioConfiguration& config);
