// The painter's bytes played on a small terminal model (cursor motions, erases with
// and without background colour erase, SGR, a pending wrap at the right margin):
// after every frame the model must show exactly the cells asked for, the cursor
// where it was asked; and a moving highlight bar must cost few bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "ui/screen.h"
#include "ui/terminal_paint.h"

using namespace ui;

namespace {

// The xterm family's codes; a multiplexer's without erase in colour, ech or hpa.
TerminalCodes xterm_codes()
{
    // setaf and setab choose between three forms by colour number: 0 to 7 give 30 to 37, 8 to 15
    // give 90 to 97 (12 becomes 94), and higher ones the 38;5;n form. Model::sgr() knows just the
    // first two, so the looks used here must stay below 16.
    TerminalCodes c;
    c.cup = "\x1b[%i%p1%d;%p2%dH";
    c.hpa = "\x1b[%i%p1%dG";
    c.vpa = "\x1b[%i%p1%dd";
    c.cub = "\x1b[%p1%dD";
    c.cuf = "\x1b[%p1%dC";
    c.cuu = "\x1b[%p1%dA";
    c.cud = "\x1b[%p1%dB";
    c.ech = "\x1b[%p1%dX";
    c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    c.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    c.cub1 = "\b";
    c.cuu1 = "\x1b[A";
    c.cud1 = "\n";
    c.cr = "\r";
    c.el = "\x1b[K";
    c.sgr0 = "\x1b(B\x1b[m";
    c.op = "\x1b[39;49m";
    c.bold = "\x1b[1m";
    c.rev = "\x1b[7m";
    c.bce = true;
    c.newline_moves_down = true;
    return c;
}

// Without bce an erase leaves the default background, so coloured blanks have to be written as
// characters. The cuu1 here is a reverse index, which would scroll on the top row; the model fails
// if it is used there.
TerminalCodes multiplexer_codes()
{
    TerminalCodes c = xterm_codes();
    c.ech.clear();
    c.hpa.clear();
    c.cuu1 = "\x1bM";
    c.sgr0 = "\x1b[m\x0f";
    c.bce = false;
    return c;
}

// With the motions and the erase empty, the painter has to reach each place through cup or by
// writing over cells. The colour and attribute codes stay, and newline_moves_down goes off
// together with cud1.
TerminalCodes cup_only_codes()
{
    TerminalCodes c = xterm_codes();
    c.hpa = c.vpa = c.cub = c.cuf = c.cuu = c.cud = c.ech = c.cub1 = c.cuu1 = c.cud1 = c.cr = c.el = c.op = "";
    c.newline_moves_down = false;
    return c;
}

// A VT100's: delays for a slow line in the codes, no colours, no hpa or ech.
TerminalCodes padded_codes()
{
    // The $<n> delay marks must not reach the output as text: the model would draw "$<5>" into the
    // cells and the frame comparison would fail.
    TerminalCodes c = cup_only_codes();
    c.cup = "\x1b[%i%p1%d;%p2%dH$<5>";
    c.cuf = "\x1b[%p1%dC$<2>";
    c.cub1 = "\b";
    c.cuu1 = "\x1b[A$<2>";
    c.el = "\x1b[K$<3>";
    c.sgr0 = "\x1b[m\x0f$<2>";
    c.bold = "\x1b[1m$<2>";
    c.rev = "\x1b[7m$<2>";
    c.bce = false;
    return c;
}

// PC attributes as colours (bright as the upper eight), or as bold and reverse.
std::array<Look, 256> colour_looks()
{
    // PC colours have blue in bit 0 and red in bit 2, terminal colours the other way round, so the
    // table swaps those bits. Attribute 0x4E has foreground 14, which becomes 3 + 8 = 11, and
    // background 4, which becomes 1. Bit 7 is masked off, so attributes differing in it alone look
    // the same.
    static const short curses[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::array<Look, 256> looks{};
    for (int a = 0; a < 256; ++a)
        looks[static_cast<std::size_t>(a)] = Look{static_cast<short>(curses[a & 7] + (a & 8)), curses[(a >> 4) & 7], false, false};
    return looks;
}

std::array<Look, 256> mono_looks()
{
    // The -1 colours stand for the terminal's defaults. The bright bit gives bold and a background
    // other than black gives reverse: 0x1F becomes both, 0x30 reverse alone, 0x07 neither.
    std::array<Look, 256> looks{};
    for (int a = 0; a < 256; ++a)
        looks[static_cast<std::size_t>(a)] = Look{-1, -1, (a & 8) != 0, (a & 0x70) != 0};
    return looks;
}

struct Shown {
    std::string glyph = " ";
    Look look;
};

// An 80 x 25 terminal with am and xenl.
struct Model {
    // Must match the bce flag of the codes being played, or erased cells get a different
    // background from the one the painter counts on.
    bool bce = true;
    std::vector<Shown> cells = std::vector<Shown>(screen_rows * screen_cols);
    int row = 0, col = 0;
    // Set once a character has been written in the last column: the cursor stays there and the
    // next character would wrap. The model treats such a character as a failure instead of
    // wrapping.
    bool pending = false;
    Look pen;

    Shown& at(int r, int c) { return cells[static_cast<std::size_t>(r * screen_cols + c)]; }
    // What an erase leaves behind: the pen's background with bce, otherwise the default look.
    // Bold, reverse and the foreground are not carried over.
    Shown blank() const { return Shown{" ", bce ? Look{-1, pen.bg, false, false} : Look{}}; }
    // Applies the parameters from left to right, so "0;1" resets the pen and then turns bold on. A
    // code the painter is not expected to send fails the test rather than being ignored.
    void sgr(const std::vector<int>& ps)
    {
        for (int p : ps) {
            if (p == 0) pen = Look{};
            else if (p == 1) pen.bold = true;
            else if (p == 7) pen.reverse = true;
            else if (p >= 30 && p <= 37) pen.fg = static_cast<short>(p - 30);
            else if (p >= 90 && p <= 97) pen.fg = static_cast<short>(p - 90 + 8);
            else if (p == 39) pen.fg = -1;
            else if (p >= 40 && p <= 47) pen.bg = static_cast<short>(p - 40);
            else if (p == 49) pen.bg = -1;
            else ADD_FAILURE() << "SGR " << p;
        }
    }
    void csi(const std::vector<int>& ps, char final)
    {
        // A missing or zero count means 1. Positions in the codes start at 1 and the model's at 0,
        // hence the subtractions for H, G and d below.
        const int n = ps.empty() || ps[0] == 0 ? 1 : ps[0];
        pending = false;
        switch (final) {
        case 'H': row = n - 1; col = (ps.size() > 1 ? ps[1] : 1) - 1; break;
        case 'G': col = n - 1; break;
        case 'd': row = n - 1; break;
        case 'A': row -= n; break;
        case 'B': row += n; break;
        case 'C': col += n; break;
        case 'D': col -= n; break;
        case 'X': for (int i = 0; i < n && col + i < screen_cols; ++i) at(row, col + i) = blank(); break;
        case 'K': for (int c = col; c < screen_cols; ++c) at(row, c) = blank(); break;
        case 'm': sgr(ps.empty() ? std::vector<int>{0} : ps); break;
        default: ADD_FAILURE() << "CSI " << final;
        }
        // A move off the screen is not clamped to the edge as a terminal would do it; it fails, so
        // the painter cannot rely on clamping.
        ASSERT_TRUE(row >= 0 && row < screen_rows && col >= 0 && col < screen_cols) << row << "," << col;
    }
    // Reads the bytes one sequence or character at a time. Positions, pen and cells carry over
    // from one call to the next, so each frame is played on top of the previous one, as on a real
    // terminal.
    void play(const std::string& bytes)
    {
        for (std::size_t i = 0; i < bytes.size();) {
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                std::vector<int> ps;
                std::size_t j = i + 2;
                int v = 0;
                // Tells an empty parameter list from a zero: "\x1b[m" gives no parameters, while
                // "\x1b[0m" gives one. After a semicolon the last parameter is added even when it
                // has no digits.
                bool any = false;
                for (; j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';'); ++j) {
                    if (bytes[j] == ';') {
                        ps.push_back(v);
                        v = 0;
                        any = false;
                    } else {
                        v = v * 10 + (bytes[j] - '0');
                        any = true;
                    }
                }
                if (any || !ps.empty()) ps.push_back(v);
                csi(ps, bytes[j]);
                i = j + 1;
            } else if (b == 0x1b && bytes.compare(i, 3, "\x1b(B") == 0) {
                // Selecting the ASCII character set changes nothing in the model, so the three
                // bytes are skipped.
                i += 3;
            } else if (b == 0x1b && bytes.compare(i, 2, "\x1bM") == 0) {
                ASSERT_GT(row, 0) << "reverse index at the top scrolls";
                --row;
                pending = false;
                i += 2;
            } else if (b == '\b' || b == '\r' || b == '\n' || b == 0x0f) {
                if (b == '\b') --col;
                if (b == '\r') col = 0;
                if (b == '\n') ++row;
                // Terminals differ on where a backspace or line feed starts from while a wrap is
                // pending; a carriage return ends in column 0 either way, so it is allowed.
                ASSERT_TRUE(!pending || b == '\r') << "a relative move from a pending wrap";
                pending = false;
                ASSERT_TRUE(row < screen_rows && col >= 0) << "line feed at the bottom scrolls";
                ++i;
            } else {
                ASSERT_GE(b, 0x20) << "control byte " << int(b);
                // The UTF-8 length comes from the lead byte: a line-drawing character starting
                // with 0xE2 takes three bytes, yet fills one cell and moves the cursor by one
                // column.
                std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                ASSERT_FALSE(pending) << "a character past the right margin";
                at(row, col) = Shown{bytes.substr(i, len), pen};
                if (col == screen_cols - 1) pending = true;
                else ++col;
                i += len;
            }
        }
    }
};

// What a cell shows: a blank shows only its background (or, reversed, its foreground).
bool same_sight(const Shown& got, const std::string& glyph, const Look& want)
{
    // The glyph has to match in every case; the looks are compared less strictly for a blank,
    // where bold and a hidden colour make no visible difference.
    if (got.glyph != glyph) return false;
    if (glyph == " ") {
        // A reversed blank shows its foreground. The default foreground becomes -2 there, to keep
        // it apart from the default background, which is -1.
        auto seen = [](const Look& l) { return l.reverse ? (l.fg == -1 ? -2 : l.fg) : l.bg; };
        return seen(got.look) == seen(want) && got.look.reverse == want.reverse;
    }
    return got.look == want;
}

// The frames a form and its bars go through: boxes of text in a few attributes.
ScreenCells next_frame(const ScreenCells& from, std::mt19937& rng)
{
    // Repeated entries make some choices more frequent: two of the seven attributes appear twice,
    // and three of the ten characters are blanks, so runs that could be erased turn up often.
    static const std::uint8_t attrs[] = {0x30, 0x71, 0x1F, 0x07, 0x4E, 0x30, 0x71};
    static const std::uint8_t chars[] = {' ', ' ', ' ', 'A', 'k', '7', 0xC4, 0xB3, 0xB1, '-'};
    // Starting from the previous frame leaves the cells outside the boxes unchanged, which gives
    // the painter something to skip. Boxes may overlap, and those reaching past the right or
    // bottom edge are cut there.
    ScreenCells cells = from;
    const int boxes = 1 + static_cast<int>(rng() % 4);
    for (int b = 0; b < boxes; ++b) {
        const int r0 = static_cast<int>(rng() % screen_rows), c0 = static_cast<int>(rng() % screen_cols);
        const int h = 1 + static_cast<int>(rng() % 4), w = 1 + static_cast<int>(rng() % 40);
        const std::uint8_t attr = attrs[rng() % sizeof attrs];
        for (int r = r0; r < std::min(screen_rows, r0 + h); ++r)
            for (int c = c0; c < std::min(screen_cols, c0 + w); ++c)
                cells[static_cast<std::size_t>(r * screen_cols + c)] = Cell{chars[rng() % sizeof chars], attr};
    }
    return cells;
}

struct Case {
    const char* name;
    TerminalCodes codes;
    std::array<Look, 256> looks;
};

}  // namespace

// Each set of codes goes through 300 frames. The painter is told what is on the screen and what
// should be, and its bytes are played on the model, which must then agree in every cell and in the
// cursor position.
TEST(TerminalPaint, EveryFrameShowsExactlyItsCellsAndCursor)
{
    const Case cases[] = {
        {"xterm", xterm_codes(), colour_looks()},
        {"multiplexer", multiplexer_codes(), colour_looks()},
        {"cursor address only", cup_only_codes(), colour_looks()},
        {"monochrome", xterm_codes(), mono_looks()},
        {"padded", padded_codes(), mono_looks()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TerminalPainter painter(k.codes);
        painter.set_looks(k.looks);
        Model term;
        term.bce = k.codes.bce;
        // The fixed seed, set anew for each case, gives all sets of codes the same frames and
        // makes a failure repeatable.
        std::mt19937 rng(17);
        ScreenCells shown{};
        for (int frame = 0; frame < 300; ++frame) {
            const ScreenCells cells = frame == 0 ? shown : next_frame(shown, rng);
            const int row = static_cast<int>(rng() % screen_rows), col = static_cast<int>(rng() % screen_cols);
            // The first frame passes no previous cells, so the painter cannot assume anything
            // about the screen; later ones pass the cells of the frame before.
            term.play(painter.paint(frame == 0 ? nullptr : &shown, cells, row, col));
            // An ASSERT inside the model leaves just the helper it is in, so the test has to look
            // for failures itself to stop at the first bad frame.
            ASSERT_FALSE(testing::Test::HasFailure()) << "frame " << frame;
            for (int r = 0; r < screen_rows; ++r)
                for (int c = 0; c < screen_cols; ++c) {
                    const Cell& want = cells[static_cast<std::size_t>(r * screen_cols + c)];
                    ASSERT_TRUE(same_sight(term.at(r, c), cp437_to_utf8(want.ch), k.looks[want.attr]))
                        << "frame " << frame << " cell " << r << "," << c << " shows '" << term.at(r, c).glyph << "'";
                }
            ASSERT_EQ(term.row, row) << "frame " << frame;
            ASSERT_EQ(term.col, col) << "frame " << frame;
            shown = cells;
        }
        // The cursor must be asked for where it already is, otherwise the painter would have to
        // send a move.
        EXPECT_EQ(painter.paint(&shown, shown, term.row, term.col), "") << "an unchanged frame costs nothing";
        term.play(painter.reset());
        EXPECT_EQ(term.pen, Look{}) << "the pen is left normal";
    }
}

TEST(TerminalPaint, AHighlightBarMovingCostsFewBytes)
{
    // An 18-column bar (blue on grey) stepping down and up a list on cyan, the
    // cursor at its start: on a terminal without erase in colour every cell of
    // both rows is written, and still each step stays under 64 bytes.
    for (const TerminalCodes& codes : {xterm_codes(), multiplexer_codes()}) {
        TerminalPainter painter(codes);
        painter.set_looks(colour_looks());
        ScreenCells shown{};
        for (Cell& cell : shown) cell = Cell{' ', 0x30};
        // Each row r holds 3 + r % 4 copies of its own letter and then blanks: row 10 has five
        // 'k's. Text and blanks both change attribute when the bar moves, so a step changes 2 x 18
        // = 36 cells.
        auto bar_at = [&](int bar) {
            ScreenCells cells = shown;
            for (int r = 10; r < 20; ++r)
                for (int c = 44; c < 62; ++c)
                    cells[static_cast<std::size_t>(r * screen_cols + c)] =
                        Cell{static_cast<std::uint8_t>(c - 44 < 3 + r % 4 ? 'a' + r : ' '), static_cast<std::uint8_t>(r == bar ? 0x71 : 0x30)};
            return cells;
        };
        ScreenCells cells = bar_at(10);
        // The full first paint is outside the limit, so its size is not looked at.
        painter.paint(nullptr, cells, 10, 44);
        for (int bar : {11, 12, 13, 14, 15, 14, 13, 12}) {
            const ScreenCells next = bar_at(bar);
            const std::string bytes = painter.paint(&cells, next, bar, 44);
            EXPECT_LT(bytes.size(), 64u) << "bar to row " << bar;
            // The next step must be compared with what is now on the screen; without this the
            // differences would add up over several rows.
            cells = next;
        }
    }
}
