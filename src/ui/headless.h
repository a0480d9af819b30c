// The headless backend: the screen as 25 lines of text and an attribute per cell,
// keys from a script. Screens are tested through it.
//
//   ui::HeadlessBackend term;
//   ui::KitSession kit(term);               // starts the kit, shuts it down at the end
//   term.push_keys({ui::key::down, ui::key::enter});
//   term.type_text("ABC");
//   term.push_snapshot();                   // the screen as it is when the kit reads here
//   int r = form.run(w);
//   EXPECT_EQ(term.snapshots()[0][3].substr(10, 5), "ABC  ");
//
// A run that asks for more keys than the script holds gets key::script_exhausted;
// after `exhausted_limit` such reads the exhausted handler is called (by default it
// prints "key script exhausted" and aborts), so a test never hangs.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/screen.h"

namespace ui {

using ScreenText = std::array<std::string, screen_rows>;  // UTF-8, 80 characters a row

// `n` characters (not bytes) of a UTF-8 row from column `col`: for snapshot rows.
std::string columns(const std::string& utf8_row, int col, int n);

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();

    // --- the key script, read in order ---
    void push_key(int key);
    void push_keys(const std::vector<int>& keys);
    // Each byte of `text` as a key (code page 437 bytes; plain ASCII in practice;
    // note that "\n" is LF, which is Ctrl+Enter).
    void type_text(std::string_view text);
    // Runs `action` when the kit reaches this point of the script (before the next
    // key is read); the screen is then as the user would see it.
    void push_action(std::function<void()> action);
    // Stores the screen text at this point of the script in snapshots().
    void push_snapshot();
    // A key that poll_key() sees (the kit's wait_key() sees it too). Plain script
    // keys are invisible to polls, so a poll never eats a key meant for a later read.
    void push_poll_key(int key);
    bool script_empty() const { return script_.empty(); }
    std::size_t keys_left() const;

    // --- what the screen shows now ---
    std::string row_text(int row) const;                 // 80 characters, UTF-8
    ScreenText screen_text() const;
    // `n` characters (UTF-8) of a row from column `col`.
    std::string text_at(int row, int col, int n) const;
    std::uint8_t attr_at(int row, int col) const;
    std::uint8_t char_at(int row, int col) const;        // code page 437
    const ScreenCells& cells() const { return cells_; }
    int cursor_row() const;
    int cursor_col() const;
    bool cursor_visible() const;
    const std::vector<ScreenText>& snapshots() const { return snapshots_; }
    // The whole screen as one text, rows joined with "\n" (for failure messages).
    std::string dump() const;

    int beeps() const { return beeps_; }
    bool monochrome() const { return monochrome_; }
    int suspends() const { return suspends_; }
    int presents() const { return presents_; }

    void set_exhausted_limit(int reads) { exhausted_limit_ = reads; }
    void set_exhausted_handler(std::function<void()> handler) { on_exhausted_ = std::move(handler); }

    // --- Backend ---
    void present(const ScreenCells& cells, int cursor_row, int cursor_col,
                 bool cursor_visible) override;
    int read_key(int timeout_ms) override;
    void beep() override { ++beeps_; }
    void set_monochrome(bool on) override { monochrome_ = on; }
    void suspend() override { ++suspends_; }
    void resume() override {}

private:
    struct Entry {
        int key = 0;
        bool pollable = false;
        std::function<void()> action;
    };
    void run_actions();
    std::deque<Entry> script_;
    ScreenCells cells_{};
    int cursor_row_ = 0;
    int cursor_col_ = 0;
    bool cursor_visible_ = false;
    std::vector<ScreenText> snapshots_;
    int beeps_ = 0;
    bool monochrome_ = false;
    int suspends_ = 0;
    int presents_ = 0;
    int exhausted_reads_ = 0;
    int exhausted_limit_ = 50;
    std::function<void()> on_exhausted_;
};

// Starts the kit on a backend and shuts it down when it goes out of scope.
class KitSession {
public:
    explicit KitSession(Backend& backend);
    ~KitSession();
    KitSession(const KitSession&) = delete;
    KitSession& operator=(const KitSession&) = delete;
};

}  // namespace ui
