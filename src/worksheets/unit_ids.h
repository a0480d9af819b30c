// The Corvane UID worksheet without its screen.
#pragma once

#include <vector>

#include "checks/small_worksheet_checks.h"   // unit_id_ok
#include "model/radio_config.h"

// The 0-based slots of the Corvane systems (modes 4-6) among systems 1 to
// `system_count`, in order: one worksheet line each.
std::vector<int> corvane_slots(const RadioConfiguration& config, int system_count);
