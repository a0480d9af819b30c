// Pick lists: a bordered window of entries, one highlighted; Up/Down move (with
// wrap-around when `wrap`), Home/End go to the first/last entry, PgUp/PgDn move by
// a page, Enter chooses, Esc cancels. More keys can end the list (end_keys), and a
// key hook sees every key first.
//
//   ui::PickList list;
//   list.row = 5; list.col = 10; list.role = 1; list.border_role = 5;
//   list.title = "Mode Selection";
//   list.items = {"KDX - Standard      Standard KDX Radio", ...};
//   ui::PickResult r = ui::run_pick_list(list, current);
//   if (r.key == ui::key::enter) use(r.index);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/window.h"

namespace ui {

struct PickList {
    int row = 0;             // screen position of the interior (the border is outside)
    int col = 0;
    int role = 22;           // entries
    int border_role = 22;
    int highlight_role = 1;  // the highlighted entry
    Line line = Line::single;
    std::string title;       // on the top border; empty = none
    std::vector<std::string> items;  // code page 437 text, one line each
    // A line below the entries (e.g. arrows and ", then Enter"); empty = none.
    std::string hint;
    int height = 0;          // entry rows shown (scrolling); 0 = all that fit the screen
    int width = 0;           // interior columns; 0 = the widest of items, title and hint
    bool wrap = true;        // Up on the first entry goes to the last, and back
    // Keys besides Enter and Esc that end the list (e.g. key::left, key::ctrl_enter).
    std::vector<int> end_keys;
    // Sees each key first; returns true when it took it. It may set `done` to end
    // the list (the result then carries that key and the highlighted entry), change
    // `index` to move the highlight, or both.
    std::function<bool(int key, int& index, bool& done)> key_hook;
};

struct PickResult {
    int index = -1;   // the highlighted entry when the list ended; -1 after Esc
    int key = 0;      // the key that ended it (key::enter, key::esc, an end key)
};

// Opens the list with entry `start` highlighted (clamped), runs it, closes it
// (the screen below is restored) and returns how it ended. An empty list returns
// {-1, key::esc} at once.
PickResult run_pick_list(const PickList& list, int start = 0);

}  // namespace ui
