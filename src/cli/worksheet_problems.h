// The problems the worksheets refuse that a write does not test, and what a read
// of the radio would not give back: the second half of `check`.
#pragma once

#include <vector>

#include "cli/write_plan.h"

// Every such problem, marked as a worksheet problem. A message already among
// `write_ones` is not repeated.
std::vector<Problem> worksheet_problems(const Worksheet& worksheet, const std::vector<Problem>& write_ones);
