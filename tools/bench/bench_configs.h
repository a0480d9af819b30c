// The configurations the benchmark moves: every system of the radio in use (KDX,
// conventional and, where the radio has them, Corvane systems in turn), and for the
// control units every group and status text filled.
#pragma once

#include <string>

#include "model/message_data.h"
#include "model/radio_config.h"
#include "model/radio_type.h"

RadioConfiguration full_configuration(RadioType type);
ControlUnitMessages full_unit_messages();

// The six types the benchmark covers, with the names chanwise-cli takes.
struct BenchType {
    RadioType type;
    const char* cli_name;
    bool control_unit;
};
inline constexpr BenchType bench_types[] = {
    {RadioType::type_p, "P", false},
    {RadioType::type_a, "A", false},
    {RadioType::type_b, "B", false},
    {RadioType::type_c, "C", false},
    {RadioType::kdx_control_unit, "kdx-unit", true},
    {RadioType::corvane_control_unit, "corvane-unit", true},
};

// Writes one data file per type into `dir` (<cli name>.dat); false with a reason.
bool write_bench_files(const std::string& dir, std::string& error);
