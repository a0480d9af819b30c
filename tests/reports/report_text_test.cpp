// The configuration report, byte for byte, for Type A, Types B/C and Type P.
#include <gtest/gtest.h>

#include <sstream>

#include "reports/config_report.h"
#include "reports/expected_text.h"
#include "reports/system_print.h"

namespace {

RadioConfiguration type_a_configuration()
{
    RadioConfiguration c{};
    clear_configuration(c);
    RadioOptions& o = c.options;
    write_text(o.notes, "SHOP TEST");
    o.scan_mode = 'X';
    o.scan_disable = 1;
    o.transmit_timeout = 2.5;
    o.conv_tx_disable_on_busy = 'N';
    c.test_channels[0].test_offset = 1;
    c.test_channels[6].test_offset = 1;

    o.system_mode[0] = SystemMode::kdx_standard;
    clear_system(c, 0);
    write_text(o.system_label[0], "UNIT1");
    c.kdx[0].home_repeater = 1;
    c.kdx[0].channels[0].channel = 100;
    c.kdx[0].groups[0].encode_id = 5;
    c.kdx[0].groups[0].decode_id = 5;

    o.system_mode[3] = SystemMode::conventional;
    clear_system(c, 3);
    c.conventional[3].groups[0].channel = 5;

    o.system_mode[11] = SystemMode::kdx_standard;  // beyond the 10 systems of Type A
    clear_system(c, 11);
    return c;
}

RadioConfiguration type_b_configuration()
{
    RadioConfiguration c{};
    clear_configuration(c);
    RadioOptions& o = c.options;
    o.band = 900;
    reset_test_channels(c, 900);
    o.auxiliary_switch = 'h';
    o.transmit_timeout = 5.0;
    o.conv_tx_disable_on_busy = 'y';
    o.corvane_scan_mode = 'm';
    o.rx_scan_delay = 8;
    o.fixed_revert = 1;
    o.kill_setting = 18;

    o.system_mode[0] = SystemMode::corvane_scan;
    clear_system(c, 0);
    write_text(o.system_label[0], "NORTH");
    c.corvane[0].uid = 77;
    c.corvane[0].groups[0].encode_id = 9;
    o.system_mode[1] = SystemMode::kdx_group_scan;
    clear_system(c, 1);
    c.kdx[1].home_repeater = 2;
    o.system_mode[15] = SystemMode::conventional;
    clear_system(c, 15);
    return c;
}

RadioConfiguration type_p_configuration()
{
    RadioConfiguration c{};
    clear_configuration(c);
    RadioOptions& o = c.options;
    write_text(o.notes, "FIELD UNITS");
    o.home_system = 2;
    o.home_group = 3;
    o.rtn_option = 'l';
    o.return_hang_time = 5;
    o.tx_scan_delay = 6;
    o.rx_scan_delay = 7;
    o.transmit_timeout = 0.5;
    o.conv_tx_disable_on_busy = 'N';
    o.scan_mode = 'H';
    o.save_settings = 'n';
    o.clear_to_talk_tone = 'Y';
    o.kill_setting = 16;
    o.auto_registration = 1;
    o.group_alpha_tag = 1;
    o.phone_system = 4;
    o.phone_group = 11;
    write_text(c.phone_numbers[0].phone_number, "5551234");
    c.phone_numbers[0].write_protect = 1;
    write_text(c.phone_numbers[3].phone_number, "12345678901234");
    write_text(c.phone_numbers[4].phone_number, "ABC");
    c.phone_numbers[4].write_protect = 1;

    o.system_mode[0] = SystemMode::kdx_console;
    clear_system(c, 0);
    write_text(o.system_label[0], "CAR 7");
    o.system_mode[13] = SystemMode::corvane_console;
    clear_system(c, 13);
    o.system_mode[14] = SystemMode::conventional;  // beyond the 14 systems of Type P
    clear_system(c, 14);
    return c;
}

std::string report(const RadioConfiguration& c, RadioType type, const std::string& file, const std::string& date)
{
    std::ostringstream out;
    write_printer_header(out, date);
    write_configuration_report(out, c, type, system_count_of(type), file);
    return out.str();
}

// The expected file with each "<FORM n>" replaced by the printed form of system n,
// which the printed-form tests check against their own hand-written text.
std::string expected_with_forms(const std::string& name, const RadioConfiguration& c, RadioType type)
{
    std::string text = expected_printer_text(name);
    for (int n = max_systems; n >= 1; --n) {
        std::ostringstream form;
        print_system(form, c, type, n - 1);
        text = replace_all(text, "<FORM " + std::to_string(n) + ">", form.str());
    }
    EXPECT_EQ(text.find("<FORM"), std::string::npos);
    return text;
}

}  // namespace

TEST(ConfigurationReport, TypeA)
{
    EXPECT_EQ(report(type_a_configuration(), RadioType::type_a, "SHOP.DAT", "03/07/09"),
              expected_printer_text("report_type_a.txt"));
}

TEST(ConfigurationReport, TypeB)
{
    RadioConfiguration c = type_b_configuration();
    EXPECT_EQ(report(c, RadioType::type_b, "chanwise.dat", "12/31/99"),
              expected_with_forms("report_type_b.txt", c, RadioType::type_b));
}

TEST(ConfigurationReport, TypeCDiffersOnlyInTheRadioTypeLine)
{
    RadioConfiguration c = type_b_configuration();
    std::string expected = replace_all(expected_with_forms("report_type_b.txt", c, RadioType::type_c),
                                       "Mobile Type B", "Mobile Type C");
    EXPECT_EQ(report(c, RadioType::type_c, "chanwise.dat", "12/31/99"), expected);
}

TEST(ConfigurationReport, TypeP)
{
    RadioConfiguration c = type_p_configuration();
    EXPECT_EQ(report(c, RadioType::type_p, "PORT.DAT", "01/02/24"),
              expected_with_forms("report_type_p.txt", c, RadioType::type_p));
}

TEST(ConfigurationReport, TypePWithoutPhoneNumbersHasOnlyTheUnderline)
{
    RadioConfiguration c = type_p_configuration();
    for (PhoneNumber& p : c.phone_numbers) p = PhoneNumber{};
    std::string text = report(c, RadioType::type_p, "PORT.DAT", "01/02/24");
    EXPECT_NE(text.find("      N \r\n\r\n" + std::string(61, '_') + "\f\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Phone Numbers"), std::string::npos);
}

TEST(ConfigurationReport, EmptyTypeAEndsWithTheTestChannelsAndAFormFeed)
{
    RadioConfiguration c{};
    clear_configuration(c);
    std::string text = report(c, RadioType::type_a, "chanwise.dat", "01/01/00");
    EXPECT_NE(text.find("\r\n   Number of Systems: 0\r\n"), std::string::npos);
    const std::string tail = "   System  5 = 300      N             System 10 = 600      N \r\n\f";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(ConfigurationReport, KillSettingNames)
{
    struct Case {
        int setting;
        const char* printed;
    };
    const Case cases[] = {{15, "Kill Disallowed"}, {16, "Kill with Interrogate"}, {17, "Kill with No Interrogate"},
                          {14, ""}, {0, ""}};
    for (const Case& k : cases) {
        RadioConfiguration c = type_b_configuration();
        c.options.kill_setting = static_cast<std::int16_t>(k.setting);
        std::string text = report(c, RadioType::type_b, "x", "01/01/00");
        EXPECT_NE(text.find(std::string("\r\n      Radio kill settings = ") + k.printed + "\r\n      Auto registration"),
                  std::string::npos)
            << k.setting;
    }
}

TEST(ConfigurationReport, TransmitTimeoutFromAFileOfAnyValue)
{
    RadioConfiguration c = type_b_configuration();
    c.options.transmit_timeout = 1e300;
    std::string text = report(c, RadioType::type_b, "x", "01/01/00");
    // Printed whole: 301 digits, not cut at some buffer size.
    const std::string lead = "\r\n   Transmit Timeout = ";
    std::size_t at = text.find(lead);
    ASSERT_NE(at, std::string::npos);
    std::size_t digits = text.find_first_not_of("0123456789", at + lead.size()) - (at + lead.size());
    EXPECT_EQ(digits, 301u);
    EXPECT_EQ(text.compare(at + lead.size() + digits, 7, ".0 Min."), 0);
}

TEST(SystemPrintout, OneSystemWithItsTitle)
{
    RadioConfiguration c = type_a_configuration();
    std::ostringstream out;
    write_system_printout(out, c, RadioType::type_a, 3);
    EXPECT_EQ(out.str(),
              "                                     System 4\r\n"
              "\r\n\r\n   Mode: Conventional"
              "\r\n\r\n   AlphaTag: "
              "\r\n   GR         Off-    RX CGrd      TX CGrd   Transmit Send    Call"
              "\r\n   No Channel set   Type  Value  Type  Value Disable  Turnoff Light Horn"
              "\r\n    1     5    N    NONE     0   NONE     0      N      Y       N     N"
              "\f");
}

TEST(SystemPrintout, UnusedSystemHasNoForm)
{
    RadioConfiguration c = type_a_configuration();
    std::ostringstream out;
    write_system_printout(out, c, RadioType::type_a, 5);
    EXPECT_EQ(out.str(), "                                     System 6\r\n\r\n\r\n   Mode: Unused\r\n\r\n   AlphaTag: \f");
}

TEST(ReportDate, TwoDigitsEach)
{
    std::tm t{};
    t.tm_year = 2009 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    EXPECT_EQ(report_date(std::mktime(&t)), "03/07/09");
    t.tm_year = 1999 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 31;
    EXPECT_EQ(report_date(std::mktime(&t)), "12/31/99");
}
