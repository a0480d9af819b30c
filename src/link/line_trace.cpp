/*
 * Records serial traffic as text while passing it on unchanged. TracingLine sits in front of
 * another SerialLine, turns each byte and flush into an entry with the current step, and hands it
 * to TraceLog, which appends whole lines under a mutex so that several ports can share one file.
 * Entries stay in the stdio buffer until a wait on the line, a flush of the log or its closing.
 */
#include "link/line_trace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace {

std::int64_t monotonic_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

std::string timestamp(std::int64_t ns)
{
    char buf[40];
    // The fraction is padded to nine digits, so 5000000042 ns gives 5.000000042 and not 5.42.
    std::snprintf(buf, sizeof buf, "%lld.%09lld", static_cast<long long>(ns / 1000000000),
                  static_cast<long long>(ns % 1000000000));
    return buf;
}

std::string hex(std::uint8_t b)
{
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", b);
    return buf;
}

}  // namespace

bool TraceLog::open(const std::string& path, std::string& error)
{
    // close() takes the same non-recursive mutex, so it has to finish before the guard below is
    // made.
    close();
    std::FILE* f = std::fopen(path.c_str(), "ae");
    if (!f) {
        error = "Cannot open trace file " + path + ": " + std::strerror(errno);
        return false;
    }
    std::lock_guard<std::mutex> guard(mutex_);
    file_ = f;
    char when[32] = "";
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    if (gmtime_r(&t, &tm)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &tm);
    std::fprintf(file_, "# chanwise trace, pid %d, %s: seconds (monotonic) port direction byte step\n",
                 static_cast<int>(::getpid()), when);
    std::fflush(file_);
    return true;
}

void TraceLog::close()
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

std::int64_t TraceLog::now_ns() const { return clock_ ? clock_() : monotonic_ns(); }

void TraceLog::write_line(const std::string& line)
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
}

void TraceLog::flush()
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (file_) std::fflush(file_);
}

std::unique_ptr<TraceLog> trace_from_environment(std::string& error)
{
    const char* path = std::getenv("CHANWISE_TRACE");
    if (!path || !*path) return nullptr;
    auto log = std::make_unique<TraceLog>();
    if (!log->open(path, error)) return nullptr;
    return log;
}

void TracingLine::entry(const std::string& what)
{
    // The time is read before the log's mutex is taken, so entries from two threads can land
    // slightly out of time order.
    std::string line = timestamp(log_.now_ns()) + " " + port_ + " " + what;
    if (!step_.empty()) line += "  " + step_;
    log_.write_line(line);
}

void TracingLine::send_byte(std::uint8_t b)
{
    // Logged before sending, so that the entry stands ahead of any echo the byte brings back.
    entry("> " + hex(b));
    line_.send_byte(b);
}

void TracingLine::send_bytes(const std::uint8_t* bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) entry("> " + hex(bytes[i]));
    line_.send_bytes(bytes, n);
}

int TracingLine::receive_byte()
{
    const int r = line_.receive_byte();
    // A negative result means that no byte was received, and it leaves no entry.
    if (r >= 0) entry("< " + hex(static_cast<std::uint8_t>(r)));
    return r;
}

void TracingLine::flush(int queues)
{
    const char* which = queues == flush_both ? "both" : queues == flush_receive ? "receive" : "transmit";
    if (queues & flush_receive) {
        // What the flush throws away arrived all the same: it goes into the trace.
        while (!line_.receive_queue_empty()) {
            const int r = line_.receive_byte();
            // Without this, a line that reports waiting input but yields no byte would keep the
            // loop running forever.
            if (r < 0) break;
            entry("< " + hex(static_cast<std::uint8_t>(r)) + " flushed");
        }
    }
    entry(std::string("flush ") + which);
    line_.flush(queues);
}

void TracingLine::wait_for_input(Ticks deadline)
{
    log_.flush();
    line_.wait_for_input(deadline);
}

void TracingLine::note_step(std::string_view step)
{
    // The step is copied because a string_view does not own its text, and callers pass temporary
    // strings.
    step_.assign(step.data(), step.size());
    line_.note_step(step);
}
