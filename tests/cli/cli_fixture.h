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
#include "cli/line_opener.h"
#include "model/radio_config.h"
#include "model/message_data.h"
#include "model/text_field.h"
#include "codec/eeprom_codec.h"
#include "storage/config_file.h"
#include "storage/message_file.h"
#include "transfer/transfer_command_fixture.h"  // valid_configuration()

struct CliResult {
    int code = -1;
    std::string out;
    std::string err;
};

// chanwise-cli run with `args`; its devices are serial devices unless `lines`
// is given.
inline CliResult run_cli(const std::vector<std::string>& args, bool terminal = false, LineOpener* lines = nullptr)
{
    std::vector<const char*> argv{"chanwise-cli"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    CliResult r;
    r.code = run_chanwise_cli(static_cast<int>(argv.size()), argv.data(), out, err, terminal, lines);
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

// A configuration every layout takes, with values to recognise (the transfer
// commands' own), and one the worksheets accept too: its KDX system's home
// repeater is a programmed channel, and system 1 has a label.
inline RadioConfiguration good_configuration(RadioType type)
{
    RadioConfiguration c = valid_configuration(type);
    apply_scan_mode_rule(c.options, type);
    c.kdx[0].home_repeater = 1;
    write_text(c.options.system_label[0], "NORTH");
    return c;
}

inline EepromImage encoded(RadioConfiguration config, RadioType type)
{
    EepromImage image{};
    EXPECT_TRUE(encode_eeprom(config, type, image).ok);
    return image;
}

inline RadioConfiguration parsed(const std::vector<std::uint8_t>& bytes)
{
    RadioConfiguration c{};
    EXPECT_EQ(parse_data_file(bytes.data(), bytes.size(), c), ParseOutcome::ok);
    return c;
}

// Messages with texts to recognise.
inline ControlUnitMessages sample_messages()
{
    ControlUnitMessages m{};
    set_default_messages(m);
    set_slot_text(m.systems[0].group_message[0], cu_text_size, "FIRE NORTH");
    set_slot_text(m.systems[15].group_message[9], cu_text_size, "LAST GROUP");
    set_slot_text(m.status.status_message[5], cu_text_size, " EN ROUTE ");
    m.header.turn_off_delay = 3;
    return m;
}

// A control unit message file (ctrlunit.dat's format) of the messages.
inline std::vector<std::uint8_t> message_file_bytes(const ControlUnitMessages& m)
{
    std::vector<std::uint8_t> file(1, cu_file_marker);
    const auto* p = reinterpret_cast<const std::uint8_t*>(&m);
    file.insert(file.end(), p, p + sizeof m);
    return file;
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
