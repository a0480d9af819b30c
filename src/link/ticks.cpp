/*
 * Converts the monotonic clock to PC timer ticks and back, rounding down one way and up the other
 * so that the two agree. The clock is read in nanoseconds by one helper, which both the tick count
 * and the sleep length use.
 */
#include "link/ticks.h"

#include <time.h>

namespace {

constexpr std::uint64_t ticks_per_65536_s = 1193182;  // PC timer input clock in Hz
constexpr std::uint64_t ns_per_s = 1000000000;

std::int64_t monotonic_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * static_cast<std::int64_t>(ns_per_s) + ts.tv_nsec;
}

}  // namespace

std::uint64_t ticks_in_ns(std::int64_t ns)
{
    if (ns < 0) ns = 0;
    // After about 4.3 hours of clock time this product no longer fits in 64 bits.
    unsigned __int128 t = static_cast<unsigned __int128>(ns) * ticks_per_65536_s;
    return static_cast<std::uint64_t>(t / (static_cast<unsigned __int128>(65536) * ns_per_s));
}

std::int64_t ns_for_ticks(std::uint64_t ticks)
{
    unsigned __int128 num = static_cast<unsigned __int128>(ticks) * 65536 * ns_per_s;
    return static_cast<std::int64_t>((num + ticks_per_65536_s - 1) / ticks_per_65536_s);
}

Ticks pc_timer_ticks() { return static_cast<Ticks>(ticks_in_ns(monotonic_ns())); }

int pc_timer_ms_until(Ticks deadline)
{
    const std::int64_t now_ns = monotonic_ns();
    const std::uint64_t elapsed = ticks_in_ns(now_ns);
    const std::int32_t remaining = static_cast<std::int32_t>(deadline - static_cast<Ticks>(elapsed));
    if (remaining <= 0) return 0;
    // Adding to the 64-bit count rebuilds the full deadline, even past a 32-bit wrap.
    const std::int64_t wait_ns = ns_for_ticks(elapsed + static_cast<std::uint64_t>(remaining)) - now_ns;
    if (wait_ns <= 0) return 0;
    // Rounds up: 1 ns left gives 1 ms.
    const std::int64_t ms = (wait_ns + 999999) / 1000000;
    return ms > 0x7fffffff ? 0x7fffffff : static_cast<int>(ms);
}
