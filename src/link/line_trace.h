// A trace of the bytes on a serial line, so that a misbehaving radio can be
// diagnosed afterwards: one text line for every byte sent and received, with a
// monotonic timestamp, the port, the direction and the step of the exchange.
//
//   2291.004512331 COM1 > 50  link check
//   2291.006210907 COM1 < 50  link check
//   2291.006220017 COM1 < 3F flushed  section 1
//   2291.006233115 COM1 flush receive  section 1
//
// The file is appended to; several lines (ports) may share one TraceLog, from
// several threads. The lines are written out before every wait on the line, so
// the trace is complete up to the moment the program waited last.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "link/serial_port.h"

class TraceLog {
public:
    TraceLog() = default;
    ~TraceLog() { close(); }
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    // Opens `path` for appending and writes a heading line. False (with the
    // reason in `error`) when it cannot be opened.
    bool open(const std::string& path, std::string& error);
    void close();
    bool is_open() const { return file_ != nullptr; }

    // Nanoseconds of CLOCK_MONOTONIC; tests give a clock of their own.
    void set_clock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    std::int64_t now_ns() const;

    // Appends one line (without its "\n").
    void write_line(const std::string& line);
    void flush();

private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::function<std::int64_t()> clock_;
};

// The trace file named by $CHANWISE_TRACE, opened; nullptr when it is unset or
// empty. When it cannot be opened, `error` says why (and nullptr is returned).
std::unique_ptr<TraceLog> trace_from_environment(std::string& error);

// A line that writes every byte through it into a trace.
class TracingLine : public SerialLine {
public:
    TracingLine(SerialLine& line, TraceLog& log, std::string port_name)
        : line_(line), log_(log), port_(std::move(port_name)) {}

    void send_byte(std::uint8_t b) override;
    void send_bytes(const std::uint8_t* bytes, std::size_t n) override;
    bool receive_queue_empty() override { return line_.receive_queue_empty(); }
    int receive_byte() override;
    void flush(int queues) override;
    Ticks now() override { return line_.now(); }
    void wait_for_input(Ticks deadline) override;
    Ticks shortest_sleep() override { return line_.shortest_sleep(); }
    void note_step(std::string_view step) override;

private:
    void entry(const std::string& what);

    SerialLine& line_;
    TraceLog& log_;
    std::string port_;
    std::string step_;
};
