// The checks the configuration worksheet runs on Ctrl+Enter, in their fixed
// order; the first failure is the one reported. They show nothing: the worksheet
// puts the message in the message box and keeps the form open.
#pragma once

#include <functional>

#include "model/radio_config.h"
#include "checks/radio_options.h"

// The channel band checks of the KDX and conventional worksheets
// (worksheets/system_worksheets.h), passed in so that the order of the checks can
// be exercised on its own.
struct ChannelChecks {
    std::function<CheckResult(const RadioConfiguration&, int slot, int band)> kdx;
    std::function<CheckResult(const RadioConfiguration&, int slot, int band)> conventional;
};

// The refusal of a mode on this radio type ("Console mode cannot be selected." on
// Type P, "Only KDX and Conv modes can be selected." on Type A), or nullptr when
// the mode may be chosen.
const char* mode_refusal(RadioType type, int mode);

// Field a failed per-system, group or mix check names: 18 on Type P, 9 on Types B
// and C, 5 on Type A.
int system_checks_field(RadioType type);

// 1. every system 1..system_count by its mode (group one on Type P, channel band
//    checks against copy.band, emergency references); 2. Type P option checks;
// 3. Types B and C: no gaps between groups; 4. Type A: no KDX beside Corvane.
AcceptFailure configuration_acceptance_checks(const RadioConfiguration& config, const RadioOptions& copy,
                                              RadioType type, int system_count, const ChannelChecks& checks);
