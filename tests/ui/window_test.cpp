/*
 * Checks the window layer by drawing through window handles and reading back the composed screen
 * from the fixture's terminal, or a window's own cells through cell_at(). Windows are created
 * hidden, then placed, given a border and shown; they keep their contents while hidden or covered,
 * and the one shown last lies on top. Colours are given as palette roles, which the installed
 * palette turns into attributes, while raw cells carry their own attribute. The cursor is checked
 * after flush().
 */
#include <string>

#include "ui/kit_fixture.h"

using namespace ui;

using WindowTest = KitTest;

TEST_F(WindowTest, CreatedHiddenShownWithBorderOutsideAndTitle)
{
    const Window w = create(2, 6, 22);
    // The place is that of the inner area. The border goes one cell outside it, so its corner is
    // at row 2, column 9, and the 2 x 6 window covers 4 x 8 cells in all.
    place(w, 3, 10);
    border(w, 5, Line::single);
    title(w, 5, "Tt");
    write(w, 0, 0, -1, "abc");
    EXPECT_EQ(term.row_text(3).substr(10, 3), "   ") << "hidden until shown";
    show(w);
    EXPECT_EQ(term.text_at(2, 9, 8), "┌──Tt──┐");
    EXPECT_EQ(term.text_at(3, 9, 8), "│abc   │");
    EXPECT_EQ(term.text_at(4, 9, 8), "│      │");
    EXPECT_EQ(term.text_at(5, 9, 8), "└──────┘");
    EXPECT_EQ(term.attr_at(3, 10), 0x30);
    EXPECT_EQ(term.attr_at(2, 9), 0x4F);
    EXPECT_EQ(cursor_row(w), 0);
    EXPECT_EQ(cursor_col(w), 3) << "the cursor follows written text";

    const Window d = create(1, 2, 1);
    place(d, 10, 10);
    border(d, 9, Line::double_line);
    show(d);
    EXPECT_EQ(term.text_at(9, 9, 4), "╔══╗");
    EXPECT_EQ(term.text_at(10, 9, 4), "║  ║");
    EXPECT_EQ(term.text_at(11, 9, 4), "╚══╝");
}

TEST_F(WindowTest, HideAndCloseRestoreWhatWasBelow)
{
    // A window of the full screen size serves as the background for the one on top.
    const Window back = create(25, 80, 17);
    show(back);
    write(back, 5, 5, -1, "underneath");
    const Window top = create(3, 20, 19);
    place(top, 4, 3);
    border(top, 19, Line::single);
    show(top);
    write(top, 1, 1, -1, "on top");
    EXPECT_EQ(term.text_at(5, 3, 8), " on top ");
    hide(top);
    EXPECT_EQ(term.text_at(5, 5, 10), "underneath");
    EXPECT_EQ(term.attr_at(5, 5), 0x1F);
    show(top);
    // Writing into a covered window shows only when it is uncovered.
    write(back, 5, 5, -1, "UNDERNEATH");
    EXPECT_EQ(term.text_at(5, 3, 8), " on top ");
    select(top);
    // The second argument is the window that is selected after the close, as current() shows
    // below.
    close(top, back);
    EXPECT_EQ(term.text_at(5, 5, 10), "UNDERNEATH");
    EXPECT_EQ(term.text_at(3, 2, 3), "   ") << "the border went with it";
    EXPECT_FALSE(exists(top));
    EXPECT_EQ(current(), back);
    // A closed handle is never given out again.
    EXPECT_NE(create(1, 1, 1), top);
}

TEST_F(WindowTest, ShowingAgainBringsAWindowToTheTop)
{
    const Window a = create(1, 5, 1);
    const Window b = create(1, 5, 22);
    show(a);
    show(b);
    write(a, 0, 0, -1, "AAAAA");
    write(b, 0, 0, -1, "BBBBB");
    EXPECT_EQ(term.text_at(0, 0, 5), "BBBBB");
    show(a);
    EXPECT_EQ(term.text_at(0, 0, 5), "AAAAA");
}

TEST_F(WindowTest, DrawingIsClippedToTheWindowAndTheScreen)
{
    // Of the 3 x 10 cells, rows 23 and 24 and columns 75 to 79 are on the screen: two rows of
    // five. The rest can still be written and is read back through cell_at().
    const Window w = create(3, 10, 22);
    place(w, 23, 75);  // partly off the screen
    border(w, 22, Line::single);
    show(w);
    write(w, 0, 0, -1, "0123456789XYZ");  // runs past the window's right edge
    write(w, 1, -1, -1, "no");            // cursor column is past the edge
    write(w, 5, 0, -1, "below");
    put_char(w, -3, 2, -1, 'Q');
    // The count of 100 is cut at the window's edge, so '#' lands in columns 8 and 9 and does not
    // run on into row 1.
    fill(w, 0, 8, 100, -1, '#');
    EXPECT_EQ(term.text_at(23, 74, 6), "│01234");
    EXPECT_EQ(term.text_at(24, 75, 5), "     ");
    EXPECT_EQ(cell_at(w, 0, 8).ch, '#');
    EXPECT_EQ(cell_at(w, 0, 9).ch, '#');
    EXPECT_EQ(cell_at(w, 1, 0).ch, ' ');
    EXPECT_EQ(term.text_at(22, 74, 6), "┌─────");

    // A window entirely off the screen, and writes to a closed handle, do nothing.
    const Window off = create(2, 2, 1);
    place(off, 30, 90);
    show(off);
    write(off, 0, 0, -1, "zz");
    write(9999, 0, 0, -1, "zz");
    EXPECT_EQ(term.row_text(0), std::string(80, ' '));
}

TEST_F(WindowTest, CentredColumnRoundsBothHalvesTowardZero)
{
    // The column is width / 2 - length / 2 with each half rounded down: width 6 and "abc" give 3 -
    // 1 = 2, where (6 - 3) / 2 would give 1. A negative result becomes 0: 4 / 2 - 13 / 2 = -4 for
    // the long text.
    struct Case {
        int width;
        const char* text;
        int col;
    } cases[] = {
        {78, "Welcome to", 34},  // 39 - 5
        {78, "Enter any key to continue...", 25},  // 39 - 14
        {5, "abc", 1},    // 2 - 1
        {6, "abc", 2},    // 3 - 1
        {7, "abcd", 1},   // 3 - 2
        {4, "too long text", 0},
        {0, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(centred_column(c.width, c.text), c.col) << c.width << " " << c.text;
    }
    const Window w = create(1, 7, 1);
    show(w);
    write_centred(w, 0, -1, "abcd");
    EXPECT_EQ(term.text_at(0, 0, 7), " abcd  ");
}

TEST_F(WindowTest, WritefWordWrapAndNewlines)
{
    const Window w = create(4, 10, 22);
    show(w);
    writef(w, 0, 0, -1, "System: %2d", 7);
    EXPECT_EQ(term.text_at(0, 0, 10), "System:  7");
    clear(w);
    word_wrap(w, true);
    // "one two " fills 8 of the 10 columns and "three" needs 5, so the whole word moves to the
    // next row, where "three four" fits exactly.
    write(w, 0, 0, -1, "one two three four");
    EXPECT_EQ(term.text_at(0, 0, 10), "one two   ");
    EXPECT_EQ(term.text_at(1, 0, 10), "three four");
    write(w, 2, 0, -1, "a\nb");
    EXPECT_EQ(term.text_at(3, 0, 2), "b ");
    // Without word wrap a line end is a character: it never moves to the next row.
    word_wrap(w, false);
    clear(w);
    write(w, 0, 0, -1, "a\nb");
    EXPECT_EQ(cell_at(w, 0, 1).ch, 0x0A);
    EXPECT_EQ(cell_at(w, 0, 2).ch, 'b');
    EXPECT_EQ(cell_at(w, 1, 0).ch, ' ');
}

TEST_F(WindowTest, PaletteChangeRecoloursRolesButNotRawCells)
{
    const Window w = create(1, 4, 19);
    show(w);
    // Column 3 gets an attribute instead of a role, so installing another palette leaves it at
    // 0x2A, while the cells with role 19 go from 0x4E to 0x70 without being written again.
    put_cell(w, 0, 3, Cell{'x', 0x2A});
    EXPECT_EQ(term.attr_at(0, 0), 0x4E);
    install_palette(true);
    EXPECT_TRUE(term.monochrome());
    EXPECT_EQ(term.attr_at(0, 0), 0x70);
    EXPECT_EQ(term.attr_at(0, 3), 0x2A);
    install_palette(false);
    EXPECT_FALSE(term.monochrome());
    EXPECT_EQ(term.attr_at(0, 0), 0x4E);
}

TEST_F(WindowTest, PaletteTables)
{
    // Roles count from 1; entry 0 just fills the place so that the index equals the role. Roles
    // outside 1 to 24 get 0x07.
    const int colour[] = {0, 0x71, 0x31, 0x20, 0x12, 0x4F, 0x50, 0x70, 0x60, 0x17, 0x13, 0x02, 0x21,
                          0x74, 0x05, 0x07, 0x06, 0x1F, 0x0E, 0x4E, 0x07, 0x07, 0x30, 0x34, 0x03};
    const int mono[] = {0, 0x07, 0x0F, 0x07, 0x0F, 0x70, 0x07, 0x0F, 0x70, 0x70, 0x07, 0x70, 0x07,
                        0x0F, 0x0F, 0x70, 0x07, 0x0F, 0x07, 0x70, 0x07, 0x07, 0x07, 0x07, 0x07};
    for (int r = 1; r <= 24; ++r) {
        EXPECT_EQ(colour_palette()[r], colour[r]) << "role " << r;
        EXPECT_EQ(monochrome_palette()[r], mono[r]) << "role " << r;
    }
    EXPECT_EQ(role_attr(0), 0x07);
    EXPECT_EQ(role_attr(25), 0x07);
}

TEST_F(WindowTest, CursorIsShownOnlyForTheSelectedUncoveredWindow)
{
    const Window w = create(5, 20, 22);
    place(w, 2, 2);
    show(w);
    select(w);
    cursor_on(w, true);
    // Row 1, column 3 inside a window placed at 2, 2 is row 3, column 5 on the screen. The window
    // shown later covers rows 2 to 4 and columns 2 to 11, and so that cell.
    set_cursor(w, 1, 3);
    flush();
    EXPECT_TRUE(term.cursor_visible());
    EXPECT_EQ(term.cursor_row(), 3);
    EXPECT_EQ(term.cursor_col(), 5);
    const Window cover = create(3, 10, 19);
    place(cover, 2, 2);
    show(cover);
    flush();
    EXPECT_FALSE(term.cursor_visible());
}

TEST_F(WindowTest, ShutDownClearsTheScreen)
{
    const Window w = create(1, 3, 1);
    show(w);
    write(w, 0, 0, -1, "abc");
    EXPECT_EQ(term.text_at(0, 0, 3), "abc");
    shut_down();
    EXPECT_EQ(term.text_at(0, 0, 3), "   ");
    EXPECT_FALSE(started());
    start(term);  // the fixture shuts down again
}
