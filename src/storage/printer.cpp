/*
 * Sends report text to a file or into a shell command and works out afterwards whether it arrived.
 * open() starts the command or opens the file and puts a Buffer over the descriptor; text written
 * to stream() collects there and goes out when the buffer is full, flushed or closed. close()
 * sends the rest, closes the descriptor, waits for a command and sets failure(). While a command
 * runs, SIGPIPE is ignored for the whole process and the old disposition comes back in close(),
 * which the destructor also calls.
 */
#include "storage/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "model/program_settings.h"

namespace {

// Tries the PATH entries in turn: "/bin::/usr/bin" tests /bin/lp, ./lp and /usr/bin/lp, stopping
// at the first that can be executed.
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

}  // namespace

std::string printer_destination(const std::string& start_directory)
{
    const char* env = std::getenv("CHANWISE_PRINTER");
    if (env && *env) return env;
    if (lp_on_path()) return "|lp";
    return in_start_directory(start_directory, "PRN");
}

// ---------------------------------------------------------------------------

class Printer::Buffer : public std::streambuf {
public:
    // Keeps a reference to the handler, not a copy, so the handler must outlive the buffer.
    Buffer(int fd, const CriticalErrorHandler& on_critical_error)
        : fd_(fd), on_critical_error_(on_critical_error), data_(4096)
    {
        setp(data_.data(), data_.data() + data_.size());
    }

    bool failed() const { return failed_; }
    int error() const { return error_; }
    bool send() { return flush_out(); }

protected:
    // Runs when the 4096 bytes are full: empties them first, then stores the character that did
    // not fit. Returning eof puts the stream in a failed state, so it refuses further text.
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
            // A pipe or device may take only part: when 1000 of 4096 bytes are accepted, the next
            // turn sends the other 3096.
            ssize_t n = ::write(fd_, p, left);
            if (n > 0) {
                p += n;
                left -= static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                // A write that takes nothing sets no errno, so it is reported as EIO.
                int err = n < 0 ? errno : EIO;
                // A command that has ended reads no more: nothing to retry. Its own
                // error output says why when the printer is closed.
                if (err == EPIPE || !critical_error_retry(on_critical_error_, err, true)) {
                    failed_ = true;
                    error_ = err;
                }
            }
        }
        setp(data_.data(), data_.data() + data_.size());
        return !failed_;
    }

    int fd_;
    const CriticalErrorHandler& on_critical_error_;
    std::vector<char> data_;
    bool failed_ = false;
    int error_ = 0;
};

struct Printer::SavedSigpipe {
    struct sigaction old{};
};

Printer::Printer(std::string destination, std::string start_directory, CriticalErrorHandler on_critical_error)
    : destination_(std::move(destination)),
      start_directory_(std::move(start_directory)),
      on_critical_error_(std::move(on_critical_error)),
      stream_(std::make_unique<std::ostream>(nullptr))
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
        // Close-on-exec keeps the pipe's write end out of the command; holding a copy itself, it
        // would never see the end of its input.
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        // The command's error output is kept to say why a print failed.
        errors_fd_ = ::memfd_create("chanwise-printer-errors", MFD_CLOEXEC);
        pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            close_errors();
            return false;
        }
        if (pid == 0) {
            // The command's own output would land on the full-screen display.
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(fds[0], 0);
            if (null >= 0) {
                ::dup2(null, 1);
                ::dup2(errors_fd_ >= 0 ? errors_fd_ : null, 2);
            }
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[0]);
        fd_ = fds[1];
        child_ = pid;
        // A command that ends early must not take the program with it.
        saved_sigpipe_ = std::make_unique<SavedSigpipe>();
        // Set after the fork, so the command starts with the program's former disposition. From
        // here a write to a command that has ended fails with EPIPE instead of raising the signal.
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigpipe_ignored_ = ::sigaction(SIGPIPE, &ignore, &saved_sigpipe_->old) == 0;
    } else {
        std::string path = destination_[0] == '/' ? destination_ : in_start_directory(start_directory_, destination_);
        // Opened without blocking, so a FIFO that nothing reads cannot hang the
        // program (it is not ready); a device or a FIFO that is read prints.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd_ < 0) return false;
        struct stat st{};
        // Blocking mode is put back once the path is open; otherwise a slow device or a full FIFO
        // would fail writes with EAGAIN.
        if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode) ||
            ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
    }
    buffer_ = std::make_unique<Buffer>(fd_, on_critical_error_);
    stream_ = std::make_unique<std::ostream>(buffer_.get());
    return true;
}

void Printer::restore_sigpipe()
{
    if (sigpipe_ignored_) ::sigaction(SIGPIPE, &saved_sigpipe_->old, nullptr);
    sigpipe_ignored_ = false;
    saved_sigpipe_.reset();
}

void Printer::close_errors()
{
    if (errors_fd_ >= 0) ::close(errors_fd_);
    errors_fd_ = -1;
}

// The first line the command wrote to its error output, without its line end.
std::string Printer::first_error_line()
{
    std::string line;
    // The command shares this descriptor's file offset, which its output has moved forward, so
    // reading starts with a rewind.
    if (errors_fd_ < 0 || ::lseek(errors_fd_, 0, SEEK_SET) != 0) return line;
    char buf[256];
    for (;;) {
        ssize_t n = ::read(errors_fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const std::string_view got(buf, static_cast<std::size_t>(n));
        const std::size_t end = got.find('\n');
        line.append(got.substr(0, end));
        // The limit is tested after each piece of up to 256 bytes, so the line can end up longer
        // than 200.
        if (end != std::string_view::npos || line.size() >= 200) break;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

bool Printer::close()
{
    if (!is_open()) return false;
    failure_.clear();
    // The last text must go out before the buffer is destroyed, since destroying it sends nothing.
    bool delivered = buffer_->send() && !buffer_->failed();
    const int write_error = buffer_->error();
    stream_ = std::make_unique<std::ostream>(nullptr);
    buffer_.reset();
    int close_error = 0;
    // Closed before the wait below: a command that reads to the end of its input would otherwise
    // not finish, and neither would waitpid.
    if (::close(fd_) != 0) {
        delivered = false;
        close_error = errno;
    }
    fd_ = -1;
    if (child_ > 0) {
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        child_ = -1;
        restore_sigpipe();
        const std::string said = first_error_line();
        close_errors();
        const bool exited_well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!exited_well || !delivered) {
            if (!said.empty()) failure_ = said;
            else if (WIFSIGNALED(status)) failure_ = "ended by signal " + std::to_string(WTERMSIG(status));
            else failure_ = "exit status " + std::to_string(WEXITSTATUS(status));
            // A command that exits with 0 after reading part of the report, and prints no error,
            // gives "exit status 0 before the whole report was read".
            if (exited_well && said.empty()) failure_ += " before the whole report was read";
        }
        return failure_.empty();
    }
    if (!delivered) {
        // A failed write comes before a failed close as the reason; EIO stands in when neither
        // left a number.
        const int err = write_error ? write_error : close_error ? close_error : EIO;
        failure_ = std::strerror(err);
    }
    return failure_.empty();
}
