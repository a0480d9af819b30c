// The pull-down menu bar: bar items on screen row 0, each either running its own
// callback or opening a pull-down of items below it, and the description of the
// highlighted item on row 24 from column 0 (columns 0-48 only; the rest of the row
// belongs to the screen beneath).
//
// Keys: Left/Right move along the bar (and between open pull-downs), Down or Enter
// on a bar item opens its pull-down (Enter runs a bar item that has none; Down
// does nothing there), Up/Down move in a pull-down, Enter chooses,
// the hot letter (either case) of an item chooses it (bar items while no pull-down
// is open, the pull-down's items while one is), Alt keys choose from anywhere (the
// open pull-down's items first, then the bar, then any item), Escape closes an open
// pull-down and never leaves the bar, F1 calls the help hook.
//
// Choosing an item that has no pull-down first flips it to its alternate label (if
// it has one) and then runs its callback; the callback sets end_loop to make run()
// return that item. Callbacks may change the menu (labels, marks, insert, remove).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/window.h"

namespace ui {

using MenuItem = int;
constexpr MenuItem no_item = 0;

struct MenuRoles {
    int bar = 1;        // bar and pull-down text, description line
    int hot = 13;       // hot letter
    int selected = 9;   // highlighted item
    int border = 5;     // pull-down border
};

class Menu {
public:
    using Callback = std::function<void(Menu& menu, MenuItem item, bool& end_loop)>;

    Menu();
    ~Menu();  // closes its windows
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Appends an item to the bar (parent no_item) or to a bar item's pull-down.
    // `description` empty = none (the description line is blanked). `hot` is the
    // letter highlighted and typed to choose (0 none; matched in either case on the
    // first such letter of the label). `alt_key` e.g. key::alt_letter('Q'), 0 none.
    MenuItem add(MenuItem parent, std::string label, std::string description, char hot,
                 int alt_key, Callback callback = nullptr);
    // Inserts an item right after `after`, in the same pull-down (or on the bar).
    MenuItem insert_after(MenuItem after, std::string label, std::string description,
                          char hot, int alt_key, Callback callback = nullptr);
    void remove(MenuItem item);  // a bar item takes its pull-down with it
    bool contains(MenuItem item) const;

    // The other label and hot letter; choosing the item flips between the two.
    void set_alternate(MenuItem item, std::string label, char hot);
    bool showing_alternate(MenuItem item) const;
    void flip(MenuItem item);                  // flips without running the callback
    const std::string& label(MenuItem item) const;  // the label now shown
    void set_label(MenuItem item, std::string label, char hot);
    void set_description(MenuItem item, std::string description);
    void set_callback(MenuItem item, Callback callback);

    void check(MenuItem item, bool on);        // check mark (a tick before the label)
    bool checked(MenuItem item) const;

    void set_roles(const MenuRoles& roles);
    void set_help(std::function<void(Menu&, MenuItem highlighted)> help);

    // Children of an item in display order (no_item: the bar items).
    std::vector<MenuItem> items(MenuItem parent = no_item) const;
    MenuItem parent(MenuItem item) const;

    // Shows the bar and runs the loop until a callback ends it; returns that item.
    // The bar and the description line stay on screen after it returns, until
    // hide() or the menu is destroyed.
    MenuItem run();
    void redraw();
    void hide();

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace ui
