// Helpers of the chanwise-cli tests: the program run in-process with its output
// caught, a scratch folder for its files, and configurations every layout takes.
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/cli_main.h"
#include "model/radio_config.h"
#include "model/text_field.h"
#include "storage/config_file.h"

struct CliResult {
    int code = -1;
    std::string out;
    std::string err;
};

inline CliResult run_cli(const std::vector<std::string>& args, bool terminal = false)
{
    std::vector<const char*> argv{"chanwise-cli"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    CliResult r;
    r.code = run_chanwise_cli(static_cast<int>(argv.size()), argv.data(), out, err, terminal);
    r.out = out.str();
    r.err = err.str();
    return r;
}

inline std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put_file(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/cw-cli-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    // Writes `config` as a format 22 data file named `name`; returns its path.
    std::string data_file(const std::string& name, const RadioConfiguration& config) const
    {
        put_file(path(name), data_file_image(config));
        return path(name);
    }

    std::string dir;
};

// The type names the command line takes.
inline const char* type_arg(RadioType t)
{
    switch (t) {
    case RadioType::type_p: return "P";
    case RadioType::type_a: return "a";
    case RadioType::type_b: return "B";
    case RadioType::type_c: return "c";
    case RadioType::kdx_control_unit: return "kdx-unit";
    case RadioType::corvane_control_unit: return "Corvane-Unit";
    }
    return "";
}

// A configuration every layout takes: a KDX system 1, a conventional system 2
// and, where the radio has them, a Corvane system 3, with values to recognise.
inline RadioConfiguration good_configuration(RadioType type)
{
    RadioConfiguration c{};
    clear_configuration(c);
    apply_scan_mode_rule(c.options, type);
    c.options.home_system = 1;
    c.options.home_group = 1;
    c.options.transmit_timeout = 2.5;
    write_text(c.options.system_label[0], "NORTH");

    c.options.system_mode[0] = SystemMode::kdx_standard;
    clear_system(c, 0);
    KdxSystem& k = c.kdx[0];
    k.channels[0].channel = 301;
    k.channels[1].channel = 455;
    k.channels[1].offset = 1;
    k.groups[0].decode_id = 10;
    k.groups[0].encode_id = 20;
    k.groups[0].call_light = 1;
    k.home_repeater = 1;
    k.scan_weighting = 2;

    c.options.system_mode[1] = SystemMode::conventional;
    clear_system(c, 1);
    ConventionalGroup& g = c.conventional[1].groups[0];
    g.channel = 612;
    g.rx_cg_value = 67;
    write_text(g.rx_cg_type, cg_tone);
    g.horn = 1;

    if (type != RadioType::type_a) {
        c.options.system_mode[2] = SystemMode::corvane;
        clear_system(c, 2);
        CorvaneSystem& v = c.corvane[2];
        v.groups[0].decode_id = 100;
        v.groups[0].encode_id = 101;
        v.home_repeater = 7;
        v.uid = 4321;
        v.status_channel = 800;
        v.home_channel = 801;
        v.site_id = 9;
    }
    return c;
}

// The records a radio keeps of a configuration, compared: each system's mode
// and the record of its mode (of a Type A conventional system, the one group
// the radio has).
inline std::string in_use_differences(const RadioConfiguration& a, const RadioConfiguration& b, RadioType type)
{
    std::string out;
    for (int n = 0; n < system_count_of(type); ++n) {
        const int mode = a.options.system_mode[n];
        const std::string sys = "system " + std::to_string(n + 1) + ": ";
        if (mode != b.options.system_mode[n]) {
            out += sys + "mode\n";
            continue;
        }
        if (is_kdx_mode(mode) && std::memcmp(&a.kdx[n], &b.kdx[n], sizeof(KdxSystem)) != 0) out += sys + "KDX\n";
        const bool one_group = type == RadioType::type_a;
        if (is_conventional_mode(mode) &&
            (one_group ? std::memcmp(&a.conventional[n].groups[0], &b.conventional[n].groups[0], sizeof(ConventionalGroup))
                       : std::memcmp(&a.conventional[n], &b.conventional[n], sizeof(ConventionalSystem))) != 0) {
            out += sys + "conventional\n";
        }
        if (is_corvane_mode(mode) && std::memcmp(&a.corvane[n], &b.corvane[n], sizeof(CorvaneSystem)) != 0) {
            out += sys + "Corvane\n";
        }
    }
    return out;
}
