// HELP.TXT lookup, the data file search and the help window's word wrap.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>

#include "worksheets/config_test_support.h"
#include "worksheets/help_files.h"
#include "worksheets/help_text.h"
#include "worksheets/help_window.h"

namespace {

using cfgtest::ScratchDir;

// Follows help text from disk to screen: find_data_file picks a file from an ordered list of
// folders, help_lookup_in returns the record under a label, help_window_text appends the key
// prompt, and wrapped_window_rows breaks the result into rows. A record is a label line followed
// by text lines up to the first empty line. Tests that need files make them in scratch folders;
// the shipped HELP.TXT is read only to check its topics and their length.
TEST(HelpLookup, RecordsAsTheFileHoldsThem)
{
    struct Case {
        const char* name;
        std::string file;
        std::string label;
        // An absent value means the label was not found, while an empty string means it was found
        // with no text under it. The two must stay distinct.
        std::optional<std::string> text;
    } cases[] = {
        {"first record", "MHZ\nBand text.\n\nTx Time\nTime text.\n", "MHZ", "Band text."},
        {"later record, lines kept", "MHZ\nBand.\n\nTx Time\nLine one\nLine two\n\nX\ny\n", "Tx Time",
         "Line one\nLine two"},
        {"last record without a blank line or line end", "A\na\n\nB\nb1\nb2", "B", "b1\nb2"},
        {"CR LF line ends", "A\r\na\r\n\r\nGeneral\r\nSome help.\r\nMore.\r\n", "General", "Some help.\nMore."},
        {"trailing blank on the label line", "MHZ \nText.\n", "MHZ", std::nullopt},
        {"label compared exactly", "mhz\nText.\n", "MHZ", std::nullopt},
        {"topic missing", "A\na\n\nB\nb\n", "C", std::nullopt},
        {"first of two equal labels", "A\none\n\nA\ntwo\n", "A", "one"},
        {"a line of blanks is text, not the end", "A\nx\n   \ny\n\nB\nb\n", "A", "x\n   \ny"},
        {"label without text", "A\n\nB\nb\n", "A", ""},
        {"Ctrl+Z ends the file", "A\na\n\x1A\nB\nb\n", "B", std::nullopt},
        {"a text line is no label", "A\nB\n\nC\nc\n", "B", std::nullopt},
        {"empty file", "", "A", std::nullopt},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        // The cases share one folder, so each write has to replace the whole previous file.
        dir.write("HELP.TXT", c.file);
        EXPECT_EQ(help_lookup_in(dir.file("HELP.TXT"), c.label), c.text) << c.name;
    }
}

TEST(HelpLookup, MissingFileGivesNothing)
{
    ScratchDir dir;
    EXPECT_EQ(help_lookup_in(dir.file("HELP.TXT"), "General"), std::nullopt);
}

TEST(HelpLookup, LongRecordsAreCutAndLongLinesRead)
{
    ScratchDir dir;
    std::string line(300, 'w');
    std::string big;
    // The text comes to 2408 characters, or 2407 without its last line end. The size check below
    // shows a cut only while help_text_limit is smaller than that.
    for (int i = 0; i < 8; ++i) big += line + "\n";   // 8 x 301 characters
    // A reader that split long lines into pieces would never match this label, and could take a
    // piece for a line of its own.
    std::string huge_label(100000, 'L');
    dir.write("HELP.TXT", "Big\n" + big + "\n" + huge_label + "\nx\n\nAfter\nfound\n");

    std::optional<std::string> text = help_lookup_in(dir.file("HELP.TXT"), "Big");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), help_text_limit);
    EXPECT_EQ(text->substr(0, 301), line + "\n");
    // Finding the record after both long ones shows that the rest of a cut record is skipped and
    // the reader stays in step with the file.
    EXPECT_EQ(help_lookup_in(dir.file("HELP.TXT"), "After"), "found");
    EXPECT_EQ(help_lookup_in(dir.file("HELP.TXT"), huge_label), "x");
}

TEST(HelpLookup, ShippedFileHasEveryTopic)
{
    const std::string path = CHANWISE_SOURCE_DIR "/data/HELP.TXT";
    // Labels are compared exactly, so a change of case or spacing in the data file breaks the
    // lookup of that topic.
    for (const char* topic :
         {"General", "MHZ", "Return Hang", "Tx Scan", "Rx Scan", "Tx Time", "Home Sys", "Home Grp", "RTN",
          "Conv Dis", "KDX Scan", "KDX CTLK", "KDX SS", "Phone Sys", "Phone Grp", "Grp Alpha", "Corv Rvrt",
          "Corv Scan", "Corv Kill", "Auto Reg", "Queuing", "Auxiliary", "Osprey Scan", "Scan Dis"}) {
        std::optional<std::string> text = help_lookup_in(path, topic);
        ASSERT_TRUE(text) << topic;
        // The text and "Press Any Key..." fit the 7-row window without scrolling.
        std::string shown = help_window_text(*text);
        // The row limit of 100 is deliberately larger than the window. With help_window_rows as
        // the limit, surplus rows would scroll away and the check below could not fail.
        std::vector<std::string> rows = wrapped_window_rows(shown, 100, help_window_cols);
        EXPECT_LE(rows.size(), static_cast<std::size_t>(help_window_rows)) << topic;
        EXPECT_FALSE(text->empty()) << topic;
    }
}

// ---------------------------------------------------------------------------
TEST(FindDataFile, StartDirectoryFirstThenTheDataFolder)
{
    ScratchDir start, data;
    std::vector<std::string> dirs{start.path(), data.path()};
    // Written to the second folder first, so the same call shows the fallback now and the
    // precedence once the start folder has a copy too.
    data.write("mhz.win", "d");
    EXPECT_EQ(find_data_file("mhz.win", dirs), data.file("mhz.win"));
    start.write("mhz.win", "s");
    EXPECT_EQ(find_data_file("mhz.win", dirs), start.file("mhz.win"));
    EXPECT_EQ(find_data_file("CGinfo.win", dirs), "");
}

TEST(FindDataFile, CaseBlindButExactFirst)
{
    ScratchDir dir;
    std::vector<std::string> dirs{dir.path()};
    dir.write("help.txt", "x");
    // The path returned carries the name as it is on disk, not as it was asked for.
    EXPECT_EQ(find_data_file("HELP.TXT", dirs), dir.file("help.txt"));
    // These two names differ only in case and belong to different worksheets, so an exact match
    // has to win. The test needs a file system that keeps both.
    dir.write("Sysinfo.win", "corvane");
    dir.write("SYSINFO.win", "kdx");
    EXPECT_EQ(find_data_file("SYSINFO.win", dirs), dir.file("SYSINFO.win"));
    EXPECT_EQ(find_data_file("Sysinfo.win", dirs), dir.file("Sysinfo.win"));
    // Neither name matches exactly. 'Y' is 0x59 and 'y' is 0x79, so SYSINFO.win sorts first.
    EXPECT_EQ(find_data_file("sysinfo.WIN", dirs), dir.file("SYSINFO.win"));   // first in byte order
}

TEST(FindDataFile, OnlyPlainNamesOfRegularFiles)
{
    ScratchDir dir;
    std::vector<std::string> dirs{dir.path()};
    ASSERT_EQ(::mkdir(dir.file("HELP.TXT").c_str(), 0755), 0);
    EXPECT_EQ(find_data_file("HELP.TXT", dirs), "");
    dir.write("x.win", "x");
    // This path leads back into the same folder, to a file that exists, so the empty result comes
    // from refusing the name and not from a failed search.
    EXPECT_EQ(find_data_file("../" + dir.path().substr(dir.path().rfind('/') + 1) + "/x.win", dirs), "");
    EXPECT_EQ(find_data_file("", dirs), "");
    EXPECT_EQ(find_data_file("..", dirs), "");
}

TEST(FindDataFile, SearchDirectories)
{
    cfgtest::DataFolders folders;
    std::vector<std::string> dirs = data_search_directories(folders.start.path());
    // Stops the test before the indexing below if the list is shorter than expected.
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_EQ(dirs[0], folders.start.path());
    EXPECT_EQ(dirs[1], folders.data.path());

    ::unsetenv("CHANWISE_DATA");
    dirs = data_search_directories(folders.start.path());
    ASSERT_EQ(dirs.size(), 3u);
    // The test program lies in the build folder, like the program itself.
    EXPECT_EQ(dirs[1], std::string(CHANWISE_BINARY_DIR) + "/share/chanwise");
    EXPECT_EQ(dirs[2], std::string(CHANWISE_BINARY_DIR) + "/../share/chanwise");
}

// ---------------------------------------------------------------------------
TEST(HelpWindowWrap, WordsMoveToTheNextRow)
{
    using Rows = std::vector<std::string>;
    // "one two " fills 8 of 9 columns and "three" no longer fits, so the word moves down whole and
    // the blank before it stays at the end of its row.
    EXPECT_EQ(wrapped_window_rows("one two three", 7, 9), (Rows{"one two ", "three"}));
    // A word wider than the window cannot be moved whole, so it is broken at every fourth column.
    EXPECT_EQ(wrapped_window_rows("abcdefghij", 7, 4), (Rows{"abcd", "efgh", "ij"}));
    EXPECT_EQ(wrapped_window_rows("ab\ncd", 7, 10), (Rows{"ab", "cd"}));
    // The blank after a full row is dropped; it neither starts the next row nor makes an empty
    // one.
    EXPECT_EQ(wrapped_window_rows("abcd efgh", 7, 4), (Rows{"abcd", "efgh"}));
    // Writing below the bottom row scrolls: the last rows stay.
    EXPECT_EQ(wrapped_window_rows("1\n2\n3\n4", 2, 10), (Rows{"3", "4"}));
    EXPECT_EQ(wrapped_window_rows(help_window_text("Text."), 7, 50),
              (Rows{"Text.", "                               Press Any Key..."}));
}

}  // namespace

// Lookup has to refuse anything but a regular file before reading it. A regression with the pipe
// would show as a test run that hangs, not as a failed check.
TEST(HelpLookup, PipeOrDirectoryNamedHelpGivesNothingAtOnce)
{
    ScratchDir dir;
    ASSERT_EQ(::mkfifo(dir.file("HELP.TXT").c_str(), 0644), 0);  // a plain open would wait for a writer
    // Differs from the pipe only in case, so both fit in one folder; help_lookup_in takes a full
    // path and does not search for other spellings.
    ASSERT_EQ(::mkdir(dir.file("help.txt").c_str(), 0755), 0);
    EXPECT_EQ(help_lookup_in(dir.file("HELP.TXT"), "General"), std::nullopt);
    EXPECT_EQ(help_lookup_in(dir.file("help.txt"), "General"), std::nullopt);
}
