// The configuration summary of each radio type, checked cell by cell against
// screens written out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/text_field.h"
#include "ui/headless.h"
#include "ui/palette.h"
#include "ui/window.h"
#include "state/program_state.h"
#include "worksheets/config_summary.h"

namespace {

// An 80 x 25 screen of blanks to write the expected texts into ('-' stands for
// the horizontal line character).
struct Expected {
    // A '~' takes one byte here and becomes the three-byte UTF-8 line character only in shown().
    // Column and byte offset therefore stay equal while texts are being placed.
    std::string rows[25];
    Expected()
    {
        for (auto& r : rows) r.assign(80, ' ');
    }
    // Replaces as many cells as the text is long, so the row keeps its 80 cells as long as col +
    // text.size() is at most 80. A later call may overwrite an earlier text.
    void at(int row, int col, const std::string& text) { rows[row].replace(col, text.size(), text); }
    // The row as the headless screen shows it (UTF-8).
    std::string shown(int row) const
    {
        std::string out;
        for (char c : rows[row]) out += c == '~' ? "─" : std::string(1, c);
        return out;
    }
};

// Gives n placeholders, which count as n cells in at() and turn into line characters in shown().
std::string line(int n) { return std::string(n, '~'); }

class Summary : public ::testing::Test {
protected:
    // paint_configuration_summary is given no window, so a full-screen one is made and selected
    // here first. Its role 17 is the colour the tests expect wherever the summary sets none.
    void SetUp() override
    {
        clear_configuration(state.config);
        window = ui::create(25, 80, 17);
        ui::show(window);
        ui::select(window);
    }
    // Clearing before each paint lets a test paint several radio types in turn without text of the
    // last one staying behind.
    void paint(RadioType type)
    {
        set_radio_type(state, type);
        ui::clear(window);
        paint_configuration_summary(state);
    }
    // Compares all 25 rows, blank ones included, so a stray character anywhere fails the test.
    void expect_screen(const Expected& e)
    {
        for (int r = 0; r < 25; ++r) EXPECT_EQ(term.row_text(r), e.shown(r)) << "row " << r;
    }
    // Builds the bottom row with the file name right-aligned: 49 blanks, a field of 30 and one
    // closing blank make 80 cells. "chanwise.dat" has 12 characters, so it gets 18 more blanks and
    // starts at column 67. The name must not be longer than 30 characters, or the unsigned
    // subtraction wraps around.
    static std::string name_line(const std::string& name)
    {
        std::string s(49, ' ');
        s += std::string(30 - name.size(), ' ') + name;
        s += ' ';
        return s;
    }
    ProgramState state;
    // Must be declared before kit, which is built from it and, in reverse order, destroyed first.
    ui::HeadlessBackend term;
    ui::KitSession kit{term};
    ui::Window window = ui::no_window;
};

TEST_F(Summary, TypeADefaults)
{
    state.config.options.system_mode[0] = SystemMode::kdx_standard;
    write_text(state.config.options.system_label[0], "DISP");
    state.config.options.system_mode[9] = SystemMode::conventional;
    write_text(state.config.options.notes, "Fleet 7 radios");
    paint(RadioType::type_a);

    Expected e;
    e.at(2, 2, "Frequency Band of Radio 800/900 MHz: 800 MHz");
    e.at(3, 2, "Scan Disable (Y/N): N");
    e.at(3, 42, "Scan Mode (Fixed-X/Float-F) : F");
    e.at(4, 2, "Transmit Timeout  : 3.0 Min");
    e.at(4, 42, "Conv Tx Disable on Busy(Y/N): Y");
    const char* left[] = {" 1- KDX", " 2- Unused", " 3- Unused", " 4- Unused", " 5- Unused"};
    const char* right[] = {" 6- Unused", " 7- Unused", " 8- Unused", " 9- Unused", "10- Conventional"};
    // Ten systems stand in two columns of five from row 6. Index 0 is line " 1-" at the top left
    // and index 9 is "10-" on row 10 at column 41.
    for (int k = 0; k < 5; ++k) {
        e.at(6 + k, 1, left[k]);
        e.at(6 + k, 41, right[k]);
    }
    // A system's label starts 22 columns after its line, here at 1 + 22 = 23, and in the right
    // half at 41 + 22 = 63.
    e.at(6, 23, "DISP");
    e.at(23, 1, "Notes:");
    e.at(23, 8, "Fleet 7 radios");
    e.at(24, 0, name_line("chanwise.dat"));
    expect_screen(e);
    // The file name row has a role of its own, while the other text keeps the window's role.
    EXPECT_EQ(term.attr_at(24, 60), ui::role_attr(1));
    EXPECT_EQ(term.attr_at(2, 2), ui::role_attr(17));
}

TEST_F(Summary, TypesBAndC)
{
    RadioOptions& o = state.config.options;
    o.auxiliary_switch = 'H';
    o.transmit_timeout = 4.5;
    o.fixed_revert = 1;
    o.corvane_scan_mode = 'M';
    o.rx_scan_delay = 7;
    o.kill_setting = 17;
    o.access_queuing = 1;
    state.config.options.system_mode[8] = SystemMode::corvane_console;
    state.config.options.system_mode[15] = SystemMode::kdx_group_scan;
    write_text(state.config.options.system_label[15], "ABCDEFG");
    state.files.current_file = "fleet.dat";

    Expected e;
    e.at(2, 4, "Frequency Band of Radio 800/900 MHz: 800 MHz");
    e.at(3, 4, "Auxiliary Switch (S-Scan Lockout / H-Horn Alert) : H");
    e.at(4, 4, "Transmit Timeout (0.5 - 5.0) : 4.5 Min");
    e.at(5, 4, "Conv Tx Disable on Busy (Y/N) : Y");
    e.at(6, 4, line(17));
    e.at(6, 23, "Corvane Options");
    e.at(6, 41, line(15));
    e.at(7, 4, "Fixed Revert (Y/N) : Y");
    e.at(8, 4, "Scan Mode  (M-Multi / S-Single Site) : M");
    e.at(9, 4, "Scan Delay Time (1-8): 7 Sec");
    e.at(10, 4, "Radio Kill Setting : Kill with No Interrogate");
    e.at(11, 4, "Auto Registration (Y/N): N");
    e.at(12, 4, "System Access Queuing (Y/N): Y");
    // Sixteen systems make two columns of eight from row 14. Index 8 therefore opens the right
    // column on row 14, and index 15 ends it on row 14 + 7 = 21.
    for (int k = 0; k < 8; ++k) {
        char l[24], r[24];
        std::snprintf(l, sizeof l, "%2d- Unused", k + 1);
        std::snprintf(r, sizeof r, "%2d- Unused", k + 9);
        e.at(14 + k, 1, l);
        e.at(14 + k, 41, r);
    }
    // Written after the loop so that it covers the "Unused" placed there. This works because the
    // new text is longer than the old one.
    e.at(14, 41, " 9- Corvane Console");
    e.at(21, 41, "16- KDX - Grp. Scan");
    e.at(21, 63, "ABCDEFG");
    e.at(23, 1, "Notes:");
    e.at(24, 0, name_line("fleet.dat"));

    // One expected screen serves both types, so a change to the layout of only one of them fails
    // here.
    paint(RadioType::type_b);
    expect_screen(e);
    paint(RadioType::type_c);
    expect_screen(e);
}

TEST_F(Summary, TypeP)
{
    RadioOptions& o = state.config.options;
    o.home_system = 3;
    o.home_group = 11;
    o.phone_system = 12;
    o.phone_group = 4;
    o.group_alpha_tag = 1;
    o.kill_setting = 18;   // names no entry: nothing after the label
    o.return_hang_time = 8;
    state.config.options.system_mode[2] = SystemMode::conventional;
    state.config.options.system_mode[13] = SystemMode::corvane_scan;
    write_text(state.config.options.system_label[13], "TAG");
    paint(RadioType::type_p);

    Expected e;
    e.at(2, 2, "Frequency Band 800/900MHz: 800 MHz");
    e.at(1, 41, line(5));
    e.at(1, 51, "KDX Options");
    e.at(1, 66, line(10));
    e.at(2, 41, "Scan Mode(Home-H/Float-F): F");
    e.at(3, 2, "Return Hang Time   (1-8): 8 Sec");
    e.at(3, 41, "Clear-to-Talk Tone  (Y/N): Y");
    e.at(4, 2, "Tx Scan Delay Time (1-8): 3 Sec");
    e.at(4, 41, "Save Settings       (Y/N): Y");
    e.at(5, 2, "Rx Scan Delay Time (1-8): 3 Sec");
    e.at(5, 41, line(5));
    e.at(5, 48, "Corvane Options");
    e.at(5, 66, line(10));
    e.at(6, 2, "Transmit Timeout : 3.0 Min");
    e.at(6, 41, "Phone System  (1-14): 12");
    e.at(7, 2, "Home System(1-14): 3");
    e.at(7, 41, "Phone Group   (1-11): 4");
    e.at(8, 2, "Home Group (1-11): 11");
    e.at(8, 41, "Group AlphaTag (Y/N): Y");
    e.at(9, 2, "RTN option (Last-L / Home-H): H");
    e.at(9, 41, "Fixed Revert   (Y/N): N");
    e.at(10, 2, "Conv Tx Disable on Busy(Y/N): Y");
    e.at(10, 41, "Scan Mode (M-Multi/S-Single Site): S");
    e.at(11, 41, "Kill Setting: ");
    e.at(12, 41, "Auto Registration (Y/N): N");
    e.at(13, 41, "System Access Queuing (Y/N): N");
    // Fourteen systems make two columns of seven from row 15, so index 2 is on row 17 at the left
    // and index 13 on row 21 at the right.
    for (int k = 0; k < 7; ++k) {
        char l[24], r[24];
        std::snprintf(l, sizeof l, "%2d- Unused", k + 1);
        std::snprintf(r, sizeof r, "%2d- Unused", k + 8);
        e.at(15 + k, 1, l);
        e.at(15 + k, 41, r);
    }
    e.at(17, 1, " 3- Conventional");
    e.at(21, 41, "14- Corvane - Scan");
    e.at(21, 63, "TAG");
    e.at(23, 1, "Notes:");
    e.at(24, 0, name_line("chanwise.dat"));
    expect_screen(e);
}

TEST_F(Summary, ValuesFromADamagedFileStayOnTheirRow)
{
    RadioOptions& o = state.config.options;
    // Written out in full this number has 301 digits before the point. Only the label before it is
    // compared, and the checks of the other rows show that the digits did not spill over them.
    o.transmit_timeout = 1e300;
    // A zero byte has to appear as one blank cell after the colon.
    o.scan_mode = '\0';
    std::memset(o.notes, 'N', sizeof o.notes);             // no terminator at all
    std::memset(o.system_label[0], 'L', system_label_size);
    // No mode has this number, so the name stays blank. The label must still start at column 23: 5
    // cells of "  1- " and 18 blanks.
    state.config.options.system_mode[0] = 99;
    state.files.current_file = std::string(40, 'f');
    paint(RadioType::type_a);
    EXPECT_EQ(term.row_text(4).substr(0, 21), "  Transmit Timeout  :");
    EXPECT_EQ(term.row_text(3).substr(42, 31), "Scan Mode (Fixed-X/Float-F) :  ");
    // Notes start at column 8 and show 70 characters, which leaves columns 78 and 79 blank.
    EXPECT_EQ(term.row_text(23).substr(8), std::string(70, 'N') + "  ");
    EXPECT_EQ(term.row_text(6).substr(0, 31), "  1- " + std::string(18, ' ') + "LLLLLLLL");
    // The 40 characters do not fit the field of 30. The row shows 31 of them, from column 49 to
    // the screen's edge at 79.
    EXPECT_EQ(term.row_text(24).substr(49), std::string(31, 'f'));
}

TEST_F(Summary, ControlUnitTypesShowTheControlUnitSummary)
{
    paint(RadioType::type_b);
    paint(RadioType::corvane_control_unit);
    // Type B has its frequency band on row 2, so the note found there shows that the other summary
    // took its place.
    EXPECT_EQ(term.row_text(2).substr(0, 8), "  Note: ");
    EXPECT_EQ(term.row_text(4).find("Frequency Band"), std::string::npos);
}

TEST_F(Summary, SystemLinePositions)
{
    int row = 0, col = 0;
    // The arguments are the system count and a zero-based index. With 10 systems, index 9 is the
    // fifth line of the right column: row 6 + 4 = 10.
    ASSERT_TRUE(system_line_position(RadioType::type_a, 10, 9, row, col));
    EXPECT_EQ(row, 10);
    EXPECT_EQ(col, 41);
    ASSERT_TRUE(system_line_position(RadioType::type_p, 14, 7, row, col));
    EXPECT_EQ(row, 15);
    EXPECT_EQ(col, 41);
    // Index 7 of 16 is still in the left column, as its last line, whereas index 7 of 14 above
    // opens the right one.
    ASSERT_TRUE(system_line_position(RadioType::type_b, 16, 7, row, col));
    EXPECT_EQ(row, 21);
    EXPECT_EQ(col, 1);
    // An index equal to the count is refused, and so is every index tried on a control unit, which
    // has no system lines.
    EXPECT_FALSE(system_line_position(RadioType::type_a, 10, 10, row, col));
    EXPECT_FALSE(system_line_position(RadioType::kdx_control_unit, 16, 0, row, col));
    // The blank line is 39 cells wide: from column 1 it ends at column 39, short of the right half
    // at 41.
    EXPECT_EQ(system_line_blank(2), " 3-" + std::string(36, ' '));
    EXPECT_EQ(system_line_text(11, SystemMode::kdx_console), "12- KDX - Console");
}

}  // namespace
