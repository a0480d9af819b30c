// Test support for the configuration worksheet tests: a scratch folder that the
// program takes as its start directory, with the data folder pointed elsewhere.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/program_settings.h"

namespace cfgtest {

// A fresh folder under the system's temporary folder, removed again at the end.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cfgws-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        char* made = ::mkdtemp(buf.data());
        if (made) path_ = made;
    }
    ~ScratchDir()
    {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(file(name), std::ios::binary);
        out << bytes;
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream out(file(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string path_;
};

// The start directory (of `files`, when given) is a scratch folder and CHANWISE_DATA
// names another (empty unless a test fills it), so no file of the build or the
// checkout is found by accident. Restores CHANWISE_DATA at the end.
class DataFolders {
public:
    DataFolders()
    {
        const char* d = std::getenv("CHANWISE_DATA");
        had_data_ = d != nullptr;
        if (d) saved_data_ = d;
        ::setenv("CHANWISE_DATA", data.path().c_str(), 1);
    }
    explicit DataFolders(FileNames& files) : DataFolders() { files.start_directory = start.path(); }
    ~DataFolders()
    {
        if (had_data_) ::setenv("CHANWISE_DATA", saved_data_.c_str(), 1);
        else ::unsetenv("CHANWISE_DATA");
    }
    // Points the data folder at the files the build made (build/share/chanwise).
    void use_shipped_data() { ::setenv("CHANWISE_DATA", CHANWISE_BINARY_DIR "/share/chanwise", 1); }

    ScratchDir start;
    ScratchDir data;

private:
    std::string saved_data_;
    bool had_data_ = false;
};

}  // namespace cfgtest
