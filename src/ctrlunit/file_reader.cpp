/*
 * Hands out a file's bytes one at a time from a fixed buffer: get takes a pushed-back byte first,
 * then goes through raw_get, which calls fill once the buffer is used up. End of file and an
 * aborted error are both remembered, so later fills return at once; seek clears the end but
 * refuses after a failure.
 */
#include "ctrlunit/file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/settings.h"

namespace {

// Errors about the name or its permissions: open answers these with a plain false and leaves
// failed_ unset.
bool is_missing_file(int err)
{
    return err == ENOENT || err == ENOTDIR || err == EISDIR || err == EACCES || err == EPERM ||
           err == ENAMETOOLONG || err == ELOOP;
}

}  // namespace

FileReader::~FileReader()
{
    if (fd_ >= 0) ::close(fd_);
}

bool FileReader::open(const std::string& name)
{
    for (;;) {
        fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ >= 0) break;
        int err = errno;
        if (err == EINTR) continue;
        if (is_missing_file(err)) return false;
        if (!critical_error(err, false)) {
            failed_ = true;
            return false;
        }
    }
    return true;
}

bool FileReader::fill()
{
    if (at_end_ || failed_) return false;
    for (;;) {
        ssize_t n = ::read(fd_, buf_, sizeof buf_);
        if (n > 0) {
            pos_ = 0;
            len_ = static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {
            at_end_ = true;
            return false;
        }
        if (errno == EINTR) continue;
        if (!critical_error(errno, false)) {
            failed_ = true;
            return false;
        }
    }
}

int FileReader::raw_get()
{
    if (pos_ == len_ && !fill()) return -1;
    return buf_[pos_++];
}

int FileReader::get()
{
    if (pushed_ >= 0) {
        int c = pushed_;
        pushed_ = -1;
        return c;
    }
    int c = raw_get();
    if (!text_) return c;
    if (c == 0x1A) {
        // Emptying the buffer as well keeps raw_get from handing out bytes behind the Ctrl+Z; seek
        // undoes both.
        at_end_ = true;
        pos_ = len_;
        return -1;
    }
    if (c == '\r') {
        int next = raw_get();
        if (next == '\n') return '\n';
        if (next >= 0) --pos_;  // raw_get just filled or advanced: the byte is still there
    }
    return c;
}

void FileReader::unget(int c)
{
    // There is one slot, so a second unget before a get replaces the first.
    if (c >= 0) pushed_ = c;
}

bool FileReader::seek(long offset)
{
    if (fd_ < 0 || failed_) return false;
    if (::lseek(fd_, offset, SEEK_SET) < 0) return false;
    // Clears text mode too, so rewind_as_text must set it after seeking.
    text_ = false;
    at_end_ = false;
    pushed_ = -1;
    pos_ = len_ = 0;
    return true;
}

bool FileReader::rewind_as_text()
{
    if (!seek(0)) return false;
    text_ = true;
    return true;
}
