// The serial port: byte input and output on COM1 and COM2 at 9600 baud, 8N1.
//
// SerialLine is what the radio and control unit links talk to: send a byte,
// ask whether a received byte waits, take it, flush the queues, and wait for
// the next byte until a deadline on the line's own tick counter. SerialPort is
// a line on a tty device (a serial port, a USB adapter or a pseudo-terminal),
// measured against the PC timer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/ticks.h"

// Which queues a flush empties.
enum FlushQueues : int {
    flush_receive = 1,
    flush_transmit = 2,
    flush_both = 3,
};

class SerialLine {
public:
    virtual ~SerialLine() = default;

    // Queues a byte for sending. Whether it went out is not reported.
    virtual void send_byte(std::uint8_t b) = 0;

    // Queues `n` bytes for sending in one go (a burst the other side takes
    // before it answers): the same as sending each, in order.
    virtual void send_bytes(const std::uint8_t* bytes, std::size_t n);

    // True while no received byte waits.
    virtual bool receive_queue_empty() = 0;

    // The oldest received byte, 0 to 255; call it only after receive_queue_empty()
    // said false (otherwise -1).
    virtual int receive_byte() = 0;

    // Empties the receive queue (flush_receive), the transmit queue
    // (flush_transmit) or both.
    virtual void flush(int queues) = 0;

    // The tick counter this line's time limits are measured against.
    virtual Ticks now() = 0;

    // Sleeps until input may have arrived or now() reaches `deadline`; returns
    // at once when a received byte already waits.
    virtual void wait_for_input(Ticks deadline) = 0;

    // The counter value `n` ticks from now.
    Ticks deadline_in(Ticks n) { return now() + n; }

    // The shortest wait, in ticks from now, that sleeps in one system call on
    // this line; a shorter one costs more (a poll, then a read). A caller that
    // wakes up early only to do something else (bring the screen up to date)
    // waits at least this long. 0 where every wait costs the same.
    virtual Ticks shortest_sleep() { return 0; }

    // Names the step of the exchange the next bytes belong to ("link check",
    // "section 3 block 2"), for a line that keeps a trace; others ignore it.
    virtual void note_step(std::string_view /*step*/) {}

    // Takes the next byte, sleeping until it arrives or now() reaches
    // `deadline`. False when the deadline came first.
    bool receive_until(Ticks deadline, std::uint8_t& b);
};

// A line on a tty device, opened raw: 9600 baud, 8 data bits, no parity,
// 1 stop bit, no flow control, DTR and RTS dropped, and in exclusive mode
// (TIOCEXCL) so no other program opens it while it is open. A closed SerialPort
// is a dead line: what is sent is lost and nothing arrives.
//
// The device is open twice. Sends, flushes and the looks at the receive queue
// go through a non-blocking descriptor; a wait sleeps in a read on a blocking
// one (the line's VTIME of a tenth of a second bounds each read), so a
// character that ends the wait is taken in the same system call that waited for
// it. The last part of a wait, shorter than such a read, is a poll, so every
// wait ends at its deadline and not a tenth of a second after it.
class SerialPort : public SerialLine {
public:
    SerialPort() = default;
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // 0 on success, otherwise an errno value (the port stays closed).
    int open(const std::string& device_path);
    void close();
    bool is_open() const { return fd_ >= 0; }
    // True once the open line has hung up or failed with an I/O error (the
    // device unplugged, a pseudo-terminal's far end closed); until close().
    bool lost() const { return lost_; }

    void send_byte(std::uint8_t b) override;
    void send_bytes(const std::uint8_t* bytes, std::size_t n) override;  // one write for the lot
    bool receive_queue_empty() override;
    int receive_byte() override;
    void flush(int queues) override;
    Ticks now() override;
    void wait_for_input(Ticks deadline) override;
    Ticks shortest_sleep() override;

private:
    bool fill();  // reads what waits on the device into the queue; true when it took any
    // Sleeps in a read until a character comes or the line's VTIME passes;
    // true when it took any.
    bool fill_waiting();
    bool take_read(ssize_t n);  // counts a read's result into the queue or the line's state

    int fd_ = -1;       // non-blocking
    int wait_fd_ = -1;  // blocking, for the waits
    bool lost_ = false;
    // Bytes read from the device and not yet taken: one read takes all that wait.
    std::uint8_t queue_[256];
    std::size_t head_ = 0, tail_ = 0;
};
