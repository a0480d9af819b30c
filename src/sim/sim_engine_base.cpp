/*
 * Keeps a simulator's line and memory file behind a few calls. open_image_file() leaves a
 * descriptor that write_image_file() later writes through, and begin_serving() must set the port
 * before get() or send() uses it. get() also keeps stopping_ current, so a serve loop can test
 * that flag instead of asking the port.
 */
#include "sim/sim_engine_base.h"

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SimEngineBase::SimEngineBase(std::FILE* log) : log_(log) {}

SimEngineBase::~SimEngineBase()
{
    if (image_fd_ >= 0) ::close(image_fd_);
}

bool SimEngineBase::open_image_file(const std::string& path, std::uint8_t* bytes, std::size_t size,
                                    const std::string& what, std::string& error)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path;
        return false;
    }
    struct stat st {};
    ::fstat(fd, &st);
    const auto whole = static_cast<ssize_t>(size);
    // Size 0 covers both a file that open() has just created and one that was already there but
    // empty.
    if (st.st_size == 0) {
        if (::pwrite(fd, bytes, size, 0) != whole) {
            error = "cannot write " + path;
            ::close(fd);
            return false;
        }
    } else if (st.st_size != static_cast<off_t>(size) || ::pread(fd, bytes, size, 0) != whole) {
        error = path + " is not a " + what;
        ::close(fd);
        return false;
    }
    // The earlier file is given up only now, so a failed open leaves it in use.
    if (image_fd_ >= 0) ::close(image_fd_);
    image_fd_ = fd;
    return true;
}

void SimEngineBase::write_image_file(int offset, const std::uint8_t* data, int n)
{
    if (image_fd_ >= 0) (void)!::pwrite(image_fd_, data, static_cast<size_t>(n), offset);
}

void SimEngineBase::begin_serving(SimPort& port)
{
    port_ = &port;
    stopping_ = port.stopped();
}

int SimEngineBase::get(int timeout_ms)
{
    if (stopping_) return -1;
    int c = port_->get(timeout_ms);
    // A -1 alone may be a mere time-out; only the port can tell that it was stopped.
    if (c < 0 && port_->stopped()) stopping_ = true;
    return c;
}

void SimEngineBase::send(std::uint8_t c) { port_->send(c); }

void SimEngineBase::note(const char* fmt, ...)
{
    if (!log_) return;
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(log_, fmt, ap);
    va_end(ap);
    std::fputc('\n', log_);
    std::fflush(log_);
}
