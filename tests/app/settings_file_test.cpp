/*
 * These tests write real bytes to a throwaway directory, run the settings reader and writer or the
 * command line parser on them, and check the resulting ProgramState. The settings text is four
 * digits and then a directory: COM port, prompts, monochrome, radio type, so "1012/data/radios"
 * gives port 1, no prompts, monochrome, Type B. One fixture holds the state and the directory, and
 * the table-driven tests reset the state before each row because values a row does not set would
 * otherwise carry over. Switches are applied after the settings file is read, since they override
 * it.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "model/radio_config.h"

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory the reader falls back on when an opened file names none. It is set before
        // the test body, so a test may still replace it.
        state.files.start_directory = "/home/tech";
        // A writable array and not a string literal, because mkdtemp overwrites the six X
        // characters in place.
        char tmpl[] = "/tmp/cw_settings_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code form does not throw if something cannot be removed. Symbolic links are
        // removed and not followed, so the link to /dev/zero made in one test costs only the link.
        std::filesystem::remove_all(dir, ec);
    }
    std::string cfg() const { return dir + "/chanwise.cfg"; }
    void write_file(const std::string& bytes) const
    {
        // The stream is a temporary, so it is closed at the end of this statement and the bytes
        // are in the file before the code under test opens it. Binary mode keeps CR, NUL and high
        // bytes as given.
        std::ofstream(cfg(), std::ios::binary) << bytes;
    }
    // Gives the raw bytes for an exact comparison. A file that cannot be opened yields an empty
    // string, the same as an empty file.
    std::string read_file() const
    {
        std::ifstream in(cfg(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    ProgramState state;
    std::string dir;
};

struct ReadCase {
    const char* name;
    // A std::string because one row holds a NUL byte in the middle; that row passes its length, 8,
    // since a plain literal would end at the NUL.
    std::string bytes;
    int com_port;
    bool prompts;
    bool mono;
    RadioType type;
    // Points into literals or into the strings declared just before the table, which must outlive
    // it.
    const char* directory;
};

TEST_F(SettingsFileTest, ReadsEachFieldByTheRules)
{
    const std::string forty(40, 'D');
    const std::string longest(max_path_text, 'D');
    // The prefix has 21 characters, so 79 more make exactly 100.
    const std::string hundred = "/home/tech/customers/" + std::string(79, 'a');
    // A character that is not valid for its place leaves that field alone: "x2 0" keeps port 0,
    // prompts on and monochrome off, yet its fourth character still selects Type P. A short file
    // leaves the remaining fields at their defaults. The directory is one token: leading white
    // space is skipped, white space or NUL ends it, and whatever exceeds max_path_text is cut off.
    const ReadCase cases[] = {
        {"only a COM digit", "1", 1, true, false, RadioType::type_a, "/home/tech"},
        {"empty file", "", 0, true, false, RadioType::type_a, "/home/tech"},
        {"all set", "1012/data/radios", 1, false, true, RadioType::type_b, "/data/radios"},
        {"bad flag digits keep values", "x2 0", 0, true, false, RadioType::type_p, "/home/tech"},
        {"radio digit 9 is Type A", "0109", 0, true, false, RadioType::type_a, "/home/tech"},
        {"radio digit 3", "0103", 0, true, false, RadioType::kdx_control_unit, "/home/tech"},
        {"radio digit 4", "0104", 0, true, false, RadioType::corvane_control_unit, "/home/tech"},
        {"radio digit 5", "0105", 0, true, false, RadioType::type_c, "/home/tech"},
        {"token after white space", "0101 \t\n/srv/x  trailing", 0, true, false, RadioType::type_a, "/srv/x"},
        {"token ends at a line end", "0101/srv/x\r\n", 0, true, false, RadioType::type_a, "/srv/x"},
        {"an earlier release's 40", "0101" + forty, 0, true, false, RadioType::type_a, forty.c_str()},
        {"a 100-character directory", "0102" + hundred, 0, true, false, RadioType::type_b, hundred.c_str()},
        {"long token keeps 255", "0101" + longest + "EXTRA", 0, true, false, RadioType::type_a, longest.c_str()},
        {"NUL ends the token", std::string("0101/a\0b", 8), 0, true, false, RadioType::type_a, "/a"},
        {"high bytes are kept", "0101/d\xe9j\xe0", 0, true, false, RadioType::type_a, "/d\xe9j\xe0"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the rows whose bad or absent digits keep the old value; without it they would
        // show the previous row's settings.
        state.settings = ProgramSettings{};
        write_file(c.bytes);
        ASSERT_TRUE(read_settings_file(state, cfg()));
        EXPECT_EQ(state.settings.com_port, c.com_port);
        EXPECT_EQ(state.settings.display_prompts, c.prompts);
        EXPECT_EQ(state.settings.monochrome, c.mono);
        EXPECT_EQ(state.settings.radio_type, c.type);
        // The system count is not in the file; the reader has to set it to match the radio type.
        EXPECT_EQ(state.settings.system_count, system_count_of(c.type));
        EXPECT_EQ(state.settings.data_directory, c.directory);
    }
}

TEST_F(SettingsFileTest, MissingFileChangesNothingAndLeavesDirectoryEmpty)
{
    // A value other than the default, so that a reader that reset the settings would be noticed.
    state.settings.com_port = 1;
    EXPECT_FALSE(read_settings_file(state, dir + "/nonexistent.cfg"));
    EXPECT_EQ(state.settings.com_port, 1);
    // The fallback to start_directory applies only once a file was opened, so here the directory
    // stays empty.
    EXPECT_EQ(state.settings.data_directory, "");
    EXPECT_EQ(state.settings.radio_type, RadioType::type_a);
}

TEST_F(SettingsFileTest, StartDirectoryTooLongToHoldLeavesDirectoryEmpty)
{
    // With the slash this is one character more than max_path_text. It is dropped whole, not cut,
    // as a shortened path would name another directory.
    state.files.start_directory = "/" + std::string(max_path_text, 'x');
    write_file("0101");
    ASSERT_TRUE(read_settings_file(state, cfg()));
    EXPECT_EQ(state.settings.data_directory, "");
}

TEST_F(SettingsFileTest, WritesDigitsAndDirectory)
{
    // Default settings have an empty directory, so only the four digits are written.
    write_settings_file(state.settings, cfg());
    EXPECT_EQ(read_file(), "0101");

    state.settings.com_port = 1;
    state.settings.display_prompts = false;
    state.settings.monochrome = true;
    state.settings.radio_type = RadioType::corvane_control_unit;
    state.settings.data_directory = "/mnt/data";
    ASSERT_TRUE(write_settings_file(state.settings, cfg()));
    EXPECT_EQ(read_file(), "1014/mnt/data");

    // What is written reads back the same.
    state.settings = ProgramSettings{};
    ASSERT_TRUE(read_settings_file(state, cfg()));
    EXPECT_EQ(settings_file_text(state.settings), "1014/mnt/data");
}

TEST_F(SettingsFileTest, PipeDeviceOrDirectoryIsRefusedAtOnce)
{
    // A FIFO named chanwise.cfg once hung the start-up for ever in open().
    ASSERT_EQ(::mkfifo(cfg().c_str(), 0644), 0);
    // Reading this would give bytes without end, so the path must be refused by what it leads to,
    // not by its name.
    ASSERT_EQ(::symlink("/dev/zero", (dir + "/device.cfg").c_str()), 0);
    ASSERT_EQ(::mkdir((dir + "/folder.cfg").c_str(), 0755), 0);
    state.settings.com_port = 1;
    for (const std::string& p : {cfg(), dir + "/device.cfg", dir + "/folder.cfg"}) {
        EXPECT_FALSE(read_settings_file(state, p)) << p;
        EXPECT_EQ(state.settings.com_port, 1);
        EXPECT_FALSE(write_settings_file(state.settings, p)) << p;  // and never replaced by a plain file
    }
    struct stat st{};
    ASSERT_EQ(::stat(cfg().c_str(), &st), 0);
    // The refused write must also have left the FIFO in place.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(SettingsFileTest, RewritingKeepsTheOldFileAsBackup)
{
    write_file("1114");
    ASSERT_TRUE(write_settings_file(state.settings, cfg()));
    EXPECT_EQ(read_file(), "0101");
    // The backup name is the full file name with .bak added, chanwise.cfg.bak.
    std::ifstream in(cfg() + ".bak", std::ios::binary);
    std::stringstream old;
    old << in.rdbuf();
    EXPECT_EQ(old.str(), "1114");
}

TEST_F(SettingsFileTest, UnwritableFileIsSilent)
{
    // The missing parent directories are not created; the caller just gets false.
    EXPECT_FALSE(write_settings_file(state.settings, dir + "/no/such/dir/chanwise.cfg"));
}

// ---------------------------------------------------------------------------
struct LineCase {
    const char* name;
    std::vector<std::string> args;
    RadioType type;           // from the settings file
    const char* data_file;
    const char* unit_file;
    // The port is the character after /c minus '1', so /C2 gives 1 and /c1 gives 0. With nothing
    // after /c the terminating NUL is used, which gives -49 in ASCII.
    int com_port;
    bool prompts;
};

TEST_F(SettingsFileTest, CommandLineSwitchesAndFileName)
{
    // A bare file name counts only as the first argument, or directly after "--". A leading slash
    // with another slash later marks a path, so "/nfs/x.dat" is a file although it starts like /n,
    // while "/nothing" is read by its first letter. Switches are applied from left to right and
    // the last one wins.
    const LineCase cases[] = {
        {"no arguments", {}, RadioType::type_a, "chanwise.dat", "ctrlunit.dat", 0, true},
        {"/C2 first: no file name", {"/C2", "DATA1.DAT"}, RadioType::type_a, "chanwise.dat", "ctrlunit.dat", 1, true},
        {"file then /n", {"DATA1.DAT", "/n"}, RadioType::type_b, "DATA1.DAT", "ctrlunit.dat", 0, false},
        {"unit file for a control unit", {"UNITS.DAT"}, RadioType::kdx_control_unit, "chanwise.dat", "UNITS.DAT", 0, true},
        {"/nothing counts as /n", {"/nothing"}, RadioType::type_a, "chanwise.dat", "ctrlunit.dat", 0, false},
        {"later overrides earlier", {"/N", "/h"}, RadioType::type_a, "chanwise.dat", "ctrlunit.dat", 0, true},
        {"/c alone names no port", {"/c"}, RadioType::type_a, "chanwise.dat", "ctrlunit.dat", '\0' - '1', true},
        {"/c1", {"/c2", "/c1"}, RadioType::type_a, "chanwise.dat", "ctrlunit.dat", 0, true},
        {"unknown switches ignored", {"/x", "/"}, RadioType::type_a, "chanwise.dat", "ctrlunit.dat", 0, true},
        {"absolute path is a file", {"/tmp/radios/a.dat", "/n"}, RadioType::type_a, "/tmp/radios/a.dat", "ctrlunit.dat", 0, false},
        {"absolute path is no switch", {"/nfs/x.dat"}, RadioType::type_a, "/nfs/x.dat", "ctrlunit.dat", 0, true},
        {"path later is ignored", {"/n", "/home/x"}, RadioType::type_a, "chanwise.dat", "ctrlunit.dat", 0, false},
        {"second bare name ignored", {"A.DAT", "B.DAT"}, RadioType::type_a, "A.DAT", "ctrlunit.dat", 0, true},
        {"-- lets a file begin with -", {"--", "-odd.dat", "/n"}, RadioType::type_a, "-odd.dat", "ctrlunit.dat", 0, false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        state.settings = ProgramSettings{};
        state.files = FileNames{};
        // Set before the arguments are applied, because the radio type decides whether the name
        // goes to data_file or to control_unit_file.
        state.settings.radio_type = c.type;
        CommandLine parsed = parse_command_line(c.args);
        EXPECT_EQ(parsed.action, CommandLineAction::run);
        apply_command_line(state, c.args, parsed);
        EXPECT_EQ(state.files.data_file, c.data_file);
        EXPECT_EQ(state.files.control_unit_file, c.unit_file);
        EXPECT_EQ(state.settings.com_port, c.com_port);
        EXPECT_EQ(state.settings.display_prompts, c.prompts);
    }
}

TEST_F(SettingsFileTest, OtherSwitches)
{
    std::vector<std::string> args = {"/P", "/e", "/L"};
    apply_command_line(state, args, parse_command_line(args));
    EXPECT_TRUE(state.settings.eeprom_map_dump);
    EXPECT_TRUE(state.settings.palette_restore);
    EXPECT_TRUE(state.settings.monochrome);
}

TEST_F(SettingsFileTest, SwitchesOverrideTheSettingsFile)
{
    // Port 1, prompts on, monochrome, Type A. /c1 turns the first digit to 0 and /n the second,
    // while the other two digits and the directory survive.
    write_file("1111/d");
    ASSERT_TRUE(read_settings_file(state, cfg()));
    std::vector<std::string> args = {"/c1", "/n"};
    apply_command_line(state, args, parse_command_line(args));
    EXPECT_EQ(settings_file_text(state.settings), "0011/d");
}

TEST(CommandLine, HelpAndVersion)
{
    EXPECT_EQ(parse_command_line({"--help"}).action, CommandLineAction::show_help);
    // The request is found even after an ordinary switch, and in the next case help wins over
    // version although it comes second.
    EXPECT_EQ(parse_command_line({"/n", "--version"}).action, CommandLineAction::show_version);
    EXPECT_EQ(parse_command_line({"--version", "--help"}).action, CommandLineAction::show_help);
    EXPECT_NE(help_text("chanwise").find("/c1, /c2"), std::string::npos);
    EXPECT_EQ(version_text(), std::string("chanwise ") + CHANWISE_VERSION + "\n");
}

}  // namespace
