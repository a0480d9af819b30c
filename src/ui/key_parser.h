// Turns the bytes a terminal sends into DOS key codes (ui/keys.h). Time is passed
// in, so the Escape delay can be tested without sleeping.
//
// - A lone ESC is Escape once `esc_delay_ms` has passed with nothing after it
//   (the ncurses convention: the ESCDELAY environment variable, default 150 ms, so
//   an arrow key whose bytes a slow link splits is still an arrow key); ESC
//   followed by a letter is Alt+letter.
// - Known xterm, VT and rxvt sequences for F1-F10, arrows, Home, End, PgUp, PgDn,
//   Ins, Del, Ctrl+arrows, Ctrl+PgUp/PgDn, Shift+Tab; more can be added (from terminfo).
// - Ctrl+Enter: LF, "\x1b[13;5u" (kitty/CSI u), "\x1b[27;5;13~" (xterm
//   modifyOtherKeys) and the other modified-Enter forms of those two families.
// - CR is Enter, DEL (127) and BS are Backspace; UTF-8 characters are mapped to code
//   page 437 (dropped when there is no such character); unknown sequences are dropped.
//   In a single-byte locale (Latin-1 and the like) the bytes from 128 up are that
//   locale's characters instead (set_single_byte_input).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <map>
#include <string>

namespace ui {

constexpr int default_escape_delay_ms = 150;

// The Escape delay an ESCDELAY value asks for: whole milliseconds, 0 to 10000;
// unset, empty or anything else gives the default.
int escape_delay_ms(const char* escdelay);

class KeyParser {
public:
    explicit KeyParser(int esc_delay_ms = default_escape_delay_ms);

    // Teach the parser another sequence (e.g. terminfo's "kf1"); it wins over a
    // built-in one with the same bytes.
    void add_sequence(const std::string& bytes, int key);

    // Bytes 128-255 are single characters, not UTF-8: `keys[b - 128]` is the key of
    // byte b (a code page 437 code), 0 to drop it.
    void set_single_byte_input(const std::array<int, 128>& keys) { single_byte_ = keys; }

    void feed(std::uint8_t byte, std::int64_t now_ms);
    // The next complete key, or 0 when none is complete yet. A pending prefix (such
    // as a lone ESC) is resolved once now_ms reaches deadline().
    int take(std::int64_t now_ms);
    // True while bytes wait for more to decide what they are.
    bool pending() const { return !buffer_.empty(); }
    // When the pending bytes will be resolved without more input (valid if pending()).
    std::int64_t deadline() const { return last_byte_ms_ + esc_delay_ms_; }

private:
    void resolve(bool timed_out);
    int esc_delay_ms_;
    std::string buffer_;
    std::int64_t last_byte_ms_ = 0;
    std::deque<int> ready_;
    std::map<std::string, int> sequences_;
    std::optional<std::array<int, 128>> single_byte_;
};

}  // namespace ui
