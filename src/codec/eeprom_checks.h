// The checks a configuration must pass before it is written into a radio's
// memory: every check the write of the radio type's layout depends on, run in
// the order the write meets them. The screens show the first failure; the
// command-line check lists them all. The writes themselves check nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/radio_config.h"
#include "model/radio_type.h"

struct CheckFailure {
    int system = 0;       // 1-based; 0 for the radio-wide fields
    std::string field;    // what failed: "test channel 3", "channel slot 12", "UID", ...
    std::string message;  // the text the message box shows
};

// Receives each failure in turn; returning false stops the checks there.
using CheckReporter = std::function<bool(const CheckFailure&)>;

// The checks of `type`'s layout (Types P, A, B and C; nothing for control units).
void validate_eeprom(const RadioConfiguration& config, RadioType type, const CheckReporter& report);

std::optional<CheckFailure> first_check_failure(const RadioConfiguration& config, RadioType type);
std::vector<CheckFailure> all_check_failures(const RadioConfiguration& config, RadioType type);
// The first failure as the screens take it.
CheckResult validate_eeprom(const RadioConfiguration& config, RadioType type);

inline constexpr char invalid_channel_message[] = "Invalid Channel data in System Number %d.";
inline constexpr char invalid_test_channel_message[] = "Invalid Test Channel Data.";
