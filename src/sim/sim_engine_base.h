// What the radio and the control unit simulators share: the port they play on
// (a tty or pty, or the far end of an in-memory line), the file that keeps
// their 2048-byte memory, their counters and their log.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "sim/sim_port.h"

class SimEngineBase {
public:
    virtual ~SimEngineBase();
    SimEngineBase(const SimEngineBase&) = delete;
    SimEngineBase& operator=(const SimEngineBase&) = delete;

    // Reads the memory's file, creating it when it is missing. False with a reason.
    virtual bool load_image(std::string& error) = 0;

    // Plays the simulated device on `port` until the port is stopped.
    virtual void serve(SimPort& port) = 0;

protected:
    explicit SimEngineBase(std::FILE* log);

    // Opens the memory's file: a missing or empty one is given `bytes`, any other
    // is read into `bytes`. False with a reason when it cannot be opened, written
    // or read, or is not `size` bytes; `what` names the memory in that reason
    // ("2048-byte EEPROM image"). The file is rewritten where write_image_file()
    // changes the memory.
    bool open_image_file(const std::string& path, std::uint8_t* bytes, std::size_t size, const std::string& what,
                         std::string& error);
    void write_image_file(int offset, const std::uint8_t* data, int n);

    void begin_serving(SimPort& port);
    int get(int timeout_ms);  // the next character, or -1 on time-out or stop; a negative time-out waits on
    void send(std::uint8_t c);  // one character to the line as it stands
    void note(const char* fmt, ...);

    bool stopping_ = false;
    mutable std::mutex mutex_;  // guards the memory and the counters of the simulator

private:
    std::FILE* log_;
    SimPort* port_ = nullptr;
    int image_fd_ = -1;
};

// The memory and the counters of a simulator, typed.
template <class Image, class Stats>
class SimEngine : public SimEngineBase {
public:
    void set_image(const Image& image)
    {
        std::lock_guard lock(mutex_);
        image_ = image;
    }
    Image image() const
    {
        std::lock_guard lock(mutex_);
        return image_;
    }
    Stats stats() const
    {
        std::lock_guard lock(mutex_);
        return stats_;
    }

protected:
    SimEngine(std::FILE* log, const Image& image) : SimEngineBase(log), image_(image) {}

    // Takes the memory from `path`, a new file starting as `blank`. An empty path
    // keeps the memory in this object only.
    bool load_image_file(const std::string& path, Image blank, const std::string& what, std::string& error)
    {
        if (path.empty()) return true;
        if (!open_image_file(path, blank.bytes.data(), blank.bytes.size(), what, error)) return false;
        set_image(blank);
        return true;
    }

    // Adds `n` to a counter and returns its new value.
    int count(int Stats::*field, int n = 1)
    {
        std::lock_guard lock(mutex_);
        return stats_.*field += n;
    }

    // Writes `n` bytes at `offset` into the memory and its file; nothing outside it.
    void store(int offset, const std::uint8_t* data, int n)
    {
        if (offset < 0 || n < 0 || offset + n > static_cast<int>(image_.bytes.size())) return;
        {
            std::lock_guard lock(mutex_);
            std::copy(data, data + n, image_.bytes.begin() + offset);
        }
        write_image_file(offset, data, n);
    }

    Image image_;
    Stats stats_;
};
