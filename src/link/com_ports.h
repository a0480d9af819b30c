// The program's two COM ports, COM1 (index 0) and COM2 (index 1), each on the
// device chosen for it: $CHANWISE_COM1 or $CHANWISE_COM2 when set, else the
// device chosen in Setup (remembered in the devices file), else /dev/ttyS0 or
// /dev/ttyS1. An index other than 0 or 1 names no port: opening it fails and its
// line is dead.
#pragma once

#include <string>
#include <vector>

#include "link/device_port.h"
#include "link/line_trace.h"

// The device path of COM1 (index 0) or COM2 (index 1): $CHANWISE_COM1 or
// $CHANWISE_COM2 when set and not empty, else `chosen` when not empty, else
// /dev/ttyS0 or /dev/ttyS1. Empty for any other index.
std::string com_device_path(int index, const std::string& chosen = {});

// "COM1" or "COM2".
std::string com_port_name(int index);

class ComPorts {
public:
    // Opens (or reopens) the port on its device. 0 on success, otherwise an
    // errno value; failure() says why in words.
    int open(int index);
    void close(int index);
    void close_all();

    // The line of a port, always valid: a port that is not open, or an index
    // that names none, gives a dead line. With a trace kept, the traced line.
    SerialLine& line(int index);

    // The line for a transfer about to start: a port whose line was lost (or
    // that is not open) is opened again on its device first.
    SerialLine& transfer_line(int index);

    // The device a port stands for now, and why its last open failed
    // (failed() false when it is open or was never tried).
    std::string device(int index) const;
    PortOpenFailure failure(int index) const;
    bool is_open(int index) const;

    // The device chosen in Setup (empty: none, the default applies).
    void choose_device(int index, const std::string& path);
    std::string chosen_device(int index) const;

    // Every open failure met so far, once each, for standard error at the end.
    const std::vector<std::string>& failures_seen() const { return failures_seen_; }

    // Writes every byte of both ports into `log` (nullptr: no trace).
    void set_trace(TraceLog* log);
    void set_lock_folders(const std::vector<std::string>& folders);

private:
    static bool valid(int index) { return index == 0 || index == 1; }
    void note_failure(const PortOpenFailure& f);

    DevicePort ports_[2];
    std::string chosen_[2];
    DevicePort dead_;  // never opened
    TraceLog* trace_ = nullptr;
    std::unique_ptr<TracingLine> traced_[2];
    std::vector<std::string> failures_seen_;
};
