/*
 * Sorts errno values into a few kinds of problem and words each kind twice: as one short line for
 * the screen and as a longer text with advice. Both functions give an empty string when there is
 * no failure, so a caller can pass any result without testing it first.
 */
#include "link/port_open_failure.h"

#include <cerrno>
#include <cstring>

namespace {

std::string last_part(const std::string& path)
{
    // For /dev/ttyUSB0 this gives ttyUSB0; a path without a slash comes back whole.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string holder_words(pid_t holder)
{
    return holder > 0 ? "another program (pid " + std::to_string(holder) + ")" : "another program";
}

}  // namespace

PortProblem port_problem_for(int err)
{
    // Besides the errors of system calls, this takes the codes DevicePort::open() picks itself:
    // ENOENT for an empty path, EISDIR for a folder, ENOTTY for anything else that is no character
    // device, and EBUSY for a held lock.
    switch (err) {
    case 0: return PortProblem::none;
    case ENOENT:
    case ENODEV:
    case ENXIO: return PortProblem::no_device;
    case EACCES:
    case EPERM: return PortProblem::permission;
    case ENOTTY:
    case EISDIR:
    case EINVAL: return PortProblem::not_serial;
    case EBUSY:
    case EWOULDBLOCK: return PortProblem::in_use;
    default: return PortProblem::other;
    }
}

std::string port_failure_line(const PortOpenFailure& f)
{
    const std::string name = last_part(f.device);
    switch (f.problem) {
    case PortProblem::none: return {};
    case PortProblem::no_device: return name + ": no such device - cable plugged in?";
    case PortProblem::permission: return name + ": permission denied - join dialout";
    case PortProblem::not_serial: return name + ": not a serial device";
    case PortProblem::in_use:
        // A holder of 0 means the process id is unknown, so no number is shown.
        return f.holder > 0 ? name + ": in use by pid " + std::to_string(f.holder) : name + ": in use by another program";
    case PortProblem::other: return name + ": " + std::strerror(f.error);
    }
    // Reached only if the value is none of the enumerators, since every case above returns.
    return {};
}

std::string port_failure_text(const PortOpenFailure& f)
{
    const std::string head = "Cannot open serial port " + f.device + ": ";
    switch (f.problem) {
    case PortProblem::none: return {};
    case PortProblem::no_device:
        return head + "no such device.\n"
               "  Is the programming cable plugged in? `chanwise-cli ports` (or Setup, Serial Port Devices)\n"
               "  lists the serial devices that are there.\n";
    case PortProblem::permission:
        return head + "permission denied.\n"
               "  Join the dialout group, which may use serial ports:\n"
               "      sudo usermod -aG dialout $USER\n"
               "  then log out and in again (the new group counts from the next login).\n";
    case PortProblem::not_serial: return head + "not a serial device.\n";
    case PortProblem::in_use:
        return head + "in use by " + holder_words(f.holder) + ".\n"
               "  End that program (or choose another port) and try again.\n";
    case PortProblem::other: return head + std::strerror(f.error) + ".\n";
    }
    return {};
}
