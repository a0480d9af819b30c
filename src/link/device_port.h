// A serial port as the program keeps it: the device it was opened on (by the
// name it was given, so a by-id name finds a re-plugged adapter again), the
// lock that keeps other programs off it, why it could not be opened, and
// whether the line has been lost since (a hangup or an I/O error: the cable
// pulled out, the far end of a pseudo-terminal closed).
//
// A lost line is a dead one whose time limits pass at once, so a transfer on it
// ends straight away with its own "no response" message instead of waiting out
// every limit. reopen() then opens the remembered device afresh.
#pragma once

#include <string>
#include <vector>

#include "link/port_lock.h"
#include "link/port_open_failure.h"
#include "link/serial_port.h"

class DevicePort : public SerialLine {
public:
    DevicePort() = default;
    ~DevicePort() override { close(); }
    DevicePort(const DevicePort&) = delete;
    DevicePort& operator=(const DevicePort&) = delete;

    // Locks and opens `device_path` (exclusively). The result says why not;
    // failed() is false when the port is open.
    PortOpenFailure open(const std::string& device_path);
    // Opens the device last given to open() again.
    PortOpenFailure reopen() { return open(device_); }
    void close();

    bool is_open() const { return port_.is_open(); }
    // True once a hangup or an I/O error has been seen on the open line.
    bool lost() const { return port_.lost(); }
    const std::string& device() const { return device_; }
    const PortOpenFailure& failure() const { return failure_; }

    // Where lock files are made (tests give a folder of their own).
    void set_lock_folders(std::vector<std::string> folders) { lock_folders_ = std::move(folders); }

    void send_byte(std::uint8_t b) override { port_.send_byte(b); }
    void send_bytes(const std::uint8_t* bytes, std::size_t n) override { port_.send_bytes(bytes, n); }
    bool receive_queue_empty() override { return port_.receive_queue_empty(); }
    int receive_byte() override { return port_.receive_byte(); }
    void flush(int queues) override { port_.flush(queues); }
    Ticks now() override { return port_.now() + skipped_; }
    void wait_for_input(Ticks deadline) override;
    Ticks shortest_sleep() override { return port_.shortest_sleep(); }

private:
    SerialPort port_;
    PortLock lock_;
    std::string device_;
    PortOpenFailure failure_;
    std::vector<std::string> lock_folders_ = default_lock_folders();
    Ticks skipped_ = 0;  // ticks skipped so that limits on a lost line pass at once
};
