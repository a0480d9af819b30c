// Faults as the simulators' command line names them: "name" or "name=N".
#pragma once

#include <cstddef>
#include <string>

template <class Fault>
struct SimFaultName {
    const char* name;
    Fault fault;
    int default_arg;  // -1: takes no value; 0: needs one
};

// Splits "name[=N]". False when there is an "=" but no number of 1 to 9 digits after it.
bool split_sim_fault_text(const std::string& text, std::string& name, std::string& value);

// The fault's number from its value text (empty when none was given). False when a
// fault that takes no value has one, or one that needs a value has none.
bool sim_fault_arg(const std::string& value, int default_arg, int& arg);

template <class Fault, std::size_t N>
bool parse_sim_fault_text(const std::string& text, const SimFaultName<Fault> (&table)[N], Fault& fault, int& arg)
{
    std::string name, value;
    if (!split_sim_fault_text(text, name, value)) return false;
    for (const SimFaultName<Fault>& e : table) {
        if (name != e.name) continue;
        if (!sim_fault_arg(value, e.default_arg, arg)) return false;
        fault = e.fault;
        return true;
    }
    return false;
}
