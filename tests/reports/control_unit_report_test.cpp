/*
 * Compares the printed control unit report with exact expected text, including line ends, column
 * padding and form feeds. The fixture fills one set of messages, and each test picks the unit type
 * before rendering, because the wrappers pass it on at the call. The start and end of the report
 * are checked literally, the part between mostly by counting.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <cstring>
#include <string>

#include "model/message_data.h"
#include "reports/control_unit_report.h"

namespace {

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlUnitMessages& m = messages;
        // Defaults come first, since they would overwrite the texts set below.
        set_default_messages(m);
        set_slot_text(m.header.note, cu_note_size, "North depot");
        // Both values are printed in another form: a delay of 4 comes out as "1  Hour", and the
        // horn key flag is inverted, so 1 prints as N.
        m.header.turn_off_delay = 4;
        m.header.horn_key_off = 1;
        set_slot_text(m.systems[0].group_message[0], cu_text_size, "DISPATCH");
        // Ten characters fill the column exactly, with no padding before the gap.
        set_slot_text(m.systems[1].group_message[0], cu_text_size, "ABCDEFGHIJ");
        // Index 10 is group 11, which the Corvane report prints and the KDX report leaves out.
        set_slot_text(m.systems[2].group_message[10], cu_text_size, "ELEVEN");
        set_slot_text(m.systems[15].group_message[7], cu_text_size, "G8");
        set_slot_text(m.systems[15].group_message[9], cu_text_size, "G10");
        set_slot_text(m.systems[15].group_message[10], cu_text_size, "G11");
        set_slot_text(m.status.status_message[2], cu_text_size, "ENROUTE");
    }

    std::string control_unit_report_text() { return ::control_unit_report_text(messages, unit, "UNITS.DAT"); }
    void write_control_unit_report(std::ostream& out)
    {
        ::write_control_unit_report(out, messages, unit, "UNITS.DAT");
    }

    ControlUnitMessages messages{};
    RadioType unit = RadioType::kdx_control_unit;
};

const std::string blank = "          ";  // an empty text in its 10 columns
const std::string gap = "     ";

// The texts must arrive already padded to 10 columns, as nothing is padded here. The number is
// right-aligned in two places, so group 1 gives "Group  1: ".
std::string group_line(int g, const std::string& a, const std::string& b, const std::string& c)
{
    char num[4];
    std::snprintf(num, sizeof num, "%2d", g);
    std::string n = num;
    return "Group " + n + ": " + a + gap + "Group " + n + ": " + b + gap + "Group " + n + ": " + c + gap + "\r\n";
}

int count(const std::string& s, const std::string& what)
{
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

TEST_F(ReportTest, CorvaneReport)
{
    unit = RadioType::corvane_control_unit;
    std::string r = control_unit_report_text();

    std::string head =
        "File Name: UNITS.DAT\r\n"
        "Note: North depot\n\r"
        "Turn-off Delay: 1  Hour \r\n"
        "Horn Key: N\r\n"
        "Emergency:  N\r\n"
        "Status Key: N\r\n"
        "\r\n"
        "\r\n\r\n"
        "  System 1 Messages        System 2 Messages        System 3 Messages      \r\n\r\n";
    std::string block1 = head + group_line(1, "DISPATCH  ", "ABCDEFGHIJ", blank);
    for (int g = 2; g <= 10; ++g) block1 += group_line(g, blank, blank, blank);
    block1 += group_line(11, blank, blank, "ELEVEN    ");
    ASSERT_EQ(r.substr(0, block1.size()), block1);

    // Sixteen systems at three to a block leave system 16 alone in the last one, and the status
    // messages take the column beside it. There are 8 of them, so the lines for groups 9 to 11 end
    // in blanks.
    std::string tail =
        "\r\n\r\n"
        "  System 16 Messages       Status Messages\r\n\r\n"
        "Group  1:                Status 1:  NO STATUS\r\n"
        "Group  2:                Status 2:  STATUS 1 \r\n"
        "Group  3:                Status 3: ENROUTE   \r\n"
        "Group  4:                Status 4:  STATUS 3 \r\n"
        "Group  5:                Status 5:  STATUS 4 \r\n"
        "Group  6:                Status 6:  STATUS 5 \r\n"
        "Group  7:                Status 7:  STATUS 6 \r\n"
        "Group  8: G8             Status 8:  STATUS 7 \r\n"
        "Group  9:                \r\n"
        "Group 10: G10            \r\n"
        "Group 11: G11            \r\n"
        "\f";
    // If the report were shorter than the tail, the unsigned subtraction below would wrap and
    // substr would throw.
    ASSERT_GE(r.size(), tail.size());
    EXPECT_EQ(r.substr(r.size() - tail.size()), tail);

    // Two pages: systems 1 to 9, then 10 to 16.
    EXPECT_EQ(count(r, "\f"), 2);
    std::size_t ff = r.find('\f');
    EXPECT_NE(r.find("System 9 Messages"), std::string::npos);
    EXPECT_LT(r.find("System 9 Messages"), ff);
    const std::string page2 =
        "\f\r\n\r\n  System 10 Messages        System 11 Messages        System 12 Messages      \r\n\r\n";
    EXPECT_EQ(r.substr(ff, page2.size()), page2);
    // Five blocks of three systems and system 16 on its own: 16 entries.
    EXPECT_EQ(count(r, "Group 11: "), 3 * 5 + 1);
    // The note line ends in LF CR and adds nothing, so the head gives 6. Each block has 2 line
    // ends before its title, 2 after it and 11 group lines: 6 + 75 + 15 = 96.
    EXPECT_EQ(count(r, "\r\n"), 6 + 5 * (2 + 2 + 11) + 2 + 2 + 11);
}

TEST_F(ReportTest, KdxReport)
{
    unit = RadioType::kdx_control_unit;
    std::string r = control_unit_report_text();

    std::string head =
        "File Name: UNITS.DAT\r\n"
        "Note: North depot\n\r"
        "Turn-off Delay: 1  Hour \r\n"
        "Horn Key: N\r\n"
        "\r\n"
        "\r\n\r\n"
        "  System 1 Messages        System 2 Messages        System 3 Messages      \r\n\r\n";
    std::string block1 = head + group_line(1, "DISPATCH  ", "ABCDEFGHIJ", blank);
    for (int g = 2; g <= 10; ++g) block1 += group_line(g, blank, blank, blank);
    // With ten groups per system the next block follows group 10 directly.
    block1 += "\r\n\r\n  System 4 Messages  ";
    ASSERT_EQ(r.substr(0, block1.size()), block1);

    std::string tail =
        "Group  8: G8             Status 8:  STATUS 7 \r\n"
        "Group  9:                \r\n"
        "Group 10: G10            \r\n"
        "\f";
    EXPECT_EQ(r.substr(r.size() - tail.size()), tail);
    EXPECT_EQ(count(r, "Group 11"), 0);
    EXPECT_EQ(count(r, "Emergency"), 0);
    // One hit is the column title and eight are the numbered lines. The search is case-sensitive,
    // so the default texts in capitals do not count.
    EXPECT_EQ(count(r, "Status "), 1 + 8);  // the status column is printed for KDX too
    EXPECT_EQ(count(r, "\f"), 2);
}

TEST_F(ReportTest, WriteSendsTheTextToAStream)
{
    unit = RadioType::kdx_control_unit;
    std::ostringstream out;
    write_control_unit_report(out);
    EXPECT_EQ(out.str(), control_unit_report_text());
}

}  // namespace
