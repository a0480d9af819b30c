#include "link/refreshing_line.h"

#include <utility>

namespace {

// How often a moving count is drawn: about five times a second, more than the
// eye follows.
constexpr Ticks refresh_ticks = 4;

}  // namespace

RefreshingLine::RefreshingLine(SerialLine& inner, std::function<void()> refresh)
    : inner_(inner), refresh_(std::move(refresh)), shown_at_(inner.now() - refresh_ticks)  // the first at once
{
}

void RefreshingLine::wait_for_input(Ticks deadline)
{
    if (changed_) {
        // Shown when its time comes, unless a character comes first. A wait
        // that ends early with nothing (a line may) is the caller's to repeat.
        const Ticks t = now();
        const Ticks due = shown_at_ + refresh_ticks;
        if (!tick_reached(t, due)) {
            const Ticks shortest = t + inner_.shortest_sleep();
            const Ticks wake = tick_reached(shortest, due) ? shortest : due;
            const bool deadline_first = static_cast<std::int32_t>(deadline - wake) <= 0;
            inner_.wait_for_input(deadline_first ? deadline : wake);
            const Ticks n = now();
            if (!inner_.receive_queue_empty() || tick_reached(n, deadline) || !tick_reached(n, wake)) return;
        }
        changed_ = false;
        shown_at_ = now();
        if (refresh_) refresh_();
    }
    inner_.wait_for_input(deadline);
}
