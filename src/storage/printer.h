// The printer: where printed reports go. CHANWISE_PRINTER names it: a file that
// reports are appended to, or "|command", a command the report is piped into.
// Unset, it is "|lp" when lp is on the PATH, else the file PRN in the start
// directory. The printer is ready when its destination can be opened.
#pragma once

#include <sys/types.h>

#include <memory>
#include <ostream>
#include <string>

#include "storage/critical_error.h"

// The destination text as the environment and the system give it.
std::string printer_destination(const std::string& start_directory);

class Printer {
public:
    // A relative file destination is taken from `start_directory`; write errors go
    // to `on_critical_error`.
    explicit Printer(std::string destination, std::string start_directory = {},
                     CriticalErrorHandler on_critical_error = {});
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Opens the destination: true when the printer is ready. A relative file path is
    // taken from the start directory.
    bool open();
    bool is_open() const { return fd_ >= 0; }

    // The report stream (it discards everything while the printer is not open); output is sent on as the buffer fills and on flush. A write
    // error goes to the critical-error handler: Retry sends the text again, Abort
    // drops the rest of the report.
    std::ostream& stream() { return *stream_; }

    // Flushes and closes; for a command, waits for it to end. True when all output
    // was delivered (and the command exited with 0). Otherwise failure() says why:
    // the first line of the command's error output, else "exit status N" (or
    // "ended by signal N"); for a file, the system's text for the write error.
    bool close();
    const std::string& failure() const { return failure_; }

    const std::string& destination() const { return destination_; }

private:
    class Buffer;
    std::string destination_;
    std::string start_directory_;
    CriticalErrorHandler on_critical_error_;
    int fd_ = -1;
    pid_t child_ = -1;
    int errors_fd_ = -1;  // the command's error output
    std::string failure_;
    bool sigpipe_ignored_ = false;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
    void restore_sigpipe();
    void close_errors();
    std::string first_error_line();
    struct SavedSigpipe;
    std::unique_ptr<SavedSigpipe> saved_sigpipe_;
};
