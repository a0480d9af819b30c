// Random configurations that every worksheet and encoder check accepts, for the
// round-trip tests of the text form.
#pragma once

#include <random>

#include "model/message_data.h"
#include "model/radio_config.h"

RadioConfiguration random_configuration(RadioType type, int band, std::mt19937& rng);
ControlUnitMessages random_control_unit(std::mt19937& rng);
