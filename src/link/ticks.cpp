#include "link/ticks.h"

#include <atomic>
#include <time.h>

namespace {

constexpr std::uint64_t ticks_per_65536_s = 1193182;  // PC timer input clock in Hz
constexpr std::uint64_t ns_per_s = 1000000000;

struct TickClock {
    std::int64_t epoch_ns;  // monotonic time at which the counter read `start`
    Ticks start;
    unsigned speedup;
};

std::int64_t monotonic_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * static_cast<std::int64_t>(ns_per_s) + ts.tv_nsec;
}

// The clock is set once before threads start and only read afterwards; the
// atomics keep a test's reset visible to a thread started later.
std::atomic<std::int64_t> g_epoch_ns{monotonic_ns()};
std::atomic<Ticks> g_start{0};
std::atomic<unsigned> g_speedup{1};

TickClock current_clock() { return {g_epoch_ns.load(), g_start.load(), g_speedup.load()}; }

// Whole ticks elapsed since the epoch (not wrapped).
std::uint64_t elapsed_ticks(const TickClock& c, std::int64_t now_ns)
{
    std::int64_t ns = now_ns - c.epoch_ns;
    if (ns < 0) ns = 0;
    unsigned __int128 t = static_cast<unsigned __int128>(ns) * ticks_per_65536_s * c.speedup;
    return static_cast<std::uint64_t>(t / (static_cast<unsigned __int128>(65536) * ns_per_s));
}

// Nanoseconds after the epoch at which `ticks` whole ticks have elapsed.
std::int64_t ns_at_elapsed(const TickClock& c, std::uint64_t ticks)
{
    unsigned __int128 num = static_cast<unsigned __int128>(ticks) * 65536 * ns_per_s;
    unsigned __int128 den = static_cast<unsigned __int128>(ticks_per_65536_s) * c.speedup;
    return static_cast<std::int64_t>((num + den - 1) / den);
}

}  // namespace

Ticks tick_count()
{
    TickClock c = current_clock();
    return c.start + static_cast<Ticks>(elapsed_ticks(c, monotonic_ns()));
}

bool tick_deadline_passed(Ticks deadline)
{
    return static_cast<std::int32_t>(tick_count() - deadline) >= 0;
}

int milliseconds_until(Ticks deadline)
{
    TickClock c = current_clock();
    std::int64_t now_ns = monotonic_ns();
    std::uint64_t elapsed = elapsed_ticks(c, now_ns);
    std::int32_t remaining = static_cast<std::int32_t>(deadline - (c.start + static_cast<Ticks>(elapsed)));
    if (remaining <= 0) return 0;
    std::int64_t wait_ns = ns_at_elapsed(c, elapsed + static_cast<std::uint64_t>(remaining)) - (now_ns - c.epoch_ns);
    if (wait_ns <= 0) return 0;
    std::int64_t ms = (wait_ns + 999999) / 1000000;
    return ms > 0x7fffffff ? 0x7fffffff : static_cast<int>(ms);
}

void set_tick_clock(Ticks start, unsigned speedup)
{
    g_speedup.store(speedup == 0 ? 1 : speedup);
    g_start.store(start);
    g_epoch_ns.store(monotonic_ns());
}

void reset_tick_clock() { set_tick_clock(0, 1); }
