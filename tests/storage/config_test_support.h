// Shared set-up of the data file tests: a scratch directory, fresh globals, and
// small helpers to build file images byte by byte.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/settings.h"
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
        g_settings = ProgramSettings{};
        g_files = FileNames{};
        g_files.start_directory = dir_;
        clear_configuration(g_config);
        g_file_buffer = RadioConfiguration{};
        g_critical_error_handler = nullptr;
        g_critical_error_abort = 0;
        g_disk_write_call = ::write;
    }

    void TearDown() override
    {
        g_critical_error_handler = nullptr;
        g_disk_write_call = ::write;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    std::string write_bytes(const std::string& name, const Bytes& bytes) const
    {
        std::string p = path(name);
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
