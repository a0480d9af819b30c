// How a command comes by the line to a device named on its command line: the
// program opens the serial device (a port, a USB adapter, a pseudo-terminal);
// tests hand in lines of their own.
#pragma once

#include <memory>
#include <string>

#include "link/line_trace.h"
#include "link/serial_port.h"

class LineOpener {
public:
    virtual ~LineOpener() = default;
    // The line to `device`, or nullptr with the message that says why not.
    virtual std::unique_ptr<SerialLine> open(const std::string& device, std::string& failure) = 0;
};

// Opens the serial device at the path: locked (lock file and exclusive mode),
// a failure said in a technician's words.
class SerialDeviceOpener : public LineOpener {
public:
    std::unique_ptr<SerialLine> open(const std::string& device, std::string& failure) override;
};

// The lines another opener gives, each writing every byte into `log` under the
// device's name.
class TracingOpener : public LineOpener {
public:
    TracingOpener(LineOpener& inner, TraceLog& log) : inner_(inner), log_(log) {}
    std::unique_ptr<SerialLine> open(const std::string& device, std::string& failure) override;

private:
    LineOpener& inner_;
    TraceLog& log_;
};
