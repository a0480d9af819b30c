// Copy, delete and print one system, and the repaint of its line, through the
// headless screen.
#include <cstdlib>
#include <sstream>

#include "files/dialog_fixture.h"
#include "reports/config_report.h"
#include "files/file_commands.h"

using namespace ui;

namespace {

// System 1 is KDX and system 3 conventional, and the tests use other slots as unused ones. The
// channel, tone type and turnoff of system 3 differ from what a delete leaves behind, so the reset
// can be seen.
struct SystemTest : DialogTest {
    SystemTest()
    {
        state.config.options.system_mode[0] = SystemMode::kdx_group_scan;
        write_text(state.config.options.system_label[0], "KDX1");
        state.config.kdx[0].home_repeater = 21;
        state.config.options.system_mode[2] = SystemMode::conventional;
        write_text(state.config.options.system_label[2], "CONV3");
        state.config.conventional[2].groups[0].channel = 500;
        write_text(state.config.conventional[2].groups[0].rx_cg_type, cg_tone);
        state.config.conventional[2].groups[0].send_turnoff = 0;
    }

    // Queues the keys for the copy dialog and leaves it to the test to start it. Where the target
    // is in use, the answer to the confirmation has to be queued after this.
    void copy_numbers(const std::string& source, const std::string& target)
    {
        type(source);
        term.push_key(key::right);
        type(target);
        term.push_key(key::ctrl_enter);
    }
};

// The printer is a file of the test's directory.
struct PrinterFile {
    fs::path path;
    // The variable is set for the lifetime of the object, so a test must keep it alive until its
    // print is done. The file itself is made by the print, not here.
    explicit PrinterFile(const fs::path& p) : path(p) { ::setenv("CHANWISE_PRINTER", p.c_str(), 1); }
    ~PrinterFile() { ::unsetenv("CHANWISE_PRINTER"); }
    std::string text() const
    {
        // Binary, so the \r\n line ends and the form feed are compared just as they were written.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

}  // namespace

TEST_F(SystemTest, CopyOntoAnUnusedTargetAsksNothing)
{
    // Taken before any typing, so it shows the starting values: the field being edited is
    // left-aligned, the other one right-aligned.
    term.push_snapshot();
    copy_numbers("1", "6");
    copy_system_command(state);

    const ScreenText& s = term.snapshots().at(0);
    EXPECT_NE(utf8_cut(s[4], 5, 70).find("< Copy one System Into Another System >"), std::string::npos) << term.dump();
    EXPECT_EQ(dialog_text(s, 1, 1, 21), "Copy System Number:1 ") << "the field being edited";
    EXPECT_EQ(dialog_text(s, 2, 1, 21), "To   System Number: 0");
    EXPECT_EQ(dialog_text(s, 4, 1, 34), copy_hint);

    EXPECT_EQ(state.current_system, 5);
    EXPECT_EQ(state.config.options.system_mode[5], SystemMode::kdx_group_scan);
    EXPECT_EQ(read_text(state.config.options.system_label[5]), "KDX1");
    EXPECT_EQ(state.config.kdx[5].home_repeater, 21);
    // No answer was queued, so the copy onto unused system 6 must have gone through without a
    // question.
    EXPECT_TRUE(term.script_empty());
    // Type B: system 6 on row 19, column 1; its label 22 columns on.
    EXPECT_EQ(term.text_at(19, 1, 4), " 6- ");
    EXPECT_EQ(term.text_at(19, 5, static_cast<int>(std::string(mode_short_name(1)).size())), mode_short_name(1));
    EXPECT_EQ(term.text_at(19, 23, 5), "KDX1 ");
}

TEST_F(SystemTest, CopyingAnUnusedSystemOntoAUsedOneMakesItUnused)
{
    // System 9 is unused but still allowed as a source. The target is in use, so its number is the
    // one the confirmation names.
    copy_numbers("9", "3");
    term.push_snapshot();
    term.push_key('Y');
    EXPECT_EQ(copy_system_dialog(state), 2);
    EXPECT_TRUE(screen_has(term.snapshots().at(0), "All data in system #3 will be lost."));
    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::unused);
    EXPECT_EQ(read_text(state.config.options.system_label[2]), "");
}

TEST_F(SystemTest, NoAtTheConfirmationChangesNothing)
{
    // The whole structure is kept and compared byte by byte, so a change to a field the test does
    // not name would show too.
    const RadioConfiguration before = state.config;
    copy_numbers("1", "3");
    term.push_key('N');
    // The 0 here means that nothing was copied, but a copy into system 1 returns 0 as well. The
    // return value alone cannot tell the two apart, so the contents are compared.
    EXPECT_EQ(copy_system_dialog(state), 0);
    EXPECT_EQ(std::memcmp(&before, &state.config, sizeof state.config), 0);
}

TEST_F(SystemTest, PromptsOffCopiesAtOnce)
{
    state.settings.display_prompts = false;
    copy_numbers("3", "1");
    // This 0 is the index of target 1. System 1 was in use, yet with prompts off it is replaced
    // without a question.
    EXPECT_EQ(copy_system_dialog(state), 0);
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::conventional);
    EXPECT_EQ(state.config.conventional[0].groups[0].channel, 500);
    EXPECT_TRUE(term.script_empty());
}

TEST_F(SystemTest, CopyOntoItselfKeepsTheSystem)
{
    // The target is in use, so the question still comes. A copy that cleared the target before
    // reading the source would lose the system here.
    copy_numbers("3", "3");
    term.push_key('Y');
    EXPECT_EQ(copy_system_dialog(state), 2);
    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::conventional);
    EXPECT_EQ(read_text(state.config.options.system_label[2]), "CONV3");
    EXPECT_EQ(state.config.conventional[2].groups[0].channel, 500);
}

TEST_F(SystemTest, NumbersBeyondTheSystemCountAreRefused)
{
    // Type A has 10 systems, and this dialog holds both numbers to that count, where the read
    // dialog accepts targets up to 16. The 11 is refused as source and again as target, then 0 is
    // refused, which makes three beeps. The 10 is accepted and comes back as index 9.
    select_type(RadioType::type_a);
    type("11");
    term.push_key(key::right);  // refused: the cursor stays on the source
    type("2");
    term.push_key(key::right);
    type("11");
    term.push_key(key::ctrl_enter);  // refused
    type("0");
    term.push_key(key::ctrl_enter);  // refused
    type("10");
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(copy_system_dialog(state), 9);
    EXPECT_EQ(term.beeps(), 3);
    EXPECT_EQ(state.dialogs.copy_source, 2);
}

TEST_F(SystemTest, AnUntypedTargetCannotBeAccepted)
{
    type("1");
    term.push_key(key::ctrl_enter);  // the target is still 0: refused, cursor to it
    type("4");
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(copy_system_dialog(state), 3);
    EXPECT_EQ(term.beeps(), 1);
    // System 1 was copied, so its mode shows up in slot 3 for target 4.
    EXPECT_EQ(state.config.options.system_mode[3], SystemMode::kdx_group_scan);
}

TEST_F(SystemTest, EscAsksTheAbortConfirmation)
{
    // The N closes the confirmation and leaves the dialog running, so a second Esc is needed to
    // ask again. After the Y the dialog shows its message and waits for one more key, the space.
    term.push_key(key::esc);
    term.push_snapshot();
    term.push_key('N');  // back to the dialog
    term.push_key(key::esc);
    term.push_key('Y');
    term.push_snapshot();
    term.push_key(' ');
    EXPECT_EQ(copy_system_dialog(state), 0);
    EXPECT_TRUE(screen_has(term.snapshots().at(0), "Confirm Abort from this Task (Y/N): "));
    const ScreenText& s = term.snapshots().at(1);
    // The row is compared over its 70 columns: one blank, the message of 22 characters and 47
    // blanks. Anything left from the target line that stood there would show.
    EXPECT_EQ(dialog_text(s, 2, 0, 70), " " + std::string(copy_abandoned) + std::string(70 - 23, ' '));
    EXPECT_EQ(dialog_text(s, 4, 1, 34), copy_any_key);
}

TEST_F(SystemTest, EscWithPromptsOffAbandonsAtOnce)
{
    state.settings.display_prompts = false;
    // With prompts off no Y is needed. The space answers the wait for a key after the message.
    keys({key::esc, ' '});
    EXPECT_EQ(copy_system_dialog(state), 0);
    EXPECT_TRUE(term.script_empty());
}

TEST_F(SystemTest, ControlUnitCopyCopiesTheGroupTexts)
{
    select_type(RadioType::corvane_control_unit);
    set_slot_text(state.unit_messages.systems[1].group_message[10], cu_text_size, "LAST");
    const RadioConfiguration before = state.config;
    term.push_snapshot();
    copy_numbers("2", "16");
    term.push_snapshot();
    // The question comes although this test put no text into system 16, so a control unit copy
    // needs this answer where a radio copy onto an unused system does not.
    term.push_key('y');
    EXPECT_EQ(copy_system_dialog(state), 15);
    EXPECT_NE(utf8_cut(term.snapshots().at(0)[4], 5, 70).find("< Copy one System Messages Into Another System >"),
              std::string::npos);
    EXPECT_TRUE(screen_has(term.snapshots().at(1), "All messages in system #16 will be lost."));
    EXPECT_EQ(group_text(state.unit_messages, 15, 10), "LAST");
    EXPECT_EQ(std::memcmp(&before, &state.config, sizeof state.config), 0) << "the radio configuration is not touched";
}

TEST_F(SystemTest, TheCopyDialogStartsAtOneAndZeroEachTime)
{
    // Numbers left from an earlier dialog must not show: the fields start at 1 and 0. The read
    // dialog differs, as it brings the last target back.
    state.dialogs.copy_source = 5;
    state.dialogs.copy_target = 7;
    term.push_snapshot();
    // Esc, the Y to its confirmation, and a key for the message that follows.
    keys({key::esc, 'Y', ' '});
    copy_system_dialog(state);
    EXPECT_EQ(dialog_text(term.snapshots().at(0), 1, 20, 2), "1 ");
    EXPECT_EQ(dialog_text(term.snapshots().at(0), 2, 20, 2), " 0");
}

// --- delete ---

TEST_F(SystemTest, DeletingAConventionalSystemResetsItsRecord)
{
    term.push_snapshot();
    type("3");
    // A plain Enter accepts here, as the dialog has a single field. The Ctrl+Enter of the other
    // dialogs works too, as the next test shows.
    term.push_key(key::enter);
    delete_system_command(state);

    const ScreenText& s = term.snapshots().at(0);
    EXPECT_EQ(dialog_text(s, 1, 1, 32), "Enter System Number to Delete:0 ");
    EXPECT_EQ(dialog_text(s, 3, 1, 18), number_dialog_hint);
    EXPECT_EQ(utf8_cut(s[5], 45, 1), "\u2502") << "40 columns wide, its border after them";

    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::unused);
    EXPECT_EQ(read_text(state.config.options.system_label[2]), "");
    // A deleted record goes back to its defaults, which are not all zero: both types read NONE and
    // send_turnoff is 1, where the fixture had a tone and 0.
    for (const ConventionalGroup& g : state.config.conventional[2].groups) {
        EXPECT_EQ(read_text(g.rx_cg_type), "NONE");
        EXPECT_EQ(read_text(g.tx_cg_type), "NONE");
        EXPECT_EQ(g.send_turnoff, 1);
        EXPECT_EQ(g.channel, 0);
    }
    std::string line = std::string(" 3- ") + mode_short_name(SystemMode::unused);
    // With the label gone, the rest of the 39 columns must be blank, so a CONV3 left on the screen
    // would fail. System 3 is on row 14 + 2 = 16.
    line.resize(39, ' ');
    EXPECT_EQ(term.text_at(16, 1, 39), line) << term.dump();
}

TEST_F(SystemTest, DeleteAcceptsCtrlEnterAndRefusesBeyondTheCount)
{
    select_type(RadioType::type_a);
    type("11");
    term.push_key(key::ctrl_enter);  // refused
    // Replaces the refused 11. System 1 is then deleted with Ctrl+Enter, after one beep.
    type("1");
    term.push_key(key::ctrl_enter);
    delete_system_dialog(state);
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::unused);
    EXPECT_EQ(state.config.kdx[0].home_repeater, 0);
    // The default weighting is 1, so a delete that just filled the record with zeros would fail
    // here.
    EXPECT_EQ(state.config.kdx[0].scan_weighting, 1);
}

TEST_F(SystemTest, DeleteAbandonedChangesNothing)
{
    const RadioConfiguration before = state.config;
    type("3");
    // Unlike the copy dialog, the delete dialog does not wait for another key after the Y, so none
    // is queued. The empty script confirms that both keys were used.
    keys({key::esc, 'Y'});
    delete_system_dialog(state);
    EXPECT_EQ(std::memcmp(&before, &state.config, sizeof state.config), 0);
    EXPECT_TRUE(term.script_empty());
}

TEST_F(SystemTest, DeleteOnAControlUnitEmptiesTheTexts)
{
    select_type(RadioType::kdx_control_unit);
    // The groups of system 5 are filled so that the comparison with a zeroed record below shows
    // they were emptied.
    for (int g = 0; g < cu_groups; ++g)
        set_slot_text(state.unit_messages.systems[4].group_message[g], cu_text_size, "GROUP");
    // A text in the next system, to catch a delete that runs past the end of its record.
    set_slot_text(state.unit_messages.systems[5].group_message[0], cu_text_size, "KEEP");
    type("5");
    term.push_key(key::enter);
    delete_system_dialog(state);
    const SystemMessages zero{};
    EXPECT_EQ(std::memcmp(&state.unit_messages.systems[4], &zero, sizeof zero), 0);
    EXPECT_EQ(group_text(state.unit_messages, 5, 0), "KEEP");
    // With a control unit selected the delete works on the messages, so the radio systems keep
    // their modes.
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::kdx_group_scan);
}

TEST_F(SystemTest, TheDeleteFieldShowsThePreviousChoice)
{
    // The first run deletes system 3 and leaves its number behind. The second opens with that 3 in
    // the field and is then abandoned.
    type("3");
    term.push_key(key::enter);
    delete_system_dialog(state);
    term.push_snapshot();
    keys({key::esc, 'Y'});
    delete_system_dialog(state);
    EXPECT_EQ(dialog_text(term.snapshots().at(0), 1, 31, 2), "3 ");
}

// --- print ---

TEST_F(SystemTest, PrintsOneRadioSystem)
{
    PrinterFile printer(dir / "printer.out");
    term.push_snapshot();
    type("3");
    term.push_key(key::enter);
    print_system_command(state);
    EXPECT_EQ(dialog_text(term.snapshots().at(0), 1, 1, 31), "Enter System Number to Print:0 ");

    std::ostringstream expected;
    write_printer_header(expected, today_report_date());
    // The writer takes an index from 0, so system 3 is passed as 2.
    write_system_printout(expected, state.config, RadioType::type_b, 2);
    const std::string text = printer.text();
    EXPECT_EQ(text, expected.str());
    // The expected text above comes from the same writer, so it would follow a change in the
    // layout. These literal pieces hold the heading, the spacing and the label line in place.
    EXPECT_NE(text.find("                                     System 3\r\n\r\n\r\n   Mode: "), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\n   AlphaTag: CONV3"), std::string::npos);
    // The printout ends with a form feed, so the next one starts on a new page.
    EXPECT_EQ(text.back(), '\f');
}

TEST_F(SystemTest, PrintsOneControlUnitSystem)
{
    PrinterFile printer(dir / "printer.out");
    struct Case {
        RadioType type;
        int groups;
    };
    for (const Case c : {Case{RadioType::kdx_control_unit, 10}, Case{RadioType::corvane_control_unit, 11}}) {
        // Removed before each pass, so the text read back belongs to this print alone.
        fs::remove(printer.path);
        select_type(c.type);
        set_slot_text(state.unit_messages.systems[1].group_message[0], cu_text_size, "NORTH");
        // Both types get an eleventh text, but only the Corvane unit has eleven groups to print.
        // On the KDX unit it must stay off the page.
        set_slot_text(state.unit_messages.systems[1].group_message[10], cu_text_size, "ELEVENTH");
        type("2");
        term.push_key(key::enter);
        print_system_dialog(state);

        std::string body = "   System 2 Messages\r\n\r\nGroup  1: NORTH\r\n";
        // Groups without a text still get a line. Numbers below 10 have a blank in front, which
        // lines them up with the 10.
        for (int g = 2; g <= 10; ++g) body += "Group " + std::string(g < 10 ? " " : "") + std::to_string(g) + ": \r\n";
        if (c.groups == 11) body += "Group 11: ELEVENTH\r\n";
        body += "\f";
        std::ostringstream header;
        write_printer_header(header, today_report_date());
        EXPECT_EQ(printer.text(), header.str() + body);
    }
}

TEST_F(SystemTest, PrintAbandonedAtThePrinterPrintsNothing)
{
    // The folders no and such are not made, so the file cannot be opened and the printer counts as
    // not ready.
    PrinterFile printer(dir / "no" / "such" / "printer");
    type("1");
    term.push_key(key::enter);
    term.push_snapshot();
    term.push_key('N');  // "Printer not ready..."
    print_system_dialog(state);
    EXPECT_TRUE(screen_has(term.snapshots().at(0), "Printer not ready..."));
    EXPECT_FALSE(fs::exists(printer.path));
    EXPECT_TRUE(term.script_empty());
}

// --- the system line ---

TEST_F(SystemTest, RepaintPlacesTheLineByRadioType)
{
    struct Case {
        RadioType type;
        int slot;
        int row;
        int col;
    };
    // The rows give slot, row and column. The list fills a left column from 1 and then a right one
    // from 41, with a first row and a length that depend on the type. Type P has 7 lines from row
    // 15, so slot 6 is on row 21 and slot 7 back on row 15 at 41. Type B has 8 from row 14, and
    // Type A has 5 from row 6.
    const Case cases[] = {
        {RadioType::type_p, 0, 15, 1},  {RadioType::type_p, 6, 21, 1},  {RadioType::type_p, 7, 15, 41},
        {RadioType::type_p, 13, 21, 41}, {RadioType::type_b, 7, 21, 1}, {RadioType::type_b, 8, 14, 41},
        {RadioType::type_c, 15, 21, 41}, {RadioType::type_a, 4, 10, 1}, {RadioType::type_a, 5, 6, 41},
        {RadioType::type_a, 9, 10, 41},
    };
    for (const Case& c : cases) {
        // Puts type and slot into one number, so a failure shows which case it came from.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.slot);
        select_type(c.type);
        ui::clear(main_window);
        // Fills the line with x first, so a cell the repaint does not clear shows up in the
        // comparison.
        ui::write(main_window, c.row, c.col, -1, std::string(40, 'x'));
        state.config.options.system_mode[c.slot] = SystemMode::corvane;
        write_text(state.config.options.system_label[c.slot], "LBL");
        repaint_system_line(state, main_window, c.slot);
        char number[16];
        // The number on the screen counts from 1 and is two wide, so slot 0 gives " 1- " and slot
        // 9 gives "10- ".
        std::snprintf(number, sizeof number, "%2d- ", c.slot + 1);
        std::string line = number + std::string(mode_short_name(SystemMode::corvane));
        line.resize(22, ' ');
        line += "LBL";
        line.resize(39, ' ');  // the cleared width: up to the screen's last column
        EXPECT_EQ(term.text_at(c.row, c.col, 39), line);
    }
}

TEST_F(SystemTest, RepaintLeavesAControlUnitScreenAndUnlistedSlotsAlone)
{
    select_type(RadioType::type_a);
    // Type A lists slots 0 to 9. A slot of 12 must be left out, not drawn at a place worked out
    // past the end of the list.
    repaint_system_line(state, main_window, 12);  // not on a Type A list
    select_type(RadioType::kdx_control_unit);
    repaint_system_line(state, main_window, 0);
    // Neither call may draw anything, so the 25 rows of 80 columns are all expected to be blank.
    for (int r = 0; r < 25; ++r) EXPECT_EQ(term.row_text(r), std::string(80, ' ')) << r;
}
