/*
 * Runs a modal list: it sizes and opens a window, then loops reading a key, moving the highlight
 * and repainting until a key ends it. A key passes through the hook first, then the end keys,
 * Enter, Esc and the movement keys. The loop is left only by break, so the window is closed on one
 * path.
 */
#include "ui/picklist.h"

#include <algorithm>

#include "ui/palette.h"

namespace ui {

namespace {

bool contains(const std::vector<int>& keys, int k)
{
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

}  // namespace

PickResult run_pick_list(const PickList& list, int start)
{
    const int count = static_cast<int>(list.items.size());
    // Must come before the clamps to count - 1 below, which need at least one entry.
    if (count == 0) return PickResult{-1, key::esc};

    std::size_t widest = list.title.size();
    widest = std::max(widest, list.hint.size());
    // Entries are written from column 1, so the 2 extra columns leave a blank on either side.
    for (const std::string& s : list.items) widest = std::max(widest, s.size() + 2);
    const int width = list.width > 0 ? list.width : static_cast<int>(widest);
    const int hint_rows = list.hint.empty() ? 0 : 1;
    // Entry rows: as asked, or as many as fit between the list's row and the
    // bottom border on the last screen row.
    const int room = std::max(1, screen_rows - 1 - list.row - hint_rows);
    // For example, 30 entries at row 5 with a hint leave room for 25 - 1 - 5 - 1 = 18 entry rows;
    // the rest scroll.
    const int height = std::clamp(list.height > 0 ? list.height : count, 1, room);

    const Window w = create(height + hint_rows, width, list.role);
    place(w, list.row, list.col);
    border(w, list.border_role, list.line);
    if (!list.title.empty()) title(w, list.border_role, list.title);

    int index = std::clamp(start, 0, count - 1);
    int top = 0;
    // Scrolls just far enough to keep the highlight in view: with height 10 and top 0, moving to
    // index 10 makes top 1. Rows past the last entry are only blanked.
    auto paint = [&] {
        if (index < top) top = index;
        if (index >= top + height) top = index - height + 1;
        for (int r = 0; r < height; ++r) {
            const int item = top + r;
            const int role = item == index ? marking_role(list.highlight_role, list.role) : list.role;
            fill(w, r, 0, width, role);
            if (item < count) write(w, r, 1, role, list.items[static_cast<std::size_t>(item)]);
        }
        if (hint_rows) {
            fill(w, height, 0, width, list.role);
            write(w, height, 0, list.role, list.hint);
        }
    };
    show(w);
    paint();

    PickResult result;
    for (;;) {
        const int k = wait_key();
        bool done = false;
        if (list.key_hook) {
            int moved = index;
            const bool taken = list.key_hook(k, moved, done);
            index = std::clamp(moved, 0, count - 1);
            // Tested before `taken`, so a hook that sets `done` ends the list whatever it returns.
            if (done) {
                result = PickResult{index, k};
                break;
            }
            if (taken) {
                paint();
                continue;
            }
        }
        // Tested before Enter and Esc: Esc listed as an end key returns the highlighted index, not
        // -1.
        if (contains(list.end_keys, k)) {
            result = PickResult{index, k};
            break;
        }
        if (k == key::enter) {
            result = PickResult{index, k};
            break;
        }
        if (k == key::esc) {
            result = PickResult{-1, k};
            break;
        }
        if (k == key::up) {
            index = index > 0 ? index - 1 : (list.wrap ? count - 1 : 0);
        } else if (k == key::down) {
            index = index < count - 1 ? index + 1 : (list.wrap ? 0 : count - 1);
        } else if (k == key::home) {
            index = 0;
        } else if (k == key::end) {
            index = count - 1;
        } else if (k == key::pgup) {
            // Paging stops at the first and last entry even when `wrap` is set.
            index = std::max(0, index - height);
        } else if (k == key::pgdn) {
            index = std::min(count - 1, index + height);
        } else {
            continue;
        }
        paint();
    }
    close(w);
    return result;
}

}  // namespace ui
