/*
 * Drives a whole Menu from scripted keys and checks the screen, the callbacks and the item that
 * run returns. The fixture builds a bar with Quit, Select, Edit and Setup, three of them with
 * pull-downs, over a main window whose bottom row holds descriptions. Each test queues its keys
 * and snapshots first and then calls run, which reads them until the Quit callback ends it. That
 * is why the scripts finish by choosing Quit: without it, run would read past the script.
 */
#include <string>
#include <vector>

#include "ui/kit_fixture.h"
#include "ui/menu.h"

using namespace ui;

namespace {

struct MenuTest : KitTest {
    Menu menu;
    // The order shows which callback ran first. Labels are taken inside the callback, so a label
    // that changes is recorded as it stood at that moment.
    std::vector<std::string> ran;  // labels as their callbacks saw them
    MenuItem quit{}, select{}, type_a{}, type_b{}, edit{}, worksheet{}, clear_ws{}, setup{}, com{};
    Window main_window{};

    MenuTest()
    {
        main_window = create(25, 80, 17);
        show(main_window);
        // 49 + 30 + 1 blank fills the 80 columns. Descriptions use columns 0 to 48, and the file
        // name is right-aligned after them.
        writef(main_window, 24, 0, 1, "%49s%30s ", "", "chanwise.dat");
        auto note = [this](Menu& m, MenuItem item, bool&) { ran.push_back(m.label(item)); };
        quit = menu.add(no_item, "Quit", "Quit and Exit to DOS", 'Q', key::alt_letter('Q'),
                        [this](Menu& m, MenuItem item, bool& end) {
                            ran.push_back(m.label(item));
                            // Setting end makes run return this item. The other callbacks leave it
                            // alone, so the menu goes on after them.
                            end = true;
                        });
        select = menu.add(no_item, "Select", "Select type of Radio", 'l', key::alt_letter('L'));
        type_a = menu.add(select, "Mobile   - Type A", "", 'M', key::alt_letter('M'), note);
        type_b = menu.add(select, "Mobile   - Type B", "", 'o', key::alt_letter('O'), note);
        edit = menu.add(no_item, " Edit", "Edit Radio Parameters and Test Channels", 'E',
                        key::alt_letter('E'));
        // The 0 stands where other items give an Alt code: this item is reached by its letter or
        // the highlight in the open pull-down.
        worksheet = menu.add(edit, "Edit Current Worksheet", "Edit radio options and systems",
                             'E', 0, note);
        clear_ws = menu.add(edit, "Clear Worksheet", "Clear all systems and set default options",
                            'W', 0, note);
        setup = menu.add(no_item, " Setup", "Setup options", 't', key::alt_letter('T'));
        com = menu.add(setup, "COM1 Serial Port", "Toggle COM1/COM2 serial communication port",
                       'S', 0, [this](Menu& m, MenuItem item, bool&) {
                           ran.push_back(m.label(item) + (m.showing_alternate(item) ? " (alt)" : ""));
                       });
        menu.set_alternate(com, "COM2 Serial Port", 'M');
        menu.check(type_a, true);
    }
};

}  // namespace

TEST_F(MenuTest, BarDescriptionLineAndRoles)
{
    term.push_snapshot();
    term.push_key(key::alt_letter('Q'));
    EXPECT_EQ(menu.run(), quit);
    const ScreenText& s = term.snapshots().at(0);
    EXPECT_EQ(columns(s[0], 0, 31), " Quit  Select   Edit   Setup   ");
    EXPECT_EQ(columns(s[24], 0, 49), "Quit and Exit to DOS" + std::string(29, ' '));
    EXPECT_EQ(columns(s[24], 49, 31), "                  chanwise.dat ") << "the file name stays";
    // The highlighted item in role 9, the hot letters in role 13, the rest in role 1.
    EXPECT_EQ(term.attr_at(0, 1), 0x17);
    // " Quit " takes columns 0 to 5 and Select starts with a blank at 6, so 'S' is at 7, 'e' at 8
    // and 'l' at 9.
    EXPECT_EQ(term.attr_at(0, 8), 0x71);   // 'e' of Select
    EXPECT_EQ(term.attr_at(0, 9), 0x74);   // 'l', its hot letter
    EXPECT_EQ(term.attr_at(24, 0), 0x71);
    EXPECT_EQ(ran, std::vector<std::string>{"Quit"});
}

TEST_F(MenuTest, PullDownWithCheckMarkHotLettersAndDescriptions)
{
    term.push_keys({key::right, key::enter});
    term.push_snapshot();
    term.push_key(key::down);
    term.push_snapshot();
    term.push_key('o');   // hot letter of Type B, typed in lower case
    term.push_snapshot();
    term.push_key(key::alt_letter('Q'));
    menu.run();
    const ScreenText& open = term.snapshots().at(0);
    // The box starts at column 6, where Select's cell on the bar starts. The longest label is 17
    // wide, plus the check mark column, a blank and two borders: 21.
    EXPECT_EQ(columns(open[1], 6, 21), "┌───────────────────┐");
    EXPECT_EQ(columns(open[2], 6, 21), "│√Mobile   - Type A │");
    EXPECT_EQ(columns(open[3], 6, 21), "│ Mobile   - Type B │");
    EXPECT_EQ(columns(open[4], 6, 21), "└───────────────────┘");
    EXPECT_EQ(columns(open[24], 0, 49), std::string(49, ' ')) << "no description: blank";
    EXPECT_EQ(columns(term.snapshots().at(1)[24], 0, 49), std::string(49, ' '));
    // After choosing, the pull-down is closed and the main window shows again.
    EXPECT_EQ(columns(term.snapshots().at(2)[2], 6, 21), std::string(21, ' '));
    EXPECT_EQ(ran, (std::vector<std::string>{"Mobile   - Type B", "Quit"}));
}

TEST_F(MenuTest, EscapeClosesThePullDownButNeverLeavesTheBar)
{
    term.push_keys({key::alt_letter('E'), key::down});
    term.push_snapshot();
    // The first Escape closes the pull-down. The second finds only the bar and must change
    // nothing, or the keys after the snapshot would not reach the menu.
    term.push_keys({key::esc, key::esc});
    term.push_snapshot();
    // Down had moved to Clear Worksheet before the Escape, yet Enter now runs Edit Current
    // Worksheet: a pull-down opened again starts at its first item.
    term.push_keys({key::enter, key::enter});  // Edit is still highlighted: open, choose
    term.push_key(key::alt_letter('Q'));
    EXPECT_EQ(menu.run(), quit);
    EXPECT_EQ(columns(term.snapshots().at(0)[24], 0, 41), "Clear all systems and set default options");
    EXPECT_EQ(columns(term.snapshots().at(1)[3], 14, 10), std::string(10, ' '));
    EXPECT_EQ(columns(term.snapshots().at(1)[24], 0, 39), "Edit Radio Parameters and Test Channels");
    EXPECT_EQ(ran, (std::vector<std::string>{"Edit Current Worksheet", "Quit"}));
}

TEST_F(MenuTest, DownOnABarItemWithoutAPullDownDoesNothing)
{
    term.push_keys({key::down, key::down});  // Quit is highlighted
    term.push_snapshot();
    term.push_key(key::enter);               // Enter runs it
    EXPECT_EQ(menu.run(), quit);
    // The snapshot is taken only when a key after the two Downs is asked for, so a Down that ended
    // run would leave none.
    EXPECT_EQ(term.snapshots().size(), 1u) << "Down ended the menu";
    EXPECT_EQ(ran, std::vector<std::string>{"Quit"});
}

TEST_F(MenuTest, ArrowsWrapAlongTheBarAndMoveBetweenOpenPullDowns)
{
    term.push_keys({key::left, key::enter});  // wraps to Setup and opens it
    term.push_snapshot();
    // With a pull-down open, Left moves from Setup to Edit and opens Edit's in its place. The one
    // Enter therefore chooses an item; if only the bar had moved, it would merely open the
    // pull-down.
    term.push_keys({key::left, key::enter});  // Edit's pull-down, first item
    term.push_key(key::alt_letter('Q'));
    menu.run();
    EXPECT_EQ(columns(term.snapshots().at(0)[2], 21, 20), "│ COM1 Serial Port │");
    EXPECT_EQ(ran, (std::vector<std::string>{"Edit Current Worksheet", "Quit"}));
}

TEST_F(MenuTest, AlternateLabelFlipsBeforeTheCallback)
{
    // 's' is the first label's hot letter. Choosing flips the item to COM2 before the callback
    // looks at it, and 'm' then flips it back to COM1.
    term.push_keys({key::alt_letter('T'), 's'});
    term.push_keys({key::alt_letter('T')});
    term.push_snapshot();
    term.push_keys({'m'});  // the alternate's hot letter now
    term.push_key(key::alt_letter('Q'));
    menu.run();
    EXPECT_EQ(ran, (std::vector<std::string>{"COM2 Serial Port (alt)", "COM1 Serial Port", "Quit"}));
    EXPECT_EQ(columns(term.snapshots().at(0)[2], 22, 17), " COM2 Serial Port");
    EXPECT_FALSE(menu.showing_alternate(com));
}

TEST_F(MenuTest, InsertAfterRemoveAndCheckMarks)
{
    const MenuItem uid = menu.insert_after(worksheet, "Edit Corvane UID", "", 'U', 0,
                                           [this](Menu&, MenuItem, bool&) { ran.push_back("uid"); });
    EXPECT_EQ(menu.items(edit), (std::vector<MenuItem>{worksheet, uid, clear_ws}));
    term.push_keys({key::alt_letter('E'), 'u'});
    term.push_key(key::alt_letter('E'));
    term.push_snapshot();
    term.push_key(key::esc);
    // Runs once the Escape has been read and the next key is asked for, so the item is removed
    // inside run but with its pull-down already closed.
    term.push_action([&] {
        menu.remove(uid);
        menu.check(type_a, false);
        menu.check(type_b, true);
    });
    term.push_key(key::alt_letter('L'));
    term.push_snapshot();
    term.push_keys({'u', key::esc});  // no such item any more: ignored
    term.push_key(key::alt_letter('Q'));
    menu.run();
    EXPECT_EQ(ran, (std::vector<std::string>{"uid", "Quit"}));
    EXPECT_EQ(columns(term.snapshots().at(0)[3], 15, 18), " Edit Corvane UID ");
    // Column 7 is the check mark's place: a blank for Type A once unchecked, the mark for Type B.
    EXPECT_EQ(columns(term.snapshots().at(1)[2], 7, 3), " Mo");
    EXPECT_EQ(columns(term.snapshots().at(1)[3], 7, 3), "√Mo");
    EXPECT_FALSE(menu.contains(uid));
    EXPECT_EQ(menu.items(edit), (std::vector<MenuItem>{worksheet, clear_ws}));
}

TEST_F(MenuTest, AltKeysReachPullDownItemsAndTheHelpHook)
{
    MenuItem helped = no_item;
    menu.set_help([&](Menu&, MenuItem item) { helped = item; });
    // Type B's own Alt key works with no pull-down open. F1 later passes the highlighted pull-down
    // item to the hook, not Edit on the bar, and the menu keeps running.
    term.push_keys({key::alt_letter('O')});  // Type B from the bar
    term.push_keys({key::alt_letter('E'), key::down, key::f1});
    term.push_key(key::alt_letter('Q'));
    menu.run();
    EXPECT_EQ(ran, (std::vector<std::string>{"Mobile   - Type B", "Quit"}));
    EXPECT_EQ(helped, clear_ws);
}

TEST_F(MenuTest, LongDescriptionsStopAtColumn48)
{
    menu.set_description(quit, std::string(60, 'x'));
    term.push_snapshot();
    term.push_key(key::alt_letter('Q'));
    menu.run();
    // 49 of the 60 letters fit. The next 18 blanks are the padding that right-aligns the 12-letter
    // file name in its 30 columns.
    EXPECT_EQ(term.snapshots().at(0)[24], std::string(49, 'x') + std::string(18, ' ') +
                                              "chanwise.dat ");
}
