#include "cli/line_opener.h"

#include <cstring>

std::unique_ptr<SerialLine> SerialDeviceOpener::open(const std::string& device, std::string& failure)
{
    auto port = std::make_unique<SerialPort>();
    if (const int err = port->open(device); err != 0) {
        failure = "Cannot open serial port " + device + ": " + std::strerror(err);
        return nullptr;
    }
    return port;
}
