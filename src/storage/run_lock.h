// The lock a running program holds on its start directory, so that a second program
// started there learns that the first one runs and does not undo its saves.
//
// The lock is the file chanwise.lck in the directory, holding the holder's process
// id, and an advisory lock (flock) on it for as long as the program runs. A file
// left by a program that ended without removing it is locked by nobody and is
// taken over.
#pragma once

#include <sys/types.h>

#include <string>

inline constexpr const char* run_lock_file_name = "chanwise.lck";

enum class RunLockOutcome {
    taken,          // this program holds the lock now
    held,           // another program holds it: holder() is its process id (0 if unknown)
    unavailable,    // no lock could be made here (a directory that cannot be written)
};

class RunLock {
public:
    RunLock() = default;
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    RunLockOutcome take(const std::string& directory);
    // Removes the lock file and lets go of the lock (nothing when not held).
    void release();

    bool held() const { return fd_ >= 0; }
    pid_t holder() const { return holder_; }

private:
    int fd_ = -1;
    std::string path_;
    pid_t holder_ = 0;
};
