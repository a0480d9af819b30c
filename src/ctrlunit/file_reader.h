// A small buffered reader for the control unit file. Disk errors go to the
// critical-error window (Retry reads again; Abort fails the read). In text mode it
// reads as MS-DOS text files read: CR LF comes as LF and Ctrl+Z ends the file.
#pragma once

#include <cstddef>
#include <string>

class FileReader {
public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    // False when the file cannot be opened (failed() tells whether a disk error was
    // aborted rather than the file simply missing).
    bool open(const std::string& name);

    // The next byte 0-255, or -1 at the end of the file or after an aborted error.
    int get();
    // Gives back one byte just taken (or -1, which does nothing).
    void unget(int c);

    // Back to the start, reading as text from now on.
    bool rewind_as_text();
    // To a byte offset from the start, reading binary.
    bool seek(long offset);

    bool failed() const { return failed_; }

private:
    int raw_get();
    bool fill();

    int fd_ = -1;
    bool text_ = false;
    bool failed_ = false;
    bool at_end_ = false;
    int pushed_ = -1;
    unsigned char buf_[4096];
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};
