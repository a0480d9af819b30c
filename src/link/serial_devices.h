// The serial devices present on this machine: the stable names under
// /dev/serial/by-id first (with the device each points to), then the ttyUSB,
// ttyACM and ttyS devices that exist.
#pragma once

#include <string>
#include <vector>

struct SerialDevice {
    std::string path;    // what to give --port
    std::string target;  // for a by-id name, the device it points to; empty otherwise
};

// `dev` is the device folder ("/dev"; tests give a folder of their own).
std::vector<SerialDevice> serial_devices_present(const std::string& dev = "/dev");

// "PATH -> TARGET" or "PATH".
std::string serial_device_line(const SerialDevice& d);
