// The tick counter: the PC timer's count of about 18.2 ticks a second, which
// every time limit on the radio and control unit links is measured in.
//
// Here it is CLOCK_MONOTONIC scaled to 1193182 / 65536 ticks a second, kept as
// an unsigned 32-bit count. Deadlines are compared by the signed difference of
// two counts, so a deadline that lies past the counter's wrap still works.
#pragma once

#include <cstdint>

using Ticks = std::uint32_t;

// The link's time limits.
constexpr Ticks ticks_2s = 36;  // about 2 seconds
constexpr Ticks ticks_3s = 54;  // about 3 seconds
constexpr Ticks ticks_4s = 72;  // about 4 seconds

// The counter now.
Ticks tick_count();

// The counter value n ticks from now.
inline Ticks tick_deadline(Ticks n) { return tick_count() + n; }

// True once the counter has reached the deadline.
bool tick_deadline_passed(Ticks deadline);

// Milliseconds of real time until the counter reaches the deadline (0 when it
// has), rounded up, so a sleep of that length never wakes too early.
int milliseconds_until(Ticks deadline);

// Tests: restart the counter at `start` and let it run `speedup` times faster
// than the PC timer (a 36-tick limit then takes 2 s / speedup). Call it before
// any thread that reads the counter starts.
void set_tick_clock(Ticks start, unsigned speedup);

// Back to a counter from 0 at the PC timer's rate.
void reset_tick_clock();
