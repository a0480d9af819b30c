#include "link/port_lock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <system_error>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Lock files this process holds, removed by the exit handler if the program
// ends without releasing them.
struct HeldLocks {
    std::mutex mutex;
    std::set<std::string> paths;
};

HeldLocks& held_locks()
{
    static HeldLocks* locks = new HeldLocks;  // outlives every static destructor
    return *locks;
}

void remove_held_locks()
{
    HeldLocks& h = held_locks();
    std::lock_guard<std::mutex> guard(h.mutex);
    for (const std::string& p : h.paths) ::unlink(p.c_str());
    h.paths.clear();
}

void remember(const std::string& path)
{
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(remove_held_locks); });
    HeldLocks& h = held_locks();
    std::lock_guard<std::mutex> guard(h.mutex);
    h.paths.insert(path);
}

void forget(const std::string& path)
{
    HeldLocks& h = held_locks();
    std::lock_guard<std::mutex> guard(h.mutex);
    h.paths.erase(path);
}

bool held_here(const std::string& path)
{
    HeldLocks& h = held_locks();
    std::lock_guard<std::mutex> guard(h.mutex);
    return h.paths.count(path) != 0;
}

bool writable_folder(const std::string& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The process id in a lock file: ten characters and a newline (HDB form), or
// the four-byte binary form older programs wrote. 0 when unreadable.
pid_t read_lock_pid(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 0;
    char buf[32] = {};
    ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n == 4) {
        int binary = 0;
        static_assert(sizeof binary == 4);
        std::copy(buf, buf + 4, reinterpret_cast<char*>(&binary));
        return binary > 0 ? binary : 0;
    }
    if (n <= 0) return 0;
    long pid = std::strtol(buf, nullptr, 10);
    return pid > 0 && pid < 0x7fffffff ? static_cast<pid_t>(pid) : 0;
}

bool recently_written(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return ::time(nullptr) - st.st_mtime < 10;
}

bool process_exists(pid_t pid)
{
    if (pid <= 0) return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Writes our lock content to a new file beside the lock and links it in place:
// link() fails when a lock is already there, so two programs never both win.
// 0 when created, EEXIST when a lock is there, another errno value otherwise.
int create_lock(const std::string& folder, const std::string& path)
{
    static std::atomic<unsigned> serial{0};  // threads of one program lock several ports at once
    const std::string temp = folder + "/LTMP." + std::to_string(::getpid()) + "." + std::to_string(++serial);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return errno ? errno : EIO;
    char text[16];
    int len = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
    bool written = ::write(fd, text, static_cast<size_t>(len)) == len;
    (void)::fchmod(fd, 0644);  // readable by every program that checks the lock, whatever the umask
    ::close(fd);
    int err = written ? 0 : EIO;
    if (written && ::link(temp.c_str(), path.c_str()) != 0) err = errno ? errno : EIO;
    ::unlink(temp.c_str());
    return err;
}

}  // namespace

std::string resolved_device_path(const std::string& device_path)
{
    std::error_code ec;
    fs::path p = fs::canonical(device_path, ec);
    return ec ? device_path : p.string();
}

std::string lock_file_name(const std::string& device_path)
{
    std::string name = resolved_device_path(device_path);
    const std::string dev = "/dev/";
    if (name.compare(0, dev.size(), dev) == 0) {
        name.erase(0, dev.size());
    } else {
        while (!name.empty() && name.front() == '/') name.erase(0, 1);
    }
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return "LCK.." + name;
}

std::vector<std::string> default_lock_folders() { return {"/run/lock", "/var/lock"}; }

PortLockOutcome PortLock::take(const std::string& device_path, const std::vector<std::string>& folders)
{
    release();
    holder_ = 0;
    std::string folder;
    for (const std::string& f : folders) {
        if (writable_folder(f)) {
            folder = f;
            break;
        }
    }
    if (folder.empty()) return PortLockOutcome::no_folder;

    const std::string path = folder + "/" + lock_file_name(device_path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int err = create_lock(folder, path);
        if (err == 0) {
            path_ = path;
            remember(path_);
            return PortLockOutcome::taken;
        }
        if (err != EEXIST) return PortLockOutcome::no_folder;
        const pid_t pid = read_lock_pid(path);
        const bool ours_elsewhere = pid == ::getpid() && held_here(path);
        if (ours_elsewhere || (pid != ::getpid() && process_exists(pid))) {
            holder_ = pid;
            return PortLockOutcome::held;
        }
        if (pid == 0 && recently_written(path)) {
            // An empty lock may be one another program is still writing.
            return PortLockOutcome::held;
        }
        ::unlink(path.c_str());  // stale: its program is gone
    }
    holder_ = read_lock_pid(path);
    return PortLockOutcome::held;
}

void PortLock::release()
{
    if (path_.empty()) return;
    ::unlink(path_.c_str());
    forget(path_);
    path_.clear();
}
