// An in-memory serial line on virtual time: the PC's end is a SerialLine, the
// device's end a SimPort, and the clock both ends are measured against moves
// only when both ends wait.
//
// The two ends take turns: the PC's side runs until it waits for input, then
// the device (a simulator playing in its own thread) runs until it waits for
// input in turn. When both wait, the clock jumps to whichever comes first: a
// character arriving at one end or the deadline of one end's wait (the
// device's first on a tie). Each direction carries one character per 10 / baud
// seconds, in order, as a UART does; at baud 0 characters cross at once.
// Nothing depends on the machine's speed or load: the same exchange gives the
// same characters at the same ticks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <semaphore.h>

#include "link/serial_port.h"
#include "sim/sim_port.h"

class VirtualWire {
public:
    // The PC's tick counter starts at `start`.
    explicit VirtualWire(int baud = 9600, Ticks start = 0);
    ~VirtualWire();  // stops the device's play and waits for its end
    VirtualWire(const VirtualWire&) = delete;
    VirtualWire& operator=(const VirtualWire&) = delete;

    SerialLine& pc() { return pc_; }

    // Plays `device` on the device's end in a thread of its own, from the PC's
    // first wait on. One device per wire.
    void play(std::function<void(SimPort&)> device);

    // Lets the device run until it waits for a character that has not come,
    // without the clock moving: what it does with what the PC sent is done.
    void settle();

    // Stops the device's end and waits until its play has ended.
    void stop_device();

    // Without a device: what the far end says (sent now, arriving in turn),
    // and everything the PC has sent so far (taken off the wire).
    void device_says(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> pc_sent();

    // The PC's tick counter, and the virtual time in nanoseconds since the start.
    Ticks now() const;
    std::int64_t now_ns() const;

private:
    class PcEnd : public SerialLine {
    public:
        explicit PcEnd(VirtualWire& w) : w_(w) {}
        void send_byte(std::uint8_t b) override;
        bool receive_queue_empty() override;
        int receive_byte() override;
        void flush(int queues) override;
        Ticks now() override { return w_.now(); }
        void wait_for_input(Ticks deadline) override;

    private:
        VirtualWire& w_;
    };

    class DeviceEnd : public SimPort {
    public:
        explicit DeviceEnd(VirtualWire& w) : w_(w) {}
        int get(int timeout_ms) override;
        void send(std::uint8_t c) override;
        void stop() override;
        bool stopped() const override;

    private:
        VirtualWire& w_;
    };

    static constexpr std::int64_t forever = INT64_MAX;

    // A character on its way, and when it arrives.
    struct InFlight {
        std::int64_t at;
        std::uint8_t c;
    };
    // One direction of the line.
    struct Direction {
        std::deque<InFlight> chars;
        std::int64_t free_at = 0;  // when the line has sent what it was given
        bool arrived(std::int64_t now) const { return !chars.empty() && chars.front().at <= now; }
        std::int64_t next(std::int64_t now) const { return chars.empty() ? forever : std::max(now, chars.front().at); }
    };

    // The callers hold the lock.
    Ticks ticks_locked() const;
    std::int64_t ns_of_deadline(Ticks deadline) const;
    void put(Direction& d, std::uint8_t c);
    void pc_yield(std::unique_lock<std::mutex>& lock, std::int64_t deadline_ns, bool watch_input);
    // Gives the turn to the other end and waits until it comes back; the lock is
    // let go meanwhile.
    void hand_to_device(std::unique_lock<std::mutex>& lock);
    void hand_to_pc(std::unique_lock<std::mutex>& lock);
    int device_get(int timeout_ms);

    mutable std::mutex mutex_;
    // A go one end gives and the other waits for: a short look without giving up
    // the processor (the other end often answers within microseconds), then a
    // sleep in the kernel. std::binary_semaphore yields the processor while it
    // looks, which on a busy machine hands every turn of the line to whatever
    // else runs there, for a whole time slice.
    class Go {
    public:
        Go() { sem_init(&sem_, 0, 0); }
        ~Go() { sem_destroy(&sem_); }
        Go(const Go&) = delete;
        Go& operator=(const Go&) = delete;
        void release() { sem_post(&sem_); }
        void acquire()
        {
            for (int i = 0; i < spins; ++i) {
                if (sem_trywait(&sem_) == 0) return;
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
            while (sem_wait(&sem_) != 0) {  // only a signal (EINTR) ends it early
            }
        }
        // A few microseconds, about what a sleep and a wake-up in the kernel
        // cost: an end running on another processor is caught, and little is
        // burnt when the other end shares this processor and must run first.
        static constexpr int spins = 100;

    private:
        sem_t sem_;
    };

    // Each end's go: released once by the end that hands the turn over, taken
    // by the end that waits for it.
    Go pc_go_;
    Go device_go_;
    std::int64_t char_ns_;
    Ticks start_;
    std::int64_t now_ns_ = 0;
    std::int64_t pc_deadline_ns_ = 0;  // while the PC waits: its deadline,
    bool pc_watches_input_ = true;     // and whether a character ends its wait
    Direction to_pc_, to_device_;
    bool device_playing_ = false;  // started and not yet ended
    bool device_stopped_ = false;

    PcEnd pc_{*this};
    DeviceEnd device_{*this};
    std::thread thread_;
};
