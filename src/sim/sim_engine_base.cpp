#include "sim/sim_engine_base.h"

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

std::int64_t now_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

SimEngineBase::SimEngineBase(std::FILE* log) : log_(log)
{
    if (::pipe2(stop_pipe_, O_CLOEXEC | O_NONBLOCK) != 0) stop_pipe_[0] = stop_pipe_[1] = -1;
}

SimEngineBase::~SimEngineBase()
{
    for (int fd : {stop_pipe_[0], stop_pipe_[1], image_fd_}) {
        if (fd >= 0) ::close(fd);
    }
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
    if (image_fd_ >= 0) ::close(image_fd_);
    image_fd_ = fd;
    return true;
}

void SimEngineBase::write_image_file(int offset, const std::uint8_t* data, int n)
{
    if (image_fd_ >= 0) (void)!::pwrite(image_fd_, data, static_cast<size_t>(n), offset);
}

void SimEngineBase::stop()
{
    if (stop_pipe_[1] >= 0) {
        char x = 1;
        (void)!::write(stop_pipe_[1], &x, 1);
    }
}

void SimEngineBase::begin_serving(int fd)
{
    fd_ = fd;
    stopping_ = false;
}

int SimEngineBase::get(int timeout_ms)
{
    const std::int64_t end = timeout_ms < 0 ? 0 : now_ms() + timeout_ms;
    while (!stopping_) {
        int wait = -1;
        if (timeout_ms >= 0) {
            std::int64_t left = end - now_ms();
            if (left <= 0) return -1;
            wait = static_cast<int>(left);
        }
        pollfd p[2] = {{fd_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        int r = ::poll(p, stop_pipe_[0] >= 0 ? 2 : 1, wait);
        if (r < 0 && errno != EINTR) return -1;
        if (r <= 0) continue;
        if (p[1].revents & POLLIN) {
            stopping_ = true;
            break;
        }
        if (p[0].revents & POLLIN) {
            std::uint8_t c = 0;
            ssize_t n = ::read(fd_, &c, 1);
            if (n == 1) return c;
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        }
        // Nobody on the other side (a pty whose program has gone): wait a little.
        ::poll(nullptr, 0, 50);
    }
    return -1;
}

void SimEngineBase::send(std::uint8_t c)
{
    while (::write(fd_, &c, 1) < 0 && errno == EINTR) {
    }
}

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
