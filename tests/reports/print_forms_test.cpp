// The printed forms of the three system kinds against text written out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "reports/expected_text.h"
#include "reports/system_print.h"

namespace {

KdxSystem sample_kdx()
{
    KdxSystem s{};
    s.home_repeater = 3;
    s.area = 1;
    s.scan_weighting = 2;
    s.interconnect_start_id = 10;
    s.interconnect_stop_id = 20;
    s.inhibit_start_id = 30;
    s.inhibit_stop_id = 40;
    s.block_decode_start_id = 50;
    s.block_decode_stop_id = 60;
    s.emergency_system = 4;
    s.emergency_group = 2;
    s.emergency_auto_tx = 1;
    s.priority1_id = 100;
    s.priority1_call_light = 1;
    s.priority2_id = 101;
    s.priority2_horn = 7;  // any nonzero flag prints Y
    s.channels[0] = {101, 0, 1};
    s.channels[1] = {5, 1, 0};
    s.channels[2] = {920, 0, 0};
    s.channels[19] = {601, 1, 1};
    s.groups[0] = {2, 1, 0, 1, 1};      // decode, encode, call light, horn, transpond
    s.groups[1] = {250, 250, 1, 0, 0};
    s.groups[9] = {8, 7, 1, 1, 1};
    return s;
}

CorvaneSystem sample_corvane()
{
    CorvaneSystem s{};
    s.home_repeater = 12;
    s.key = 65535;
    s.uid = 8163;
    s.status_channel = 900;
    s.site_id = 255;
    s.home_channel = 1;
    s.offset = 1;
    s.emergency_system = 2;
    s.emergency_group = 3;
    s.inhibit_start_id = 1;
    s.inhibit_stop_id = 225;
    s.priority1_id = 236;
    s.priority1_call_light = 1;
    s.priority1_horn = 1;
    s.priority2_id = 237;
    write_text(s.group_alpha_tags[0], "FIRE");
    write_text(s.group_alpha_tags[1], "ABCDE");
    write_text(s.group_alpha_tags[10], "Z");
    for (CorvaneGroup& g : s.groups) g.priority = 5;
    s.groups[0] = {1, 1, 1, 1, 0};      // priority, decode, encode, call light, horn
    s.groups[1] = {5, 233, 225, 0, 0};
    s.groups[10] = {5, 236, 237, 1, 1};
    return s;
}

ConventionalSystem sample_conventional()
{
    ConventionalSystem s{};
    for (ConventionalGroup& g : s.groups) {
        write_text(g.rx_cg_type, cg_none);
        write_text(g.tx_cg_type, cg_none);
        g.send_turnoff = 1;
    }
    ConventionalGroup& g1 = s.groups[0];
    g1.channel = 601;
    g1.offset = 1;
    write_text(g1.rx_cg_type, cg_tone);
    g1.rx_cg_value = 12;
    write_text(g1.tx_cg_type, cg_digital);
    g1.tx_cg_value = 23;
    g1.talk_around = 1;
    g1.horn = 1;
    ConventionalGroup& g2 = s.groups[1];
    g2.channel = 920;
    write_text(g2.tx_cg_type, cg_inverted_digital);
    g2.tx_cg_value = 777;
    g2.tx_disable = 1;
    g2.send_turnoff = 0;
    g2.call_light = 1;
    s.emergency_system = 16;
    s.emergency_group = 11;
    s.emergency_auto_tx = 1;
    return s;
}

template <typename F>
std::string printed(F&& print)
{
    std::ostringstream out;
    print(out);
    return out.str();
}

}  // namespace

TEST(KdxPrintedForm, FullLayout)
{
    KdxSystem s = sample_kdx();
    for (RadioType type : {RadioType::type_b, RadioType::type_c, RadioType::type_p}) {
        EXPECT_EQ(printed([&](std::ostream& o) { print_kdx_system(o, s, SystemMode::kdx_standard, type); }),
                  expected_printer_text("kdx_type_b.txt"));
    }
}

TEST(KdxPrintedForm, TypeAConsole)
{
    KdxSystem s = sample_kdx();
    EXPECT_EQ(printed([&](std::ostream& o) { print_kdx_system(o, s, SystemMode::kdx_console, RadioType::type_a); }),
              expected_printer_text("kdx_type_a_console.txt"));
}

TEST(KdxPrintedForm, ConsoleNamesTheInhibitLineBlockTransmit)
{
    KdxSystem s = sample_kdx();
    for (int mode : {0, 1, 2}) {
        std::string text = printed([&](std::ostream& o) { print_kdx_system(o, s, mode, RadioType::type_b); });
        bool console = mode == SystemMode::kdx_console;
        EXPECT_EQ(text.find("\r\n   Block Transmit    - Start Id:  30     Stop Id:  40") != std::string::npos, console);
        EXPECT_EQ(text.find("\r\n   Transmit Inhibit  - Start Id:  30     Stop Id:  40") != std::string::npos, !console);
    }
}

TEST(CorvanePrintedForm, Text)
{
    CorvaneSystem s = sample_corvane();
    EXPECT_EQ(printed([&](std::ostream& o) { print_corvane_system(o, s); }), expected_printer_text("corvane.txt"));
}

TEST(CorvanePrintedForm, KeyIsPrintedAsThirtyTwoBits)
{
    CorvaneSystem s = sample_corvane();
    s.key = 123456;
    s.offset = 0;
    std::string text = printed([&](std::ostream& o) { print_corvane_system(o, s); });
    EXPECT_NE(text.find("Key     : 123456             UID"), std::string::npos);
    EXPECT_NE(text.find("Offset (-12.5 KHz): No\r\n"), std::string::npos);
}

TEST(ConventionalPrintedForm, TenGroups)
{
    ConventionalSystem s = sample_conventional();
    for (RadioType type : {RadioType::type_b, RadioType::type_p}) {
        EXPECT_EQ(printed([&](std::ostream& o) { print_conventional_system(o, s, type); }),
                  expected_printer_text("conventional_type_b.txt"));
    }
}

TEST(ConventionalPrintedForm, TypeAOneGroupNoEmergency)
{
    ConventionalSystem s = sample_conventional();
    EXPECT_EQ(printed([&](std::ostream& o) { print_conventional_system(o, s, RadioType::type_a); }),
              expected_printer_text("conventional_type_a.txt"));
}

TEST(ConventionalPrintedForm, UnterminatedCallGuardCodeStaysInItsField)
{
    ConventionalSystem s = sample_conventional();
    std::memset(s.groups[0].rx_cg_type, 'X', call_guard_type_size);   // no terminator
    std::memset(s.groups[0].tx_cg_type, 'Y', call_guard_type_size);
    std::string text = printed([&](std::ostream& o) { print_conventional_system(o, s, RadioType::type_a); });
    EXPECT_NE(text.find("    Y    XXXXX    12   YYYYY    23      "), std::string::npos);
}

TEST(SystemPrint, ChoosesTheFormByMode)
{
    RadioConfiguration config{};
    clear_configuration(config);
    config.kdx[2] = sample_kdx();
    config.corvane[2] = sample_corvane();
    config.conventional[2] = sample_conventional();
    struct Case {
        int mode;
        std::string expected;
    };
    const Case cases[] = {
        {0, expected_printer_text("kdx_type_b.txt")},
        {3, expected_printer_text("conventional_type_b.txt")},
        {5, expected_printer_text("corvane.txt")},
        {7, ""},
    };
    for (const Case& c : cases) {
        config.options.system_mode[2] = static_cast<std::int16_t>(c.mode);
        EXPECT_EQ(printed([&](std::ostream& o) { print_system(o, config, RadioType::type_b, 2); }), c.expected)
            << "mode " << c.mode;
    }
}
