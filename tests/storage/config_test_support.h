// Shared set-up of the data file tests: a scratch directory, the configuration,
// file buffer and image the reads work on, and small helpers to build file images
// byte by byte.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "codec/eeprom_image.h"
#include "model/program_settings.h"
#include "storage/config_file.h"
#include "storage/disk_file.h"
#include "model/radio_config.h"

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, int v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

inline void put_at16(Bytes& b, std::size_t at, int v)
{
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

template <typename T>
void put_block(Bytes& b, const T& block, std::size_t size = sizeof(T))
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&block);
    b.insert(b.end(), p, p + size);
}

inline void fill_random(void* p, std::size_t n, std::mt19937& rng)
{
    auto* b = static_cast<std::uint8_t*>(p);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(rng());
}

template <typename T>
void fill_random(T& block, std::mt19937& rng)
{
    fill_random(&block, sizeof block, rng);
}

template <typename T>
bool same_bytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/chanwise-files-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        files.start_directory = dir_;
        clear_configuration(config);
        // Every critical error comes here: the test's handler answers (none: Abort),
        // and the answer is kept as the file dialogs keep it.
        disk.on_critical_error = [this](int code) {
            const bool retry = critical_error_handler && critical_error_handler(code);
            critical_error_abort = retry ? 0 : 1;
            return retry;
        };
    }

    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    ConfigFileTarget target()
    {
        return ConfigFileTarget{config, file_buffer, eeprom_image, settings.radio_type, files, disk};
    }

    // The data-file operations on the test's configuration, buffer and image.
    ConfigFileResult read_configuration_file(const std::string& name, bool report_failures, bool one_system,
                                             const FileStatusFn& status = {})
    {
        return ::read_configuration_file(target(), name, report_failures, one_system, status);
    }
    ConfigFileResult read_configuration_from_dialog(const std::string& name, const FileStatusFn& status = {})
    {
        return ::read_configuration_from_dialog(target(), name, status);
    }
    ConfigFileResult read_configuration_at_startup() { return ::read_configuration_at_startup(target()); }
    SystemReadResult read_system_from_file(const std::string& name, int source, int target_system,
                                           const FileStatusFn& status = {})
    {
        return ::read_system_from_file(target(), name, source, target_system, status);
    }
    ConfigFileResult write_configuration_file(const std::string& name, const FileStatusFn& status = {})
    {
        return ::write_configuration_file(config, name, status, disk);
    }
    ConfigFileResult write_configuration_file(const RadioConfiguration& c, const std::string& name,
                                              const FileStatusFn& status = {})
    {
        return ::write_configuration_file(c, name, status, disk);
    }
    ConfigFileResult write_configuration_at_exit()
    {
        return ::write_configuration_at_exit(config, files.start_directory, disk);
    }
    std::string start_directory_path(const std::string& name) const
    {
        return in_start_directory(files.start_directory, name);
    }

    ProgramSettings settings;
    FileNames files;
    RadioConfiguration config{};
    RadioConfiguration file_buffer{};
    EepromImage eeprom_image{};
    DiskAccess disk;
    std::function<bool(int)> critical_error_handler;
    int critical_error_abort = 0;

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // A new file each time: ext4 writes a file that was cut to nothing out to
    // the disk as it is closed, which a test writing thousands would wait for.
    std::string write_bytes(const std::string& name, const Bytes& bytes) const
    {
        std::string p = path(name);
        ::unlink(p.c_str());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

    static Bytes read_bytes(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Names in the scratch directory, hidden ones included.
    std::vector<std::string> listing() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }

    std::string dir_;
};
