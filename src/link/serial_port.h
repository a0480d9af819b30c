// The serial port: byte input and output on COM1 and COM2 at 9600 baud, 8N1.
//
// SerialLine is what the radio and control unit links talk to: send a byte,
// ask whether a received byte waits, take it, flush the queues, and wait for
// the next byte until a tick deadline. SerialPort is a line on a tty device (a
// serial port, a USB adapter or a pseudo-terminal). The port-index functions
// below are the program's COM1/COM2 services.
#pragma once

#include <cstdint>
#include <string>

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

    // True while no received byte waits.
    virtual bool receive_queue_empty() = 0;

    // The oldest received byte, 0 to 255; call it only after receive_queue_empty()
    // said false (otherwise -1).
    virtual int receive_byte() = 0;

    // Empties the receive queue (flush_receive), the transmit queue
    // (flush_transmit) or both.
    virtual void flush(int queues) = 0;

    // Sleeps until input may have arrived or `max_ms` milliseconds have passed.
    virtual void wait_for_input(int max_ms) = 0;

    // Takes the next byte, sleeping until it arrives or the tick counter reaches
    // `deadline`. False when the deadline passed first.
    bool receive_until(Ticks deadline, std::uint8_t& b);
};

// A line on a tty device, opened raw: 9600 baud, 8 data bits, no parity,
// 1 stop bit, no flow control, DTR and RTS dropped. A closed SerialPort is a
// dead line: what is sent is lost and nothing arrives.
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

    void send_byte(std::uint8_t b) override;
    bool receive_queue_empty() override;
    int receive_byte() override;
    void flush(int queues) override;
    void wait_for_input(int max_ms) override;

private:
    int fd_ = -1;
    int pending_ = -1;  // one byte read ahead by receive_queue_empty()
};

// The device path of COM1 (index 0) or COM2 (index 1): $CHANWISE_COM1 or
// $CHANWISE_COM2 when set and not empty, else /dev/ttyS0 or /dev/ttyS1. Empty
// for any other index.
std::string com_device_path(int index);

// The COM port services. An index other than 0 or 1 names no port: opening it
// fails and its line is dead.
int open_port(int index);  // 0 on success, non-zero on failure; reopens if open
void close_port(int index);
[[noreturn]] void close_all_ports_and_exit(int exit_code);
void flush_port(int index, int queues);
bool receive_queue_empty(int index);
void send_byte(int index, std::uint8_t b);
int receive_byte(int index);

// The line of a COM port, for the links. Always valid; a port that is not open
// (or an index that names none) gives a dead line.
SerialLine& serial_port(int index);
