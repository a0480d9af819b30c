// The tick counter: the PC timer's count of about 18.2 ticks a second, which
// every time limit on the radio and control unit links is measured in.
//
// Every serial line carries the counter it is measured against (SerialLine::now):
// a port on a tty device reads the PC timer below, an in-memory line its own
// virtual clock. Counts are unsigned 32-bit; a deadline is compared by the
// signed difference of two counts, so one that lies past the wrap still works.
#pragma once

#include <cstdint>

using Ticks = std::uint32_t;

// The link's time limits.
constexpr Ticks ticks_2s = 36;  // about 2 seconds
constexpr Ticks ticks_3s = 54;  // about 3 seconds
constexpr Ticks ticks_4s = 72;  // about 4 seconds

// True once the counter `now` has reached `deadline`.
constexpr bool tick_reached(Ticks now, Ticks deadline) { return static_cast<std::int32_t>(now - deadline) >= 0; }

// The PC timer's rate: 1193182 / 65536 ticks a second. Whole ticks in `ns`
// nanoseconds, and the nanoseconds after which `ticks` whole ticks have passed.
std::uint64_t ticks_in_ns(std::int64_t ns);
std::int64_t ns_for_ticks(std::uint64_t ticks);

// The PC timer now: CLOCK_MONOTONIC at the PC timer's rate, kept to 32 bits.
Ticks pc_timer_ticks();

// Milliseconds of real time until the PC timer reaches `deadline` (0 when it
// has), rounded up, so a sleep of that length never wakes too early.
int pc_timer_ms_until(Ticks deadline);
