// chanwise-cli export, import and diff.
#include "cli_fixture.h"

#include "cli/core_adapter.h"
#include "model/message_data.h"

namespace {

// Runs export, import and diff through the command line and checks exit codes, both output streams
// and the files left behind. Binary data files are built from structures in memory, while the text
// forms come from export itself, so an import or a diff works on text the program really writes.
// The round trips compare whole files byte for byte, and the failure test damages exported text
// before importing it. text_of and put_text only move between bytes and strings, so nothing in a
// file is changed on the way.
std::string text_of(const std::string& path)
{
    const std::vector<std::uint8_t> b = file_bytes(path);
    return std::string(b.begin(), b.end());
}

void put_text(const std::string& path, const std::string& text)
{
    put_file(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The shared configuration, with a tone call guard the conventional worksheet
// takes (it refuses tones above 39).
RadioConfiguration worksheet_configuration()
{
    RadioConfiguration c = good_configuration(RadioType::type_b);
    c.conventional[1].groups[0].rx_cg_value = 7;
    return c;
}

class TextFormCommands : public CliTest {};

TEST_F(TextFormCommands, ExportThenImportGivesBackTheDataFile)
{
    const RadioConfiguration c = worksheet_configuration();
    const std::string dat = data_file("in.dat", c);
    CliResult r = run_cli({"export", "--type", "B", dat, "--out", path("c.yaml")});
    ASSERT_EQ(r.code, 0) << r.err;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this heading.
    EXPECT_EQ(text_of(path("c.yaml")).rfind("# Chanwise radio configuration for a Type B radio", 0), 0u);

    // Without --out the text goes to standard output, the same bytes.
    r = run_cli({"export", "--type", "B", dat});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out, text_of(path("c.yaml")));

    r = run_cli({"import", "--type", "B", path("c.yaml"), "--out", path("back.dat")});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(file_bytes(path("back.dat")), file_bytes(dat));
}

TEST_F(TextFormCommands, ImportWithProblemsListsThemAndWritesNothing)
{
    const std::string dat = data_file("in.dat", worksheet_configuration());
    ASSERT_EQ(run_cli({"export", "--type", "B", dat, "--out", path("c.yaml")}).code, 0);
    std::string text = text_of(path("c.yaml"));
    // The lengths 9 and 17 are those of the searched strings and must change with them. If export
    // stopped writing either string, find would return npos and replace would throw, so the test
    // cannot pass on unedited text.
    text.replace(text.find("uid: 4321"), 9, "uid: 0");
    text.replace(text.find("scan_weighting: 2"), 17, "scan_weighting: 9");
    put_text(path("c.yaml"), text);

    CliResult r = run_cli({"import", "--type", "B", path("c.yaml"), "--out", path("out.dat")});
    EXPECT_EQ(r.code, 1);
    // The match stops after "line ", which leaves the line number itself open. The problems go to
    // standard output, the closing count to standard error.
    EXPECT_NE(r.out.find(path("c.yaml") + ": systems[1].scan_weighting: line "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(": must be 1 to 8\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(path("c.yaml") + ": systems[3].uid: line "), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "chanwise-cli: " + path("c.yaml") + ": 2 problems; nothing written.\n");
    EXPECT_FALSE(std::filesystem::exists(path("out.dat")));
}

TEST_F(TextFormCommands, DiffOfDataFilesAndTextForms)
{
    RadioConfiguration a = worksheet_configuration();
    RadioConfiguration b = a;
    // Paths in the text count from 1: kdx[0].channels[1] is reported as systems[1].channels[2].
    b.kdx[0].home_repeater = 2;
    b.kdx[0].channels[1].offset = 0;
    const std::string da = data_file("a.dat", a), db = data_file("b.dat", b);
    ASSERT_EQ(run_cli({"export", "--type", "B", db, "--out", path("b.yaml")}).code, 0);

    CliResult r = run_cli({"diff", "--type", "B", da, path("b.yaml")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "systems[1].home_repeater: 1 -> 2\nsystems[1].channels[2].offset: Y -> N\n");

    // A data file against its own export: the two forms must compare equal, giving exit code 0
    // instead of 1.
    r = run_cli({"diff", "--type", "B", db, path("b.yaml")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(TextFormCommands, ControlUnitRoundTrip)
{
    ControlUnitMessages m;
    set_default_messages(m);
    set_slot_text(m.systems[1].group_message[0], cu_text_size, "ENGINE 1");
    ASSERT_TRUE(save_unit_data_file(path("cu.dat"), m).ok);
    CliResult r = run_cli({"export", "--type", "corvane-unit", path("cu.dat"), "--out", path("cu.yaml")});
    ASSERT_EQ(r.code, 0) << r.err;
    // The indentation, quotes and newline are part of the match, so the message must be a whole
    // list item without padding.
    EXPECT_NE(text_of(path("cu.yaml")).find("      - \"ENGINE 1\"\n"), std::string::npos);
    r = run_cli({"import", "--type", "corvane-unit", path("cu.yaml"), "--out", path("back.dat")});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(file_bytes(path("back.dat")), file_bytes(path("cu.dat")));
}

TEST_F(TextFormCommands, FileAndUsageErrors)
{
    EXPECT_EQ(run_cli({"export", "--type", "B", path("missing.dat")}).code, 4);
    EXPECT_EQ(run_cli({"import", "--type", "B", path("missing.yaml"), "--out", path("x.dat")}).code, 4);
    // Neither c.yaml nor a.dat is made in this test, so 2 instead of 4 shows that the incomplete
    // arguments are noticed first.
    EXPECT_EQ(run_cli({"import", "--type", "B", path("c.yaml")}).code, 2);   // no --out
    EXPECT_EQ(run_cli({"diff", "--type", "B", path("a.dat")}).code, 2);
}

}  // namespace
