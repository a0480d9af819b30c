/*
 * Drives the main menu as a user would: a test prepares the program's state and commands, builds a
 * MainMenu, queues keys, snapshots and actions on the headless terminal, and calls run(), which
 * plays the queue until Quit. The queue has to be complete beforehand, because a menu that wants a
 * key after the last one makes the fixture abort. Passing states are caught by queued actions and
 * snapshots; lasting ones are checked after run(). Some tests skip the keys and call the menu
 * directly. The serial port tests add pseudo-terminals, so that real bytes show which line is
 * open.
 */
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

#include "app/main_screen.h"
#include "storage/link_settings_file.h"
#include "app/app_fixture.h"
#include "codec/control_unit_image.h"
#include "sim/pty.h"
#include "ui/keys.h"
#include "ui/window.h"

namespace {

using ui::key::alt_letter;
using Labels = std::vector<std::string>;

// What the Edit pull-down should hold for a radio type, in display order. Changing the type adds
// and removes items in the middle of the list, so the tests compare whole lists; a misplaced or
// doubled item then fails as well as a lacking one.
const Labels edit_type_a = {"Edit Current Worksheet", "Clear Worksheet", "Edit Test Channels"};
const Labels edit_type_bc = {"Edit Current Worksheet", "Edit Corvane UID", "Clear Worksheet", "Edit Test Channels"};
const Labels edit_type_p = {"Edit Current Worksheet", "Edit Corvane UID", "Clear Worksheet", "Edit Test Channels",
                            "Edit Phone Numbers", "Clear Phone Numbers"};
const Labels edit_unit = {"Edit Current Worksheet", "Clear Worksheet"};

// The screen session starts once the base SetUp has prepared the program. A MainMenu is a local of
// the test body, so it is gone before TearDown ends the session.
class MainMenuTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        start_screen();
    }
    // Quits the menu at the end of a key script (prompts on).
    void push_quit()
    {
        term.push_key(alt_letter('Q'));
        // The setting is read while the script is being built, not when the keys are played. A
        // script that switches the prompts on its way has to queue its own Quit.
        if (state.settings.display_prompts) term.push_key('y');
    }
    // The cast gets at menu() through a const reference; labels() then reads the items and changes
    // nothing.
    Labels edit_labels(const MainMenu& m) { return labels(const_cast<MainMenu&>(m).menu(), m.items().edit); }
};

// A string longer than n is cut to n, since resize works both ways.
std::string pad_right(std::string s, std::size_t n)
{
    s.resize(n, ' ');
    return s;
}

// Needs s.size() <= n, because the difference is unsigned. With "a.dat" and 30, 25 blanks go
// before the name.
std::string pad_left(const std::string& s, std::size_t n) { return std::string(n - s.size(), ' ') + s; }

TEST_F(MainMenuTest, TreeInDisplayOrder)
{
    MainMenu m(program);
    const ui::Menu& menu = m.menu();
    // no_item as the parent yields the items of the bar itself.
    EXPECT_EQ(labels(menu, ui::no_item),
              (Labels{"Quit", "Select", " Edit", " Radio Interface", " System", " Files", " Setup"}));
    EXPECT_EQ(labels(menu, m.items().select),
              (Labels{"Mobile   - Type A", "Mobile   - Type B", "Mobile   - Type C", "Portable - Type P",
                      "KDX Control Unit", "Corvane Control Unit"}));
    EXPECT_EQ(labels(menu, m.items().radio_interface),
              (Labels{"Prompted - Write Configuration to Radio/Unit", "Fast - Write Configuration to Radio/Unit",
                      "Read Configuration from Radio/Unit", "Verify Radio against Worksheet"}));
    EXPECT_EQ(labels(menu, m.items().system),
              (Labels{"Copy a System From this Radio/Unit", "Read a System From a Stored File",
                      "Print a System Configuration", "Delete a System"}));
    EXPECT_EQ(labels(menu, m.items().files),
              (Labels{"Read Configuration From File", "Write Configuration to File", "Print Current Configuration",
                      "Temporary Entry to DOS", "Export Configuration as Text", "Import Configuration from Text"}));
    EXPECT_EQ(labels(menu, m.items().setup), (Labels{"COM1 Serial Port", "Display Prompts", "Color display", "Serial Port Devices", "No Verify After Write"}));
    // With the settings untouched, the menu comes up with Type A and the prompted write marked.
    EXPECT_TRUE(menu.checked(m.items().type_a));
    EXPECT_TRUE(menu.checked(m.items().write_prompted));
    EXPECT_FALSE(menu.checked(m.items().write_fast));
}

TEST_F(MainMenuTest, TogglesAreLabelledFromTheSettings)
{
    // Set before the menu is built, because no key is played here and the labels come from
    // construction alone. Ports count from 0, so 1 means COM2.
    state.settings.com_port = 1;
    state.settings.display_prompts = false;
    state.settings.monochrome = true;
    MainMenu m(program);
    EXPECT_EQ(labels(m.menu(), m.items().setup), (Labels{"COM2 Serial Port", "No Display Prompts", "Monochrome display", "Serial Port Devices", "No Verify After Write"}));
}

TEST_F(MainMenuTest, ConstructionFollowsTheRadioType)
{
    struct Case {
        RadioType type;
        const Labels& edit;
        int system_count;
        char scan_mode_before, scan_mode_after;
    };
    // Building the menu is not the same as choosing the type in it. Here Type A keeps its 'H', and
    // a control unit sets the count to 16; the command for Type A sets 'X', and the one for a
    // control unit leaves the count alone.
    const Case cases[] = {
        {RadioType::type_a, edit_type_a, 10, 'H', 'H'},
        {RadioType::type_b, edit_type_bc, 16, 'X', 'X'},
        {RadioType::type_c, edit_type_bc, 16, 'X', 'X'},
        {RadioType::type_p, edit_type_p, 14, 'X', 'H'},
        {RadioType::kdx_control_unit, edit_unit, 16, 'X', 'X'},
        {RadioType::corvane_control_unit, edit_unit, 16, 'X', 'X'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        state.settings.radio_type = c.type;
        // 3 is no type's count, so the expected number can come only from the constructor.
        state.settings.system_count = 3;
        state.config.options.scan_mode = c.scan_mode_before;
        MainMenu m(program);
        EXPECT_EQ(edit_labels(m), c.edit);
        EXPECT_EQ(state.settings.system_count, c.system_count);
        EXPECT_EQ(state.config.options.scan_mode, c.scan_mode_after);
        EXPECT_TRUE(m.menu().checked(m.radio_type_item(c.type)));
    }
}

TEST_F(MainMenuTest, RadioTypeCommandsKeepTheEditItemsRight)
{
    MainMenu m(program);
    state.files.data_file = "radios.dat";
    state.files.control_unit_file = "units.dat";

    // Starts from the value Type P does not want, so that the change to 'H' shows. The mode then
    // goes 'X', 'H' for Type P, 'X' for Type A, and back to 'H' for the second Type P.
    state.config.options.scan_mode = 'X';
    m.select_radio_type(RadioType::type_p);
    EXPECT_EQ(edit_labels(m), edit_type_p);
    EXPECT_EQ(state.config.options.scan_mode, 'H');
    EXPECT_EQ(state.settings.system_count, 14);
    // The current file follows the kind of device: data_file for a radio, control_unit_file for a
    // control unit.
    EXPECT_EQ(state.files.current_file, "radios.dat");

    m.select_radio_type(RadioType::type_p);  // twice: nothing added twice
    EXPECT_EQ(edit_labels(m), edit_type_p);

    m.select_radio_type(RadioType::type_a);
    EXPECT_EQ(edit_labels(m), edit_type_a);
    EXPECT_EQ(state.config.options.scan_mode, 'X');
    EXPECT_EQ(state.settings.system_count, 10);

    m.select_radio_type(RadioType::kdx_control_unit);
    EXPECT_EQ(edit_labels(m), edit_unit);
    EXPECT_EQ(state.settings.system_count, 10);  // left as the Type A radio had it
    EXPECT_EQ(state.settings.radio_type, RadioType::kdx_control_unit);
    EXPECT_EQ(state.files.current_file, "units.dat");

    m.select_radio_type(RadioType::type_p);  // from a control unit: all four come back in place
    EXPECT_EQ(edit_labels(m), edit_type_p);

    m.select_radio_type(RadioType::type_c);
    EXPECT_EQ(edit_labels(m), edit_type_bc);
    EXPECT_EQ(state.settings.system_count, 16);
    EXPECT_EQ(state.config.options.scan_mode, 'H');  // only Types A and P change it

    // From a control unit's two items straight to Type B: Edit Corvane UID and Edit Test Channels
    // have to return to their places, without the phone number items.
    m.select_radio_type(RadioType::corvane_control_unit);
    m.select_radio_type(RadioType::type_b);
    EXPECT_EQ(edit_labels(m), edit_type_bc);
    EXPECT_TRUE(m.menu().checked(m.items().type_b));
    EXPECT_FALSE(m.menu().checked(m.items().corvane_unit));
}

TEST_F(MainMenuTest, SelectThroughTheKeys)
{
    MainMenu m(program);
    term.push_keys({alt_letter('L'), 'P'});   // Portable - Type P
    term.push_keys({alt_letter('L'), 'p'});   // again, by the lower-case letter
    term.push_snapshot();
    push_quit();
    m.run();
    EXPECT_EQ(state.settings.radio_type, RadioType::type_p);
    EXPECT_EQ(edit_labels(m), edit_type_p);
    EXPECT_TRUE(m.menu().checked(m.items().type_p));
    EXPECT_FALSE(m.menu().checked(m.items().type_a));
}

TEST_F(MainMenuTest, AltKeysChooseRadioTypesFromTheBar)
{
    MainMenu m(program);
    std::vector<RadioType> seen;
    // Queues an action that records the type at that point of the script, after the keys before it
    // have taken effect. The action holds a reference to `seen`, which therefore has to live until
    // run() returns.
    auto note = [&] { term.push_action([&] { seen.push_back(state.settings.radio_type); }); };
    term.push_key(alt_letter('P'));
    note();
    term.push_key(alt_letter('O'));  // Types B and C share it: the first, Type B
    note();
    term.push_key(alt_letter('N'));
    note();
    term.push_key(alt_letter('M'));
    note();
    term.push_keys({alt_letter('L'), alt_letter('L')});  // Select, then its KDX Control Unit
    note();
    push_quit();
    m.run();
    EXPECT_EQ(seen, (std::vector<RadioType>{RadioType::type_p, RadioType::type_b, RadioType::corvane_control_unit,
                                            RadioType::type_a, RadioType::kdx_control_unit}));
}

TEST_F(MainMenuTest, DescriptionAndFileNameOnRow24)
{
    state.files.current_file = "fleet7.dat";
    MainMenu m(program);
    term.push_snapshot();                          // the bar: Quit highlighted
    term.push_key(alt_letter('E'));
    term.push_snapshot();                          // Edit Current Worksheet
    term.push_key(ui::key::down);
    term.push_snapshot();                          // Clear Worksheet (Type A)
    term.push_key(ui::key::down);
    // The item before it did have a description, so the blank field expected here also shows that
    // the old text is wiped.
    term.push_snapshot();                          // Edit Test Channels: no description
    term.push_key(ui::key::esc);
    push_quit();
    m.run();
    ASSERT_EQ(term.snapshots().size(), 4u);
    // Row 24 is split into 49 cells of description, 30 for the file name set to the right, and one
    // blank, 80 in all. "fleet7.dat" has 10 characters and so follows 20 blanks.
    const std::string name = pad_left("fleet7.dat", 30) + " ";
    EXPECT_EQ(term.snapshots()[0][24], pad_right("Quit and Exit to DOS", 49) + name);
    EXPECT_EQ(term.snapshots()[1][24], pad_right("Edit radio options and systems", 49) + name);
    EXPECT_EQ(term.snapshots()[2][24], pad_right("Clear all systems and set default options", 49) + name);
    EXPECT_EQ(term.snapshots()[3][24], pad_right("", 49) + name);
}

TEST_F(MainMenuTest, EveryItemsDescriptionOnRow24)
{
    // Type P has every Edit item. Each bar item, then each item of its pull-down.
    struct Pull {
        std::string bar;
        Labels items;
    };
    // An empty string means that the item shows no description. The walk goes down once for each
    // string listed, so a list may stop before the end of its pull-down, as the one for Setup does
    // after three items.
    const std::vector<Pull> tree = {
        {"Quit and Exit to DOS", {}},
        {"Select type of Radio", {"", "", "", "", "KDX Compatible Control Unit", "Corvane Compatible Control Unit"}},
        {"Edit Radio Parameters and Test Channels",
         {"Edit radio options and systems", "", "Clear all systems and set default options", "", "", ""}},
        {"Read and Write to the EEPROM map",
         {"Display help screens before writing to the EEPROM", "Write to the EEPROM without help",
          "Read an EEPROM map from radio/unit"}},
        {"Copy, Print or Delete a System",
         {"Copy a system into another", "Copy a stored system into another", "", "Change a system to be unused"}},
        {"Write or Read Data to a file",
         {"Read in a stored data file", "Save the current buffer to a data file", "Send current buffer to the printer",
          "Open a window to DOS", "Save the current buffer as a readable text file",
          "Read a text file into the current buffer"}},
        {"Setup options",
         {"Toggle COM1/COM2 serial communication port", "Confirmation Message Control",
          "Enter to toggle Color/Monochrome display"}},
    };
    state.settings.radio_type = RadioType::type_p;
    MainMenu m(program);
    Labels want;
    // Builds the key script and the expected texts in step, so that snapshot n belongs to want[n].
    // The 7 bar items and 28 listed items make 35 snapshots.
    for (std::size_t b = 0; b < tree.size(); ++b) {
        if (b > 0) term.push_key(ui::key::right);
        term.push_snapshot();
        want.push_back(tree[b].bar);
        for (std::size_t i = 0; i < tree[b].items.size(); ++i) {
            term.push_key(ui::key::down);  // opens the pull-down, then moves down it
            term.push_snapshot();
            want.push_back(tree[b].items[i]);
        }
        // Back to the bar, so that the next Right moves along it. Quit has no items here, so no
        // pull-down was opened that would need closing.
        if (!tree[b].items.empty()) term.push_key(ui::key::esc);
    }
    push_quit();
    m.run();
    ASSERT_EQ(term.snapshots().size(), want.size());
    for (std::size_t n = 0; n < want.size(); ++n)
        EXPECT_EQ(cells(term.snapshots()[n][24], 0, 49), pad_right(want[n], 49)) << n;
}

TEST_F(MainMenuTest, FilesHotLettersReachEveryItemTheTextItemsLast)
{
    std::string ran;
    program.commands.read_configuration_from_file = [&] { ran += 'R'; };
    program.commands.write_configuration_to_file = [&] { ran += 'W'; };
    program.commands.print_current_configuration = [&] { ran += 'P'; };
    program.commands.export_configuration_as_text = [&] { ran += 'E'; };
    program.commands.import_configuration_from_text = [&] { ran += 'I'; };
    MainMenu m(program);
    for (char hot : {'R', 'W', 'P', 'E', 'I'}) term.push_keys({alt_letter('F'), hot});
    push_quit();
    m.run();
    EXPECT_EQ(ran, "RWPEI");
}

TEST_F(MainMenuTest, FileNameRowIsInRoleOne)
{
    MainMenu m(program);
    // The colours are read from inside the script because the main window exists only while the
    // menu runs. Column 70 lies in the file name's field, which covers columns 49 to 78.
    term.push_action([this] {
        EXPECT_EQ(term.attr_at(24, 70), ui::colour_palette()[1]);
        EXPECT_EQ(term.attr_at(12, 40), ui::colour_palette()[17]);  // the main window
    });
    push_quit();
    m.run();
}

TEST_F(MainMenuTest, ClearWorksheetAsksFirst)
{
    MainMenu m(program);
    state.files.data_file = "mine.dat";
    state.config.options.system_mode[2] = SystemMode::conventional;
    write_text(state.config.phone_numbers[0].phone_number, "5551234");
    term.push_keys({alt_letter('E'), 'W'});
    term.push_snapshot();
    term.push_key('n');
    // Runs between the two attempts, so it proves that the first answer left the worksheet alone;
    // after run() the second one has already cleared it.
    term.push_action([this] { EXPECT_EQ(state.config.options.system_mode[2], SystemMode::conventional); });
    term.push_keys({alt_letter('E'), 'W', 'Y'});
    push_quit();
    m.run();
    ASSERT_EQ(term.snapshots().size(), 1u);
    EXPECT_EQ(cells(term.snapshots()[0][11], 19, 39), "All Data in Configuration will be lost.");
    EXPECT_EQ(cells(term.snapshots()[0][13], 19, 32), "Press Y to execute, N to abort: ");
    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::unused);
    // Clearing also drops the name "mine.dat" for the default one, so a later save does not go to
    // the file the old data came from.
    EXPECT_EQ(state.files.data_file, "chanwise.dat");
    EXPECT_STREQ(state.config.phone_numbers[0].phone_number, "5551234");  // phone numbers are kept
}

TEST_F(MainMenuTest, ClearWorksheetOfAControlUnitResetsTheMessages)
{
    state.settings.radio_type = RadioType::corvane_control_unit;
    state.files.control_unit_file = "units.dat";
    state.config.options.system_mode[0] = SystemMode::corvane;
    // Filled with a value that no reset leaves behind, so the default status text can come only
    // from the clearing.
    std::memset(&state.unit_messages, 'x', sizeof state.unit_messages);
    MainMenu m(program);
    term.push_keys({alt_letter('E'), 'W', 'y'});
    push_quit();
    m.run();
    EXPECT_EQ(status_text(state.unit_messages, 0), " NO STATUS");
    EXPECT_EQ(state.files.control_unit_file, "ctrlunit.dat");
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::corvane);  // the radio configuration is not touched
}

TEST_F(MainMenuTest, AControlUnitImageOfTheOtherTypeSelectsIt)
{
    state.settings.radio_type = RadioType::kdx_control_unit;
    state.files.control_unit_file = "units.dat";
    state.files.current_file = "other.dat";
    {
        // The inner block ends the menu's life before the last check: the selection goes through
        // the program's menu pointer while a menu exists, and the pointer has to be null
        // afterwards.
        MainMenu m(program);
        state.unit_image.bytes.fill('.');
        state.unit_image.bytes[0] = 'C';
        state.unit_image.bytes[1] = 0x11;
        RadioType found{};
        // Takes the type from the image, not from the settings, which still say KDX at this point;
        // the selection below brings the settings, the mark and the file name into line with it.
        ASSERT_TRUE(decode_control_unit_image(state.unit_image, state.unit_messages, found));
        select_control_unit_type(app_command_context(program), found);  // as the unit commands do
        EXPECT_EQ(state.settings.radio_type, RadioType::corvane_control_unit);
        EXPECT_TRUE(m.menu().checked(m.items().corvane_unit));
        EXPECT_FALSE(m.menu().checked(m.items().kdx_unit));
        EXPECT_EQ(state.files.current_file, "units.dat");
        EXPECT_EQ(edit_labels(m), edit_unit);
    }
    EXPECT_EQ(program.menu, nullptr);  // no menu, no selector through it
}

TEST_F(MainMenuTest, WithoutPromptsNothingAsks)
{
    state.settings.display_prompts = false;
    state.config.options.system_mode[0] = SystemMode::kdx_standard;
    int deleted = 0;
    program.commands.delete_system = [&] { ++deleted; };
    MainMenu m(program);
    term.push_keys({alt_letter('E'), 'W'});     // Clear Worksheet at once
    term.push_keys({alt_letter('S'), 'D'});     // Delete a System at once
    // No answers are queued after these commands. A question would take the next command key for
    // its answer, or run past the end of the script and abort the test.
    term.push_key(alt_letter('Q'));             // Quit at once
    m.run();
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::unused);
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(file_exists("chanwise.dat"));
    EXPECT_EQ(term.keys_left(), 0u);
}

TEST_F(MainMenuTest, QuitAsksThenSavesInTheStartDirectory)
{
    MainMenu m(program);
    term.push_key(alt_letter('Q'));
    term.push_snapshot();
    term.push_key('x');                          // not an answer: a beep
    term.push_key('N');
    // Answering N has to return to the menu with nothing written; the file may appear only after
    // the second Quit is confirmed.
    term.push_action([this] { EXPECT_FALSE(file_exists("chanwise.dat")); });
    term.push_key(alt_letter('Q'));
    term.push_key('Y');
    m.run();
    ASSERT_EQ(term.snapshots().size(), 1u);
    const ui::ScreenText& s = term.snapshots()[0];
    EXPECT_EQ(cells(s[11], 19, 31), "Exit Program and return to DOS.");
    EXPECT_EQ(cells(s[13], 19, 15), "Press Y or N : ");
    EXPECT_GE(term.beeps(), 1);
    EXPECT_TRUE(file_exists("chanwise.dat"));
    // Leaving the menu also takes down its main window, and the program's handle to it is reset.
    EXPECT_EQ(main_window(program), ui::no_window);
}

TEST_F(MainMenuTest, DeleteASystemAsks)
{
    int deleted = 0;
    program.commands.delete_system = [&] { ++deleted; };
    MainMenu m(program);
    term.push_keys({alt_letter('S'), 'D'});
    term.push_snapshot();
    // The first question is refused and the second accepted, so a count of 1 shows that the
    // refusal really held the command back.
    term.push_keys({'n', alt_letter('S'), 'D', 'y'});
    push_quit();
    m.run();
    EXPECT_EQ(cells(term.snapshots()[0][11], 19, 32), "All Data in System will be lost.");
    EXPECT_EQ(deleted, 1);
}

TEST_F(MainMenuTest, WriteItemsPassPromptedAndMoveTheMark)
{
    std::vector<bool> writes;
    int reads = 0;
    program.commands.write_configuration = [&](bool prompted) { writes.push_back(prompted); };
    program.commands.read_configuration = [&] { ++reads; };
    MainMenu m(program);
    term.push_keys({alt_letter('R'), 'F'});
    // Checked in the middle of the script because the mark moves on with the next choice. It
    // starts on the prompted write, goes to the fast one and back, and ends on the read item, so
    // it shows the last command chosen and not a write setting.
    term.push_action([&] { EXPECT_TRUE(m.menu().checked(m.items().write_fast)); });
    term.push_keys({alt_letter('R'), 'P'});
    term.push_keys({alt_letter('R'), 'R'});
    push_quit();
    m.run();
    EXPECT_EQ(writes, (std::vector<bool>{false, true}));
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(m.menu().checked(m.items().read_radio));
    EXPECT_FALSE(m.menu().checked(m.items().write_prompted));
}

TEST_F(MainMenuTest, EditCorvaneUidNeedsACorvaneSystem)
{
    state.settings.radio_type = RadioType::type_b;
    int edits = 0;
    program.commands.edit_corvane_uid = [&] { ++edits; };
    MainMenu m(program);
    // Index 15 is the sixteenth system. Type P looks at indexes 0 to 13 and finds no Corvane
    // system; Type B looks at 0 to 15 and finds this one. The scan mode counts as Corvane too.
    state.config.options.system_mode[15] = SystemMode::corvane_scan;  // beyond a Type P radio's 14 systems
    term.push_keys({alt_letter('L'), 'P'});
    term.push_keys({alt_letter('E'), 'U'});
    term.push_snapshot();
    // Closes the message box; without this key the following Alt+L would go to the box and not to
    // the menu.
    term.push_key(ui::key::enter);
    // Back at Type B the same item works, so the change to 14 systems hid the sixteenth one
    // without erasing it.
    term.push_keys({alt_letter('L'), 'o'});     // Type B: 16 systems
    term.push_keys({alt_letter('E'), 'U'});
    push_quit();
    m.run();
    EXPECT_EQ(cells(term.snapshots()[0][11], 13, 25), "No Corvane system defined");
    EXPECT_EQ(edits, 1);
}

TEST_F(MainMenuTest, ClearPhoneNumbersZeroesThemAndOpensTheWorksheet)
{
    state.settings.radio_type = RadioType::type_p;
    for (PhoneNumber& p : state.config.phone_numbers) {
        p.write_protect = 1;
        write_text(p.phone_number, "911");
    }
    int edits = 0;
    program.commands.edit_phone_numbers = [&] { ++edits; };
    MainMenu m(program);
    // No answer key follows although prompts are on: this item clears at once, unlike Clear
    // Worksheet, and goes straight on to the phone number editor.
    term.push_keys({alt_letter('E'), 'C'});
    push_quit();
    m.run();
    PhoneNumber zero[phone_number_count] = {};
    // Compares the whole array byte by byte, so the write protection has to be cleared along with
    // the digits.
    EXPECT_EQ(std::memcmp(zero, state.config.phone_numbers, sizeof zero), 0);
    EXPECT_EQ(edits, 1);
}

TEST_F(MainMenuTest, EditCurrentWorksheetOfAControlUnitGetsAFullScreenWindow)
{
    state.settings.radio_type = RadioType::kdx_control_unit;
    int radio_edits = 0;
    ui::Window given = ui::no_window;
    program.commands.edit_current_worksheet = [&] { ++radio_edits; };
    // The window is examined inside the command because the menu owns it: it is made for the call
    // and destroyed after it, as the check of exists() below confirms. The command must not keep
    // the handle.
    program.commands.edit_control_unit_messages = [&](ui::Window w) {
        given = w;
        EXPECT_EQ(ui::rows(w), 25);
        EXPECT_EQ(ui::cols(w), 80);
        EXPECT_EQ(ui::role(w), 22);
        EXPECT_TRUE(ui::visible(w));
    };
    MainMenu m(program);
    term.push_keys({alt_letter('E'), 'E'});
    push_quit();
    m.run();
    EXPECT_NE(given, ui::no_window);
    EXPECT_FALSE(ui::exists(given));
    EXPECT_EQ(radio_edits, 0);
}

TEST_F(MainMenuTest, RefreshPaintsTheSummaryAndTheFileName)
{
    // The summary goes to the current window, which has to be the main window during a refresh.
    // The text written at row 3, column 2 is expected at the same place on the screen, so the
    // window starts at the top left corner.
    program.commands.paint_configuration_summary = [] { ui::write(ui::current(), 3, 2, -1, "SUMMARY"); };
    state.files.current_file = "a.dat";
    MainMenu m(program);
    term.push_snapshot();
    push_quit();
    m.run();
    EXPECT_EQ(cells(term.snapshots()[0][3], 2, 7), "SUMMARY");
    EXPECT_EQ(cells(term.snapshots()[0][24], 49, 30), pad_left("a.dat", 30));
}

TEST_F(MainMenuTest, PromptsToggle)
{
    MainMenu m(program);
    term.push_keys({alt_letter('T'), 'P'});
    // push_quit() would not do here: it looks at the setting while prompts are still on and would
    // queue a 'y' that no question takes.
    term.push_key(alt_letter('Q'));  // prompts are off now: no question
    m.run();
    EXPECT_FALSE(state.settings.display_prompts);
    EXPECT_EQ(m.menu().label(m.items().prompts), "No Display Prompts");
}

TEST_F(MainMenuTest, ColourToggleInstallsTheMonochromePalette)
{
    MainMenu m(program);
    term.push_action([this] { EXPECT_EQ(term.attr_at(12, 40), 0x1F); });
    term.push_keys({alt_letter('T'), 'C'});
    // The new palette has to reach what is already on the screen: the same cell of the main window
    // is read before and after the toggle.
    term.push_action([this] {
        EXPECT_EQ(term.attr_at(12, 40), ui::monochrome_palette()[17]);
        EXPECT_TRUE(term.monochrome());
    });
    push_quit();
    m.run();
    EXPECT_TRUE(state.settings.monochrome);
    EXPECT_TRUE(ui::monochrome_installed());
    EXPECT_EQ(m.menu().label(m.items().colour), "Monochrome display");
    // The installed palette belongs to the kit and not to the menu, and it is still in force after
    // run(), so the colour one is put back.
    ui::install_palette(false);
}

// ---------------------------------------------------------------------------
// The COM port toggle over real pseudo-terminals.
class ComToggleTest : public MainMenuTest {
protected:
    // The program's ports are closed before the pty pairs they are open on. The base class comes
    // last, since it ends the screen session and removes the directory.
    void TearDown() override
    {
        program.com_ports.close_all();
        close_pty_pair(com1_);
        close_pty_pair(com2_);
        MainMenuTest::TearDown();
    }
    // True when a byte sent through `port` arrives at the pty's far end.
    bool line_works(int port, PtyPair& pty)
    {
        program.com_ports.line(port).send_byte(0x5A);
        // The byte may need a moment to cross, so a read without a byte is repeated up to 100
        // times, 10 ms apart, about a second in all. The first byte to arrive decides, and a
        // different one counts as failure.
        for (int i = 0; i < 100; ++i) {
            unsigned char c = 0;
            if (read(pty.master, &c, 1) == 1) return c == 0x5A;
            usleep(10000);
        }
        return false;
    }
    PtyPair com1_, com2_;
};

// The other port cannot be opened: the toggle says so and keeps the working one.
struct FailingToggleCase {
    int working;  // 0 for COM1, 1 for COM2
    // Compared with exactly 50 cells of the message box, so the text has to be 50 characters long,
    // as both messages are.
    const char* message;
    const char* label;
};

class ComToggleFailing : public ComToggleTest, public ::testing::WithParamInterface<FailingToggleCase> {};

TEST_P(ComToggleFailing, KeepsTheWorkingPort)
{
    const FailingToggleCase& c = GetParam();
    PtyPair& pty = c.working == 0 ? com1_ : com2_;
    ASSERT_TRUE(open_pty_pair(pty));
    // These replace the paths the fixture had set: the working port leads to the pty and the other
    // one to a path that cannot be opened.
    setenv("CHANWISE_COM1", c.working == 0 ? pty.slave_path.c_str() : "/nonexistent", 1);
    setenv("CHANWISE_COM2", c.working == 1 ? pty.slave_path.c_str() : "/nonexistent", 1);
    state.settings.com_port = c.working;
    // Opened before the menu runs, so that the toggle has a live line to lose.
    ASSERT_EQ(program.com_ports.open(c.working), 0);
    MainMenu m(program);
    term.push_keys({alt_letter('T'), 'S'});
    term.push_snapshot();
    term.push_key(ui::key::enter);
    push_quit();
    m.run();
    EXPECT_EQ(cells(term.snapshots()[0][11], 13, 50), c.message);
    // The box names the device by the last part of its path, without the slash.
    EXPECT_EQ(cells(term.snapshots()[0][12], 13, 47), "nonexistent: no such device - cable plugged in?");
    EXPECT_EQ(state.settings.com_port, c.working);
    EXPECT_EQ(m.menu().label(m.items().com_port), c.label);
    // The setting and the label could be right with the line already closed, so a byte has to get
    // through as well.
    EXPECT_TRUE(line_works(c.working, pty));
}

INSTANTIATE_TEST_SUITE_P(
    Ports, ComToggleFailing,
    ::testing::Values(FailingToggleCase{0, "Failed to setup COM2 serial port. COM1 is selected", "COM1 Serial Port"},
                      FailingToggleCase{1, "Failed to setup COM1 serial port. COM2 is selected", "COM2 Serial Port"}),
    [](const ::testing::TestParamInfo<FailingToggleCase>& info) {
        // The name tells which port fails, the opposite of the one in `working`.
        return std::string(info.param.working == 0 ? "Com2Failing" : "Com1Failing");
    });

TEST_F(ComToggleTest, SwitchesToTheOtherPort)
{
    ASSERT_TRUE(open_pty_pair(com1_));
    ASSERT_TRUE(open_pty_pair(com2_));
    setenv("CHANWISE_COM1", com1_.slave_path.c_str(), 1);
    setenv("CHANWISE_COM2", com2_.slave_path.c_str(), 1);
    // Starts on COM1, so the byte that arrives on the second pty at the end shows that the line
    // itself moved and not just the label.
    ASSERT_EQ(program.com_ports.open(0), 0);
    MainMenu m(program);
    term.push_keys({alt_letter('T'), 'S'});
    push_quit();
    m.run();
    EXPECT_EQ(state.settings.com_port, 1);
    EXPECT_EQ(m.menu().label(m.items().com_port), "COM2 Serial Port");
    EXPECT_TRUE(line_works(1, com2_));
}

// ---------------------------------------------------------------------------
TEST_F(MainMenuTest, DosWindowWithoutAShell)
{
    const char* saved = std::getenv("SHELL");
    // Copied at once, because the pointer from getenv need not stay valid when the environment is
    // changed below.
    std::string saved_shell = saved ? saved : "";
    unsetenv("SHELL");
    MainMenu m(program);
    term.push_keys({alt_letter('F'), 'T'});
    term.push_snapshot();
    // The message stays until a key is pressed; the key is used up there and does not reach the
    // menu.
    term.push_key('x');
    push_quit();
    m.run();
    if (saved) setenv("SHELL", saved_shell.c_str(), 1);
    const ui::ScreenText& s = term.snapshots()[0];
    EXPECT_EQ(trimmed(s[0]), "< DOS Window - Type EXIT to quit >");
    EXPECT_EQ(trimmed(s[1]), msg_no_command_interpreter);
    EXPECT_EQ(term.suspends(), 0);
}

TEST_F(MainMenuTest, DosWindowRunsTheShellOutOfTheFullScreen)
{
    const char* saved = std::getenv("SHELL");
    std::string saved_shell = saved ? saved : "";
    // /bin/true exits at once and reads no input, so the test goes through the whole way out to a
    // shell and back without waiting for anyone to type EXIT.
    setenv("SHELL", "/bin/true", 1);
    MainMenu m(program);
    term.push_keys({alt_letter('F'), 'T'});
    term.push_snapshot();
    push_quit();
    m.run();
    if (saved) setenv("SHELL", saved_shell.c_str(), 1); else unsetenv("SHELL");
    // The full screen is given up once, for the shell. Without a shell, as in the test before, it
    // is not given up at all.
    EXPECT_EQ(term.suspends(), 1);
    // Back at the menu with the DOS windows gone.
    EXPECT_EQ(term.snapshots()[0][0].find("DOS Window"), std::string::npos);
    EXPECT_NE(term.snapshots()[0][0].find("Quit"), std::string::npos);
}

TEST_F(MainMenuTest, SerialPortDevicesKeepsATypedDeviceAndVerifyAfterWriteIsRemembered)
{
    // Takes away the path the fixture had set for COM2, so that the device reported at the end is
    // the one typed here.
    unsetenv("CHANWISE_COM2");
    MainMenu m(program);
    EXPECT_EQ(m.menu().label(m.items().verify_after_write), "No Verify After Write");
    // Setup, Serial Port Devices, COM2, the last entry ("type a path"), the
    // field emptied and the device typed.
    term.push_keys({alt_letter('T'), 'D', ui::key::down, ui::key::enter});
    // Taken while the list of devices is open, before End moves to its last entry, so the list's
    // title and that entry both have to be on it.
    term.push_snapshot();
    term.push_keys({ui::key::end, ui::key::enter, 25});
    for (char c : std::string("/dev/ttyUSB5")) term.push_key(c);
    term.push_key(ui::key::ctrl_enter);
    term.push_keys({alt_letter('T'), 'V'});
    push_quit();
    m.run();
    ASSERT_EQ(term.snapshots().size(), 1u);
    std::string screen;
    for (const std::string& row : term.snapshots()[0]) screen += row + "\n";
    EXPECT_NE(screen.find("type a path"), std::string::npos) << screen;
    EXPECT_NE(screen.find("COM2 Serial Device"), std::string::npos) << screen;
    EXPECT_EQ(program.com_ports.chosen_device(1), "/dev/ttyUSB5");
    EXPECT_EQ(program.com_ports.device(1), "/dev/ttyUSB5");
    EXPECT_TRUE(state.settings.verify_after_write);
    // Read back from the start directory and not from memory, which shows that the typed device
    // and the verify setting were both saved to disk and would be found by a later run.
    const LinkSettings kept = read_link_settings(state.files.start_directory);
    EXPECT_EQ(kept.com_device[1], "/dev/ttyUSB5");
    EXPECT_TRUE(kept.verify_after_write);
    EXPECT_EQ(m.menu().label(m.items().verify_after_write), "Verify After Write");
    program.com_ports.choose_device(1, "");
}

}  // namespace
