/*
 * Moves characters between two threads on a clock that is just a number. Each direction is a queue
 * of characters stamped with their arrival times, and a reader sees one only when now_ns_ has
 * reached its stamp. Two semaphores pass the turn, so one end runs while the other is blocked; the
 * mutex guards the shared fields. While a device plays, device_get() alone advances the clock,
 * because it knows what both ends wait for; otherwise wait_for_input() does.
 */
#include "sim/virtual_wire.h"

#include <utility>

// Ten bit times per character: at 9600 baud that is 10000000000 / 9600 = 1041666 ns.
VirtualWire::VirtualWire(int baud, Ticks start)
    : char_ns_(baud > 0 ? 10 * std::int64_t{1000000000} / baud : 0), start_(start)
{
}

VirtualWire::~VirtualWire() { stop_device(); }

Ticks VirtualWire::ticks_locked() const { return start_ + static_cast<Ticks>(ticks_in_ns(now_ns_)); }

Ticks VirtualWire::now() const
{
    std::lock_guard lock(mutex_);
    return ticks_locked();
}

std::int64_t VirtualWire::now_ns() const
{
    std::lock_guard lock(mutex_);
    return now_ns_;
}

std::int64_t VirtualWire::ns_of_deadline(Ticks deadline) const
{
    const std::uint64_t elapsed = ticks_in_ns(now_ns_);
    // The signed difference lets a deadline lie beyond the wrap of the tick counter: with now at
    // 0xFFFFFFF8 and a deadline of 8, 16 ticks remain. Zero or less means the deadline has passed.
    const std::int32_t remaining = static_cast<std::int32_t>(deadline - (start_ + static_cast<Ticks>(elapsed)));
    if (remaining <= 0) return now_ns_;
    return ns_for_ticks(elapsed + static_cast<std::uint64_t>(remaining));
}

void VirtualWire::put(Direction& d, std::uint8_t c)
{
    // A character starts when the line is free, not before: two sent at time 0 at 9600 baud arrive
    // at 1041666 and 2083332 ns.
    d.free_at = std::max(d.free_at, now_ns_) + char_ns_;
    d.chars.push_back({d.free_at, c});
}

void VirtualWire::play(std::function<void(SimPort&)> device)
{
    {
        std::lock_guard lock(mutex_);
        if (device_playing_ || thread_.joinable()) return;
        device_playing_ = true;
    }
    thread_ = std::thread([this, device = std::move(device)] {
        // Holds the device back until the PC's side first gives up its turn.
        device_go_.acquire();
        device(device_);
        {
            std::lock_guard lock(mutex_);
            device_playing_ = false;
        }
        // The PC is blocked in hand_to_device() at this point. The flag is cleared before this
        // last go, so the PC finds the play ended when it wakes.
        pc_go_.release();
    });
}

void VirtualWire::hand_to_device(std::unique_lock<std::mutex>& lock)
{
    // The other end needs the mutex to run, so holding it across the wait would block both.
    lock.unlock();
    device_go_.release();
    pc_go_.acquire();
    lock.lock();
}

void VirtualWire::hand_to_pc(std::unique_lock<std::mutex>& lock)
{
    lock.unlock();
    pc_go_.release();
    device_go_.acquire();
    lock.lock();
}

void VirtualWire::pc_yield(std::unique_lock<std::mutex>& lock, std::int64_t deadline_ns, bool watch_input)
{
    // device_get() reads these two to work out when the PC would wake, so they must be set before
    // the turn passes.
    pc_deadline_ns_ = deadline_ns;
    pc_watches_input_ = watch_input;
    hand_to_device(lock);
    pc_watches_input_ = true;
}

void VirtualWire::settle()
{
    std::unique_lock lock(mutex_);
    if (!device_playing_) return;
    // The PC's wait lasts until its last character has arrived, and a tie goes to the device, so
    // the device can take them all. The clock may advance as far as that arrival, but no further.
    const std::int64_t last = to_device_.chars.empty() ? now_ns_ : std::max(now_ns_, to_device_.chars.back().at);
    pc_yield(lock, last, false);
}

void VirtualWire::stop_device()
{
    {
        std::unique_lock lock(mutex_);
        // From now on device_get() returns -1 at once. The turn is still handed over, since the
        // device's thread is blocked until it gets a go and could not leave otherwise.
        device_stopped_ = true;
        while (device_playing_) hand_to_device(lock);
    }
    // Joined without the lock, which the thread itself takes on its way out.
    if (thread_.joinable()) thread_.join();
}

void VirtualWire::device_says(const std::vector<std::uint8_t>& bytes)
{
    std::lock_guard lock(mutex_);
    for (std::uint8_t c : bytes) put(to_pc_, c);
}

std::vector<std::uint8_t> VirtualWire::pc_sent()
{
    std::lock_guard lock(mutex_);
    std::vector<std::uint8_t> out;
    // Characters still on their way are included, whatever the clock says.
    for (const InFlight& f : to_device_.chars) out.push_back(f.c);
    to_device_.chars.clear();
    return out;
}

int VirtualWire::device_get(int timeout_ms)
{
    std::unique_lock lock(mutex_);
    const std::int64_t deadline = timeout_ms < 0 ? forever : now_ns_ + std::int64_t{timeout_ms} * 1000000;
    for (;;) {
        // A stop comes before waiting characters: what has arrived but was not read stays in the
        // queue.
        if (device_stopped_) return -1;
        if (to_device_.arrived(now_ns_)) {
            std::uint8_t c = to_device_.chars.front().c;
            to_device_.chars.pop_front();
            return c;
        }
        // Checked after the queue, so a character arriving exactly at the deadline is still
        // delivered.
        if (now_ns_ >= deadline) return -1;
        // Both ends wait: the one whose wait ends first goes on, the device on a tie.
        const std::int64_t device_wakes = std::min(deadline, to_device_.next(now_ns_));
        std::int64_t pc_wakes = pc_deadline_ns_;
        if (pc_watches_input_) pc_wakes = std::min(pc_wakes, to_pc_.next(now_ns_));
        // If the PC would wake at 5 ms and the device at 8 ms, the clock goes to 5 ms and the PC
        // runs. When the turn comes back, the loop starts afresh, because the PC may have sent
        // characters, set a new deadline or stopped the device.
        if (pc_wakes < device_wakes) {
            now_ns_ = std::max(now_ns_, pc_wakes);
            hand_to_pc(lock);
            continue;
        }
        now_ns_ = device_wakes;
    }
}

void VirtualWire::PcEnd::send_byte(std::uint8_t b)
{
    std::lock_guard lock(w_.mutex_);
    w_.put(w_.to_device_, b);
}

bool VirtualWire::PcEnd::receive_queue_empty()
{
    std::lock_guard lock(w_.mutex_);
    return !w_.to_pc_.arrived(w_.now_ns_);
}

int VirtualWire::PcEnd::receive_byte()
{
    std::lock_guard lock(w_.mutex_);
    if (!w_.to_pc_.arrived(w_.now_ns_)) return -1;
    int c = w_.to_pc_.chars.front().c;
    w_.to_pc_.chars.pop_front();
    return c;
}

void VirtualWire::PcEnd::flush(int queues)
{
    std::lock_guard lock(w_.mutex_);
    const std::int64_t now = w_.now_ns_;
    if (queues & flush_receive) {
        // What has arrived goes; what is still on the wire comes in later.
        while (w_.to_pc_.arrived(now)) w_.to_pc_.chars.pop_front();
    }
    if (queues & flush_transmit) {
        // Characters not yet begun on the wire go; the one being sent finishes.
        auto& chars = w_.to_device_.chars;
        while (!chars.empty() && chars.back().at - w_.char_ns_ > now) chars.pop_back();
        // The line is free again once the characters kept have gone. With three sent at time 0 at
        // 9600 baud and a flush at 1500000 ns, the third is dropped, the second is under way and
        // stays, and the line is free at 2083332 ns.
        w_.to_device_.free_at = chars.empty() ? now : std::max(now, chars.back().at);
    }
}

void VirtualWire::PcEnd::wait_for_input(Ticks deadline)
{
    std::unique_lock lock(w_.mutex_);
    if (w_.to_pc_.arrived(w_.now_ns_)) return;
    const std::int64_t until = w_.ns_of_deadline(deadline);
    if (until <= w_.now_ns_) return;
    // The play may end during this yield, which is why device_playing_ is tested again afterwards.
    if (w_.device_playing_) w_.pc_yield(lock, until, true);
    // A device whose play has ended, or none: only what is on the wire comes.
    if (!w_.device_playing_) w_.now_ns_ = std::max(w_.now_ns_, std::min(until, w_.to_pc_.next(w_.now_ns_)));
}

int VirtualWire::DeviceEnd::get(int timeout_ms) { return w_.device_get(timeout_ms); }

void VirtualWire::DeviceEnd::send(std::uint8_t c)
{
    std::lock_guard lock(w_.mutex_);
    w_.put(w_.to_pc_, c);
}

void VirtualWire::DeviceEnd::stop()
{
    std::lock_guard lock(w_.mutex_);
    // Only sets the flag; the device's thread sees it at its next pass through device_get().
    w_.device_stopped_ = true;
}

bool VirtualWire::DeviceEnd::stopped() const
{
    std::lock_guard lock(w_.mutex_);
    return w_.device_stopped_;
}
