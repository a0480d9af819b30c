// Whole-file disk access for the data files: a bounded read of a file's leading
// bytes, and a write that replaces a file only once the new one is complete.
// Disk errors that are not "not found" go to the critical-error handler; Retry
// repeats the whole operation.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "storage/critical_error.h"

// The write(2) the replacing write uses; tests put a failing one here.
using DiskWriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

// Called after every step of a replacing write that changes the disk (the temporary
// file created, each write, the flush, the backup linked or copied and renamed, the
// final rename); tests stop the program there.
using DiskStepHook = void (*)();

// The link(2) the backup of a replaced file is made with; tests put one here that
// fails as on a file system without hard links, where the backup is copied.
using DiskLinkCall = int (*)(const char* existing, const char* new_name);

// The stat(2) the file dialogs' existence test uses; tests put a failing one here.
using FileStatCall = int (*)(const char* path, struct stat* st);

// How the disk code meets a device error: the critical-error handler it asks
// (none: every critical error is an Abort); and, for tests, the write call it uses
// and a hook after every step of a replacing write.
struct DiskAccess {
    CriticalErrorHandler on_critical_error;
    DiskWriteCall write_call = nullptr;  // nullptr: write(2)
    DiskStepHook step_hook = nullptr;
    DiskLinkCall link_call = nullptr;    // nullptr: link(2)
    FileStatCall stat_call = nullptr;    // nullptr: stat(2)
};

enum class DiskStatus {
    ok,
    cannot_open,   // the file (or, when writing, a new file beside it) could not be opened
    failed,        // opened, but a write, flush or the final rename failed
};

// Reads at most `limit` bytes from the start of the regular file `path`. Anything
// that is not a regular file cannot be opened. `on_open` runs once the file is open.
DiskStatus read_file_head(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                          const std::function<void()>& on_open = {}, const DiskAccess& disk = {});

// Opens the regular file `path` for reading as a stdio stream ("rb"), without ever
// blocking: a pipe, a device or a directory is refused at once (nullptr, errno
// EISDIR for all three), as is a file that cannot be opened.
std::FILE* open_regular_file(const std::string& path);

// Writes `bytes` as the whole content of `path`. They go to a hidden temporary file
// in the same directory, which is flushed to the disk and renamed over `path` only
// when every byte is there; on any failure the temporary file is removed and `path`
// is untouched. Just before the rename the previous contents of `path` become
// "<path>.bak" (one generation: an older .bak is replaced); when that backup cannot
// be made the write fails and `path` is untouched. Killed at any moment, the
// write leaves `path` whole, old or new, and the .bak whole, older or previous. An existing file keeps its permission bits; a file that exists but
// may not be written cannot be opened, as before. A symbolic link is followed, so
// the file it names is replaced and the link stays. Anything but a regular file
// (a device, a pipe) cannot be opened. `on_open` runs once, when the
// new file is first open.
DiskStatus write_file_replacing(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                const std::function<void()>& on_open = {}, const DiskAccess& disk = {});

// True for the errors a program reports as its own ("file not found", no access, a
// directory where a file was meant); false for the device errors that go to the
// critical-error handler.
bool is_ordinary_file_error(int err);
