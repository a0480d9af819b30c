// Key codes as the program sees them: the code of a DOS keyboard read, that is the
// ASCII code of a character key, or the key's scan code times 256 for a key with
// no character (function keys, arrows, Alt+letter). Both backends deliver these.
#pragma once

namespace ui::key {

constexpr int scan(int code) { return code << 8; }

constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int ctrl_enter = 10;  // LF, Ctrl+J; also the terminals' modified-Enter sequences
constexpr int enter = 13;
constexpr int esc = 27;
constexpr int space = 32;

constexpr int shift_tab = scan(15);
constexpr int f1 = scan(59);
constexpr int f2 = scan(60);
constexpr int f3 = scan(61);
constexpr int f4 = scan(62);
constexpr int f5 = scan(63);
constexpr int f6 = scan(64);
constexpr int f7 = scan(65);
constexpr int f8 = scan(66);
constexpr int f9 = scan(67);
constexpr int f10 = scan(68);
constexpr int home = scan(71);
constexpr int up = scan(72);
constexpr int pgup = scan(73);
constexpr int left = scan(75);
constexpr int right = scan(77);
constexpr int end = scan(79);
constexpr int down = scan(80);
constexpr int pgdn = scan(81);
constexpr int ins = scan(82);
constexpr int del = scan(83);
constexpr int ctrl_left = scan(115);
constexpr int ctrl_right = scan(116);
constexpr int ctrl_end = scan(117);
constexpr int ctrl_pgdn = scan(118);
constexpr int ctrl_home = scan(119);
constexpr int ctrl_pgup = scan(132);

// Ctrl+Y: empties the field the cursor stands in (forms). Key sources that fill a
// field "as if typed" send it first.
constexpr int clear_field = 25;

// Returned by the headless backend when its key script has run out (never by the
// terminal). Screens treat it like any unknown key; the headless backend ends the
// test run after a bounded number of such reads.
constexpr int script_exhausted = 0x7FFF;

// Alt+letter (either case) as its scan code times 256; 0 for anything else.
constexpr int alt_letter(char c)
{
    constexpr int codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return 0;
    return scan(codes[c - 'A']);
}

// The letter of an Alt+letter code, or 0.
constexpr char letter_of_alt(int k)
{
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (alt_letter(c) == k) return c;
    }
    return 0;
}

// True for a key that carries a character (ASCII 32-126, or a code page 437 byte 128-255).
constexpr bool is_char(int k) { return (k >= 32 && k <= 126) || (k >= 128 && k <= 255); }

}  // namespace ui::key
