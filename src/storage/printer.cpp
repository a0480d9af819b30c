#include "storage/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"

namespace {

bool lp_on_path()
{
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest = path;
    for (;;) {
        const std::size_t end = rest.find(':');
        std::string_view dir = rest.substr(0, end);
        if (dir.empty()) dir = ".";  // an empty PATH entry is the current directory
        std::string candidate(dir);
        candidate.append("/lp");
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        if (end == std::string_view::npos) return false;
        rest.remove_prefix(end + 1);
    }
}

std::string in_start_directory(const std::string& name)
{
    const std::string& dir = g_files.start_directory;
    if (dir.empty()) return name;
    std::string path = dir;
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

}  // namespace

std::string printer_destination()
{
    const char* env = std::getenv("CHANWISE_PRINTER");
    if (env && *env) return env;
    if (lp_on_path()) return "|lp";
    return in_start_directory("PRN");
}

// ---------------------------------------------------------------------------

class Printer::Buffer : public std::streambuf {
public:
    explicit Buffer(int fd) : fd_(fd), data_(4096) { setp(data_.data(), data_.data() + data_.size()); }

    bool failed() const { return failed_; }
    bool send() { return flush_out(); }

protected:
    int_type overflow(int_type c) override
    {
        if (!flush_out()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return flush_out() ? 0 : -1; }

private:
    // Sends the buffered text. After an Abort the rest of the report is dropped.
    bool flush_out()
    {
        const char* p = pbase();
        std::size_t left = static_cast<std::size_t>(pptr() - pbase());
        while (left > 0 && !failed_) {
            ssize_t n = ::write(fd_, p, left);
            if (n > 0) {
                p += n;
                left -= static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                int err = n < 0 ? errno : EIO;
                if (!critical_error(err, true)) failed_ = true;
            }
        }
        setp(data_.data(), data_.data() + data_.size());
        return !failed_;
    }

    int fd_;
    std::vector<char> data_;
    bool failed_ = false;
};

struct Printer::SavedSigpipe {
    struct sigaction old{};
};

Printer::Printer(std::string destination)
    : destination_(std::move(destination)), stream_(std::make_unique<std::ostream>(nullptr))
{
}

Printer::~Printer() { close(); }

bool Printer::open()
{
    if (is_open()) return true;
    if (destination_.empty()) return false;
    if (destination_[0] == '|') {
        std::string command = destination_.substr(1);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
        if (pid == 0) {
            // The command's own output would land on the full-screen display.
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(fds[0], 0);
            if (null >= 0) {
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[0]);
        fd_ = fds[1];
        child_ = pid;
        // A command that ends early must not take the program with it.
        saved_sigpipe_ = std::make_unique<SavedSigpipe>();
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigpipe_ignored_ = ::sigaction(SIGPIPE, &ignore, &saved_sigpipe_->old) == 0;
    } else {
        std::string path = destination_[0] == '/' ? destination_ : in_start_directory(destination_);
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd_ < 0) return false;
    }
    buffer_ = std::make_unique<Buffer>(fd_);
    stream_ = std::make_unique<std::ostream>(buffer_.get());
    return true;
}

void Printer::restore_sigpipe()
{
    if (sigpipe_ignored_) ::sigaction(SIGPIPE, &saved_sigpipe_->old, nullptr);
    sigpipe_ignored_ = false;
    saved_sigpipe_.reset();
}

bool Printer::close()
{
    if (!is_open()) return false;
    bool ok = buffer_->send() && !buffer_->failed();
    stream_ = std::make_unique<std::ostream>(nullptr);
    buffer_.reset();
    if (::close(fd_) != 0) ok = false;
    fd_ = -1;
    if (child_ > 0) {
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
        child_ = -1;
        restore_sigpipe();
    }
    return ok;
}
