/*
 * Shows a menu bar with pull-downs and a description line, and runs the key loop that picks items
 * from it. All items sit in one flat vector and are tied together by parent ids; bar_item and
 * pull_index say what is highlighted and whether a pull-down is open. redraw builds the picture
 * from that state, so the other methods change the state first and then call it. run turns each
 * key into a new highlight or a chosen item, whose callback may add, remove or relabel items. For
 * that reason ids, not Node pointers, are what may be kept across a callback.
 */
#include "ui/menu.h"

#include <algorithm>
#include <cctype>

#include "ui/keys.h"

namespace ui {

namespace {

constexpr int description_width = 49;   // row 24, columns 0-48
constexpr std::uint8_t check_mark = 251;  // the tick of code page 437

// One item, on the bar when its parent is no_item. label and hot are the pair showing now;
// other_label and other_hot are the spare pair that flip swaps in. A hot or alt_key of 0 means the
// item has none.
struct Node {
    MenuItem id = no_item;
    MenuItem parent = no_item;
    std::string label;
    char hot = 0;
    std::string description;
    int alt_key = 0;
    Menu::Callback callback;
    bool has_alternate = false;
    std::string other_label;
    char other_hot = 0;
    bool flipped = false;
    bool checked = false;
};

// The cast is needed because toupper is undefined for negative values, and a char from 128 up may
// be negative.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Where the hot letter sits in the label: its first occurrence as given, else
// the first in either case; -1 when absent.
int hot_position(const std::string& label, char hot)
{
    if (hot == 0) return -1;
    // Trying the exact case first lets the caller pick the spot: in "Save As", 'A' gives 5 and 'a'
    // gives 1.
    std::size_t p = label.find(hot);
    if (p != std::string::npos) return static_cast<int>(p);
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (upper(label[i]) == upper(hot)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

struct Menu::Impl {
    std::vector<Node> nodes;  // display order within each parent
    MenuItem next_id = 1;
    MenuRoles roles;
    std::function<void(Menu&, MenuItem)> help;
    Window bar = no_window;
    Window desc = no_window;
    Window pull = no_window;
    MenuItem bar_item = no_item;   // highlighted bar item
    int pull_index = -1;           // highlighted row of the open pull-down, -1 none

    // The pointer goes into the vector, so it is good only until an item is added, inserted or
    // removed.
    Node* node(MenuItem id)
    {
        for (Node& n : nodes) {
            if (n.id == id) return &n;
        }
        return nullptr;
    }
    const Node* node(MenuItem id) const
    {
        for (const Node& n : nodes) {
            if (n.id == id) return &n;
        }
        return nullptr;
    }
    // Returns a copy of the ids in display order, so a caller can remove items while going through
    // it.
    std::vector<MenuItem> children(MenuItem parent) const
    {
        std::vector<MenuItem> out;
        for (const Node& n : nodes) {
            if (n.parent == parent) out.push_back(n.id);
        }
        return out;
    }
    bool open() const { return pull_index >= 0; }
    // Column of each bar item's first cell on row 0.
    std::vector<int> bar_columns() const
    {
        std::vector<int> cols;
        int c = 1;
        for (MenuItem id : children(no_item)) {
            cols.push_back(c);
            // Two more than the label, for a blank on each side: after a four-letter label at
            // column 1 the next one starts at column 7.
            c += static_cast<int>(node(id)->label.size()) + 2;
        }
        return cols;
    }
};

Menu::Menu() : impl_(new Impl) {}

Menu::~Menu()
{
    // The windows have to be closed while impl_ still holds their handles.
    hide();
    delete impl_;
}

// Adds the item as the last one under its parent; the first bar item added also becomes the
// highlighted one. Nothing is redrawn here, so on a visible menu the item appears with the next
// redraw.
MenuItem Menu::add(MenuItem parent, std::string label, std::string description, char hot,
                   int alt_key, Callback callback)
{
    Node n;
    n.id = impl_->next_id++;
    n.parent = parent;
    n.label = std::move(label);
    n.description = std::move(description);
    n.hot = hot;
    n.alt_key = alt_key;
    n.callback = std::move(callback);
    impl_->nodes.push_back(std::move(n));
    // n has been moved from, so the id is read back from the stored node.
    if (impl_->bar_item == no_item && parent == no_item) impl_->bar_item = impl_->nodes.back().id;
    return impl_->nodes.back().id;
}

// The new item gets the same parent as `after` and comes right behind it in the vector, hence also
// on the screen. An unknown `after` adds nothing and returns no_item.
MenuItem Menu::insert_after(MenuItem after, std::string label, std::string description,
                            char hot, int alt_key, Callback callback)
{
    auto& ns = impl_->nodes;
    auto it = std::find_if(ns.begin(), ns.end(), [&](const Node& n) { return n.id == after; });
    if (it == ns.end()) return no_item;
    Node n;
    n.id = impl_->next_id++;
    n.parent = it->parent;
    n.label = std::move(label);
    n.description = std::move(description);
    n.hot = hot;
    n.alt_key = alt_key;
    n.callback = std::move(callback);
    const MenuItem id = n.id;
    ns.insert(it + 1, std::move(n));
    return id;
}

// Removes the item and everything below it, children first, so no node is left with a parent that
// is gone.
void Menu::remove(MenuItem item)
{
    auto& ns = impl_->nodes;
    for (MenuItem child : impl_->children(item)) remove(child);
    // Looked up only after the children are erased, because each erase can move the nodes.
    const Node* n = impl_->node(item);
    if (!n) return;
    const MenuItem parent = n->parent;
    // The highlight goes to the right neighbour, else to the left one, else to none: of A B C,
    // removing B lights C, and removing C lights B. This has to come before the erase, while the
    // item still has a position on the bar.
    if (impl_->bar_item == item) {
        auto bar = impl_->children(no_item);
        auto pos = std::find(bar.begin(), bar.end(), item);
        impl_->bar_item = no_item;
        if (pos != bar.end() && pos + 1 != bar.end()) impl_->bar_item = *(pos + 1);
        else if (pos != bar.begin() && pos != bar.end()) impl_->bar_item = *(pos - 1);
        impl_->pull_index = -1;
    }
    ns.erase(std::remove_if(ns.begin(), ns.end(), [&](const Node& x) { return x.id == item; }),
             ns.end());
    // Keeps the highlighted row inside a shrunken pull-down: with row 2 of three lit, removing one
    // gives min(2, 1) = 1. A pull-down left without rows is closed.
    if (parent != no_item && parent == impl_->bar_item && impl_->open()) {
        const int count = static_cast<int>(impl_->children(parent).size());
        if (count == 0) impl_->pull_index = -1;
        else impl_->pull_index = std::min(impl_->pull_index, count - 1);
    }
    if (exists(impl_->bar)) redraw();
}

bool Menu::contains(MenuItem item) const { return impl_->node(item) != nullptr; }

// Only stores the spare label; the visible one does not change, so no redraw is needed.
void Menu::set_alternate(MenuItem item, std::string label, char hot)
{
    if (Node* n = impl_->node(item)) {
        n->has_alternate = true;
        n->other_label = std::move(label);
        n->other_hot = hot;
    }
}

bool Menu::showing_alternate(MenuItem item) const
{
    const Node* n = impl_->node(item);
    return n && n->flipped;
}

// Swapping keeps both pairs, so a second flip restores the first. An item without an alternate is
// left alone.
void Menu::flip(MenuItem item)
{
    Node* n = impl_->node(item);
    if (!n || !n->has_alternate) return;
    std::swap(n->label, n->other_label);
    std::swap(n->hot, n->other_hot);
    n->flipped = !n->flipped;
    if (exists(impl_->bar)) redraw();
}

const std::string& Menu::label(MenuItem item) const
{
    // Gives the returned reference something to refer to when the item is unknown. For a known
    // item the reference lasts only until the items change.
    static const std::string none;
    const Node* n = impl_->node(item);
    return n ? n->label : none;
}

// Replaces the pair showing now; the spare pair for flip stays as it is.
void Menu::set_label(MenuItem item, std::string label, char hot)
{
    if (Node* n = impl_->node(item)) {
        n->label = std::move(label);
        n->hot = hot;
        if (exists(impl_->bar)) redraw();
    }
}

void Menu::set_description(MenuItem item, std::string description)
{
    // No redraw here: the new text shows the next time the menu is drawn.
    if (Node* n = impl_->node(item)) n->description = std::move(description);
}

void Menu::set_callback(MenuItem item, Callback callback)
{
    if (Node* n = impl_->node(item)) n->callback = std::move(callback);
}

// The mark is drawn only in a pull-down; on a bar item the flag is stored but not shown.
void Menu::check(MenuItem item, bool on)
{
    if (Node* n = impl_->node(item)) {
        n->checked = on;
        if (exists(impl_->bar)) redraw();
    }
}

bool Menu::checked(MenuItem item) const
{
    const Node* n = impl_->node(item);
    return n && n->checked;
}

void Menu::set_roles(const MenuRoles& roles)
{
    impl_->roles = roles;
    if (exists(impl_->bar)) redraw();
}

void Menu::set_help(std::function<void(Menu&, MenuItem)> help) { impl_->help = std::move(help); }

std::vector<MenuItem> Menu::items(MenuItem parent) const { return impl_->children(parent); }

MenuItem Menu::parent(MenuItem item) const
{
    const Node* n = impl_->node(item);
    return n ? n->parent : no_item;
}

// Closes the windows but keeps the items and the highlight, so the menu can be shown again. A
// second call finds no handles and closes nothing.
void Menu::hide()
{
    for (Window* w : {&impl_->pull, &impl_->desc, &impl_->bar}) {
        if (*w != no_window) close(*w);
        *w = no_window;
    }
}

// Draws the whole menu from the current state. The bar and description windows are created once
// and then cleared and refilled; the pull-down is made anew each time, since its size and place
// depend on the highlighted bar item.
void Menu::redraw()
{
    Impl& m = *impl_;
    const MenuRoles& r = m.roles;
    if (!exists(m.bar)) {
        m.bar = create(1, screen_cols, r.bar);
        m.desc = create(1, description_width, r.bar);
        place(m.desc, screen_rows - 1, 0);
    }
    show(m.bar);
    show(m.desc);

    // The bar.
    clear(m.bar);
    const auto bar = m.children(no_item);
    const auto cols = m.bar_columns();
    for (std::size_t i = 0; i < bar.size(); ++i) {
        const Node& n = *m.node(bar[i]);
        const bool lit = n.id == m.bar_item;
        const int base = lit ? r.selected : r.bar;
        const int width = static_cast<int>(n.label.size()) + 2;
        // The fill starts one cell left of the label: a four-letter label at column 1 covers
        // columns 0 to 5, and the next item's blank is column 6.
        fill(m.bar, 0, cols[i] - 1, width, base);
        write(m.bar, 0, cols[i], base, n.label);
        const int hp = hot_position(n.label, n.hot);
        // The hot letter is put over the label already written. A highlighted item keeps a single
        // colour.
        if (hp >= 0 && !lit) {
            put_char(m.bar, 0, cols[i] + hp, r.hot, static_cast<std::uint8_t>(n.label[static_cast<std::size_t>(hp)]));
        }
    }

    // The pull-down of the highlighted bar item, when open.
    if (m.pull != no_window) {
        close(m.pull);
        m.pull = no_window;
    }
    const Node* lit_bar = m.node(m.bar_item);
    std::string description;
    if (lit_bar) description = lit_bar->description;
    const auto kids = m.children(m.bar_item);
    if (m.open() && !kids.empty()) {
        std::size_t widest = 0;
        for (MenuItem id : kids) widest = std::max(widest, m.node(id)->label.size());
        const int width = static_cast<int>(widest) + 2;  // mark column, label, a blank
        const int height = static_cast<int>(kids.size());
        const auto pos = std::find(bar.begin(), bar.end(), m.bar_item) - bar.begin();
        int col = cols[static_cast<std::size_t>(pos)];
        // Keeps a free column on each side for the border: a pull-down 12 wide starts at column 67
        // at most and ends at 78 of 0-79. The inner max keeps the upper bound from falling below
        // 1, which clamp does not allow.
        col = std::clamp(col, 1, std::max(1, screen_cols - 1 - width));
        m.pull = create(height, width, r.bar);
        place(m.pull, 2, col);
        border(m.pull, r.border, Line::single);
        for (int i = 0; i < height; ++i) {
            const Node& n = *m.node(kids[static_cast<std::size_t>(i)]);
            const bool lit = i == m.pull_index;
            const int base = lit ? r.selected : r.bar;
            fill(m.pull, i, 0, width, base);
            if (n.checked) put_char(m.pull, i, 0, base, check_mark);
            write(m.pull, i, 1, base, n.label);
            const int hp = hot_position(n.label, n.hot);
            if (hp >= 0 && !lit) {
                put_char(m.pull, i, 1 + hp, r.hot, static_cast<std::uint8_t>(n.label[static_cast<std::size_t>(hp)]));
            }
            // The highlighted row's description replaces that of the bar item.
            if (lit) description = n.description;
        }
        show(m.pull);
    } else {
        // An open pull-down must have rows: run takes the row index modulo their number.
        m.pull_index = -1;
    }

    // The description line: columns 0-48 only.
    clear(m.desc);
    write(m.desc, 0, 0, r.bar, description.substr(0, description_width));
}

// Returns the item whose callback ended the loop, or no_item if a key arrives and the bar is
// empty. The menu stays on the screen afterwards; taking it off is up to the caller, through hide.
MenuItem Menu::run()
{
    Impl& m = *impl_;
    if (m.bar_item == no_item || !m.node(m.bar_item)) {
        const auto bar = m.children(no_item);
        m.bar_item = bar.empty() ? no_item : bar.front();
    }
    m.pull_index = -1;
    redraw();

    // Chooses an item: opens a bar item's pull-down, or flips and runs the item.
    // Returns true when its callback ended the loop.
    auto choose = [&](MenuItem id) -> bool {
        // The pointer stays good through redraw and flip, which neither add nor remove nodes, but
        // must not be used after the callback.
        Node* n = m.node(id);
        if (!n) return false;
        if (n->parent == no_item) {
            m.bar_item = id;
            if (!m.children(id).empty()) {
                m.pull_index = 0;
                redraw();
                return false;
            }
        }
        m.pull_index = -1;  // the pull-down closes while the command runs
        redraw();
        // Flipped before the callback runs, so showing_alternate already tells it the new state.
        if (n->has_alternate) flip(id);
        bool end_loop = false;
        Callback cb = n->callback;  // the callback may remove its own item
        if (cb) cb(*this, id, end_loop);
        if (!m.node(m.bar_item)) {
            const auto bar = m.children(no_item);
            m.bar_item = bar.empty() ? no_item : bar.front();
        }
        m.pull_index = -1;
        // Also brings back a menu that the callback has hidden, even when the loop is about to
        // end.
        redraw();
        return end_loop;
    };

    for (;;) {
        const int k = wait_key();
        // Fetched again after each key, because a callback or the help function may have changed
        // the items.
        const auto bar = m.children(no_item);
        if (bar.empty()) return no_item;
        auto bar_pos = std::find(bar.begin(), bar.end(), m.bar_item) - bar.begin();
        if (bar_pos >= static_cast<long>(bar.size())) bar_pos = 0;
        const auto kids = m.children(m.bar_item);
        MenuItem chosen = no_item;

        // Help gets the highlighted row of an open pull-down, otherwise the bar item.
        if (k == key::f1) {
            MenuItem lit = m.bar_item;
            if (m.open() && m.pull_index < static_cast<int>(kids.size()))
                lit = kids[static_cast<std::size_t>(m.pull_index)];
            if (m.help) m.help(*this, lit);
            redraw();
            continue;
        }
        if (k == key::left || k == key::right) {
            const long n = static_cast<long>(bar.size());
            // Adding n - 1 steps left without going negative: with four items, left from 0 gives 3
            // % 4 = 3.
            bar_pos = (bar_pos + (k == key::right ? 1 : n - 1)) % n;
            const bool was_open = m.open();
            m.bar_item = bar[static_cast<std::size_t>(bar_pos)];
            // An open pull-down moves along to the new bar item and starts at its first row.
            // Passing an item without children closes it, and it stays closed on the next step.
            m.pull_index = (was_open && !m.children(m.bar_item).empty()) ? 0 : -1;
            redraw();
            continue;
        }
        // Escape closes the pull-down but never leaves the loop; only a callback or an empty bar
        // does that.
        if (k == key::esc) {
            m.pull_index = -1;
            redraw();
            continue;
        }
        if (m.open()) {
            const int count = static_cast<int>(kids.size());
            if (k == key::up || k == key::down) {
                // Wraps at both ends: with three rows, up from row 0 gives (0 + 2) % 3 = 2.
                m.pull_index = (m.pull_index + (k == key::down ? 1 : count - 1)) % count;
                redraw();
                continue;
            }
            if (k == key::enter) {
                chosen = kids[static_cast<std::size_t>(m.pull_index)];
            } else if (key::is_char(k)) {
                // While a pull-down is open, letters pick among its rows only, not on the bar; the
                // first match in display order wins.
                for (MenuItem id : kids) {
                    const Node& n = *m.node(id);
                    if (n.hot != 0 && upper(n.hot) == upper(static_cast<char>(k))) {
                        chosen = id;
                        break;
                    }
                }
            }
        } else {
            // Down only opens a pull-down: on an item without one (Quit) it must
            // not run the item, which without prompts would end the program.
            if (k == key::enter || (k == key::down && !kids.empty())) {
                chosen = m.bar_item;
            } else if (key::is_char(k)) {
                for (MenuItem id : bar) {
                    const Node& n = *m.node(id);
                    if (n.hot != 0 && upper(n.hot) == upper(static_cast<char>(k))) {
                        chosen = id;
                        break;
                    }
                }
            }
        }
        // Key 0 is kept out because items without an Alt key store 0 and would all match it.
        if (chosen == no_item && k != 0) {
            // Alt keys: the open pull-down first, then the bar, then any item.
            auto find_alt = [&](const std::vector<MenuItem>& ids) {
                for (MenuItem id : ids) {
                    if (m.node(id)->alt_key == k) return id;
                }
                return no_item;
            };
            if (m.open()) chosen = find_alt(kids);
            if (chosen == no_item) chosen = find_alt(bar);
            if (chosen == no_item) {
                for (const Node& n : m.nodes) {
                    if (n.alt_key == k) {
                        chosen = n.id;
                        break;
                    }
                }
            }
            // Moves the highlight to the bar item the command belongs to, since an Alt key can
            // pick an item from a pull-down that is not open.
            if (chosen != no_item && m.node(chosen)->parent != no_item) {
                m.bar_item = m.node(chosen)->parent;
            }
        }
        if (chosen == no_item) continue;
        if (choose(chosen)) return chosen;
    }
}

}  // namespace ui
