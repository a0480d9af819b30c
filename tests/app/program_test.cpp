#include "app/program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "app/welcome.h"
#include "app/app_fixture.h"
#include "storage/config_file.h"
#include "sim/pty.h"
#include "ui/keys.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace {

using ui::key::alt_letter;

class ProgramTest : public AppTest {
protected:
    // COM1 is a pseudo-terminal that opens; COM2 does not exist.
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(open_pty_pair(com1_));
        setenv("CHANWISE_COM1", com1_.slave_path.c_str(), 1);
    }
    void TearDown() override
    {
        AppTest::TearDown();
        close_pty_pair(com1_);
    }

    // Runs the program on the headless screen with `kb` of memory; what it prints
    // before the screen is up lands in printed().
    int run(const std::vector<std::string>& args, int kb = 640)
    {
        char* buf = nullptr;
        std::size_t len = 0;
        std::FILE* out = open_memstream(&buf, &len);
        ProgramEnvironment env;
        env.memory_kb = [kb] { return kb; };
        env.wait_key_before_screen = [this] { ++keys_before_screen; };
        env.open_backend = [this]() -> ui::Backend* {
            backend_opened = true;
            return &term;
        };
        env.close_backend = [this] { backend_closed = true; };
        env.out = out;
        int rc = run_program(args, env);
        std::fclose(out);
        printed_.assign(buf, len);
        std::free(buf);
        return rc;
    }
    const std::string& printed() const { return printed_; }

    // The keys of a plain run: past the welcome screen and the message box of a
    // missing ctrlunit.dat, then Quit with Y.
    void push_plain_run()
    {
        term.push_key(ui::key::enter);  // welcome
        term.push_key(ui::key::enter);  // "Could not open requested file."
        term.push_keys({alt_letter('Q'), 'y'});
    }

    PtyPair com1_;
    int keys_before_screen = 0;
    bool backend_opened = false;
    bool backend_closed = false;

private:
    std::string printed_;
};

TEST_F(ProgramTest, WelcomeScreen)
{
    term.push_snapshot();
    term.push_action([this] { EXPECT_EQ(term.char_at(4, 19), 177); });  // code page 437's shade block
    term.push_key('x');
    term.push_key(ui::key::enter);
    term.push_keys({alt_letter('Q'), 'y'});
    ASSERT_EQ(run({}), 0);
    const ui::ScreenText& s = term.snapshots().at(0);
    // Double border round the whole screen; the interior starts at row 1, column 1.
    EXPECT_EQ(cells(s[0], 0, 1), "╔");
    EXPECT_EQ(cells(s[24], 79, 1), "╝");
    EXPECT_EQ(cells(s[2], 35, 10), "Welcome to");
    EXPECT_EQ(cells(s[16], 21, 38), "Corvane & KDX Systems Radio Programmer");
    std::string version = welcome_version_line();
    int vcol = 1 + 78 / 2 - static_cast<int>(version.size()) / 2;
    EXPECT_EQ(cells(s[19], vcol, static_cast<int>(version.size())), version);
    EXPECT_EQ(cells(s[23], 26, 28), "Enter any key to continue...");
    // Block letters from column 0 of the interior: a shade block for each letter.
    const char* patterns[] = {
        "                  RRRRRR    AAAAA   DDDDDD   IIII   OOOOOO",
        "                  RR   RR  AA   AA  DD   DD   II   OO    OO",
        "                  RRRRRR   AA   AA  DD   DD   II   OO    OO",
        "                  RR  R    AAAAAAA  DD   DD   II   OO    OO",
        "                  RR  RR   AA   AA  DDDDDD   IIII   OOOOOO",
        " ",
        " PPPPP  RRRRR   OOOOO   GGGGGG  RRRRR   AAAA   MM   MM  MM   MM EEEEE RRRRR",
        " PP  PP RR  RR OO   OO GG       RR  RR AA  AA  MMM MMM  MMM MMM EE    RR  RR",
        " PPPPP  RRRRR  OO   OO GG  GGG  RRRRR  AA  AA  MM M MM  MM M MM EEE   RRRRR",
        " PP     RR R   OO   OO GG    G  RR R   AAAAAA  MM   MM  MM   MM EE    RR R",
        " PP     RR RR   OOOOO   GGGGGG  RR RR  AA  AA  MM   MM  MM   MM EEEEE RR RR",
    };
    for (int i = 0; i < 11; ++i) {
        std::string want;
        std::string p = patterns[i];
        p.resize(78, ' ');
        for (char c : p) want += c == ' ' ? " " : "▒";
        EXPECT_EQ(cells(s[4 + i], 1, 78), want) << "row " << 4 + i;
    }
}

TEST_F(ProgramTest, WelcomeColours)
{
    term.push_action([this] {
        EXPECT_EQ(term.attr_at(2, 40), ui::colour_palette()[1]);   // interior
        EXPECT_EQ(term.attr_at(0, 10), ui::colour_palette()[9]);   // border
    });
    push_plain_run();
    ASSERT_EQ(run({}), 0);
}

TEST_F(ProgramTest, PlainRunWritesTheFilesAtExit)
{
    push_plain_run();
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(backend_closed);
    EXPECT_EQ(read_file("chanwise.cfg"), "0101");
    EXPECT_EQ(read_file("ctrlunit.dat").size(), 2273u);
    EXPECT_EQ(read_file("chanwise.dat").size(), file_header_size);
    EXPECT_FALSE(g_state.disk.on_critical_error);  // put back at shutdown
    EXPECT_FALSE(ui::started());
}

TEST_F(ProgramTest, SettingsAndSwitchesReachTheMenuAndTheFile)
{
    write_file("chanwise.cfg", "1102/srv/radio");
    term.push_key(ui::key::enter);
    term.push_key(ui::key::enter);
    term.push_snapshot();
    term.push_key(alt_letter('Q'));  // /n: no question
    EXPECT_EQ(run({"/n", "/c1"}), 0);
    EXPECT_EQ(read_file("chanwise.cfg"), "0002/srv/radio");
    EXPECT_FALSE(g_settings.display_prompts);
}

TEST_F(ProgramTest, PortThatCannotOpenFallsBackToTheOther)
{
    struct Case {
        const char* name;
        std::string settings;
        std::vector<std::string> args;
        std::string written;
    };
    const Case cases[] = {
        {"/c with no digit names no port", "", {"/c"}, "0101"},
        {"/c9 likewise", "", {"/c9"}, "0101"},
        {"COM2 missing", "1101", {}, "0101" + dir_},
        {"/c2 with COM2 missing", "", {"/c2"}, "0101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.settings.empty()) std::remove(path("chanwise.cfg").c_str()); else write_file("chanwise.cfg", c.settings);
        g_settings = ProgramSettings{};
        push_plain_run();
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(read_file("chanwise.cfg"), c.written);
    }
}

TEST_F(ProgramTest, FileNameArgumentIsReadAtStartUp)
{
    // A saved configuration with system 1 conventional.
    clear_configuration(g_config);
    g_config.options.system_mode[0] = SystemMode::conventional;
    ASSERT_TRUE(write_configuration_file(g_config, path("DATA1.DAT")).ok);
    clear_configuration(g_config);
    term.push_key(ui::key::enter);
    term.push_key(ui::key::enter);
    term.push_snapshot();
    term.push_keys({alt_letter('Q'), 'y'});
    EXPECT_EQ(run({"DATA1.DAT", "/n"}), 0);
    EXPECT_EQ(cells(term.snapshots().at(0)[24], 49, 30), std::string(21, ' ') + "DATA1.DAT");
    EXPECT_EQ(g_files.data_file, "chanwise.dat");
    EXPECT_EQ(g_files.current_file, "DATA1.DAT");
    EXPECT_EQ(g_config.options.system_mode[0], SystemMode::conventional);
    // Quit saved it as chanwise.dat in the start directory.
    EXPECT_EQ(read_file("chanwise.dat"), read_file("DATA1.DAT"));
}

TEST_F(ProgramTest, ALongFileNameShowsItsEndOnTheBottomRow)
{
    const std::string name = path("customers/acme-ambulance-service/FLEET-2026.DAT");
    term.push_key(ui::key::enter);
    term.push_key(ui::key::enter);
    term.push_snapshot();
    term.push_keys({alt_letter('Q'), 'y'});
    EXPECT_EQ(run({name, "/n"}), 0);
    const std::string row = term.snapshots().at(0)[24];
    EXPECT_EQ(cells(row, 49, 30), "\u2190" + name.substr(name.size() - 29));
    EXPECT_EQ(cells(row, 79, 1), " ") << "nothing past the row's last cell";
}

TEST_F(ProgramTest, UnitFileArgumentForAControlUnit)
{
    write_file("chanwise.cfg", "0103");
    clear_control_unit_messages();
    set_slot_text(g_control_unit_messages.status.status_message[3], cu_text_size, "FROM FILE");
    std::string image(1, '\x0A');
    image.append(reinterpret_cast<const char*>(&g_control_unit_messages), sizeof g_control_unit_messages);
    write_file("UNITS.DAT", image);
    std::memset(&g_control_unit_messages, 0, sizeof g_control_unit_messages);
    term.push_key(ui::key::enter);  // welcome; the unit file opens, so no message
    term.push_snapshot();
    term.push_keys({alt_letter('Q'), 'y'});
    EXPECT_EQ(run({"UNITS.DAT"}), 0);
    EXPECT_EQ(g_files.current_file, "UNITS.DAT");
    EXPECT_EQ(g_files.control_unit_file, "UNITS.DAT");
    EXPECT_EQ(status_text(g_control_unit_messages, 3), "FROM FILE");
    EXPECT_EQ(read_file("ctrlunit.dat"), image);  // written under the default name
}

TEST_F(ProgramTest, MissingUnitFileIsReported)
{
    term.push_key(ui::key::enter);
    term.push_snapshot();
    term.push_key(ui::key::enter);
    term.push_keys({alt_letter('Q'), 'y'});
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(cells(term.snapshots().at(0)[11], 13, 30), "Could not open requested file.");
}

TEST_F(ProgramTest, TooLittleMemoryEndsBeforeTheScreen)
{
    EXPECT_EQ(run({}, 299), 0);
    EXPECT_EQ(printed(), "\nThis machine has 299k of memory, 400k is required to run the programmer Chanwise.exe\n.");
    EXPECT_FALSE(backend_opened);
    EXPECT_FALSE(file_exists("chanwise.cfg"));
}

TEST_F(ProgramTest, LowMemoryWarnsAndGoesOn)
{
    push_plain_run();
    EXPECT_EQ(run({}, 399), 0);
    EXPECT_EQ(keys_before_screen, 1);
    EXPECT_NE(printed().find("Warning--This machine has 399k of memory."), std::string::npos);
    EXPECT_TRUE(backend_opened);
}

TEST_F(ProgramTest, HelpAndVersionPrintAndEnd)
{
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(printed(), std::string("chanwise ") + CHANWISE_VERSION + "\n");
    EXPECT_EQ(run({"/n", "--help"}), 0);
    EXPECT_NE(printed().find("Usage: chanwise"), std::string::npos);
    EXPECT_FALSE(backend_opened);
}

TEST_F(ProgramTest, NoTerminalEndsWithoutAScreen)
{
    ProgramEnvironment env;
    env.memory_kb = [] { return 640; };
    env.open_backend = []() -> ui::Backend* { return nullptr; };
    EXPECT_EQ(run_program({}, env), 2);
    EXPECT_FALSE(ui::started());
}

TEST_F(ProgramTest, UnknownOptionIsAUsageErrorBeforeAnythingElse)
{
    char* buf = nullptr;
    std::size_t len = 0;
    std::FILE* err = open_memstream(&buf, &len);
    ProgramEnvironment env;
    env.memory_kb = [] { return 640; };
    env.open_backend = [this]() -> ui::Backend* {
        backend_opened = true;
        return &term;
    };
    env.err = err;
    EXPECT_EQ(run_program({"--verison"}, env), 2);
    std::fclose(err);
    const std::string said(buf, len);
    std::free(buf);
    EXPECT_EQ(said, "chanwise: unknown option '--verison'\nTry 'chanwise --help' for more information.\n");
    EXPECT_FALSE(backend_opened);
    EXPECT_FALSE(std::filesystem::exists("chanwise.cfg"));
}

TEST_F(ProgramTest, CriticalErrorsGoToTheirWindowWhileTheMenuRuns)
{
    term.push_key(ui::key::enter);
    term.push_key(ui::key::enter);
    term.push_action([] { EXPECT_EQ(*g_state.disk.on_critical_error.target<bool (*)(int)>(), &ui::critical_error_prompt); });
    term.push_keys({alt_letter('Q'), 'y'});
    EXPECT_EQ(run({}), 0);
}

TEST_F(ProgramTest, ExitGoesBackToTheStartDirectoryBeforeWritingTheSettings)
{
    std::filesystem::create_directory(path("data"));
    term.push_key(ui::key::enter);
    term.push_key(ui::key::enter);
    // What the directory list does when a data directory is chosen.
    term.push_action([this] {
        std::filesystem::current_path(path("data"));
        g_settings.data_directory = path("data");
    });
    term.push_keys({alt_letter('Q'), 'y'});
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir_));
    EXPECT_EQ(read_file("chanwise.cfg"), "0101" + path("data"));
    EXPECT_TRUE(file_exists("chanwise.dat"));
    EXPECT_FALSE(file_exists("data/chanwise.cfg"));
    EXPECT_FALSE(file_exists("data/chanwise.dat"));
}

TEST_F(ProgramTest, MonochromeFromTheSettingsFile)
{
    write_file("chanwise.cfg", "0011");  // no directory: the start directory is taken
    term.push_action([this] { EXPECT_TRUE(term.monochrome()); });
    push_plain_run();
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(read_file("chanwise.cfg"), "0011" + dir_);
}

}  // namespace
