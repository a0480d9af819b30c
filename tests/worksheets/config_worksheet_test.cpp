// The configuration worksheet on the headless screen: layout per radio type, the
// option fields, mode selection, editing a system, help, accept and abort.
//
// The system worksheets are represented by recorders that note what they were
// opened for and what the screen showed then; they edit nothing but what a test
// tells them to.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "worksheets/config_test_support.h"
#include "model/text_field.h"
#include "state/program_state.h"
#include "ui/headless.h"
#include "ui/palette.h"
#include "ui/prompts.h"
#include "ui/window.h"
#include "worksheets/config_worksheet.h"

namespace {

namespace key = ui::key;

// One opening of a system worksheet as record() saw it. The rows are copied at that moment because
// later drawing replaces them. The slot counts from zero, so slot 2 is the system shown as 3.
struct Opened {
    std::string what;   // "kdx 0", "conventional", "corvane"
    int slot;
    std::string row0, row1;   // screen rows 1 and 12 while it was open
};

// A test queues keys, snapshots and actions on term first and then calls run(), which plays that
// script in order until the worksheet is left; the outcome is checked afterwards. The key that
// closes a message or window has to be in the script as well, or the message swallows the key
// meant for the next step.
class Worksheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_configuration(state.config);
        // The setting is read when a prompt is due, so a test can still switch prompts off after
        // SetUp. The lambda holds this, which is why TearDown takes it out before the fixture is
        // destroyed.
        ui::set_prompts_shown([this] { return state.settings.display_prompts; });
        calls.edit_kdx = [this](int mode) { record("kdx " + std::to_string(mode)); };
        calls.edit_conventional = [this] { record("conventional"); };
        calls.edit_corvane = [this] { record("corvane"); };
        // These default results let acceptance get past the channel checks; a test that is about
        // them puts in its own function.
        calls.channel_checks.kdx = [](const RadioConfiguration&, int, int) { return CheckResult{}; };
        calls.channel_checks.conventional = [](const RadioConfiguration&, int, int) { return CheckResult{}; };
        term.set_exhausted_limit(5);
    }
    void TearDown() override { ui::set_prompts_shown(nullptr); }
    void record(const std::string& what)
    {
        // The hook runs before the redraw and before the rows are copied, so anything it draws
        // shows up in the recorded rows.
        if (on_open) on_open();
        ui::redraw_all();
        opened.push_back({what, state.current_system, term.row_text(1), term.row_text(12)});
    }
    // Hands back the worksheet's own result: the tests expect 0 after an accepted Ctrl+Enter and 1
    // after an abort.
    int run(RadioType type)
    {
        set_radio_type(state, type);
        return run_configuration_worksheet(state, calls);
    }
    // Keys that leave the worksheet with Esc and a Y to the abort confirmation.
    void abort_keys() { term.push_keys({key::esc, 'Y'}); }
    // Queues the reading instead of doing it now; row and col are filled when the script gets
    // there. They are held by reference, so the caller's variables must live until run() has
    // returned.
    void cursor_at(int& row, int& col)
    {
        term.push_action([this, &row, &col] {
            row = term.cursor_row();
            col = term.cursor_col();
        });
    }
    // A missing snapshot fails the test and gives a default screen instead of indexing past the
    // end; it is static so that the returned reference stays valid. Snapshots add up over several
    // runs within one test, so the second run does not start again at index 0.
    const ui::ScreenText& snap(std::size_t i)
    {
        static const ui::ScreenText none{};
        if (i >= term.snapshots().size()) {
            ADD_FAILURE() << "no snapshot " << i;
            return none;
        }
        return term.snapshots()[i];
    }
    // `n` screen cells of a snapshot row from column `col` (rows are UTF-8).
    static std::string text(const ui::ScreenText& s, int row, int col, int n)
    {
        const std::string& r = s[row];
        std::size_t at = 0, start = 0;
        // cell counts characters while at counts bytes; bytes of the form 10xxxxxx continue a
        // character and are skipped with it. For the row "─ab" with col 1 and n 1, the line
        // character takes bytes 0 to 2, start becomes 3 at cell 1, and cell 2 returns the one byte
        // "a".
        for (int cell = 0; at < r.size() && cell <= col + n; ++cell) {
            if (cell == col) start = at;
            if (cell == col + n) return r.substr(start, at - start);
            ++at;
            while (at < r.size() && (static_cast<unsigned char>(r[at]) & 0xC0) == 0x80) ++at;
        }
        // Reached when the wanted cells run up to the end of the row, as with col 45 and n 35 on
        // 80 cells: the loop stops before it sees the closing cell. col itself has to lie inside
        // the row.
        return r.substr(start);
    }

    // The order of these members matters, since they are built from top to bottom: kit needs term,
    // and folders writes the start directory into state.files. They are destroyed in reverse, so
    // the kit session ends while its backend still exists.
    ProgramState state;
    ui::HeadlessBackend term;
    ui::KitSession kit{term};
    cfgtest::DataFolders folders{state.files};
    SystemWorksheetCalls calls;
    std::vector<Opened> opened;
    // Empty unless a test sets it; stands in for the edits a user would make inside the system
    // worksheet.
    std::function<void()> on_open;
};

TEST_F(Worksheet, TypeALayout)
{
    state.config.options.system_mode[1] = SystemMode::conventional;
    write_text(state.config.options.system_label[1], "YARD");
    // The snapshot has to be queued ahead of the abort keys, because it shows the screen as it is
    // when the script reaches it.
    term.push_snapshot();
    abort_keys();
    EXPECT_EQ(run(RadioType::type_a), 1);

    const ui::ScreenText& s = snap(0);
    EXPECT_EQ(s[0], " F1=Help, F3=Go to System Num, F5=Top, F6=Bottom, Ctrl+Enter=Accept, ESC=Abort  ");
    EXPECT_EQ(s[2].substr(0, 47), "  Frequency Band of Radio 800/900 MHz: 800 MHz ");
    EXPECT_EQ(s[5], "  Arrow Keys to move and Enter to Edit system,  F2 to change the mode.          ");
    EXPECT_EQ(s[7].substr(0, 30), "  2-Conventional       YARD   ");
    // Type A lists ten systems in two columns of five on rows 6 to 10, so system 2 is on row 7 and
    // system 10 ends the right column on row 10.
    EXPECT_EQ(s[10].substr(40, 12), " 10-Unused  ");
    // The expected row is 29 line characters, 19 cells of title and 32 line characters, 80 cells
    // in all. A line character takes three bytes, so byte positions as used with substr above
    // would not match screen columns here.
    std::string line11;
    for (int i = 0; i < 29; ++i) line11 += "─";
    line11 += "  Edit System Data ";
    for (int i = 0; i < 32; ++i) line11 += "─";
    EXPECT_EQ(s[11], line11);
    EXPECT_EQ(s[23].substr(0, 8), " Notes: ");
    EXPECT_EQ(s[24], "Edit mobile Radio Configuration Worksheet.       " + std::string(18, ' ') + "chanwise.dat ");
    // Everything is put away afterwards.
    EXPECT_EQ(term.row_text(0), std::string(80, ' '));
}

TEST_F(Worksheet, TypePAndBTitlesAndHintRows)
{
    term.push_snapshot();
    abort_keys();
    run(RadioType::type_p);
    EXPECT_EQ(snap(0)[14].substr(0, 20), "  Arrow Keys to move");
    EXPECT_EQ(snap(0)[24].substr(0, 42), "Edit Harbor Radio Configuration Worksheet.");
    // The list ends on row 21 for both types but starts one row lower on type P: seven rows from
    // 15 hold 14 systems, while type B has eight rows from 14 for 16. The hint sits on the row
    // just above the list.
    EXPECT_EQ(snap(0)[21].substr(40, 12), " 14-Unused  ");

    // Second run on the same fixture, so its screen is snapshot 1.
    term.push_snapshot();
    abort_keys();
    run(RadioType::type_b);
    EXPECT_EQ(snap(1)[13].substr(0, 20), "  Arrow Keys to move");
    EXPECT_EQ(snap(1)[21].substr(40, 12), " 16-Unused  ");
    EXPECT_EQ(snap(1)[24].substr(0, 42), "Edit mobile Radio Configuration Worksheet.");
}

TEST_F(Worksheet, BandChangeShowsBandWindowThenNoticeOnAccept)
{
    folders.use_shipped_data();
    // Offsets are set in every slot and for all three kinds of system although no slot has a mode,
    // which shows that the clearing goes by record and not by the systems in use.
    for (int n = 0; n < max_systems; ++n) {
        state.config.kdx[n].channels[0].offset = 1;
        state.config.conventional[n].groups[9].offset = 1;
        state.config.corvane[n].offset = 1;
    }
    term.type_text("900");
    // Leaving the field is what checks the band and opens the band window. The space after the
    // snapshot closes that window; without it Ctrl+Enter would go to the window instead of the
    // form.
    term.push_key(key::right);
    term.push_snapshot();            // mhz.win
    term.push_key(' ');
    term.push_key(key::ctrl_enter);
    term.push_snapshot();            // the notice
    term.push_key(' ');
    EXPECT_EQ(run(RadioType::type_b), 0);

    const ui::ScreenText& band = snap(0);
    EXPECT_NE(band[4].find("Frequency Band"), std::string::npos) << band[4];
    EXPECT_NE(band[6].find("The frequency band of the radio has been changed."), std::string::npos);

    const ui::ScreenText& n = snap(1);
    EXPECT_NE(n[4].find(" Frequency Change Notice "), std::string::npos) << n[4];
    EXPECT_EQ(text(n, 5, 22, 34), "The Test Channels have been reset.");
    EXPECT_EQ(text(n, 6, 22, 35), "Examine the validity of all channel");
    EXPECT_EQ(text(n, 7, 22, 35), "assignments.  All 12.5 KHz channel ");
    EXPECT_EQ(text(n, 8, 22, 28), "offset requests are cleared.");
    EXPECT_EQ(text(n, 10, 22, 28), "Enter any key to continue...");

    EXPECT_EQ(state.config.options.band, 900);
    // After the first entry the channels for 900 rise in steps of 50 from 79, so the last is 79 +
    // 8 * 50 = 479, the highest channel the checks take on that band.
    const int expected[] = {1, 79, 129, 179, 229, 279, 329, 379, 429, 479};
    for (int k = 0; k < test_channel_count; ++k) EXPECT_EQ(state.config.test_channels[k].test_channel, expected[k]);
    for (int n2 = 0; n2 < max_systems; ++n2) {
        EXPECT_EQ(state.config.kdx[n2].channels[0].offset, 0);
        EXPECT_EQ(state.config.conventional[n2].groups[9].offset, 0);
        EXPECT_EQ(state.config.corvane[n2].offset, 0);
    }
}

TEST_F(Worksheet, BandChangeTo800HasNoExtraLines)
{
    folders.use_shipped_data();
    // Set before run(), so that the worksheet starts from 900 and typing 800 counts as a change.
    state.config.options.band = 900;
    term.type_text("800");
    term.push_keys({key::right, ' ', key::ctrl_enter});
    term.push_snapshot();
    term.push_key(' ');
    EXPECT_EQ(run(RadioType::type_a), 0);
    // The sentence about 12.5 KHz offsets belongs to a change to 900; going to 800 the same cells
    // must be blank. The test channels are reset in both directions, the second one to 120 here
    // and to 79 on 900.
    EXPECT_EQ(text(snap(0), 7, 22, 35), "assignments.                       ");
    EXPECT_EQ(text(snap(0), 8, 22, 28), "                            ");
    EXPECT_EQ(state.config.test_channels[1].test_channel, 120);
}

TEST_F(Worksheet, BadBandBeepsAndStays)
{
    int row = -1, col = -1;
    term.type_text("850");
    term.push_key(key::right);
    cursor_at(row, col);
    abort_keys();
    // The script has not been played yet, so this is the count before the worksheet starts, and
    // the difference after run() is what the bad band caused.
    int beeps = term.beeps();
    run(RadioType::type_b);
    EXPECT_EQ(term.beeps(), beeps + 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 4 + 37);
    EXPECT_EQ(state.config.options.band, 800);
}

TEST_F(Worksheet, TimeoutSteps)
{
    // 2.3 is refused, 2.5 is taken and kept on accept.
    term.push_keys({key::down, key::down});
    term.type_text("2.3");
    term.push_key(key::down);
    // The refused text is still in the field after the beep, so it is emptied before the new value
    // is typed.
    term.push_key(key::clear_field);
    term.type_text("2.5");
    term.push_keys({key::down, key::ctrl_enter});
    int beeps = term.beeps();
    EXPECT_EQ(run(RadioType::type_b), 0);
    EXPECT_EQ(term.beeps(), beeps + 1);
    // 2.5 has an exact binary form, so comparing for equality is sound here.
    double timeout = state.config.options.transmit_timeout;
    EXPECT_EQ(timeout, 2.5);
}

// Two kinds of edits part ways on abort. The band is changed on a copy of the options and is
// dropped, and the test channels, which are reset on accept, keep 120. Choosing a mode writes to
// the configuration at once, so system 1 stays KDX - Standard with its freshly cleared record.
TEST_F(Worksheet, AbortKeepsOptionsAndModes)
{
    folders.use_shipped_data();
    term.type_text("900");
    term.push_keys({key::right, ' '});          // band window
    term.push_keys({key::f3, key::enter});      // unused system 1: the mode list
    term.push_key(key::enter);                   // "KDX - Standard"
    abort_keys();
    EXPECT_EQ(run(RadioType::type_b), 1);
    EXPECT_EQ(state.config.options.band, 800);
    EXPECT_EQ(state.config.test_channels[1].test_channel, 120);
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::kdx_standard);
    EXPECT_EQ(state.config.kdx[0].scan_weighting, 1);   // cleared for its new mode
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].what, "kdx 0");
}

TEST_F(Worksheet, ModeListOnAnUnusedSystemStartsOnKdxStandard)
{
    term.push_keys({key::f3, key::enter});
    term.push_action([this] {
        // The list is open while this action runs; its first entry is on screen row 5 and carries
        // the highlight attribute, the second on row 6 the plain one.
        EXPECT_EQ(term.attr_at(5, 11), ui::role_attr(9));    // entry 1 highlighted
        EXPECT_EQ(term.attr_at(6, 11), ui::role_attr(1));
        EXPECT_EQ(term.text_at(5, 11, 36), "KDX - Standard    Standard KDX Radio");
        EXPECT_EQ(term.text_at(13, 10, 18), "▲ or ▼, then Enter");
        EXPECT_NE(term.row_text(4).find("Mode Selection"), std::string::npos);
    });
    term.push_keys({key::up, key::enter});       // wraps to "System Unused"
    abort_keys();
    run(RadioType::type_b);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::unused);
}

// Two refusals in a row: Down twice from entry 1 picks entry 3, a KDX console. The list comes back
// after the message and starts on entry 1 again, since Up twice then reaches entry 7 by way of 8;
// from entry 3 it would have ended on 1.
TEST_F(Worksheet, TypePRefusesConsoleModes)
{
    term.push_keys({key::f3, key::f2, key::down, key::down, key::enter});
    term.push_snapshot();
    term.push_key(' ');
    term.push_action([this] { EXPECT_NE(term.row_text(4).find("Mode Selection"), std::string::npos); });
    term.push_keys({key::up, key::up, key::enter});   // entry 7 "Corvane Console"
    term.push_snapshot();
    // The space closes the message, and Esc closes the list that reappears behind it; the abort
    // keys then reach the form.
    term.push_keys({' ', key::esc});
    abort_keys();
    run(RadioType::type_p);
    EXPECT_EQ(text(snap(0), 11, 13, 32), "Console mode cannot be selected.");
    EXPECT_EQ(text(snap(0), 13, 13, 27), "Press any key to continue: ");
    EXPECT_EQ(text(snap(1), 11, 13, 32), "Console mode cannot be selected.");
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::unused);
    EXPECT_TRUE(opened.empty());
}

TEST_F(Worksheet, TypeAOffersOnlyKdxStandardConventionalAndUnused)
{
    for (int entry = 0; entry < 8; ++entry) {
        // A chosen mode outlives an abort, so without clearing, the next pass would open the list
        // on the mode picked before and the count of Down keys would be off.
        clear_configuration(state.config);
        opened.clear();
        term.push_keys({key::f3, key::f2});
        for (int d = 0; d < entry; ++d) term.push_key(key::down);
        term.push_key(key::enter);
        // Entries 0, 3 and 7 are KDX - Standard, Conventional and System Unused, the ones type A
        // may pick.
        bool refused = !(entry == 0 || entry == 3 || entry == 7);
        if (refused) {
            term.push_snapshot();
            term.push_keys({' ', key::esc});
        }
        abort_keys();
        // Snapshots of earlier passes are still there, so a refused pass is checked by the count
        // growing by exactly one.
        std::size_t before = term.snapshots().size();
        run(RadioType::type_a);
        if (refused) {
            ASSERT_EQ(term.snapshots().size(), before + 1);
            EXPECT_EQ(text(term.snapshots().back(), 11, 13, 40), "Only KDX and Conv modes can be selected.") << entry;
            EXPECT_EQ(state.config.options.system_mode[0], SystemMode::unused);
        } else {
            // The mode values follow the order of the list, so the entry's index is also the
            // expected mode.
            EXPECT_EQ(state.config.options.system_mode[0], entry) << entry;
        }
    }
}

TEST_F(Worksheet, ModeChangeWithinAFamilyKeepsDataAcrossAsksEvenWithoutPrompts)
{
    state.settings.display_prompts = false;
    state.config.options.system_mode[0] = SystemMode::kdx_standard;
    state.config.kdx[0].channels[0].channel = 321;
    write_text(state.config.options.system_label[0], "KEEP");

    // The list opens on the system's present mode, index 0 here, so Down twice gives index 2. That
    // is still a KDX mode, so the data stays and the system is opened as "kdx 2".
    term.push_keys({key::f3, key::f2, key::down, key::down, key::enter});   // KDX - Console: no question
    term.push_keys({key::f2, key::down, key::enter});                        // Conventional
    term.push_snapshot();
    // After N the system is opened all the same, in the mode it kept. This is why three openings
    // are expected below, the second again "kdx 2".
    term.push_key('N');                                                        // keep KDX - Console
    term.push_keys({key::f2, key::down, key::enter, 'Y'});                    // now clear it
    term.push_key(key::esc);                                                   // no confirmation: prompts off
    EXPECT_EQ(run(RadioType::type_b), 1);

    EXPECT_EQ(text(snap(0), 11, 19, 32), "All Data in System will be lost.");
    EXPECT_EQ(text(snap(0), 13, 19, 32), "Press Y to execute, N to abort: ");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].what, "kdx 2");
    EXPECT_EQ(opened[1].what, "kdx 2");
    EXPECT_EQ(opened[2].what, "conventional");
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::conventional);
    EXPECT_EQ(state.config.kdx[0].channels[0].channel, 321);   // the KDX record itself is left alone
    // The label lives in the options and is cleared with the change of family; the conventional
    // record gets its defaults, with "NONE" as call guard type.
    EXPECT_EQ(read_text(state.config.options.system_label[0]), "");
    EXPECT_STREQ(state.config.conventional[0].groups[0].rx_cg_type, "NONE");
}

TEST_F(Worksheet, EditingASystemOpensItsWindowAndKeepsTheLabel)
{
    state.config.options.system_mode[2] = SystemMode::kdx_group_scan;
    state.config.kdx[2].groups[0].encode_id = 1;
    // The system worksheet writes the label straight into the configuration while this worksheet
    // holds its own copy of the options. Copying back on accept must not put the old label over
    // it, and the list must show the new one as soon as the system is closed.
    on_open = [this] { write_text(state.config.options.system_label[2], "NEWLBL"); };
    term.push_keys({key::f3, key::down, key::down, key::enter});
    term.push_snapshot();
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(run(RadioType::type_b), 0);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].what, "kdx 1");
    EXPECT_EQ(opened[0].slot, 2);
    // The title line spans the whole row: 45 cells of text and 35 blanks. Slot 2 is shown as
    // system 3.
    EXPECT_EQ(opened[0].row0, "    System:  3          Mode: KDX - Grp. Scan" + std::string(35, ' '));
    EXPECT_EQ(snap(0)[16].substr(0, 30), "  3-KDX - Grp. Scan    NEWLBL ");
    EXPECT_EQ(read_text(state.config.options.system_label[2]), "NEWLBL");   // survived the copy-back
}

TEST_F(Worksheet, TypeASystemWindowOpensBelowTheLine)
{
    state.config.options.system_mode[4] = SystemMode::conventional;
    // Written at row 0 of the window that is current during the call. Finding it on screen row 12
    // shows that the window begins just below the line on row 11.
    on_open = [] { ui::write(ui::current(), 0, 0, -1, "INSIDE"); };
    term.push_keys({key::f3});
    for (int i = 0; i < 4; ++i) term.push_key(key::down);
    term.push_key(key::enter);
    abort_keys();
    run(RadioType::type_a);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].what, "conventional");
    EXPECT_EQ(opened[0].row1.substr(0, 6), "INSIDE");
}

TEST_F(Worksheet, CorvaneOnTypeAOpensNothingAndTheFieldExitComplains)
{
    // The mode list refuses Corvane on type A, so the slot is set directly before the worksheet
    // opens.
    state.config.options.system_mode[0] = SystemMode::corvane;
    int row = -1, col = -1;
    term.push_key(key::right);
    term.push_snapshot();
    term.push_key(' ');
    cursor_at(row, col);
    abort_keys();
    run(RadioType::type_a);
    EXPECT_EQ(text(snap(0), 11, 13, 47), "Error--Invalid radio types have been specified.");
    EXPECT_EQ(row, 2);   // still on the band field
    EXPECT_TRUE(opened.empty());
}

TEST_F(Worksheet, SystemFieldsRefuseTyping)
{
    term.push_keys({key::f3, 'a', key::f7});
    term.push_snapshot();
    abort_keys();
    int beeps = term.beeps();
    run(RadioType::type_b);
    // One beep for the letter and one for F7, and the field still reads "Unused".
    EXPECT_EQ(term.beeps(), beeps + 2);
    EXPECT_EQ(text(snap(0), 14, 4, 6), "Unused");
}

TEST_F(Worksheet, TypePMovesAcrossColumns)
{
    int r1 = -1, c1 = -1, r2 = -1, c2 = -1, r3 = -1, c3 = -1;
    term.push_keys({key::down, key::down, key::down, key::down, key::right});   // time-out -> phone system
    cursor_at(r1, c1);
    term.push_keys({key::down, key::down, key::down, key::left});               // fixed revert -> RTN
    cursor_at(r2, c2);
    term.push_keys({key::down, key::down});                                       // field 8, then the list
    cursor_at(r3, c3);
    abort_keys();
    run(RadioType::type_p);
    EXPECT_EQ(r1, 6);
    EXPECT_EQ(c1, 41 + 22);
    EXPECT_EQ(r2, 9);
    EXPECT_EQ(c2, 2 + 30);
    // Row 15, column 4 is the mode field of system 1, where the type P list begins.
    EXPECT_EQ(r3, 15);
    EXPECT_EQ(c3, 4);
}

TEST_F(Worksheet, ListMovesByRows)
{
    int r1 = -1, c1 = -1, r2 = -1, c2 = -1, r3 = -1, c3 = -1;
    // Right keeps the row and changes the column, which on type B adds 8: system 2 leads to system
    // 10, both on row 15.
    term.push_keys({key::f3, key::down, key::right});   // system 2, then system 10
    cursor_at(r1, c1);
    term.push_key(key::up);                             // system 9
    cursor_at(r2, c2);
    // Seven of these go from system 9 to 16; the eighth leaves the list for the note on row 23.
    for (int i = 0; i < 8; ++i) term.push_key(key::down);   // past system 16: the note
    cursor_at(r3, c3);
    abort_keys();
    run(RadioType::type_b);
    EXPECT_EQ(r1, 15);
    EXPECT_EQ(c1, 44);
    EXPECT_EQ(r2, 14);
    EXPECT_EQ(c2, 44);
    EXPECT_EQ(r3, 23);
    EXPECT_EQ(c3, 8);
}

TEST_F(Worksheet, KillOptionField)
{
    for (int i = 0; i < 7; ++i) term.push_key(key::down);
    term.push_snapshot();
    // The field takes no typing, so 'x' gives the one beep expected below, and Enter opens the
    // list.
    term.push_keys({'x', key::enter});
    term.push_snapshot();
    // Down and Enter pick the second entry; the last Down leaves the field, after which the hint
    // must be gone from the row.
    term.push_keys({key::down, key::enter, key::down});
    term.push_snapshot();
    term.push_key(key::ctrl_enter);
    int beeps = term.beeps();
    EXPECT_EQ(run(RadioType::type_b), 0);
    EXPECT_EQ(text(snap(0), 10, 62, 17), "Hit Enter To Edit");
    EXPECT_EQ(term.beeps(), beeps + 1);
    EXPECT_NE(snap(1)[12].find(" Kill Option Selection "), std::string::npos);
    EXPECT_EQ(text(snap(1), 13, 3, 63), "Kill Disallowed           Radio Kill Feature Not Accepted      ");
    EXPECT_EQ(text(snap(2), 10, 25, 25), "Kill with Interrogate    ");
    EXPECT_EQ(text(snap(2), 10, 62, 17), "                 ");
    // The stored setting is not the position in the list: the second entry gives 16.
    EXPECT_EQ(state.config.options.kill_setting, 16);
}

// Esc closes the kill option list without touching the setting, so the 17 set beforehand is still
// there after the accept. On type P the hint stands one row below the option, on row 12 instead of
// beside it.
TEST_F(Worksheet, KillOptionHintOnTypePAndEscKeepsTheIndex)
{
    state.config.options.kill_setting = 17;
    term.push_keys({key::f6, key::f5, key::right});      // bottom, top, across to field 9
    for (int i = 0; i < 8; ++i) term.push_key(key::down);
    term.push_snapshot();
    term.push_keys({key::enter, key::esc, key::ctrl_enter});
    EXPECT_EQ(run(RadioType::type_p), 0);
    EXPECT_EQ(text(snap(0), 12, 15, 17), "Hit Enter To Edit");
    EXPECT_EQ(text(snap(0), 11, 55, 24), "Kill with No Interrogate");
    EXPECT_EQ(state.config.options.kill_setting, 17);
}

TEST_F(Worksheet, HelpForAnOptionAndGeneral)
{
    folders.use_shipped_data();
    term.push_key(key::f1);
    term.push_snapshot();
    // The space closes the help on the band field. F1 on a system field then gives the general
    // text, which starts on row 3 for type B but on row 15 for type A.
    term.push_keys({' ', key::f3, key::f1});
    term.push_snapshot();
    term.push_key(' ');
    abort_keys();
    run(RadioType::type_b);
    const ui::ScreenText& a = snap(0);
    EXPECT_EQ(text(a, 15, 10, 44), "Frequency band of the radio: 800 or 900 MHz.");
    EXPECT_NE(a[19].find("Press Any Key..."), std::string::npos) << a[19];
    const ui::ScreenText& b = snap(1);
    EXPECT_EQ(text(b, 3, 10, 20), "Arrow keys move betw");
}

TEST_F(Worksheet, HelpOnTypeAGeneralStaysLow)
{
    folders.use_shipped_data();
    term.push_keys({key::f3, key::f1});
    term.push_snapshot();
    term.push_key(' ');
    abort_keys();
    run(RadioType::type_a);
    EXPECT_EQ(text(snap(0), 15, 10, 20), "Arrow keys move betw");
}

// use_shipped_data() is not called, so the data folder is an empty scratch folder and no help text
// can be found. Comparing whole screens shows that F1 changed nothing.
TEST_F(Worksheet, HelpWithoutHelpFileShowsNothing)
{
    term.push_snapshot();
    term.push_key(key::f1);
    term.push_snapshot();
    abort_keys();
    EXPECT_EQ(run(RadioType::type_b), 1);   // the Esc was not eaten by a help window
    EXPECT_EQ(snap(0), snap(1));
}

TEST_F(Worksheet, AcceptanceFailureKeepsTheFormOpen)
{
    state.config.options.system_mode[1] = SystemMode::conventional;
    // Groups 1, 2 and 4 have a channel and group 3 does not; that gap is what acceptance must
    // complain about.
    for (int g : {0, 1, 3}) state.config.conventional[1].groups[g].channel = 200;
    term.push_key(key::ctrl_enter);
    term.push_snapshot();
    term.push_key(' ');
    abort_keys();
    EXPECT_EQ(run(RadioType::type_b), 1);
    EXPECT_EQ(text(snap(0), 11, 13, 43), "System 2 has Non-contiguous Groups Defined.");
}

TEST_F(Worksheet, TypePHomeSystemCheckNamesItsField)
{
    // No system has a mode yet, so whichever home system is named is not programmed.
    state.config.options.home_system = 3;
    int row = -1, col = -1;
    term.push_key(key::ctrl_enter);
    term.push_snapshot();
    term.push_key(' ');
    cursor_at(row, col);
    abort_keys();
    run(RadioType::type_p);
    EXPECT_EQ(text(snap(0), 11, 13, 30), "Home System is not programmed.");
    EXPECT_EQ(row, 7);   // Ctrl+Enter on the first field: the cursor goes to home system
}

TEST_F(Worksheet, ChannelChecksRunWithTheWorksheetsBand)
{
    folders.use_shipped_data();
    state.config.options.system_mode[0] = SystemMode::kdx_standard;
    std::vector<int> bands;
    // bands is captured by reference and has to outlive run(). One accept with one KDX system
    // gives exactly one entry, and it is the 900 still being edited, while the stored band stays
    // 800 after the abort.
    calls.channel_checks.kdx = [&bands](const RadioConfiguration&, int, int band) {
        bands.push_back(band);
        return CheckResult{false, "Channel 1 in KDX System 1 is Invalid."};
    };
    term.type_text("900");
    term.push_keys({key::right, ' ', key::ctrl_enter});
    term.push_snapshot();
    term.push_key(' ');
    abort_keys();
    run(RadioType::type_b);
    EXPECT_EQ(bands, std::vector<int>{900});
    EXPECT_EQ(text(snap(0), 11, 13, 37), "Channel 1 in KDX System 1 is Invalid.");
    EXPECT_EQ(state.config.options.band, 800);
}

TEST_F(Worksheet, NoteIsEditedOnTheCopy)
{
    // F6 goes to the last field, the note; the text reaches the configuration through the accept.
    term.push_keys({key::f6});
    term.type_text("north fleet");
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(run(RadioType::type_c), 0);
    EXPECT_EQ(read_text(state.config.options.notes), "north fleet");
}

TEST_F(Worksheet, ControlUnitTypesHaveNoWorksheet)
{
    // Bypasses run() and queues no keys: the call must return 1 without a form to leave.
    set_radio_type(state, RadioType::kdx_control_unit);
    EXPECT_EQ(run_configuration_worksheet(state, calls), 1);
    EXPECT_TRUE(term.script_empty());
}

}  // namespace
