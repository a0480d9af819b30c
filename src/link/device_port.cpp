/*
 * Opens a serial device in a fixed order: path check, lock, then the port itself, with the outcome
 * kept in failure_. Once the line is lost, waiting on it moves the clock that now() reports
 * instead of spending time.
 */
#include "link/device_port.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// Opens of something that is no tty fail in tcgetattr; a folder already in open().
PortOpenFailure failure_of(const std::string& device, int err)
{
    PortOpenFailure f;
    f.device = device;
    f.error = err;
    f.problem = port_problem_for(err);
    return f;
}

}  // namespace

PortOpenFailure DevicePort::open(const std::string& device_path)
{
    close();
    device_ = device_path;
    failure_ = {};
    failure_.device = device_path;

    struct stat st {};
    if (device_path.empty() || ::stat(device_path.c_str(), &st) != 0) {
        failure_ = failure_of(device_path, device_path.empty() ? ENOENT : errno);
        return failure_;
    }
    if (!S_ISCHR(st.st_mode)) {
        failure_ = failure_of(device_path, S_ISDIR(st.st_mode) ? EISDIR : ENOTTY);
        return failure_;
    }
    // Only held stops the open; without a writable lock folder the port is opened unlocked.
    if (lock_.take(device_path, lock_folders_) == PortLockOutcome::held) {
        failure_ = failure_of(device_path, EBUSY);
        failure_.holder = lock_.holder();
        return failure_;
    }
    if (const int err = port_.open(device_path); err != 0) {
        lock_.release();
        failure_ = failure_of(device_path, err);
        return failure_;
    }
    return failure_;
}

void DevicePort::close()
{
    port_.close();
    lock_.release();
}

void DevicePort::wait_for_input(Ticks deadline)
{
    if (!lost()) port_.wait_for_input(deadline - skipped_);
    // Bytes still queued from before the loss hold the clock back until they are read. After that,
    // with now() at 428 and a deadline of 500, skipped_ grows by 72.
    if (lost() && port_.receive_queue_empty()) {
        const Ticks n = now();
        if (!tick_reached(n, deadline)) skipped_ += deadline - n;
    }
}
