/*
 * Runs run_pick_list on scripted keys and checks the box it draws, how the highlight moves and
 * what ends it. The fixture fills in one PickList, and a test changes only the fields it is about.
 * The call blocks until a key ends the list, so keys, snapshots and actions are queued beforehand.
 * The result pairs the chosen index with the key that ended the list.
 */
#include <string>
#include <vector>

#include "ui/kit_fixture.h"
#include "ui/picklist.h"

using namespace ui;

namespace {

struct PickListTest : KitTest {
    PickList list;
    PickListTest()
    {
        // The place of the first entry, not of the frame: the border is drawn at row 4, column 9.
        list.row = 5;
        list.col = 10;
        list.role = 1;
        list.border_role = 5;
        list.highlight_role = 9;
        list.title = "Mode";
        list.items = {"KDX - Standard", "Conventional", "System Unused"};
        list.hint = std::string("\x1e or \x1f, then Enter");
    }
};

}  // namespace

TEST_F(PickListTest, LayoutHighlightAndHint)
{
    term.push_snapshot();
    int lit = 0, plain = 0;
    // The colours must be read by an action while the list is open, since the screen is restored
    // before run_pick_list returns. Entry 1 is on row 6, entry 0 on row 5.
    term.push_action([&] {
        lit = term.attr_at(6, 11);
        plain = term.attr_at(5, 11);
    });
    term.push_key(key::enter);
    const PickResult r = run_pick_list(list, 1);
    EXPECT_EQ(r.index, 1);
    EXPECT_EQ(r.key, key::enter);
    const ScreenText& s = term.snapshots().at(0);
    // As wide as the widest of title, hint and entries (with a blank each side).
    EXPECT_EQ(columns(s[4], 9, 20), "┌───────Mode───────┐");
    // The hint is the widest at 18 columns, against 14 + 2 for this entry, so the box is 20 with
    // its borders.
    EXPECT_EQ(columns(s[5], 9, 20), "│ KDX - Standard   │");
    EXPECT_EQ(columns(s[6], 9, 20), "│ Conventional     │");
    EXPECT_EQ(columns(s[8], 9, 20), "│▲ or ▼, then Enter│");
    EXPECT_EQ(columns(s[9], 9, 20), "└──────────────────┘");
    EXPECT_EQ(lit, 0x17);
    EXPECT_EQ(plain, 0x71);
    EXPECT_EQ(term.row_text(5), std::string(80, ' ')) << "closed, screen restored";
}

TEST_F(PickListTest, MovesWrapAndEscapeCancels)
{
    struct Case {
        std::vector<int> keys;
        bool wrap;
        int index;
        int key;
    } cases[] = {
        {{key::up, key::enter}, true, 2, key::enter},
        {{key::up, key::enter}, false, 0, key::enter},
        {{key::down, key::down, key::down, key::enter}, true, 0, key::enter},
        {{key::end, key::enter}, true, 2, key::enter},
        {{key::end, key::home, key::enter}, true, 0, key::enter},
        {{key::pgdn, key::enter}, true, 2, key::enter},
        {{'q', key::down, key::esc}, true, -1, key::esc},
        {{key::down, key::left}, true, 1, key::left},  // an end key
        {{key::ctrl_enter}, true, 0, key::ctrl_enter},
    };
    // Keys listed here end the list and keep the index, unlike Escape, which gives -1.
    list.end_keys = {key::left, key::right, key::ctrl_enter};
    for (const Case& c : cases) {
        list.wrap = c.wrap;
        // The cases share one script, so each must use up its keys or the rest would go to the
        // next case.
        term.push_keys(c.keys);
        const PickResult r = run_pick_list(list, 0);
        EXPECT_EQ(r.index, c.index);
        EXPECT_EQ(r.key, c.key);
    }
    EXPECT_EQ(term.beeps(), 0);
}

TEST_F(PickListTest, ScrollsWhenTallerThanItsHeight)
{
    list.items.clear();
    for (int i = 0; i < 20; ++i) list.items.push_back("file" + std::to_string(i));
    list.height = 5;
    list.hint.clear();
    // PgDn moves by the height, from 0 to 5, and Down goes to 6. The list scrolls just far enough
    // to show it: 6 - 5 + 1 = 2 is the top entry.
    term.push_keys({key::pgdn, key::down});
    term.push_snapshot();
    term.push_key(key::enter);
    const PickResult r = run_pick_list(list, 0);
    EXPECT_EQ(r.index, 6);
    const ScreenText& s = term.snapshots().at(0);
    EXPECT_EQ(columns(s[5], 11, 5), "file2");
    EXPECT_EQ(columns(s[9], 11, 5), "file6");
    EXPECT_EQ(columns(s[10], 9, 1), "└");
}

TEST_F(PickListTest, KeyHookCanEndOrMove)
{
    // As the call guard list turns PgDn into a move of the form behind it.
    std::vector<int> seen;
    // Returning true means the hook has dealt with the key. F2 only moves the highlight; PgDn sets
    // done, which ends the list with that key and the index F2 left.
    list.key_hook = [&](int k, int& index, bool& done) {
        seen.push_back(k);
        if (k == key::pgdn) {
            done = true;
            return true;
        }
        if (k == key::f2) {
            index = 2;
            return true;
        }
        return false;
    };
    term.push_keys({key::f2, key::pgdn});
    const PickResult r = run_pick_list(list, 0);
    EXPECT_EQ(r.index, 2);
    EXPECT_EQ(r.key, key::pgdn);
    EXPECT_EQ(seen, (std::vector<int>{key::f2, key::pgdn}));
}

TEST_F(PickListTest, EmptyListEndsAtOnce)
{
    list.items.clear();
    // No key is scripted: the list must return without reading one, with the same result as a
    // cancel.
    const PickResult r = run_pick_list(list, 0);
    EXPECT_EQ(r.index, -1);
    EXPECT_EQ(r.key, key::esc);
}
