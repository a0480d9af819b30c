/*
 * A backend without a terminal: it feeds a screen under test from a script of keys and keeps the
 * last presented cells in memory for inspection. Keys and actions share one queue, and read_key
 * runs the actions at its front before it hands out a key, so an action sees the screen as the
 * keys before it left it. The functions that look at the screen ask the kit to flush first, so
 * they do not read stale cells.
 */
#include "ui/headless.h"

#include <cstdio>
#include <cstdlib>

#include "ui/keys.h"
#include "ui/window.h"

namespace ui {

// Counts characters, not bytes, taking each as one column: the lead byte gives the length, so in
// "aéb" column 1 is the two-byte "é". The row must be valid UTF-8.
std::string columns(const std::string& utf8_row, int col, int n)
{
    std::string out;
    int c = 0;
    for (std::size_t i = 0; i < utf8_row.size();) {
        std::size_t len = 1;
        const unsigned char b = static_cast<unsigned char>(utf8_row[i]);
        if (b >= 0xF0) len = 4;
        else if (b >= 0xE0) len = 3;
        else if (b >= 0xC0) len = 2;
        if (c >= col && c < col + n) out += utf8_row.substr(i, len);
        i += len;
        ++c;
    }
    return out;
}

HeadlessBackend::HeadlessBackend()
{
    cells_.fill(Cell{' ', 0x07});
    // The default ends the program, because a screen that ignores the exhausted key would keep
    // asking forever.
    on_exhausted_ = [] {
        std::fprintf(stderr, "key script exhausted: the screen under test asked for more keys "
                             "than the test supplied\n");
        std::abort();
    };
}

void HeadlessBackend::push_key(int key) { script_.push_back(Entry{key, false, nullptr}); }

void HeadlessBackend::push_keys(const std::vector<int>& keys)
{
    for (int k : keys) push_key(k);
}

void HeadlessBackend::type_text(std::string_view text)
{
    // The cast keeps bytes above 127 from becoming negative key numbers where char is signed.
    for (char c : text) push_key(static_cast<unsigned char>(c));
}

void HeadlessBackend::push_action(std::function<void()> action)
{
    // The key 0 is a placeholder; run_actions recognises the entry by its action, which must
    // therefore not be empty.
    script_.push_back(Entry{0, false, std::move(action)});
}

void HeadlessBackend::push_snapshot()
{
    push_action([this] { snapshots_.push_back(screen_text()); });
}

// A pollable key also answers a read with timeout 0; a waiting read takes it like any other key.
void HeadlessBackend::push_poll_key(int key) { script_.push_back(Entry{key, true, nullptr}); }

std::size_t HeadlessBackend::keys_left() const
{
    std::size_t n = 0;
    for (const Entry& e : script_) {
        // Actions are not keys, so a script with only snapshots left counts as 0.
        if (!e.action) ++n;
    }
    return n;
}

namespace {
// The kit composes lazily; whoever looks at the screen sees what it would show now.
void sync(const HeadlessBackend* self)
{
    // Flushes only while this object is the active backend; otherwise the flush would concern
    // another one.
    if (ui::backend() == self) ui::flush();
}
}  // namespace

std::string HeadlessBackend::row_text(int row) const
{
    return text_at(row, 0, screen_cols);
}

ScreenText HeadlessBackend::screen_text() const
{
    ScreenText t;
    for (int r = 0; r < screen_rows; ++r) t[static_cast<std::size_t>(r)] = row_text(r);
    return t;
}

std::string HeadlessBackend::text_at(int row, int col, int n) const
{
    sync(this);
    std::string s;
    if (row < 0 || row >= screen_rows) return s;
    for (int c = col; c < col + n && c < screen_cols; ++c) {
        // Cells off the left edge are skipped but still count towards n: col -2 with n 5 gives
        // columns 0 to 2.
        if (c < 0) continue;
        s += cp437_to_utf8(cells_[static_cast<std::size_t>(row * screen_cols + c)].ch);
    }
    return s;
}

std::uint8_t HeadlessBackend::attr_at(int row, int col) const
{
    sync(this);
    if (row < 0 || row >= screen_rows || col < 0 || col >= screen_cols) return 0;
    return cells_[static_cast<std::size_t>(row * screen_cols + col)].attr;
}

std::uint8_t HeadlessBackend::char_at(int row, int col) const
{
    sync(this);
    if (row < 0 || row >= screen_rows || col < 0 || col >= screen_cols) return 0;
    return cells_[static_cast<std::size_t>(row * screen_cols + col)].ch;
}

int HeadlessBackend::cursor_row() const
{
    sync(this);
    return cursor_row_;
}

int HeadlessBackend::cursor_col() const
{
    sync(this);
    return cursor_col_;
}

bool HeadlessBackend::cursor_visible() const
{
    sync(this);
    return cursor_visible_;
}

std::string HeadlessBackend::dump() const
{
    std::string s;
    for (int r = 0; r < screen_rows; ++r) {
        s += row_text(r);
        s += '\n';
    }
    return s;
}

void HeadlessBackend::present(const ScreenCells& cells, int cursor_row, int cursor_col,
                              bool cursor_visible)
{
    cells_ = cells;
    cursor_row_ = cursor_row;
    cursor_col_ = cursor_col;
    cursor_visible_ = cursor_visible;
    ++presents_;
}

void HeadlessBackend::run_actions()
{
    while (!script_.empty() && script_.front().action) {
        auto action = std::move(script_.front().action);
        // Removed before it is called, so an action that reads keys itself does not run again, and
        // one that pushes entries changes the queue safely out of its own way.
        script_.pop_front();
        action();
    }
}

int HeadlessBackend::read_key(int timeout_ms)
{
    run_actions();
    if (timeout_ms == 0) {
        // A plain key at the front stays queued and the poll reports nothing, so polling loops do
        // not eat keys meant for a waiting read.
        if (!script_.empty() && script_.front().pollable) {
            const int k = script_.front().key;
            script_.pop_front();
            return k;
        }
        return 0;
    }
    if (script_.empty()) {
        if (++exhausted_reads_ >= exhausted_limit_ && on_exhausted_) {
            // Reset before the call, so a handler that returns or throws starts a new count.
            exhausted_reads_ = 0;
            on_exhausted_();
        }
        return key::script_exhausted;
    }
    const int k = script_.front().key;
    script_.pop_front();
    return k;
}

KitSession::KitSession(Backend& backend) { start(backend); }
// Runs on leaving the scope, also through an exception. A backend declared before the session is
// destroyed after it and so still exists here.
KitSession::~KitSession() { shut_down(); }

}  // namespace ui
