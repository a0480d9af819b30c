// The lock on a serial device, so that two programs never share one radio.
//
// The conventional UUCP lock file: "LCK.." and the path of the device the name
// resolves to, after /dev/, with '/' as '_' (LCK..ttyUSB0, LCK..pts_3), in the
// first writable lock folder (/run/lock, else /var/lock). It holds the holder's
// process id as ten characters and a newline. A lock whose process is gone is
// stale and is taken over. Locks this program holds are removed when released
// and, should the program end through exit(), by an exit handler.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The device `device_path` resolves to (symbolic links followed); the path
// itself when it cannot be resolved.
std::string resolved_device_path(const std::string& device_path);

// "LCK..ttyUSB0" for /dev/ttyUSB0 (or a by-id name that points to it).
std::string lock_file_name(const std::string& device_path);

// /run/lock and /var/lock.
std::vector<std::string> default_lock_folders();

enum class PortLockOutcome {
    taken,        // this program holds the lock now
    held,         // another program (or another port of this one) holds it
    no_folder,    // no lock folder can be written here: the port goes unlocked
};

class PortLock {
public:
    PortLock() = default;
    ~PortLock() { release(); }
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // Takes the lock on `device_path` in the first writable folder of `folders`.
    PortLockOutcome take(const std::string& device_path,
                         const std::vector<std::string>& folders = default_lock_folders());
    // Removes the lock file (nothing when not held).
    void release();

    bool held() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // After take() answered held: the holder's process id, 0 when unreadable.
    pid_t holder() const { return holder_; }

private:
    std::string path_;
    pid_t holder_ = 0;
};
