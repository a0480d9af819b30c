// Why a serial device could not be opened, in words a technician can act on.
//
// Each failure names the device and the reason: no such device (with where to
// see the ports that are there), permission denied (with the command that joins
// the dialout group and the new login it needs), not a serial device, or in use
// by another program (with its process id when the lock file names it).
#pragma once

#include <sys/types.h>

#include <string>

enum class PortProblem {
    none,
    no_device,    // nothing at that path (or a USB adapter that has gone)
    permission,   // the device is there but this user may not open it
    not_serial,   // a file, folder or device that is no serial port
    in_use,       // another program holds it (lock file or exclusive mode)
    other,        // any other error; the system's own words are given
};

struct PortOpenFailure {
    std::string device;     // the path as it was given (a by-id name stays one)
    PortProblem problem = PortProblem::none;
    int error = 0;          // the errno value behind it
    pid_t holder = 0;       // in_use: the holder's process id, 0 when unknown

    bool failed() const { return problem != PortProblem::none; }
};

// The problem an errno value from open(2) or tcgetattr(3) stands for.
PortProblem port_problem_for(int err);

// One line for the screen, short enough for the message box with the device's
// last path part: "ttyUSB0: no such device - cable plugged in?".
std::string port_failure_line(const PortOpenFailure& f);

// The whole explanation, for standard error: the device's full path, the
// reason and what to do about it, in one or more lines ending with "\n".
std::string port_failure_text(const PortOpenFailure& f);
