// How a command comes by the line to a device named on its command line: the
// program opens the serial device (a port, a USB adapter, a pseudo-terminal);
// tests hand in lines of their own.
#pragma once

#include <memory>
#include <string>

#include "link/serial_port.h"

class LineOpener {
public:
    virtual ~LineOpener() = default;
    // The line to `device`, or nullptr with the message that says why not.
    virtual std::unique_ptr<SerialLine> open(const std::string& device, std::string& failure) = 0;
};

// Opens the serial device at the path as a SerialPort.
class SerialDeviceOpener : public LineOpener {
public:
    std::unique_ptr<SerialLine> open(const std::string& device, std::string& failure) override;
};
