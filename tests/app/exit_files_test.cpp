// What Quit says about the files it replaces: nothing for a file this run read or
// wrote and nobody changed, a warning naming the .bak for every other one there.
#include "app/exit_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

namespace {

// The members are public because the case lambdas reach them through an ExitFilesTest&, which the
// test class derived from this one could not do with protected members.
class ExitFilesTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so the template has to be a
        // writable array.
        char tmpl[] = "/tmp/cw_exit_files_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        files.start_directory = dir;
    }
    void TearDown() override
    {
        // With an error code, a directory that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Rewrites an existing file in place, so the name still leads to the same file, whereas
    // replace() puts a different file under the name. The cases need both kinds of change.
    void put(const std::string& name, const std::string& text) const
    {
        std::ofstream(dir + "/" + name, std::ios::binary | std::ios::trunc) << text;
    }
    // Replaced as the program replaces files: a new file renamed over the old one.
    void replace(const std::string& name, const std::string& text) const
    {
        put(name + ".new", text);
        std::filesystem::rename(dir + "/" + name + ".new", dir + "/" + name);
    }

    std::string dir;
    ExitFiles files;
};

}  // namespace

TEST_F(ExitFilesTest, OnlyFilesThisRunDoesNotKnowAreNamed)
{
    struct Case {
        const char* what;
        std::function<void(ExitFilesTest&)> arrange;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {"nothing there yet", [](ExitFilesTest&) {}, {}},
        {"read at start-up, unchanged",
         [](ExitFilesTest& t) {
             t.put("chanwise.dat", "data");
             t.files.note_read_or_written(t.dir + "/chanwise.dat");
         },
         {}},
        {"a mistyped file read instead",
         [](ExitFilesTest& t) {
             t.put("chanwise.dat", "the real work");
             t.files.note_read_or_written(t.dir + "/myradoi.dat");  // not there: nothing read
         },
         {"chanwise.dat was not read by this program;", "the old file is kept as chanwise.dat.bak"}},
        {"damaged at start-up",
         [](ExitFilesTest& t) {
             t.put("chanwise.dat", "short");
             t.files.note_unreadable_at_start(t.dir + "/chanwise.dat");
         },
         {"chanwise.dat could not be read at start-up;", "the old file is kept as chanwise.dat.bak"}},
        {"written by another program since",
         [](ExitFilesTest& t) {
             t.put("ctrlunit.dat", "mine");
             t.files.note_read_or_written(t.dir + "/ctrlunit.dat");
             t.replace("ctrlunit.dat", "theirs");
         },
         {"ctrlunit.dat has changed on disk meanwhile;", "the old file is kept as ctrlunit.dat.bak"}},
        {"changed in place since",
         [](ExitFilesTest& t) {
             // The name keeps the same file here, so a check of file identity alone would miss the
             // change; the length differs, from 4 bytes to 14.
             t.put("chanwise.cfg", "0101");
             t.files.note_read_or_written(t.dir + "/chanwise.cfg");
             t.put("chanwise.cfg", "1111/elsewhere");
         },
         {"chanwise.cfg has changed on disk meanwhile;", "the old file is kept as chanwise.cfg.bak"}},
        {"changed, then written by this run through its own name",
         [](ExitFilesTest& t) {
             t.put("chanwise.dat", "data");
             t.files.note_read_or_written(t.dir + "/chanwise.dat");
             t.replace("chanwise.dat", "theirs");
             // This run's own write and the second note make the file known again, so the foreign
             // change in between calls for no warning.
             t.replace("chanwise.dat", "ours");
             t.files.note_read_or_written(t.dir + "/./chanwise.dat");  // the same file, named otherwise
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Directory and record both start afresh, or a file left by one case would be named in the
        // next. The new ExitFiles also drops start_directory, which is why it is set again.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        files = ExitFiles{};
        files.start_directory = dir;
        c.arrange(*this);
        EXPECT_EQ(exit_file_warnings(files), c.warnings);
    }
}
