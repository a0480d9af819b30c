// What identifies the contents of a file on disk without reading it: which file it
// is (device and inode), its size and the time it was last changed. A file that has
// been replaced, written to or touched since a stamp was taken has another stamp.
#pragma once

#include <cstdint>
#include <string>

struct FileStamp {
    bool exists = false;
    bool regular = false;  // a plain file (not a pipe, a device or a directory)
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changed_ns = 0;  // the status change time: content, name or mode
    bool operator==(const FileStamp&) const = default;

    // The same file (device and inode), whatever happened to its contents.
    bool same_file(const FileStamp& other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
};

// The stamp of the file `path` names (a symbolic link followed); exists is false
// when there is none.
FileStamp file_stamp(const std::string& path);
