// The device's end of a line, as a simulator plays on it: a tty device or pty
// master (FdSimPort), or the far end of an in-memory line (VirtualWire).
#pragma once

#include <cstdint>

class SimPort {
public:
    virtual ~SimPort() = default;

    // The next character from the PC; -1 when `timeout_ms` milliseconds passed
    // first (a negative time-out waits on) or the port has been stopped.
    virtual int get(int timeout_ms) = 0;

    // One character to the PC.
    virtual void send(std::uint8_t c) = 0;

    // Ends the play on this port: get() returns -1 from now on. Callable from
    // another thread, and on a FdSimPort from a signal handler.
    virtual void stop() = 0;
    virtual bool stopped() const = 0;
};
