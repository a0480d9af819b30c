// The test channel setup without its screen.
#pragma once

#include "checks/small_worksheet_checks.h"   // test_channel_ok
