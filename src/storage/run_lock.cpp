/*
 * Takes an exclusive flock on a file in the given directory and writes the process id into it; the
 * lock decides who holds the directory, and the number only tells others whom to name. take()
 * first releases an earlier lock, and a successful one lasts until release(), the next take() or
 * the destructor.
 */
#include "storage/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Gives 0 for an empty file or text without a positive number, as when the holder has locked but
// not yet written its id.
pid_t pid_in(int fd)
{
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    return pid > 0 && end != text ? static_cast<pid_t>(pid) : 0;
}

bool same_file(int fd, const std::string& path)
{
    struct stat open_one{}, named{};
    return ::fstat(fd, &open_one) == 0 && ::stat(path.c_str(), &named) == 0 && open_one.st_dev == named.st_dev &&
           open_one.st_ino == named.st_ino;
}

}  // namespace

RunLock::~RunLock() { release(); }

RunLockOutcome RunLock::take(const std::string& directory)
{
    release();
    path_ = directory.empty() || directory.back() == '/' ? directory + run_lock_file_name
                                                          : directory + "/" + run_lock_file_name;
    // A program ending at this moment removes the file it locked: then the lock is
    // taken on the new file instead.
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd < 0) return RunLockOutcome::unavailable;
        struct stat st{};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return RunLockOutcome::unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Kept before pread and close can change errno.
            const int err = errno;
            holder_ = err == EWOULDBLOCK ? pid_in(fd) : 0;
            ::close(fd);
            if (err == EWOULDBLOCK) return RunLockOutcome::held;
            return RunLockOutcome::unavailable;
        }
        // The file may have been unlinked between open and flock; a lock on it would not stop a
        // program that creates a new one.
        if (!same_file(fd, path_)) {
            ::close(fd);
            continue;
        }
        const std::string text = std::to_string(::getpid()) + "\n";
        // Truncated first, or a shorter id would leave digits of a longer old one behind.
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
            ::close(fd);
            return RunLockOutcome::unavailable;
        }
        fd_ = fd;
        holder_ = ::getpid();
        return RunLockOutcome::taken;
    }
    return RunLockOutcome::unavailable;
}

void RunLock::release()
{
    if (fd_ < 0) return;
    ::unlink(path_.c_str());  // removed while still locked, so nobody locks the old file
    ::close(fd_);
    fd_ = -1;
}
