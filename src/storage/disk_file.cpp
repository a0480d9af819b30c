#include "storage/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>


bool is_ordinary_file_error(int err)
{
    switch (err) {
    case ENOENT: case ENOTDIR: case EACCES: case EPERM: case EISDIR: case ENAMETOOLONG:
    case ELOOP: case EEXIST: case ENXIO: case ENODEV: case EINVAL: case ETXTBSY:
        return true;
    default:
        return false;
    }
}

namespace {

// After a failure with `err`: true when the technician asked to try again.
bool retry_after(const DiskAccess& disk, int err, bool writing)
{
    if (is_ordinary_file_error(err)) return false;
    return critical_error_retry(disk.on_critical_error, err, writing);
}

// --- reading ---------------------------------------------------------------------

struct Attempt {
    DiskStatus status = DiskStatus::ok;
    int err = 0;
};

// Opens `path` for reading without blocking (a FIFO with no writer would hang a
// plain open) and keeps it only when it is a regular file; -1 with errno otherwise.
int open_regular_for_reading(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

Attempt read_once(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                  bool& opened_once, const std::function<void()>& on_open)
{
    int fd = open_regular_for_reading(path);
    if (fd < 0) return {DiskStatus::cannot_open, errno};
    if (!opened_once && on_open) on_open();
    opened_once = true;
    // The buffer grows with what is read: a small file does not cost the whole limit.
    bytes.clear();
    std::size_t got = 0;
    while (got < limit) {
        if (got == bytes.size()) bytes.resize(std::min(limit, std::max<std::size_t>(4096, 2 * got)));
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            bytes.clear();
            return {DiskStatus::failed, err};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return {};
}

// --- writing ---------------------------------------------------------------------

std::string directory_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string base_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write replaces: the target of a symbolic link, so the link survives.
std::string replaced_file(const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string r = real;
            std::free(real);
            return r;
        }
    }
    return path;
}

mode_t default_file_mode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Each step of a replacing write that changes the disk, reported to the test hook.
void step_done(const DiskAccess& disk)
{
    if (disk.step_hook) disk.step_hook();
}

bool write_all(const DiskAccess& disk, int fd, const std::vector<std::uint8_t>& bytes, int& err)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = (disk.write_call ? disk.write_call : ::write)(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
        step_done(disk);
    }
    return true;
}

void sync_directory(const std::string& dir)
{
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename is already done
    ::close(fd);
}

// Gives `existing` a second name: `wanted` with a unique ending, which is returned;
// empty when the file system makes no hard link here.
std::string link_beside(const DiskAccess& disk, const std::string& existing, const std::string& wanted)
{
    const DiskLinkCall link_call = disk.link_call ? disk.link_call : ::link;
    for (int n = 0; n < 100; ++n) {
        std::string candidate = wanted + "." + std::to_string(::getpid()) + "." + std::to_string(n);
        if (link_call(existing.c_str(), candidate.c_str()) == 0) return candidate;
        if (errno != EEXIST) return {};
    }
    return {};
}

// Writes `bytes` to a new hidden file beside `final_name`, flushed to the disk, and
// leaves it for the caller to rename; its name is returned in `temp`.
Attempt write_temporary(const DiskAccess& disk, const std::string& dir, const std::string& final_name,
                        const std::vector<std::uint8_t>& bytes, const struct stat* like, std::string& temp,
                        const std::function<void()>& on_open)
{
    temp = dir + "/." + final_name + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return {DiskStatus::cannot_open, errno};
    step_done(disk);
    if (on_open) on_open();

    auto fail = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Attempt{DiskStatus::failed, err};
    };

    if (like) {
        ::fchmod(fd, like->st_mode & 07777);
        if (::fchown(fd, like->st_uid, like->st_gid) != 0) {
            // Not permitted for an ordinary user; the file is theirs then anyway.
        }
    } else {
        ::fchmod(fd, default_file_mode());
    }

    int err = 0;
    if (!write_all(disk, fd, bytes, err)) return fail(err);
    if (::fsync(fd) != 0 && errno != EINVAL) return fail(errno);
    step_done(disk);
    int closing = fd;
    fd = -1;
    if (::close(closing) != 0) return fail(errno);
    return {};
}

// Keeps the contents `target` holds now as "<target>.bak", replacing an older one:
// a hard link under a temporary name renamed over the .bak, or, where the file
// system has no hard links, a copy written as safely as the file itself. Either way
// the .bak is at every moment the older backup or the whole of the current file.
Attempt keep_backup(const DiskAccess& disk, const std::string& dir, const std::string& target,
                    const struct stat& old)
{
    const std::string backup = target + ".bak";
    std::string linked = link_beside(disk, target, dir + "/." + base_of(backup));
    if (!linked.empty()) {
        step_done(disk);
        if (::rename(linked.c_str(), backup.c_str()) != 0) {
            int err = errno;
            ::unlink(linked.c_str());
            return {DiskStatus::failed, err};
        }
        step_done(disk);
        return {};
    }

    std::vector<std::uint8_t> contents;
    bool opened = false;
    Attempt read = read_once(target, static_cast<std::size_t>(old.st_size), contents, opened, {});
    if (read.status != DiskStatus::ok) return {DiskStatus::failed, read.err};
    std::string temp;
    Attempt written = write_temporary(disk, dir, base_of(backup), contents, &old, temp, {});
    if (written.status != DiskStatus::ok) return {DiskStatus::failed, written.err};
    if (::rename(temp.c_str(), backup.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return {DiskStatus::failed, err};
    }
    step_done(disk);
    return {};
}

Attempt write_once(const DiskAccess& disk, const std::string& path, const std::vector<std::uint8_t>& bytes,
                   bool& opened_once, const std::function<void()>& on_open)
{
    const std::string target = replaced_file(path);
    const std::string dir = directory_of(target);
    // An empty name (or one ending in '/') names no file that could be created.
    if (base_of(target).empty()) return {DiskStatus::cannot_open, ENOENT};

    struct stat old{};
    bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) return {DiskStatus::cannot_open, EISDIR};
        // A device, pipe or socket is no data file: renaming over it would put a
        // plain file in place of /dev/null and the like.
        if (!S_ISREG(old.st_mode)) return {DiskStatus::cannot_open, ENXIO};
        if (::access(target.c_str(), W_OK) != 0) return {DiskStatus::cannot_open, errno};
    }

    std::string temp;
    Attempt written = write_temporary(disk, dir, base_of(target), bytes, exists ? &old : nullptr, temp,
                                      opened_once ? std::function<void()>{} : on_open);
    if (written.status == DiskStatus::cannot_open) return written;
    opened_once = true;
    if (written.status != DiskStatus::ok) return written;

    // The old contents are kept before the new ones take the name.
    if (exists) {
        Attempt kept = keep_backup(disk, dir, target, old);
        if (kept.status != DiskStatus::ok) {
            ::unlink(temp.c_str());
            return kept;
        }
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return {DiskStatus::failed, err};
    }
    step_done(disk);
    sync_directory(dir);
    return {};
}

}  // namespace

std::FILE* open_regular_file(const std::string& path)
{
    int fd = open_regular_for_reading(path);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

DiskStatus read_file_head(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                          const std::function<void()>& on_open, const DiskAccess& disk)
{
    bool opened_once = false;
    for (;;) {
        Attempt a = read_once(path, limit, bytes, opened_once, on_open);
        if (a.status == DiskStatus::ok) return a.status;
        if (!retry_after(disk, a.err, false)) return a.status;
    }
}

DiskStatus write_file_replacing(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                const std::function<void()>& on_open, const DiskAccess& disk)
{
    bool opened_once = false;
    for (;;) {
        Attempt a = write_once(disk, path, bytes, opened_once, on_open);
        if (a.status == DiskStatus::ok) return a.status;
        if (!retry_after(disk, a.err, true)) return a.status;
    }
}
