// Shared pieces of the fuzz targets: a property check that stops the run, a reader
// that takes small choices off the front of the input, and a scratch file for the
// readers that only take a path.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// A broken property ends the run with a trap, which libFuzzer reports as a crash
// and keeps the input of.
#define FUZZ_CHECK(cond)                                                                      \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
            __builtin_trap();                                                                 \
        }                                                                                     \
    } while (0)

namespace fuzz {

// Takes choices from the front of the input; what is left is the file's bytes.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte()
    {
        if (size_ == 0) return 0;
        --size_;
        return *data_++;
    }
    // A value in 0 .. n-1.
    int pick(int n) { return n <= 1 ? 0 : byte() % n; }

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Byte-wise equality; on a difference the first few differing offsets go to stderr,
// to tell which field a failed property is about.
template <typename T>
bool same_bytes(const T& a, const T& b)
{
    if (std::memcmp(&a, &b, sizeof(T)) == 0) return true;
    const auto* p = reinterpret_cast<const std::uint8_t*>(&a);
    const auto* q = reinterpret_cast<const std::uint8_t*>(&b);
    int shown = 0;
    for (std::size_t i = 0; i < sizeof(T) && shown < 8; ++i) {
        if (p[i] != q[i]) {
            std::fprintf(stderr, "byte %zu of %zu differs: %u, %u\n", i, sizeof(T), p[i], q[i]);
            ++shown;
        }
    }
    return false;
}

// A block on the heap of exactly its own size, so that AddressSanitizer sees any
// byte read or written beyond it.
template <typename T>
std::unique_ptr<T> fresh()
{
    return std::make_unique<T>();
}

// A file in a private scratch directory (under $TMPDIR, /dev/shm when there),
// rewritten for every input and removed when the process ends.
class ScratchFile {
public:
    explicit ScratchFile(const char* name)
    {
        const char* base = std::getenv("TMPDIR");
        std::string root = base && *base ? base : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        std::string templ = root + "/chanwise-fuzz-XXXXXX";
        if (!::mkdtemp(templ.data())) std::abort();
        dir_ = templ;
        path_ = dir_ + "/" + name;
    }
    ~ScratchFile()
    {
        ::unlink(path_.c_str());
        ::rmdir(dir_.c_str());
    }

    const std::string& path() const { return path_; }
    const std::string& directory() const { return dir_; }

    void write(const std::uint8_t* data, std::size_t size) const
    {
        int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) std::abort();
        std::size_t done = 0;
        while (done < size) {
            ssize_t n = ::write(fd, data + done, size - done);
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }

private:
    std::string dir_;
    std::string path_;
};

}  // namespace fuzz
