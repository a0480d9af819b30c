// Window files: reading, refusing damaged ones, loading them into windows, the
// winmake tool and the files the build ships.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "worksheets/config_test_support.h"
#include "ui/headless.h"
#include "ui/palette.h"
#include "ui/window.h"
#include "worksheets/window_file.h"

namespace {

using cfgtest::ScratchDir;
using winfile::ReadError;

// Follows window files from writing to display. sample() supplies one small image, which is
// written to bytes and read back, damaged in many ways, or put in a folder for the loader to find
// and show. Further tests run the winmake tool on source texts and read its output with the same
// reader, and the last one reads the files from the build folder. Checks count rows, columns and
// cells from zero, with cells stored row by row.
winfile::WindowImage sample()
{
    winfile::WindowImage w;
    w.rows = 3;
    w.columns = 6;
    w.screen_row = 4;
    w.screen_column = 10;
    w.interior_role = 22;
    w.border = true;
    const char* box = "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9\xC3\xB4\xC5";
    // A byte above 0x7F may be negative as a plain char, so each one is cast to its unsigned
    // value.
    for (int i = 0; i < 11; ++i) w.box[i] = static_cast<std::uint8_t>(box[i]);
    w.border_role = 9;
    w.titles[0].text = "T";
    w.titles[0].role = 9;
    w.cells.assign(18, winfile::Cell{' ', 0x30});
    // One literal per row, six characters each, which fills the 3 x 6 = 18 cells.
    const char* text = "HELLO!" "line 2" "\xC4\xC4\xC4xyz";
    for (int i = 0; i < 18; ++i) w.cells[i].character = static_cast<std::uint8_t>(text[i]);
    // One cell differs from the 0x30 of the others, so a lost or shifted attribute shows up.
    w.cells[0].attribute = 0x4E;
    return w;
}

// Takes the index of a 16-bit word, not a byte offset: word 23 is at byte 46. There is no bounds
// check, so the buffer must reach at least two bytes past that offset.
void put(std::vector<std::uint8_t>& b, int word, std::uint16_t v) { winfile::put_word(&b[2 * word], v); }
// Recomputes word 3, the check word over words 0 to 2. Call it after changing one of those, or the
// reader stops at the check word and never reaches the fault under test.
void reseal(std::vector<std::uint8_t>& b)
{
    put(b, 3, winfile::check_word(winfile::get_word(&b[0]), winfile::get_word(&b[2]), winfile::get_word(&b[4])));
}

TEST(WindowFileFormat, WrittenFileReadsBack)
{
    std::vector<std::uint8_t> bytes = winfile::write_window_file(sample());
    // The header has 256 bytes, the title "T" one, and the 18 cells two each.
    ASSERT_EQ(bytes.size(), 256u + 1 + 36);
    EXPECT_EQ(winfile::get_word(&bytes[0]), 1);                   // title 1 length
    EXPECT_EQ(winfile::get_word(&bytes[6 * 2]), 18);              // cells
    EXPECT_EQ(winfile::get_word(&bytes[7 * 2]), 2);
    EXPECT_EQ(winfile::get_word(&bytes[22 * 2]), 6);              // columns
    EXPECT_EQ(winfile::get_word(&bytes[23 * 2]), 3);              // rows
    EXPECT_EQ(winfile::get_word(&bytes[16 * 2]), 10);             // screen column
    EXPECT_EQ(winfile::get_word(&bytes[27 * 2]), 22);             // interior role
    EXPECT_EQ(bytes[58], 0xDA);
    // Title text follows the header directly. After it come the cells as pairs of character and
    // attribute, so 'H' is at 257 and its 0x4E at 258.
    EXPECT_EQ(bytes[256], 'T');
    EXPECT_EQ(bytes[257], 'H');
    EXPECT_EQ(bytes[258], 0x4E);

    winfile::WindowImage back;
    ASSERT_EQ(winfile::read_window_file(bytes, back), ReadError::none);
    EXPECT_EQ(back.rows, 3);
    EXPECT_EQ(back.columns, 6);
    EXPECT_EQ(back.screen_row, 4);
    EXPECT_TRUE(back.border);
    EXPECT_EQ(back.titles[0].text, "T");
    // With six columns, cell 6 is the first one of the second row.
    EXPECT_EQ(back.cells[6].character, 'l');
}

TEST(WindowFileFormat, DamagedFilesAreRefused)
{
    const std::vector<std::uint8_t> good = winfile::write_window_file(sample());
    // Each case changes a fresh copy of the good file and names the error that must come back.
    // Words from 4 up are outside the check word and need no reseal. Where a size is changed to
    // test the screen limits, the cell count is changed with it: 60 rows of 6 columns need 360
    // cells, otherwise the geometry error would come first. A window at column 76 is refused
    // because 76 + 6 is more than 80.
    struct Case {
        const char* name;
        void (*damage)(std::vector<std::uint8_t>&);
        ReadError error;
    } cases[] = {
        {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }, ReadError::short_header},
        {"header cut", [](std::vector<std::uint8_t>& b) { b.resize(255); }, ReadError::short_header},
        {"check word", [](std::vector<std::uint8_t>& b) { b[6] ^= 1; }, ReadError::check_word},
        {"free word changed", [](std::vector<std::uint8_t>& b) { b[2] ^= 0x10; }, ReadError::check_word},
        {"cell size", [](std::vector<std::uint8_t>& b) { put(b, 7, 1); }, ReadError::cell_size},
        {"cells disagree", [](std::vector<std::uint8_t>& b) { put(b, 6, 17); }, ReadError::geometry},
        {"no rows", [](std::vector<std::uint8_t>& b) { put(b, 23, 0); put(b, 6, 0); }, ReadError::geometry},
        {"taller than the screen", [](std::vector<std::uint8_t>& b) { put(b, 23, 60); put(b, 6, 360); }, ReadError::off_screen},
        {"wider than the screen", [](std::vector<std::uint8_t>& b) { put(b, 22, 900); put(b, 23, 1); put(b, 6, 900); }, ReadError::off_screen},
        {"placed off the screen", [](std::vector<std::uint8_t>& b) { put(b, 16, 76); }, ReadError::off_screen},
        {"border off the top", [](std::vector<std::uint8_t>& b) { put(b, 17, 0); }, ReadError::off_screen},
        {"cells cut", [](std::vector<std::uint8_t>& b) { b.pop_back(); }, ReadError::short_data},
        {"title longer than the file", [](std::vector<std::uint8_t>& b) { put(b, 0, 60000); reseal(b); }, ReadError::short_data},
        {"title 4 longer than the file", [](std::vector<std::uint8_t>& b) { put(b, 42, 65535); }, ReadError::short_data},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        winfile::WindowImage image;
        EXPECT_EQ(winfile::read_window_file(bytes, image), c.error) << c.name;
    }
    // Without a border a window may touch the screen's edges.
    std::vector<std::uint8_t> bytes = good;
    // Turns the border off. With a border, row 0 is refused because the frame would need a row
    // above it.
    put(bytes, 9, 0);
    put(bytes, 17, 0);
    // The six columns now fill 74 to 79, the last ones of the screen.
    put(bytes, 16, 74);
    winfile::WindowImage image;
    EXPECT_EQ(winfile::read_window_file(bytes, image), ReadError::none);
}

TEST(WindowFileFormat, TrailingBytesAreIgnored)
{
    std::vector<std::uint8_t> bytes = winfile::write_window_file(sample());
    bytes.push_back(0x55);
    winfile::WindowImage image;
    EXPECT_EQ(winfile::read_window_file(bytes, image), ReadError::none);
}

TEST(WindowFileFormat, PipeOrDirectoryIsRefusedAtOnce)
{
    ScratchDir dir;
    ASSERT_EQ(::mkfifo(dir.file("mhz.win").c_str(), 0644), 0);  // a plain open would wait for a writer
    ASSERT_EQ(::mkdir(dir.file("CGinfo.win").c_str(), 0755), 0);
    for (const char* name : {"mhz.win", "CGinfo.win"}) {
        winfile::WindowImage image;
        // Which error comes back is left open. What counts is that the call returns and refuses
        // the path.
        EXPECT_NE(read_window_file_at(dir.file(name), image), ReadError::none) << name;
    }
}

// ---------------------------------------------------------------------------
class WindowLoader : public ::testing::Test {
protected:
    ui::HeadlessBackend term;
    // Built from term, so it has to stay declared after it.
    ui::KitSession kit{term};
    cfgtest::DataFolders folders;
};

TEST_F(WindowLoader, ShowsCellsBorderAndTitleAtTheStoredPlace)
{
    folders.data.write("info.win", winfile::write_window_file(sample()));
    // The file is in the data folder as info.win, but the call gets only the start folder and the
    // name in capitals. The search must therefore go on to the data folder and ignore case.
    ui::Window w = load_window_file(folders.start.path(), "INFO.WIN");
    ASSERT_NE(w, ui::no_window);
    ui::redraw_all();
    // The stored position is that of the interior. The frame lies around it, so cells at row 4,
    // column 10 put the corner at row 3, column 9.
    EXPECT_EQ(term.text_at(3, 9, 8), "┌───T──┐");   // the kit centres the title
    EXPECT_EQ(term.text_at(4, 9, 8), "│HELLO!│");
    EXPECT_EQ(term.text_at(5, 9, 8), "│line 2│");
    EXPECT_EQ(term.text_at(6, 9, 8), "│───xyz│");
    EXPECT_EQ(term.text_at(7, 9, 8), "└──────┘");
    ui::close(w);
}

TEST_F(WindowLoader, ShowUntilAKeyThenRestore)
{
    folders.data.write("info.win", winfile::write_window_file(sample()));
    // Queued before the key, so it catches the window while it is still up.
    term.push_snapshot();
    term.push_key('x');
    ASSERT_TRUE(show_window_file(folders.start.path(), "info.win"));
    ASSERT_EQ(term.snapshots().size(), 1u);
    EXPECT_NE(term.snapshots()[0][4], std::string(80, ' '));
    ui::redraw_all();
    // Row 4 is blank again once the window is closed, although the snapshot had text there.
    EXPECT_EQ(term.row_text(4), std::string(80, ' '));
    EXPECT_TRUE(term.script_empty());
}

TEST_F(WindowLoader, CellAttributesComeFromTheFile)
{
    folders.data.write("info.win", winfile::write_window_file(sample()));
    ui::Window w = load_window_file(folders.start.path(), "info.win");
    ASSERT_NE(w, ui::no_window);
    ui::redraw_all();
    // Cell attributes reach the screen as stored, while the border's colour is looked up through
    // its role.
    EXPECT_EQ(term.attr_at(4, 10), 0x4E);
    EXPECT_EQ(term.attr_at(4, 11), 0x30);
    EXPECT_EQ(term.attr_at(3, 9), ui::role_attr(9));   // border
    ui::close(w);
}

TEST_F(WindowLoader, MissingOrDamagedFilesShowNothing)
{
    EXPECT_EQ(load_window_file(folders.start.path(), "mhz.win"), ui::no_window);
    std::vector<std::uint8_t> bytes = winfile::write_window_file(sample());
    // Cuts into the cell data: 33 of the 36 bytes remain, not enough for 18 cells.
    bytes.resize(bytes.size() - 3);
    folders.start.write("mhz.win", bytes);
    // Gives a wrongly shown window a key to take. That it is still queued afterwards proves that
    // nothing waited for one.
    term.push_key('x');
    EXPECT_FALSE(show_window_file(folders.start.path(), "mhz.win"));
    EXPECT_EQ(term.keys_left(), 1u);   // no key was read
    EXPECT_EQ(term.row_text(4), std::string(80, ' '));
}

TEST_F(WindowLoader, HugeFileIsRefused)
{
    std::vector<std::uint8_t> bytes = winfile::write_window_file(sample());
    // The file still begins with a complete window, and extra bytes alone do not trouble the
    // reader, so it is the size that gets it refused.
    bytes.resize(400000, 0);
    folders.start.write("big.win", bytes);
    EXPECT_EQ(load_window_file(folders.start.path(), "big.win"), ui::no_window);
}

// ---------------------------------------------------------------------------
std::vector<std::uint8_t> read_bytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, which read_window_file then refuses as a
    // short header.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int run_winmake(const std::string& source, const std::string& output)
{
    // Error output is dropped because the bad sources are meant to fail. Callers only compare the
    // result with 0, which means success.
    std::string cmd = std::string(CHANWISE_BINARY_DIR) + "/winmake " + source + " " + output + " 2>/dev/null";
    return std::system(cmd.c_str());
}

TEST(Winmake, BuildsAWindowFromItsSource)
{
    ScratchDir dir;
    // The short line "xy" is filled with blanks to the width of 5, which cell 7 (second row, third
    // column) shows. In the paint rows, R gives a cell the attribute 0x4E and a dot leaves it at
    // 0x1F.
    dir.write("src.txt",
              "# a test window\n"
              "size 2 5\nat 3 7\nrole 19\nborder double 5\ntitle 5 \"Hi\"\nattribute 0x1F\npaint R 0x4E\n"
              "text\nab─cd\nxy\npaint\nR...R\n\nend\n");
    ASSERT_EQ(run_winmake(dir.file("src.txt"), dir.file("out.win")), 0);
    winfile::WindowImage w;
    ASSERT_EQ(winfile::read_window_file(read_bytes(dir.file("out.win")), w), ReadError::none);
    EXPECT_EQ(w.rows, 2);
    EXPECT_EQ(w.columns, 5);
    EXPECT_EQ(w.screen_row, 3);
    EXPECT_EQ(w.screen_column, 7);
    EXPECT_EQ(w.interior_role, 19);
    EXPECT_TRUE(w.border);
    EXPECT_EQ(w.box[0], 0xC9);
    EXPECT_EQ(w.border_role, 5);
    EXPECT_EQ(w.titles[0].text, "Hi");
    // The source is UTF-8, so the three bytes of the line character must end up as a single cell.
    EXPECT_EQ(w.cells[2].character, 0xC4);
    EXPECT_EQ(w.cells[0].attribute, 0x4E);
    EXPECT_EQ(w.cells[1].attribute, 0x1F);
    EXPECT_EQ(w.cells[4].attribute, 0x4E);
    EXPECT_EQ(w.cells[7].character, ' ');
}

TEST(Winmake, RefusesBadSources)
{
    ScratchDir dir;
    // Each source breaks one rule only, so a rejection can be traced to it. For example, two rows
    // placed at row 24 would need row 25, one more than the screen has.
    const char* bad[] = {
        "size 2 3\ntext\nabcd\nx\nend\n",               // line too long
        "size 2 3\ntext\na\nend\n",                     // too few lines
        "size 2 3\nat 24 0\ntext\na\nb\nend\n",         // off the screen
        "size 2 3\nborder single\ntext\na\nb\n",        // no end
        "size 2 3\nfrobnicate 1\ntext\na\nb\nend\n",    // unknown directive
        "size 2 3\ntitle 1 \"x\"\ntext\na\nb\nend\n",   // title without border
        "size 1 3\ntext\n\xE2\x82\xAC\nend\n",          // no code page 437 form
    };
    for (const char* src : bad) {
        dir.write("bad.txt", src);
        EXPECT_NE(run_winmake(dir.file("bad.txt"), dir.file("bad.win")), 0) << src;
    }
}

TEST(ShippedWindows, EveryFileReadsAndFitsItsUse)
{
    // The macro is a string literal joined to the path at compile time. The files are read from
    // the build folder, so they must have been built before this test runs.
    const std::string dir = CHANWISE_BINARY_DIR "/share/chanwise/";
    // Two of the names differ only in case and are separate files with different minimum sizes.
    // SYSINFO.win needs 21 rows because row 20 is written to.
    struct {
        const char* name;
        int min_rows, min_cols;
    } files[] = {{"mhz.win", 1, 1}, {"SYSINFO.win", 21, 75}, {"Sysinfo.win", 1, 1}, {"CGinfo.win", 1, 1}};
    for (auto& f : files) {
        winfile::WindowImage w;
        ASSERT_EQ(winfile::read_window_file(read_bytes(dir + f.name), w), ReadError::none) << f.name;
        EXPECT_TRUE(w.show) << f.name;
        EXPECT_TRUE(w.border) << f.name;   // the worksheets title them on the top border
        EXPECT_GE(w.rows, f.min_rows) << f.name;
        EXPECT_GE(w.columns, f.min_cols) << f.name;
    }
    // SYSINFO.win: the KDX and conventional worksheets write over rows 4 and 6 from
    // column 1 and row 20 from column 34; what they do not cover must be blank.
    winfile::WindowImage w;
    ASSERT_EQ(winfile::read_window_file(read_bytes(dir + "SYSINFO.win"), w), ReadError::none);
    // Looks from the given column to the right edge of one row. A start at or past the width
    // passes with nothing to look at, as (6, 75) does in a window of exactly 75 columns. The row
    // must exist in the window.
    auto blank_from = [&](int row, int col) {
        for (int c = col; c < w.columns; ++c) {
            if (w.cells[static_cast<std::size_t>(row) * w.columns + c].character != ' ') return false;
        }
        return true;
    };
    EXPECT_TRUE(blank_from(4, 64));
    EXPECT_TRUE(blank_from(6, 75));
    EXPECT_TRUE(blank_from(20, 34));
}

}  // namespace
