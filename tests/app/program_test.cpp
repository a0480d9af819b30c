/*
 * Runs the whole program against a scripted terminal and checks its screens, its exit status and
 * the files it leaves behind. A test first queues keys, actions and snapshots, then calls run(),
 * which consumes them in order as the program waits for input; an action therefore sees the
 * program at the point where it was queued. What the run did is read afterwards from the
 * snapshots, the shared state and the disk. The later tests cover the end of a run: backups of
 * replaced files, a Quit that cannot save, a second program in the same folder and stop signals.
 */
#include "app/program.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "app/welcome.h"
#include "storage/run_lock.h"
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
        // The slave path reaches the program through the environment, so the pair must be open and
        // the variable set before a test calls run().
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
        // A fixed figure replaces the real machine's memory, so the 300k and 400k limits can be
        // tried on any host.
        env.memory_kb = [kb] { return kb; };
        env.wait_key_before_screen = [this] { ++keys_before_screen; };
        env.open_backend = [this]() -> ui::Backend* {
            backend_opened = true;
            return &term;
        };
        env.close_backend = [this] { backend_closed = true; };
        env.out = out;
        int rc = run_program(program, args, env);
        // The stream must be closed before buf and len are read: until then they need not cover
        // all that was written. Each run replaces printed_, so printed() speaks of the latest run
        // only.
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
    // This counter and the two flags below are not reset by run(). In a test with several runs
    // they cover all of them, so a false backend_opened at the end means that no run opened the
    // screen.
    int keys_before_screen = 0;
    bool backend_opened = false;
    bool backend_closed = false;

private:
    std::string printed_;
};

TEST_F(ProgramTest, WelcomeScreen)
{
    // Queued ahead of the first key, so the snapshot shows the welcome screen still waiting. The
    // 'x' further down leaves that screen, since any key will do, and the Enter after it answers
    // the box about the missing ctrlunit.dat.
    term.push_snapshot();
    // Row 4, column 19 is the first R of the block letters: 18 blanks in the pattern, plus 1 for
    // the border column.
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
    // Centres the text in the 78 columns between the borders. The fixed columns in the
    // neighbouring checks follow the same sum: the 38 characters of the programmer's title give 1
    // + 39 - 19 = 21. The version line is computed because its length may change.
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
        // Padding to the full interior width makes the comparison cover the blanks to the right of
        // the letters too. The pattern of a single blank thus demands an empty row, which is
        // screen row 4 + 5 = 9.
        p.resize(78, ' ');
        for (char c : p) want += c == ' ' ? " " : "▒";
        EXPECT_EQ(cells(s[4 + i], 1, 78), want) << "row " << 4 + i;
    }
}

TEST_F(ProgramTest, WelcomeColours)
{
    // The action comes before the keys of push_plain_run(), so the attributes are read while the
    // welcome screen is up; after the run there would be no screen left to look at.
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
    // An empty configuration is written as the header alone, with nothing after it.
    EXPECT_EQ(read_file("chanwise.dat").size(), file_header_size);
    EXPECT_FALSE(state.disk.on_critical_error);  // put back at shutdown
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
    // The switches win over the file and are saved in turn: /c1 turns the first digit from 1 to 0
    // and /n the second, while the last two digits and the directory come through unchanged.
    EXPECT_EQ(read_file("chanwise.cfg"), "0002/srv/radio");
    EXPECT_FALSE(state.settings.display_prompts);
}

TEST_F(ProgramTest, PortThatCannotOpenFallsBackToTheOther)
{
    struct Case {
        const char* name;
        std::string settings;
        std::vector<std::string> args;
        std::string written;
    };
    // Each case has to end on COM1, a first digit of 0, whether the bad port came from a switch or
    // from the file. Only the case with a settings file has the start directory written after the
    // digits; without a file the four digits stand alone.
    const Case cases[] = {
        {"/c with no digit names no port", "", {"/c"}, "0101"},
        {"/c9 likewise", "", {"/c9"}, "0101"},
        {"COM2 missing", "1101", {}, "0101" + dir_},
        {"/c2 with COM2 missing", "", {"/c2"}, "0101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every run writes chanwise.cfg on its way out, so a case without settings must delete
        // what the case before it left.
        if (c.settings.empty()) std::remove(path("chanwise.cfg").c_str()); else write_file("chanwise.cfg", c.settings);
        // The state outlives a run. Without this reset the port and prompt settings of one case
        // would be the starting point of the next.
        state.settings = ProgramSettings{};
        push_plain_run();
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(read_file("chanwise.cfg"), c.written);
    }
}

TEST_F(ProgramTest, FileNameArgumentIsReadAtStartUp)
{
    // A saved configuration with system 1 conventional.
    clear_configuration(state.config);
    state.config.options.system_mode[0] = SystemMode::conventional;
    ASSERT_TRUE(write_configuration_file(state.config, path("DATA1.DAT")).ok);
    // Cleared again after saving, so that the conventional mode checked at the end can only have
    // come from the file.
    clear_configuration(state.config);
    term.push_key(ui::key::enter);
    term.push_key(ui::key::enter);
    term.push_snapshot();
    term.push_keys({alt_letter('Q'), 'y'});
    EXPECT_EQ(run({"DATA1.DAT", "/n"}), 0);
    // The name is set flush right in a field of 30 cells: 21 blanks and the 9 characters of
    // DATA1.DAT.
    EXPECT_EQ(cells(term.snapshots().at(0)[24], 49, 30), std::string(21, ' ') + "DATA1.DAT");
    // The argument changes only the file shown as current. The name to save under stays
    // chanwise.dat, which is why Quit leaves a copy there.
    EXPECT_EQ(state.files.data_file, "chanwise.dat");
    EXPECT_EQ(state.files.current_file, "DATA1.DAT");
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::conventional);
    // Quit saved it as chanwise.dat in the start directory.
    EXPECT_EQ(read_file("chanwise.dat"), read_file("DATA1.DAT"));
}

TEST_F(ProgramTest, ALongFileNameShowsItsEndOnTheBottomRow)
{
    const std::string name = path("customers/acme-ambulance-service/FLEET-2026.DAT");
    term.push_key(ui::key::enter);
    term.push_key(ui::key::enter);  // the named file is not there, and that is said
    term.push_key(ui::key::enter);
    term.push_snapshot();
    term.push_keys({alt_letter('Q'), 'y'});
    EXPECT_EQ(run({name, "/n"}), 0);
    const std::string row = term.snapshots().at(0)[24];
    // The name is longer than the 30 cells of the field, so a left arrow takes the first cell and
    // the last 29 characters fill the rest. The field covers columns 49 to 78, which leaves column
    // 79 as the blank cell checked next.
    EXPECT_EQ(cells(row, 49, 30), "\u2190" + name.substr(name.size() - 29));
    EXPECT_EQ(cells(row, 79, 1), " ") << "nothing past the row's last cell";
}

TEST_F(ProgramTest, UnitFileArgumentForAControlUnit)
{
    // These settings make the program take its file argument as a control unit file. With no
    // settings file, as in the DATA1.DAT test, an argument is read as a radio configuration.
    write_file("chanwise.cfg", "0103");
    clear_control_unit_messages(state);
    set_slot_text(state.unit_messages.status.status_message[3], cu_text_size, "FROM FILE");
    // The file is one byte, 0x0A, followed by the raw bytes of the structure. The image therefore
    // follows the structure's layout in this build, and a change to its fields changes the file.
    std::string image(1, '\x0A');
    image.append(reinterpret_cast<const char*>(&state.unit_messages), sizeof state.unit_messages);
    write_file("UNITS.DAT", image);
    // Wiped so that "FROM FILE" can be found afterwards only if the program read it from
    // UNITS.DAT.
    std::memset(&state.unit_messages, 0, sizeof state.unit_messages);
    term.push_key(ui::key::enter);  // welcome; the unit file opens, so no message
    term.push_snapshot();
    term.push_keys({alt_letter('Q'), 'y'});
    EXPECT_EQ(run({"UNITS.DAT"}), 0);
    EXPECT_EQ(state.files.current_file, "UNITS.DAT");
    EXPECT_EQ(state.files.control_unit_file, "UNITS.DAT");
    EXPECT_EQ(status_text(state.unit_messages, 3), "FROM FILE");
    EXPECT_EQ(read_file("ctrlunit.dat"), image);  // written under the default name
}

TEST_F(ProgramTest, MissingUnitFileIsReported)
{
    term.push_key(ui::key::enter);
    // Taken between the key that leaves the welcome screen and the one that answers the box, the
    // only moment at which the box is on the screen.
    term.push_snapshot();
    term.push_key(ui::key::enter);
    term.push_keys({alt_letter('Q'), 'y'});
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(cells(term.snapshots().at(0)[11], 13, 30), "Could not open requested file.");
}

TEST_F(ProgramTest, TooLittleMemoryEndsBeforeTheScreen)
{
    // Too little memory still gives status 0. The run stops before the settings are handled, so
    // not even a default chanwise.cfg appears.
    EXPECT_EQ(run({}, 299), 0);
    EXPECT_EQ(printed(), "\nThis machine has 299k of memory, 400k is required to run the programmer Chanwise.exe\n.");
    EXPECT_FALSE(backend_opened);
    EXPECT_FALSE(file_exists("chanwise.cfg"));
}

TEST_F(ProgramTest, LowMemoryWarnsAndGoesOn)
{
    push_plain_run();
    EXPECT_EQ(run({}, 399), 0);
    // The pause comes before there is a screen, so it goes through the environment's hook and
    // takes no key from the terminal's script.
    EXPECT_EQ(keys_before_screen, 1);
    EXPECT_NE(printed().find("Warning--This machine has 399k of memory."), std::string::npos);
    EXPECT_TRUE(backend_opened);
}

TEST_F(ProgramTest, HelpAndVersionPrintAndEnd)
{
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(printed(), std::string("chanwise ") + CHANWISE_VERSION + "\n");
    // The second run puts a switch first, to show that --help counts after other arguments as
    // well.
    EXPECT_EQ(run({"/n", "--help"}), 0);
    EXPECT_NE(printed().find("Usage: chanwise"), std::string::npos);
    EXPECT_FALSE(backend_opened);
}

TEST_F(ProgramTest, NoTerminalEndsWithoutAScreen)
{
    ProgramEnvironment env;
    env.memory_kb = [] { return 640; };
    env.open_backend = []() -> ui::Backend* { return nullptr; };
    // Called directly rather than through run(), whose backend always opens. With no terminal the
    // status is 2, and the screen layer must not be left started.
    EXPECT_EQ(run_program(program, {}, env), 2);
    EXPECT_FALSE(ui::started());
}

TEST_F(ProgramTest, UnknownOptionIsAUsageErrorBeforeAnythingElse)
{
    char* buf = nullptr;
    std::size_t len = 0;
    std::FILE* err = open_memstream(&buf, &len);
    // A separate environment, because run() captures only the normal output and this message
    // belongs on the error stream.
    ProgramEnvironment env;
    env.memory_kb = [] { return 640; };
    env.open_backend = [this]() -> ui::Backend* {
        backend_opened = true;
        return &term;
    };
    env.err = err;
    // The misspelling is the test: spelled correctly, the option would print the version and
    // return 0.
    EXPECT_EQ(run_program(program, {"--verison"}, env), 2);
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
    // target() finds the handler only if the std::function holds exactly a bool (*)(int). The
    // check therefore relies on the plain function being installed, not a lambda around it. It has
    // to run while the menu is up, since shutdown takes the handler out again.
    term.push_action([this] { EXPECT_EQ(*state.disk.on_critical_error.target<bool (*)(int)>(), &ui::critical_error_prompt); });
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
        state.settings.data_directory = path("data");
    });
    term.push_keys({alt_letter('Q'), 'y'});
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir_));
    // The settings record the newly chosen data directory, yet the file itself is written where
    // the program started, and so is chanwise.dat. Were the working directory not restored first,
    // both would land in data/.
    EXPECT_EQ(read_file("chanwise.cfg"), "0101" + path("data"));
    EXPECT_TRUE(file_exists("chanwise.dat"));
    EXPECT_FALSE(file_exists("data/chanwise.cfg"));
    EXPECT_FALSE(file_exists("data/chanwise.dat"));
}

TEST_F(ProgramTest, MonochromeFromTheSettingsFile)
{
    write_file("chanwise.cfg", "0011");  // no directory: the start directory is taken
    // Checked at the welcome screen already, so the settings file has to be applied before
    // anything is drawn.
    term.push_action([this] { EXPECT_TRUE(term.monochrome()); });
    push_plain_run();
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(read_file("chanwise.cfg"), "0011" + dir_);
}

// ---------------------------------------------------------------------------
// Nothing lost at the end of a run.

std::string joined(const ui::ScreenText& screen)
{
    std::string all;
    // The line break after each row keeps a text from matching across two rows: shows() finds only
    // what stands on one row.
    for (const std::string& row : screen) all += row + "\n";
    return all;
}

bool shows(const ui::ScreenText& screen, const std::string& text) { return joined(screen).find(text) != std::string::npos; }

// A format 22 file with system 1 conventional: 770 bytes.
std::string saved_configuration()
{
    RadioConfiguration c{};
    clear_configuration(c);
    c.options.system_mode[0] = SystemMode::conventional;
    // Built in memory by the code that defines the file format, so that tests can plant a good
    // file, cut one short, or compare it byte for byte with what a run saved.
    const std::vector<std::uint8_t> image = data_file_image(c);
    return std::string(image.begin(), image.end());
}

TEST_F(ProgramTest, QuitNamesEveryFileItReplacesThatThisRunDoesNotKnow)
{
    const std::string real = saved_configuration();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::function<void()> arrange;              // before the run
        std::function<void()> meanwhile;            // while the menu runs
        int boxes;                                  // message boxes at start-up
        std::vector<std::string> first_box;         // what the first one shows
        std::vector<std::string> quit_notes;        // under "Exit Program and return to DOS."
        const char* kept;                           // the file whose .bak must hold its old contents
    };
    // Quit may replace a file silently only if this run read it and it has not changed since. The
    // first case meets that for both files it plants; the others break it in turn. The damaged
    // file is cut from 770 to 760 bytes. With the mistyped name chanwise.dat is intact but was
    // never read, though Quit still writes there. The box counts include the one for the missing
    // ctrlunit.dat, so both of those cases have two; the unknown control unit file raises no box
    // and shows up only at Quit.
    const Case cases[] = {
        {"every file read at start-up", {},
         [&] {
             write_file("chanwise.dat", real);
             write_file("chanwise.cfg", "0101");
         },
         {}, 1, {"Could not open requested file.", "ctrlunit.dat"}, {}, nullptr},
        {"a damaged chanwise.dat", {}, [&] { write_file("chanwise.dat", real.substr(0, real.size() - 10)); }, {}, 2,
         {"Data file is incomplete; nothing was read.", "chanwise.dat"},
         {"chanwise.dat could not be read at start-up;", "the old file is kept as chanwise.dat.bak"}, "chanwise.dat"},
        {"a mistyped file name", {"myradoi.dat"}, [&] { write_file("chanwise.dat", real); }, {}, 2,
         {"Cannot open specified data file.", "myradoi.dat"},
         {"chanwise.dat was not read by this program;", "the old file is kept as chanwise.dat.bak"}, "chanwise.dat"},
        {"a control unit file of no known form", {}, [&] { write_file("ctrlunit.dat", "first line\nX garbage"); }, {},
         0, {}, {"ctrlunit.dat could not be read at start-up;", "the old file is kept as ctrlunit.dat.bak"},
         "ctrlunit.dat"},
        {"chanwise.cfg written by another program meanwhile", {}, [&] { write_file("chanwise.cfg", "0101"); },
         [&] { write_file("chanwise.cfg", "1115/elsewhere"); }, 1, {"Could not open requested file."},
         {"chanwise.cfg has changed on disk meanwhile;", "the old file is kept as chanwise.cfg.bak"}, "chanwise.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"chanwise.dat", "ctrlunit.dat", "chanwise.cfg"}) {
            std::filesystem::remove(path(name));
            // Backups go as well, since one left by an earlier case could pass for the backup this
            // case must make.
            std::filesystem::remove(path(std::string(name) + ".bak"));
        }
        state.settings = ProgramSettings{};
        c.arrange();
        std::string replaced;  // the file as Quit finds it
        // Snapshots pile up over the cases, so the start-up box of this one is found by its index.
        // A case without boxes takes no such snapshot, and at this index it would have the Quit
        // prompt instead; hence the test of c.boxes before it is used.
        const std::size_t first = term.snapshots().size();
        term.push_key(ui::key::enter);  // welcome
        if (c.boxes > 0) term.push_snapshot();
        for (int i = 0; i < c.boxes; ++i) term.push_key(ui::key::enter);
        // An empty std::function counts as false, so cases with nothing to do meanwhile queue no
        // action.
        if (c.meanwhile) term.push_action(c.meanwhile);
        // Read just before Quit and after the meanwhile step, not when the case is arranged: for
        // chanwise.cfg the backup must hold the other program's version, "1115/elsewhere", and not
        // the "0101" written at the start.
        term.push_action([&] { replaced = c.kept ? read_file(c.kept) : ""; });
        term.push_key(alt_letter('Q'));
        term.push_snapshot();
        term.push_key('y');
        ASSERT_EQ(run(c.args), 0);
        if (c.boxes > 0) {
            const ui::ScreenText& box = term.snapshots().at(first);
            for (const std::string& text : c.first_box) EXPECT_TRUE(shows(box, text)) << text << "\n" << joined(box);
        }
        const ui::ScreenText& prompt = term.snapshots().back();
        EXPECT_TRUE(shows(prompt, "Exit Program and return to DOS.")) << joined(prompt);
        for (const std::string& note : c.quit_notes) EXPECT_TRUE(shows(prompt, note)) << note << "\n" << joined(prompt);
        // The reverse check: when every replaced file is known, the prompt must not mention a
        // backup at all.
        if (c.quit_notes.empty()) {
            EXPECT_FALSE(shows(prompt, ".bak")) << joined(prompt);
        }
        if (c.kept) {
            EXPECT_EQ(read_file(std::string(c.kept) + ".bak"), replaced);
        }
    }
}

TEST_F(ProgramTest, AQuitThatCannotSaveStaysInTheMenuAndTheNextOneEndsWithoutSaving)
{
    // A sibling of the start directory, so that the rename is a plain move and can be undone after
    // the run.
    const std::string moved = dir_ + ".moved";
    term.push_key(ui::key::enter);  // welcome
    term.push_key(ui::key::enter);  // no ctrlunit.dat
    // The start directory goes away under the program.
    term.push_action([&] { std::filesystem::rename(dir_, moved); });
    term.push_keys({alt_letter('Q'), 'y'});
    term.push_snapshot();  // the first failure
    // Three failure boxes are answered here; only then is the menu back for the second snapshot.
    term.push_keys({ui::key::enter, ui::key::enter, ui::key::enter});
    term.push_snapshot();  // back in the menu
    term.push_key(alt_letter('Q'));
    term.push_snapshot();  // the second Quit
    term.push_key('y');
    const int rc = run({});
    // The directory returns before anything is asserted, because an ASSERT that fails leaves the
    // test at once and the later checks and the tear-down need the old path.
    std::filesystem::rename(moved, dir_);
    EXPECT_EQ(rc, 0);
    const auto& shots = term.snapshots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(shows(shots[0], "Cannot open specified data file.")) << joined(shots[0]);
    // The box has 51 cells for the name, so the expected text goes through the same shortening as
    // the program's; the length of dir_ may differ from host to host.
    EXPECT_TRUE(shows(shots[0], ui::fit_name(dir_ + "/chanwise.dat", 51))) << joined(shots[0]);
    EXPECT_EQ(trimmed(shots[1][0]), " Quit  Select   Edit   Radio Interface   System   Files   Setup");
    EXPECT_FALSE(shows(shots[1], "Press any key to continue:")) << joined(shots[1]);
    EXPECT_TRUE(shows(shots[2], "The last Quit could not save the files;")) << joined(shots[2]);
    EXPECT_TRUE(shows(shots[2], "Y ends the program without saving them.")) << joined(shots[2]);
    EXPECT_FALSE(file_exists("chanwise.dat"));
}

TEST_F(ProgramTest, ASecondProgramInTheFolderGoesOnReadOnlyOrEnds)
{
    // The child reports through this pipe once it has tried the lock. The read in the parent
    // blocks until then, so the program under test cannot start before the folder is taken.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The lock needs a real second process as its holder, because the question on the screen names
    // that process by its number.
    const pid_t first = ::fork();
    if (first == 0) {
        RunLock lock;
        char ok = lock.take(dir_) == RunLockOutcome::taken ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    // Read-only: the question, then a run whose Quit writes nothing.
    term.push_key(ui::key::enter);  // welcome
    term.push_snapshot();
    // The 'x' must be refused with one beep and leave the question standing; the 'r' then answers
    // it, in lower case although the prompt shows a capital.
    term.push_keys({'x', 'r'});     // any other key beeps
    term.push_key(ui::key::enter);  // no ctrlunit.dat
    term.push_keys({alt_letter('L'), 'o'});  // Type B
    term.push_key(alt_letter('Q'));
    term.push_snapshot();
    term.push_key('y');
    EXPECT_EQ(run({}), 0);
    const std::string question = joined(term.snapshots().at(0));
    EXPECT_NE(question.find("Chanwise is already running here (process " + std::to_string(first) + ")."),
              std::string::npos)
        << question;
    EXPECT_NE(question.find("Press R to go on read-only, E to end:"), std::string::npos) << question;
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_TRUE(shows(term.snapshots().at(1), "Read-only: no data file is written."));
    for (const char* name : {"chanwise.dat", "ctrlunit.dat", "chanwise.cfg"}) EXPECT_FALSE(file_exists(name)) << name;

    // Ending at the question: nothing more happens.
    term.push_key(ui::key::enter);
    term.push_key('E');
    EXPECT_EQ(run({}), 0);
    // Nothing may be left in the script: the run used the welcome key and the 'E' and asked for no
    // Quit.
    EXPECT_TRUE(term.script_empty());
    for (const char* name : {"chanwise.dat", "ctrlunit.dat", "chanwise.cfg"}) EXPECT_FALSE(file_exists(name)) << name;
    EXPECT_EQ(read_file(run_lock_file_name), std::to_string(first) + "\n");  // the first one's lock untouched

    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

// SIGTERM and SIGHUP while the menu waits: what was accepted is saved, with the
// status 128 + signal. The run ends in a child process (the death test's).
TEST_F(ProgramTest, AStopSignalEndsTheRunAsQuitDoes)
{
    struct Case {
        int sig;
        int status;
    };
    // The statuses are 128 + 15 = 143 for SIGTERM and 128 + 1 = 129 for SIGHUP.
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGHUP, 129}}) {
        SCOPED_TRACE(c.sig);
        // The queued keys and the edit below exist only in the child process, so nothing of them
        // carries over to the next signal. Files do, and an old chanwise.dat would hide a run that
        // saved nothing.
        std::filesystem::remove(path("chanwise.dat"));
        EXPECT_EXIT(
            {
                term.push_key(ui::key::enter);
                term.push_key(ui::key::enter);
                term.push_action([&] {
                    state.config.options.system_mode[0] = SystemMode::conventional;  // an accepted edit
                    ::raise(c.sig);
                });
                term.push_key(alt_letter('L'));  // read, then dropped: the program ends first
                run({});
            },
            ::testing::ExitedWithCode(c.status), "");
        // The expected image holds the same single change as the edit made just before the signal,
        // so equality shows that this edit was saved and not merely that some file was written.
        EXPECT_EQ(read_file("chanwise.dat"), saved_configuration());
        EXPECT_EQ(read_file("ctrlunit.dat").size(), 2273u);
        EXPECT_FALSE(read_file("chanwise.cfg").empty());
        EXPECT_FALSE(file_exists(run_lock_file_name));
    }
}

// Before the worksheet has been read there is nothing to save: the files stay.
TEST_F(ProgramTest, AStopSignalAtTheWelcomeScreenWritesNothing)
{
    const std::string real = saved_configuration();
    // A good file is on disk but not yet in the worksheet when the signal arrives. Saving at that
    // point would replace these 770 bytes with an empty configuration.
    write_file("chanwise.dat", real);
    EXPECT_EXIT(
        {
            term.push_action([] { ::raise(SIGTERM); });
            term.push_key(ui::key::enter);
            run({});
        },
        ::testing::ExitedWithCode(143), "");
    EXPECT_EQ(read_file("chanwise.dat"), real);
    // No backup either: one would mean that the program had begun to replace the file.
    EXPECT_FALSE(file_exists("chanwise.dat.bak"));
    EXPECT_FALSE(file_exists("chanwise.cfg"));
    EXPECT_FALSE(file_exists(run_lock_file_name));
}

}  // namespace
