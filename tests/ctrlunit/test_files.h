// Scratch files for the control unit tests: a fresh folder per test, removed after.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Gives a test a temporary folder that is deleted with all its contents when the object goes out
// of scope, and whole-file helpers that open in binary mode so that bytes pass through unchanged.
class ScratchDir {
public:
    ScratchDir()
    {
        // A writable array, because mkdtemp puts the chosen name over the X's in place.
        char tmpl[] = "/tmp/cw-ctrlunit-XXXXXX";
        path_ = ::mkdtemp(tmpl);
    }
    ~ScratchDir()
    {
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline std::string read_file(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
