/*
 * Feeds raw terminal bytes to KeyParser and checks the key codes that come out. Time is passed in
 * as a plain number of milliseconds with every feed and take, so the tests decide when an Escape
 * stops waiting for more bytes and no test sleeps. Bytes go in one at a time through feed; take
 * gives one key per call, or 0 when none is ready. The rest covers the key code helpers and the
 * parsing of the delay setting.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ui/key_parser.h"
#include "ui/keys.h"

using namespace ui;

namespace {

// Feeds `bytes` all at time 0, then collects keys at time `later`.
std::vector<int> parse(const std::string& bytes, std::int64_t later = 1000)
{
    // The first loop collects what is complete at time 0. The second runs past the 40 ms delay, so
    // a lone Escape comes out and an unfinished sequence is given up.
    KeyParser p(40);
    std::vector<int> out;
    // The cast keeps bytes from 0x80 up positive where char is signed.
    for (char c : bytes) p.feed(static_cast<std::uint8_t>(c), 0);
    while (int k = p.take(0)) out.push_back(k);
    while (int k = p.take(later)) out.push_back(k);
    return out;
}

}  // namespace

TEST(KeyParser, SequencesGiveDosCodes)
{
    // In the xterm and kitty forms the modifier parameter is 1 plus shift 1, alt 2, ctrl 4: 5 is
    // Ctrl, 6 is Ctrl+Shift, 3 is Alt. An empty key list means the bytes must give nothing at all.
    // The literal "\x1b" "5" is split because a hex escape would otherwise take the 5 as one more
    // digit.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> keys;
    } cases[] = {
        {"letters", "aZ9 ", {'a', 'Z', '9', ' '}},
        {"enter", "\r", {key::enter}},
        {"ctrl+enter as LF", "\n", {key::ctrl_enter}},
        {"ctrl+enter kitty", "\x1b[13;5u", {key::ctrl_enter}},
        {"ctrl+shift+enter kitty", "\x1b[13;6u", {key::ctrl_enter}},
        {"shift+enter kitty", "\x1b[13;2u", {key::enter}},
        {"ctrl+enter modifyOtherKeys", "\x1b[27;5;13~", {key::ctrl_enter}},
        {"backspace DEL", "\x7f", {key::backspace}},
        {"backspace BS", "\b", {key::backspace}},
        {"tab", "\t", {key::tab}},
        {"shift+tab", "\x1b[Z", {key::shift_tab}},
        {"shift+tab kitty", "\x1b[9;2u", {key::shift_tab}},
        {"shift+tab modifyOtherKeys", "\x1b[27;2;9~", {key::shift_tab}},
        {"ctrl+tab kitty is tab", "\x1b[9;5u", {key::tab}},
        {"ctrl+y", "\x19", {key::clear_field}},
        {"F1 SS3", "\x1bOP", {key::f1}},
        {"F4 SS3", "\x1bOS", {key::f4}},
        {"F1 vt", "\x1b[11~", {key::f1}},
        {"F1 linux", "\x1b[[A", {key::f1}},
        {"F5 linux", "\x1b[[E", {key::f5}},
        {"F5", "\x1b[15~", {key::f5}},
        {"F6", "\x1b[17~", {key::f6}},
        {"F8", "\x1b[19~", {key::f8}},
        {"F10", "\x1b[21~", {key::f10}},
        {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {key::up, key::down, key::right, key::left}},
        {"arrows SS3", "\x1bOA\x1bOD", {key::up, key::left}},
        {"home end", "\x1b[H\x1b[F\x1b[1~\x1b[4~", {key::home, key::end, key::home, key::end}},
        {"pgup pgdn ins del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {key::pgup, key::pgdn, key::ins, key::del}},
        {"ctrl+arrows xterm", "\x1b[1;5C\x1b[1;5D", {key::ctrl_right, key::ctrl_left}},
        {"ctrl+arrows rxvt", "\x1bOc\x1bOd", {key::ctrl_right, key::ctrl_left}},
        {"shift+arrow is the arrow", "\x1b[1;2C", {key::right}},
        {"ctrl+pgup pgdn xterm", "\x1b[5;5~\x1b[6;5~", {key::ctrl_pgup, key::ctrl_pgdn}},
        {"ctrl+pgup rxvt", "\x1b[5^", {key::ctrl_pgup}},
        {"alt+letter", "\x1bq\x1bL", {key::alt_letter('Q'), key::alt_letter('L')}},
        {"alt+letter kitty", "\x1b[116;3u", {key::alt_letter('T')}},
        {"lone esc", "\x1b", {key::esc}},
        {"esc esc", "\x1b\x1b", {key::esc, key::esc}},
        {"esc then digit", "\x1b" "5", {key::esc, '5'}},
        {"utf-8 to cp437", "\xc3\xa9\xe2\x96\x92", {130, 177}},
        {"utf-8 without cp437 form", "\xe2\x82\xac", {}},
        {"unknown sequence dropped", "\x1b[99~x", {'x'}},
        {"unfinished CSI dropped at the deadline", "\x1b[1;", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.bytes), c.keys) << c.name;
    }
}

TEST(KeyParser, EscapeWaitsForItsDelay)
{
    KeyParser p(40);
    p.feed(0x1b, 100);
    EXPECT_EQ(p.take(100), 0);
    // Fed at 100 with a delay of 40, the Escape is due at exactly 140: 139 is still too early.
    EXPECT_EQ(p.take(139), 0);
    EXPECT_TRUE(p.pending());
    EXPECT_EQ(p.deadline(), 140);
    EXPECT_EQ(p.take(140), key::esc);
    EXPECT_FALSE(p.pending());

    // A letter inside the delay makes Alt+letter; after it, Escape and the letter.
    p.feed(0x1b, 200);
    p.feed('e', 230);
    EXPECT_EQ(p.take(230), key::alt_letter('E'));
    p.feed(0x1b, 300);
    // This Escape was due at 340, so it is taken before the letter arrives and the two cannot join
    // into Alt+E.
    EXPECT_EQ(p.take(345), key::esc);
    p.feed('e', 346);
    EXPECT_EQ(p.take(346), 'e');
}

TEST(KeyParser, TaughtSequencesWin)
{
    KeyParser p(40);
    // Taught before any byte is fed. The ending matters: "\x1b[11~" is F1, while this one ends in
    // '^'.
    p.add_sequence("\x1b[11^", key::f9);  // some terminal's own F9
    for (char c : std::string("\x1b[11^")) p.feed(static_cast<std::uint8_t>(c), 0);
    EXPECT_EQ(p.take(0), key::f9);
}

// A run of parameters with no end (a pasted blob, line noise) is given up once it
// is longer than any key's sequence: nothing waits, and keys after it parse.
TEST(KeyParser, AnEndlessSequenceIsDroppedWithoutWaiting)
{
    for (const char* start : {"\x1b[", "\x1bO"}) {
        KeyParser p(40);
        for (char c : std::string(start) + std::string(200, '1')) p.feed(static_cast<std::uint8_t>(c), 0);
        // Still at time 0, so the run was given up for its length and not because the 40 ms
        // passed. The loop below drains whatever keys the run left; they may be anything but an
        // arrow, which would be mistaken for the one fed next.
        EXPECT_FALSE(p.pending()) << start;
        while (int k = p.take(0)) EXPECT_NE(k, key::up) << start;
        for (char c : std::string("\x1b[A")) p.feed(static_cast<std::uint8_t>(c), 0);
        EXPECT_EQ(p.take(0), key::up) << start;
    }
}

TEST(Keys, AltLetterScanCodes)
{
    // The scan code sits in the high byte and the low byte is 0, so Alt+Q is 16 * 256 = 4096 and
    // cannot be confused with a character code of 255 or less. Either case of a letter gives the
    // same code; a non-letter gives 0, the value take uses for no key.
    EXPECT_EQ(key::alt_letter('Q'), 16 << 8);
    EXPECT_EQ(key::alt_letter('l'), 38 << 8);
    EXPECT_EQ(key::alt_letter('M'), 50 << 8);
    EXPECT_EQ(key::alt_letter('Z'), 44 << 8);
    EXPECT_EQ(key::alt_letter('1'), 0);
    EXPECT_EQ(key::letter_of_alt(19 << 8), 'R');
    EXPECT_EQ(key::f1, 59 << 8);
    EXPECT_EQ(key::ctrl_pgup, 132 << 8);
    EXPECT_EQ(key::ctrl_pgdn, 118 << 8);
}

TEST(KeyParser, EscapeDelayFollowsEscdelay)
{
    struct Case {
        const char* value;
        int ms;
    } cases[] = {
        {nullptr, 150}, {"", 150}, {"0", 0}, {"25", 25}, {"1000", 1000}, {"10000", 10000},
        {"10001", 150}, {"-5", 150}, {"12ms", 150}, {" 40", 150},
    };
    // Whole numbers from 0 to 10000 are accepted. Unset, empty, negative, too large, or with a
    // blank or unit attached, the value falls back to 150.
    for (const Case& c : cases) {
        EXPECT_EQ(escape_delay_ms(c.value), c.ms) << (c.value ? c.value : "(unset)");
    }
}

TEST(KeyParser, AnArrowSplitBySixtyMillisecondsIsStillAnArrow)
{
    KeyParser p;  // the default delay
    p.feed(0x1b, 1000);
    EXPECT_EQ(p.take(1060), 0) << "still waiting at 60 ms";
    p.feed('[', 1060);
    p.feed('B', 1060);
    EXPECT_EQ(p.take(1060), key::down);
    // Alone, the Escape counts after 150 ms.
    p.feed(0x1b, 2000);
    EXPECT_EQ(p.take(2149), 0);
    EXPECT_EQ(p.take(2150), key::esc);
}

TEST(KeyParser, SingleByteInputTakesTheLocalesCharacters)
{
    std::array<int, 128> latin1{};
    // The table covers bytes 0x80 to 0xFF, so the index is the byte less 0x80: 0xE9 is entry 105.
    // Entries left at 0 mean the byte gives no key. Escape sequences are parsed as before in this
    // mode.
    latin1[0xE9 - 0x80] = 130;  // e acute, as Latin-1 sends it
    KeyParser p;
    p.set_single_byte_input(latin1);
    for (char c : std::string("caf\xe9\xa4\x1b[B")) p.feed(static_cast<std::uint8_t>(c), 0);
    std::vector<int> keys;
    while (int k = p.take(0)) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{'c', 'a', 'f', 130, key::down})) << "0xA4 has no key and is dropped";
}
