// Helpers of the control unit's text form.
#pragma once

#include <string>

namespace textform {

// The turn-off delay text of a code 0-7 without its trailing blanks: "10 Minutes".
std::string turn_off_delay_name(int code);

}  // namespace textform
