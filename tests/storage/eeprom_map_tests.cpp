// The EEPROM map file EE2.dat: exact text of a small image, which sections are
// listed, and what happens when the file cannot be written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "storage/eeprom_map.h"
#include "codec/eeprom_image.h"
#include "model/radio_config.h"

namespace {

// Entry 0 belongs to system 1. The tests fill all entries with 7, which the listing treats as
// unused, and then change single entries to make a system appear.
std::array<int, 16> all_modes(int mode)
{
    std::array<int, 16> m{};
    m.fill(mode);
    return m;
}

int count_of(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Binary mode keeps each line end as stored, so the result can be compared byte for byte.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(EepromMap, SmallImageExactText)
{
    // Twelve bytes are fewer than the 128 of a section, so the listing must stop after entry 11,
    // inside its third row of five, and still end the section with a form feed.
    std::vector<std::uint8_t> bytes(12);
    for (int j = 0; j < 12; ++j) bytes[j] = static_cast<std::uint8_t>(j);
    bytes[7] = 255;
    // After a line feed and seven blanks, an entry is the index in three places, an equals sign,
    // the decimal value in three, the hex value in four, then a blank and a bar.
    const std::string want =
        "        Brightwater Company-- Date: 03/04/05\n"
        "        Radio EEPROM map\n"
        "\n\n      System number =   0\n"
        "\n         0=  0   0 |  1=  1   1 |  2=  2   2 |  3=  3   3 |  4=  4   4 |"
        "\n         5=  5   5 |  6=  6   6 |  7=255  ff |  8=  8   8 |  9=  9   9 |"
        "\n        10= 10   a | 11= 11   b |"
        "\f";
    EXPECT_EQ(radio_eeprom_map_text(bytes, RadioType::type_p, all_modes(7), "03/04/05"), want);
}

TEST(EepromMap, TypesBCListsUnusedSystemsByOneLine)
{
    EepromImage image;
    image.section(0)[100] = 1;  // radio-wide data of an unused system 1 is not shown
    image.section(1)[127] = 0xAB;
    std::array<int, 16> modes = all_modes(7);
    // Index 1 is system 2. In a Types B/C image it sits in section 1, so the 0xAB set above
    // belongs to it, and the headings count from 1. A Type P heading shows the section number
    // itself.
    modes[1] = 0;
    const std::string text = radio_eeprom_map_text(image.bytes, RadioType::type_b, modes, "12/31/99");
    EXPECT_EQ(text.rfind("        Brightwater Company-- Date: 12/31/99\n        Radio EEPROM map\n", 0), 0u);
    EXPECT_EQ(count_of(text, " is unused system.\n"), 15);
    EXPECT_NE(text.find("\n      System number =   1 is unused system.\n\n\n      System number =   2\n\n"
                        "         0=  0   0 |"),
              std::string::npos);
    // 128 entries make 25 rows of five and a last row of three, 125 to 127. 0xAB is 171 in
    // decimal.
    EXPECT_NE(text.find("\n       125=  0   0 |126=  0   0 |127=171  ab |\n      System number =   3 is unused"),
              std::string::npos);
    EXPECT_EQ(count_of(text, "\f"), 0);  // the only listed section is odd
    EXPECT_EQ(count_of(text, "|"), 128);
    EXPECT_EQ(text.find("100=  1"), std::string::npos);
    EXPECT_NE(text.find("System number =  16 is unused system.\n"), std::string::npos);
}

TEST(EepromMap, TypePAlwaysListsSectionsZeroAndFifteen)
{
    EepromImage image;
    const std::string text = radio_eeprom_map_text(image.bytes, RadioType::type_p, all_modes(7), "01/01/00");
    EXPECT_EQ(count_of(text, " is unused system.\n"), 14);
    EXPECT_NE(text.find("System number =   0\n"), std::string::npos);
    EXPECT_NE(text.find("System number =  15\n"), std::string::npos);
    EXPECT_EQ(count_of(text, "|"), 256);
    EXPECT_EQ(count_of(text, "\f"), 1);  // after section 0; 15 is odd
    // 26 lines of five entries for each listed section, and the title line.
    EXPECT_EQ(count_of(text, "\n       "), 2 * 26 + 1);

    std::array<int, 16> modes = all_modes(7);
    modes[1] = 3;  // system 2 sits in section 2 of a Type P image
    const std::string with2 = radio_eeprom_map_text(image.bytes, RadioType::type_p, modes, "01/01/00");
    EXPECT_NE(with2.find("System number =   2\n"), std::string::npos);
    EXPECT_EQ(count_of(with2, "\f"), 2);
}

TEST(EepromMap, DateIsMonthDayYearOfTwoDigits)
{
    // The expected dates are in UTC. The first time is midnight at the start of 4 March 2005 and
    // the second is one second before 2000, so a zone a few hours off would move one of them to
    // another day.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(eeprom_map_date(1109894400), "03/04/05");
    EXPECT_EQ(eeprom_map_date(946684799), "12/31/99");
}

TEST(EepromMap, WritesTheFileAndReportsWhenItCannot)
{
    const std::string path = std::string(CHANWISE_BINARY_DIR) + "/EE2_test.dat";
    // The first text is the longer one, so a write that did not empty the file would leave its
    // tail behind the second. An empty optional means success.
    ASSERT_EQ(write_eeprom_map_file("first, longer text\n", path), std::nullopt);
    ASSERT_EQ(write_eeprom_map_file("second\n", path), std::nullopt);
    EXPECT_EQ(read_file(path), "second\n");  // emptied, not appended

    RadioConfiguration config{};
    clear_configuration(config);
    // System 1 of a Type C image is section 0, so the 255 in its byte 7 is listed and the other
    // fifteen systems give the unused line.
    config.options.system_mode[0] = SystemMode::conventional;
    EepromImage image{};
    image.section(0)[7] = 255;
    ASSERT_EQ(write_radio_eeprom_map(image, RadioType::type_c, config.options, std::string("07/08/09"), path),
              std::nullopt);
    const std::string text = read_file(path);
    EXPECT_EQ(text.rfind("        Brightwater Company-- Date: 07/08/09\n", 0), 0u);
    EXPECT_NE(text.find("  7=255  ff |"), std::string::npos);
    EXPECT_EQ(count_of(text, " is unused system.\n"), 15);
    std::remove(path.c_str());

    const auto failed = write_eeprom_map_file("text", "/nonexistent-dir/EE2.dat");
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(*failed, "Cannot open EE2 file.");
}

}  // namespace
