/*
 * Keeps a set of text windows and turns them into one screen of character cells for a backend to
 * show. Output calls write into a window's own cells and, if it is shown, set a dirty flag; the
 * next present() or screen_cells() rebuilds the whole screen from the window stack, bottom to top,
 * and clears the flag. The windows, the stack, the selection and the composed screen all live in
 * the one object returned by kit(). Handles are looked up afresh by each call, so a closed or
 * unknown one leads to no action or to a zero, blank or false result. Nothing reaches a backend
 * before start() or after shut_down().
 */
#include "ui/window.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "ui/kit_state.h"

namespace ui {

namespace detail {

Kit& kit()
{
    // Built on first use, with the palette filled in before any caller can compose with it.
    static Kit k = [] {
        Kit init;
        init.palette = colour_palette();
        return init;
    }();
    return k;
}

// The pointer leads into the windows container, so it must not be kept past a close(), start() or
// shut_down().
Win* find(Window w)
{
    auto& ws = kit().windows;
    auto it = ws.find(w);
    return it == ws.end() ? nullptr : &it->second;
}

void mark_dirty() { kit().dirty = true; }

}  // namespace detail

using detail::find;
using detail::kit;
using detail::mark_dirty;
using detail::Win;
using detail::WinCell;

namespace {

// Role 0 marks a cell that carries its own attribute, as put_cell() stores it; any other role
// becomes an attribute only when the cell is read.
std::uint8_t attr_of(const WinCell& c)
{
    return c.role == 0 ? c.attr : role_attr(c.role);
}

// Clips cell by cell, so a border lying partly off the screen loses just those cells. Interiors
// are clipped in compose() instead.
void put_screen(int r, int c, std::uint8_t ch, std::uint8_t attr)
{
    if (r < 0 || r >= screen_rows || c < 0 || c >= screen_cols) return;
    kit().screen[static_cast<std::size_t>(r * screen_cols + c)] = Cell{ch, attr};
}

// The frame lies one cell outside the interior: a window at row 5, column 10 with 3 rows and 20
// columns has its frame on rows 4 and 8 and on columns 9 and 30.
void compose_border(const Win& w)
{
    const bool dbl = w.line == Line::double_line;
    const std::uint8_t horiz = dbl ? 205 : 196, vert = dbl ? 186 : 179;
    const std::uint8_t tl = dbl ? 201 : 218, tr = dbl ? 187 : 191;
    const std::uint8_t bl = dbl ? 200 : 192, br = dbl ? 188 : 217;
    const std::uint8_t a = role_attr(w.border_role);
    const int top = w.row - 1, bottom = w.row + w.rows, left = w.col - 1, right = w.col + w.cols;
    for (int c = w.col; c < right; ++c) {
        put_screen(top, c, horiz, a);
        put_screen(bottom, c, horiz, a);
    }
    for (int r = w.row; r < bottom; ++r) {
        put_screen(r, left, vert, a);
        put_screen(r, right, vert, a);
    }
    put_screen(top, left, tl, a);
    put_screen(top, right, tr, a);
    put_screen(bottom, left, bl, a);
    put_screen(bottom, right, br, a);
    // Drawn after the top edge because it overwrites part of it. A title wider than the window
    // starts at the first interior column and loses its end.
    if (!w.title.empty()) {
        const std::uint8_t ta = role_attr(w.title_role);
        const int start = w.col + centred_column(w.cols, w.title);
        for (std::size_t i = 0; i < w.title.size(); ++i) {
            const int c = start + static_cast<int>(i);
            if (c >= right) break;  // the title never runs over the corner
            put_screen(top, c, static_cast<std::uint8_t>(w.title[i]), ta);
        }
    }
}

// Starts from a blank screen and paints the stack in order, later windows over earlier ones. No
// window saves what it covers; hiding one brings that back simply because the next compose leaves
// it out.
void compose()
{
    auto& k = kit();
    k.screen.fill(Cell{' ', 0x07});
    for (int id : k.stack) {
        const Win* w = find(id);
        if (!w) continue;
        if (w->has_border) compose_border(*w);
        // Clipped to the screen once per window: this runs on every change shown.
        const int c0 = std::max(0, -w->col), c1 = std::min(w->cols, screen_cols - w->col);
        const int r0 = std::max(0, -w->row), r1 = std::min(w->rows, screen_rows - w->row);
        for (int r = r0; r < r1; ++r) {
            const WinCell* src = w->cells.data() + static_cast<std::size_t>(r * w->cols);
            // This is below zero for a window hanging off the left edge, for example -3 at column
            // -3 on screen row 0, but c then starts at 3, so the index used starts at 0.
            const int base = (w->row + r) * screen_cols + w->col;
            for (int c = c0; c < c1; ++c) {
                const WinCell& cell = src[c];
                // A role above role_count falls back to 0x07, which keeps the palette from being
                // indexed past its last role.
                const std::uint8_t a = cell.role == 0             ? cell.attr
                                       : cell.role <= role_count ? k.palette[cell.role]
                                                                 : std::uint8_t{0x07};
                k.screen[static_cast<std::size_t>(base + c)] = Cell{cell.ch, a};
            }
        }
    }
    k.dirty = false;
}

// True when no window above `id` in the stack covers screen cell r, c.
bool uncovered(int id, int r, int c)
{
    auto& k = kit();
    auto it = std::find(k.stack.begin(), k.stack.end(), id);
    // A window that is not in the stack is hidden, so its cursor cannot be seen either.
    if (it == k.stack.end()) return false;
    for (++it; it != k.stack.end(); ++it) {
        const Win* w = find(*it);
        if (!w) continue;
        // A border covers cells too, so the rectangle tested grows by one on each side.
        const int b = w->has_border ? 1 : 0;
        if (r >= w->row - b && r < w->row + w->rows + b && c >= w->col - b &&
            c < w->col + w->cols + b)
            return false;
    }
    return true;
}

void present()
{
    auto& k = kit();
    // Returning here leaves the dirty flag set, so the change is composed once a backend is there.
    if (!k.backend) return;
    if (k.dirty) compose();
    int cr = 0, cc = 0;
    bool visible = false;
    if (const Win* w = find(k.selected); w && w->shown && w->cursor) {
        // Output may leave the cursor past the edge: after filling a row of 10 columns cursor_col
        // is 10, and it is shown on column 9. The inner max keeps the upper bound from falling
        // below 0 in a window without rows, which std::clamp does not allow.
        cr = w->row + std::clamp(w->cursor_row, 0, std::max(0, w->rows - 1));
        cc = w->col + std::clamp(w->cursor_col, 0, std::max(0, w->cols - 1));
        visible = cr >= 0 && cr < screen_rows && cc >= 0 && cc < screen_cols &&
                  uncovered(k.selected, cr, cc);
    }
    k.backend->present(k.screen, cr, cc, visible);
}

// Erasing first keeps each handle in the stack at most once, so showing a window again only moves
// it to the top.
void raise(int id)
{
    auto& st = kit().stack;
    st.erase(std::remove(st.begin(), st.end(), id), st.end());
    st.push_back(id);
}

void lower_out(int id)
{
    auto& st = kit().stack;
    st.erase(std::remove(st.begin(), st.end(), id), st.end());
}

// Null outside the interior; this is how output is clipped to its window.
WinCell* cell_ptr(Win& w, int r, int c)
{
    if (r < 0 || r >= w.rows || c < 0 || c >= w.cols) return nullptr;
    return &w.cells[static_cast<std::size_t>(r * w.cols + c)];
}

// A hidden window can be filled without forcing a recompose, because show() marks the screen dirty
// itself.
void changed(const Win& w)
{
    if (w.shown) mark_dirty();
}

// Role of an output call: -1 means the window's role.
std::uint8_t role_for(const Win& w, int role)
{
    return static_cast<std::uint8_t>(role < 0 ? w.role : role);
}

// A negative coordinate keeps the cursor's own, each one separately: row -1 with column 0 goes
// back to the start of the current row.
void locate(Win& w, int row, int col)
{
    if (row >= 0) w.cursor_row = row;
    if (col >= 0) w.cursor_col = col;
}

// Length of the word starting at text[i] (up to a blank or a line end).
std::size_t word_length(std::string_view text, std::size_t i)
{
    std::size_t n = 0;
    while (i + n < text.size() && text[i + n] != ' ' && text[i + n] != '\n') ++n;
    return n;
}

}  // namespace

void start(Backend& backend)
{
    auto& k = kit();
    // A second start() first blanks and detaches the old backend, which also drops the key wait
    // check.
    if (k.backend) shut_down();
    k.backend = &backend;
    // Windows created before start() are discarded here, so they have to be created after it.
    k.windows.clear();
    k.stack.clear();
    k.selected = 0;  // handles are never reused, not even across start()s
    backend.set_monochrome(k.monochrome);
    mark_dirty();
    present();
}

void shut_down()
{
    auto& k = kit();
    k.windows.clear();
    k.stack.clear();
    k.selected = 0;
    mark_dirty();
    // Must come before the backend is detached: present() returns at once without one, and the
    // last picture would stay on the screen.
    present();
    k.backend = nullptr;
    k.key_wait_check = nullptr;
}

bool started() { return kit().backend != nullptr; }
Backend* backend() { return kit().backend; }

Window create(int rows, int cols, int role)
{
    auto& k = kit();
    Win w;
    // Limits a window to 200 x 200 cells; a negative size becomes 0, giving a valid handle with no
    // cells to write to.
    w.rows = std::clamp(rows, 0, 200);
    w.cols = std::clamp(cols, 0, 200);
    w.role = role;
    w.cells.assign(static_cast<std::size_t>(w.rows * w.cols),
                   WinCell{' ', static_cast<std::uint8_t>(role), 0x07});
    const int id = k.next_id++;
    k.windows.emplace(id, std::move(w));
    return id;
}

void place(Window w, int row, int col)
{
    if (Win* p = find(w)) {
        p->row = row;
        p->col = col;
        changed(*p);
    }
}

void border(Window w, int role, Line line)
{
    if (Win* p = find(w)) {
        p->has_border = true;
        p->border_role = role;
        p->line = line;
        // The title takes the border's role only while it has none of its own, so the role given
        // to an earlier title() call survives.
        if (p->title_role == 0) p->title_role = role;
        changed(*p);
    }
}

// The text is stored in any case but appears only once the window has a border, since it is drawn
// with the frame.
void title(Window w, int role, std::string_view text)
{
    if (Win* p = find(w)) {
        p->title = std::string(text);
        p->title_role = role;
        changed(*p);
    }
}

void show(Window w)
{
    if (Win* p = find(w)) {
        p->shown = true;
        raise(w);
        mark_dirty();
    }
}

// The selection stays as it is, so output can still go to the hidden window; its cursor is not
// shown meanwhile.
void hide(Window w)
{
    if (Win* p = find(w)) {
        p->shown = false;
        lower_out(w);
        mark_dirty();
    }
}

void clear(Window w)
{
    if (Win* p = find(w)) {
        std::fill(p->cells.begin(), p->cells.end(),
                  WinCell{' ', static_cast<std::uint8_t>(p->role), 0x07});
        p->cursor_row = p->cursor_col = 0;
        changed(*p);
    }
}

void select(Window w)
{
    // An unknown handle leaves the old selection in place; no_window is accepted and clears it.
    if (find(w) || w == no_window) {
        kit().selected = w;
    }
}

Window current() { return kit().selected; }

void word_wrap(Window w, bool on)
{
    if (Win* p = find(w)) p->wrap = on;
}

void close(Window w, Window select_next)
{
    auto& k = kit();
    if (!find(w)) return;
    lower_out(w);
    k.windows.erase(w);
    mark_dirty();
    // Tested after the erase, so passing the closed window itself as select_next does not select
    // it. If select_next does not exist, another window's selection is kept.
    if (select_next != no_window && find(select_next)) {
        k.selected = select_next;
    } else if (k.selected == w) {
        k.selected = no_window;
    }
}

bool exists(Window w) { return find(w) != nullptr; }
bool visible(Window w)
{
    const Win* p = find(w);
    return p && p->shown;
}
int rows(Window w)
{
    const Win* p = find(w);
    return p ? p->rows : 0;
}
int cols(Window w)
{
    const Win* p = find(w);
    return p ? p->cols : 0;
}
int role(Window w)
{
    const Win* p = find(w);
    return p ? p->role : 0;
}

void write(Window w, int row, int col, int role, std::string_view text)
{
    Win* p = find(w);
    if (!p) return;
    locate(*p, row, col);
    const std::uint8_t rl = role_for(*p, role);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // A line end starts the next row in a word-wrapped window (help texts);
        // elsewhere it is a character like any other, so a label or note that
        // holds one (from a damaged file) cannot spill onto the next row.
        if (ch == '\n' && p->wrap) {
            ++p->cursor_row;
            p->cursor_col = 0;
            continue;
        }
        // With 10 columns and the cursor at 7, "Select" needs 7 + 6 = 13, so it moves to the next
        // row; a 12-letter word would fit on no row, so it starts at 7 and is broken at the edge.
        // The first character of a call counts as a word start even when it continues text from an
        // earlier call.
        if (p->wrap && p->cols > 0) {
            // Start a word on the next row when it would not fit on this one
            // (words longer than a row are broken).
            const bool word_start = ch != ' ' && (i == 0 || text[i - 1] == ' ');
            const std::size_t len = word_start ? word_length(text, i) : 0;
            if (word_start && p->cursor_col > 0 &&
                p->cursor_col + static_cast<int>(len) > p->cols &&
                static_cast<int>(len) <= p->cols) {
                ++p->cursor_row;
                p->cursor_col = 0;
            }
            if (p->cursor_col >= p->cols) {
                ++p->cursor_row;
                p->cursor_col = 0;
                if (ch == ' ') continue;  // no blank at the start of a wrapped row
            }
        }
        // Text outside the window is dropped, but the cursor still advances, so later output at -1
        // continues from where the text would have ended.
        if (WinCell* c = cell_ptr(*p, p->cursor_row, p->cursor_col)) {
            *c = WinCell{static_cast<std::uint8_t>(ch), rl, 0x07};
        }
        ++p->cursor_col;
    }
    changed(*p);
}

void writef(Window w, int row, int col, int role, const char* format, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (n < 0) return;
    // vsnprintf returns the length the full text would have had: for 1500 characters only the 1023
    // in the buffer are written.
    write(w, row, col, role, std::string_view(buf, std::min<std::size_t>(n, sizeof buf - 1)));
}

// Does not wrap, even in a word-wrapped window; the cursor moves one column on whether or not the
// cell was inside.
void put_char(Window w, int row, int col, int role, std::uint8_t ch)
{
    Win* p = find(w);
    if (!p) return;
    locate(*p, row, col);
    if (WinCell* c = cell_ptr(*p, p->cursor_row, p->cursor_col)) {
        *c = WinCell{ch, role_for(*p, role), 0x07};
    }
    ++p->cursor_col;
    changed(*p);
}

// Takes the position as given and neither reads nor moves the cursor. Storing role 0 makes the
// cell keep its explicit attribute.
void put_cell(Window w, int row, int col, Cell cell)
{
    Win* p = find(w);
    if (!p) return;
    if (WinCell* c = cell_ptr(*p, row, col)) {
        *c = WinCell{cell.ch, 0, cell.attr};
        changed(*p);
    }
}

void fill(Window w, int row, int col, int count, int role, std::uint8_t ch)
{
    Win* p = find(w);
    if (!p) return;
    const std::uint8_t rl = role_for(*p, role);
    // Works on one row without the cursor; columns beyond the edge are skipped, so a count that is
    // too large does not run on to the next row.
    for (int i = 0; i < count; ++i) {
        if (WinCell* c = cell_ptr(*p, row, col + i)) *c = WinCell{ch, rl, 0x07};
    }
    changed(*p);
}

// Reads the window's own cells, not the screen, so it also works for hidden and covered windows.
Cell cell_at(Window w, int row, int col)
{
    Win* p = find(w);
    if (!p) return Cell{};
    const WinCell* c = cell_ptr(*p, row, col);
    return c ? Cell{c->ch, attr_of(*c)} : Cell{};
}

int centred_column(int width, std::string_view text)
{
    const int len = static_cast<int>(text.size());
    return std::max(0, width / 2 - len / 2);
}

void write_centred(Window w, int row, int role, std::string_view text)
{
    write(w, row, centred_column(cols(w), text), role, text);
}

// Stores negative values too, unlike the output calls. The screen need not be marked dirty,
// because present() works out the cursor afresh each time.
void set_cursor(Window w, int row, int col)
{
    if (Win* p = find(w)) {
        p->cursor_row = row;
        p->cursor_col = col;
    }
}

int cursor_row(Window w)
{
    const Win* p = find(w);
    return p ? p->cursor_row : 0;
}

int cursor_col(Window w)
{
    const Win* p = find(w);
    return p ? p->cursor_col : 0;
}

void cursor_on(Window w, bool on)
{
    if (Win* p = find(w)) p->cursor = on;
}

void redraw_all()
{
    mark_dirty();
    present();
}

void flush() { present(); }

const ScreenCells& screen_cells()
{
    // Composing here clears the dirty flag without showing anything, but no change is lost:
    // present() hands over the whole screen every time.
    if (kit().dirty) compose();
    return kit().screen;
}

int wait_key()
{
    auto& k = kit();
    // Without a backend no key can ever come, so Esc is returned instead of waiting forever.
    if (!k.backend) return key::esc;
    present();
    // With a check to make, the wait is cut into short reads so it runs while no
    // key comes; a signal also ends the read early.
    constexpr int check_every_ms = 100;
    for (;;) {
        if (k.key_wait_check) k.key_wait_check();
        // A result of 0 means the read ended without a key and the loop goes round again. With no
        // check set, -1 is passed in place of the 100 ms limit.
        const int c = k.backend->read_key(k.key_wait_check ? check_every_ms : -1);
        if (k.key_wait_check) k.key_wait_check();
        if (c != 0) return c;
    }
}

void set_key_wait_check(std::function<void()> check) { kit().key_wait_check = std::move(check); }

int poll_key()
{
    auto& k = kit();
    if (!k.backend) return 0;
    present();
    return k.backend->read_key(0);
}

void beep()
{
    if (kit().backend) kit().backend->beep();
}

void suspend_screen()
{
    if (kit().backend) kit().backend->suspend();
}

void resume_screen()
{
    auto& k = kit();
    if (!k.backend) return;
    k.backend->resume();
    // The terminal may have shown other things meanwhile, so everything is composed and sent
    // again.
    mark_dirty();
    present();
}

}  // namespace ui
