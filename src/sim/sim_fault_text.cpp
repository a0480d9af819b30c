/*
 * Turns a fault's text into name and number in two steps: the split checks the digits, then the
 * fault's default decides whether a number is allowed, needed or filled in.
 */
#include "sim/sim_fault_text.h"

bool split_sim_fault_text(const std::string& text, std::string& name, std::string& value)
{
    name = text;
    value.clear();
    if (auto eq = text.find('='); eq != std::string::npos) {
        name = text.substr(0, eq);
        value = text.substr(eq + 1);
        // Nine digits give at most 999999999, which fits a 32-bit int, so std::stoi() in
        // sim_fault_arg() cannot overflow on it.
        if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
    }
    return true;
}

bool sim_fault_arg(const std::string& value, int default_arg, int& arg)
{
    if (default_arg < 0) {
        if (!value.empty()) return false;
        arg = 0;
    } else if (value.empty()) {
        if (default_arg == 0) return false;
        arg = default_arg;
    } else {
        arg = std::stoi(value);
    }
    return true;
}
