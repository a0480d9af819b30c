// Helpers of the transfer command tests: the screen kit on the headless
// backend, the program's globals saved and restored around each test, a
// temporary start directory (for EE2.dat), worksheets every layout accepts,
// and a line that records what the link window showed while characters went
// out.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "state/command_context.h"
#include "ui/prompts.h"
#include "codec/eeprom_codec.h"
#include "codec/eeprom_image.h"
#include "transfer/transfer_commands.h"
#include "link/link_harness.h"
#include "model/radio_config.h"
#include "model/text_field.h"
#include "ui/headless.h"
#include "ui/keys.h"
#include "ui/window.h"

// `n` characters from column `col` of a UTF-8 screen row.
inline std::string row_cols(const std::string& row, int col, int n)
{
    std::string out;
    int c = 0;
    for (std::size_t i = 0; i < row.size();) {
        std::size_t len = 1;
        const unsigned char b = static_cast<unsigned char>(row[i]);
        if (b >= 0xF0) len = 4;
        else if (b >= 0xE0) len = 3;
        else if (b >= 0xC0) len = 2;
        if (c >= col && c < col + n) out.append(row, i, len);
        ++c;
        i += len;
    }
    return out;
}

// A 50-column row of the link window with texts at their columns.
inline std::string window_line(std::initializer_list<std::pair<int, std::string>> texts)
{
    std::string line(50, ' ');
    for (const auto& [col, text] : texts) line.replace(col, text.size(), text);
    return line;
}

// The link window's interior on screen: rows 8 to 11, columns 10 to 59.
constexpr int link_top = 8, link_left = 10, link_width = 50;
// The message box's text (row 1, column 1 of the window at 10,12).
constexpr int box_row = 11, box_col = 13;

// Records rows 1 and 2 of the link window (as the terminal shows them) each
// time they have changed when a character goes out.
class WatchingLine : public SerialLine {
public:
    WatchingLine(SerialLine& inner, const ui::HeadlessBackend& term) : inner_(inner), term_(term) {}
    void send_byte(std::uint8_t b) override
    {
        ++sent;
        std::pair<std::string, std::string> now{term_.text_at(link_top + 1, link_left, link_width),
                                                term_.text_at(link_top + 2, link_left, link_width)};
        if (states.empty() || states.back() != now) states.push_back(now);
        inner_.send_byte(b);
    }
    bool receive_queue_empty() override { return inner_.receive_queue_empty(); }
    int receive_byte() override { return inner_.receive_byte(); }
    void flush(int queues) override
    {
        flushes.push_back(queues);
        inner_.flush(queues);
    }
    Ticks now() override { return inner_.now(); }
    void wait_for_input(Ticks deadline) override { inner_.wait_for_input(deadline); }

    bool showed(const std::string& row1, const std::string& row2) const
    {
        for (const auto& s : states) {
            if (s.first == row1 && s.second == row2) return true;
        }
        return false;
    }

    int sent = 0;
    std::vector<int> flushes;
    std::vector<std::pair<std::string, std::string>> states;

private:
    SerialLine& inner_;
    const ui::HeadlessBackend& term_;
};

class TransferCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/cw-xfer-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        ui::set_prompts_shown([this] { return state.settings.display_prompts; });
    }

    void TearDown() override
    {
        ui::set_prompts_shown(nullptr);
        std::filesystem::current_path(old_dir_);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // What the menu would hand the commands: this test's state, and a main screen
    // whose refreshes are counted.
    CommandContext context()
    {
        return CommandContext{state, [this] { ++refreshes; }, {}};
    }

    // Each key is answered after a snapshot of the screen that asks for it.
    void answer(std::initializer_list<int> keys)
    {
        for (int k : keys) {
            term.push_snapshot();
            term.push_key(k);
        }
    }

    // A fast write (its confirmation answered) or a read (the link set up, its
    // message answered) on `line`, as a fault case runs it.
    void run_fast_transfer(bool write, SerialLine& line)
    {
        if (write) {
            answer({'x'});
            write_configuration_command(context(), false, line);
        } else {
            answer({' ', 'x'});
            read_configuration_command(context(), line);
        }
    }

    // `n` characters at a row and column of snapshot `i`.
    std::string shot(std::size_t i, int row, int col, int n) const
    {
        if (i >= term.snapshots().size()) return "<no snapshot " + std::to_string(i) + ">";
        return row_cols(term.snapshots()[i][row], col, n);
    }
    std::string message_in(std::size_t i, std::size_t length) const
    {
        return shot(i, box_row, box_col, static_cast<int>(length));
    }
    std::string whole(std::size_t i) const
    {
        std::string s;
        if (i < term.snapshots().size()) {
            for (const auto& r : term.snapshots()[i]) s += r + "\n";
        }
        return s;
    }

    std::unique_ptr<ProgramState> owned_state_ = std::make_unique<ProgramState>();
    ProgramState& state = *owned_state_;
    ui::HeadlessBackend term;
    ui::KitSession kit{term};
    std::string dir;
    int refreshes = 0;

private:
    std::filesystem::path old_dir_;
};

// The radio type a simulated radio plays.
inline SimRadio sim_radio_of(RadioType t)
{
    switch (t) {
    case RadioType::type_p: return SimRadio::type_p;
    case RadioType::type_a: return SimRadio::type_a;
    default: return SimRadio::type_bc;
    }
}

inline const char* radio_name(RadioType t)
{
    switch (t) {
    case RadioType::type_p: return "TypeP";
    case RadioType::type_a: return "TypeA";
    case RadioType::type_b: return "TypeB";
    case RadioType::type_c: return "TypeC";
    default: return "ControlUnit";
    }
}

// A worksheet that the layout of `type` accepts: a KDX system 1 and a
// conventional system 2 on every type, and a Corvane system 3 where the radio
// has them; a few distinctive values to recognise after a round trip.
inline RadioConfiguration valid_configuration(RadioType type)
{
    RadioConfiguration c{};
    clear_configuration(c);
    c.options.home_system = 1;
    c.options.home_group = 1;
    c.options.transmit_timeout = 2.5;

    c.options.system_mode[0] = SystemMode::kdx_standard;
    clear_system(c, 0);
    KdxSystem& k = c.kdx[0];
    k.channels[0].channel = 301;
    k.channels[1].channel = 455;
    k.channels[1].offset = 1;
    k.groups[0].decode_id = 10;
    k.groups[0].encode_id = 20;
    k.groups[0].call_light = 1;
    k.home_repeater = 3;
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

// What a worksheet comes back as after it went into a radio of `type` and was
// read out again into `before_read` (the configuration the read starts from).
inline RadioConfiguration round_trip_of(RadioConfiguration written, RadioType type,
                                        const RadioConfiguration& before_read, EepromImage* encoded = nullptr)
{
    EepromImage image{};
    EXPECT_TRUE(encode_eeprom(written, type, image).ok);
    RadioConfiguration out = before_read;
    decode_eeprom(image, type, out);
    if (encoded) *encoded = image;
    return out;
}

inline bool same_bytes(const RadioConfiguration& a, const RadioConfiguration& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
