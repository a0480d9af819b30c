// The read dialog and the one-system read dialog, through the headless screen.
#include <cerrno>

#include "storage/message_file.h"
#include "files/dialog_fixture.h"
#include "files/file_commands.h"

using namespace ui;

namespace {

// GoogleTest builds a new fixture for each test, so STORED.DAT is written afresh before the body
// runs. The contents live in stored, apart from state.config, so a value a test finds in
// state.config came in through the dialog.
struct ReadDialogTest : DialogTest {
    // A data file whose system 3 is conventional and labelled, system 1 KDX.
    RadioConfiguration stored{};

    ReadDialogTest()
    {
        // Clearing comes first, since run later it would wipe the values set below.
        clear_configuration(stored);
        stored.options.system_mode[0] = SystemMode::kdx_standard;
        stored.kdx[0].home_repeater = 17;
        write_text(stored.options.system_label[0], "KDX1");
        stored.options.system_mode[2] = SystemMode::conventional;
        write_text(stored.options.system_label[2], "CONV3");
        stored.conventional[2].groups[4].channel = 333;
        // Outside 1-8 on purpose, so the whole read has a value to correct: 9 goes into the file
        // and 3 is expected back.
        stored.options.rx_scan_delay = 9;
        write_text(stored.options.notes, "stored file");
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(write_configuration_file(stored, "STORED.DAT").ok);
    }

    // Y to the prompt, the name typed over the field.
    void answer_and_name(const std::string& name)
    {
        // The keys are only queued here, and the dialog takes them once it is called. A test must
        // therefore queue its whole script before that call. Tests with prompts off must not use
        // this helper, as no prompt would take the Y.
        term.push_key('Y');
        term.push_key(key::clear_field);
        type(name);
    }
};

}  // namespace

TEST_F(ReadDialogTest, WholeReadShowsTheDialogAndReplacesTheConfiguration)
{
    answer_and_name("STORED.DAT");
    // Queued between the typing and Ctrl+Enter, so the picture holds the finished name while the
    // dialog is still open.
    term.push_snapshot();
    term.push_key(key::ctrl_enter);
    // A whole read returns 0 on success as well as when refused or abandoned, so the tests judge
    // it by the state it leaves. A one-system read returns the target's index instead, such as 4
    // for system 5.
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, false), 0);

    const ScreenText& s = term.snapshots().at(0);
    EXPECT_NE(utf8_cut(s[4], 5, 70).find("< Read Radio Configuration>"), std::string::npos) << term.dump();
    EXPECT_EQ(dialog_text(s, 1, 1, 26), "Enter Filename :STORED.DAT");
    EXPECT_EQ(dialog_text(s, 6, 1, 55), dialog_hint);
    EXPECT_FALSE(screen_has(s, "Copy System Number:"));

    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::conventional);
    EXPECT_EQ(state.config.conventional[2].groups[4].channel, 333);
    EXPECT_EQ(read_text(state.config.options.notes), "stored file");
    EXPECT_EQ(state.config.options.rx_scan_delay, 3) << "a delay outside 1-8 read through the dialog becomes 3";
    // A read that succeeds sets both names. After a failed open only data_file has changed, as the
    // missing file test below shows.
    EXPECT_EQ(state.files.current_file, "STORED.DAT");
    EXPECT_EQ(state.files.data_file, "STORED.DAT");
    EXPECT_EQ(ui::current(), main_window) << "the dialog is closed";
    EXPECT_FALSE(screen_has(term.screen_text(), "Enter Filename :"));
}

TEST_F(ReadDialogTest, NoToThePromptOpensNothing)
{
    // The picture is taken before the n is given, so it shows the question itself.
    term.push_snapshot();
    term.push_key('n');
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, false), 0);
    const ScreenText& s = term.snapshots().at(0);
    EXPECT_TRUE(screen_has(s, "Any Current Data will be overwritten."));
    EXPECT_TRUE(screen_has(s, "Press Y to execute, N to abort: "));
    // STORED.DAT would make slot 2 conventional, so an unused slot shows that no file was read.
    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::unused);
}

TEST_F(ReadDialogTest, PromptsOffAsksNothing)
{
    // With prompts off the script starts at the name field, with no Y in front. A Y left in would
    // be typed as part of the name.
    state.settings.display_prompts = false;
    term.push_key(key::clear_field);
    type("STORED.DAT");
    term.push_key(key::ctrl_enter);
    read_file_dialog(CommandContext{state, {}, {}}, false);
    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::conventional);
}

TEST_F(ReadDialogTest, EscAbandonsAtOnceAndWaitsForAKey)
{
    answer_and_name("STORED.DAT");
    term.push_key(key::esc);
    // Taken after Esc and before the x, when the dialog has put its message up and is waiting. The
    // empty script at the end shows that the x was used up by that wait.
    term.push_snapshot();
    term.push_key('x');
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, false), 0);
    const ScreenText& s = term.snapshots().at(0);
    EXPECT_EQ(dialog_text(s, 6, 1, 56), read_any_key);
    EXPECT_FALSE(screen_has(s, "Confirm Abort")) << "no abort confirmation";
    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::unused);
    EXPECT_TRUE(term.script_empty());
}

TEST_F(ReadDialogTest, MissingFileIsReportedByTheRead)
{
    answer_and_name("NOFILE.DAT");
    term.push_key(key::ctrl_enter);
    // The open fails after Ctrl+Enter, so the box is up at this point. The space after it closes
    // the box.
    term.push_snapshot();
    term.push_key(' ');
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, false), 0);
    EXPECT_TRUE(screen_has(term.snapshots().at(0), "Cannot open specified data file."));
    // The file's name on the box's next line.
    EXPECT_NE(term.snapshots().at(0)[12].find("│ NOFILE.DAT "), std::string::npos) << term.snapshots().at(0)[12];
    // The typed name goes into data_file even though the open fails, while current_file keeps the
    // name it had.
    EXPECT_EQ(state.files.current_file, "chanwise.dat");
    EXPECT_EQ(state.files.data_file, "NOFILE.DAT");
    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::unused);
}

TEST_F(ReadDialogTest, CriticalErrorAbortInTheExistenceTestEndsTheDialogQuietly)
{
    // EIO stands for a disk fault and not for a missing file, so the existence test has to call
    // the critical error handler instead of reporting that the file cannot be opened.
    state.disk.stat_call = [](const char*, struct stat*) {
        errno = EIO;
        return -1;
    };
    int asked = 0;
    static int* asked_p;
    // A lambda can use a static variable without capturing it, so the handler reaches the local
    // count through this pointer. It is assigned apart from its declaration because a static
    // initializer runs once, and a repeated run would keep the address of an old local.
    asked_p = &asked;
    state.disk.on_critical_error = [](int code) {
        ++*asked_p;
        EXPECT_EQ(code, crit_read_fault);
        return false;  // Abort
    };
    answer_and_name("STORED.DAT");
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, false), 0);
    EXPECT_EQ(asked, 1);
    // The abort stays recorded in the state after the dialog has closed, which is why the next
    // test checks that an old one is cleared.
    EXPECT_EQ(state.critical_error_abort, 1);
    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::unused) << "nothing read";
    EXPECT_TRUE(term.script_empty()) << "no message box waited for a key";
    EXPECT_EQ(ui::current(), main_window);
}

TEST_F(ReadDialogTest, AnAbortLeftFromEarlierIsClearedBeforeTheTest)
{
    // Left standing, this 1 would look like an abort in the new existence test, and the dialog
    // would end without the message expected below.
    state.critical_error_abort = 1;
    answer_and_name("NOFILE.DAT");
    term.push_key(key::ctrl_enter);
    term.push_snapshot();
    term.push_key(' ');
    read_file_dialog(CommandContext{state, {}, {}}, false);
    EXPECT_TRUE(screen_has(term.snapshots().at(0), "Cannot open specified data file."));
}

TEST_F(ReadDialogTest, OneSystemIntoAHigherNumberThanTheRadioHolds)
{
    select_type(RadioType::type_a);  // 10 systems; a file's 16 may still be named
    answer_and_name("STORED.DAT");
    // The first right moves from the name to the source number and the second from there to the
    // target. The source counts systems in the file, the target systems in the loaded
    // configuration.
    keys({key::right});
    type("3");
    keys({key::right});
    type("12");
    term.push_snapshot();
    term.push_key(key::ctrl_enter);
    read_system_from_file_command(CommandContext{state, {}, {}});

    const ScreenText& s = term.snapshots().at(0);
    EXPECT_NE(utf8_cut(s[4], 5, 70).find("< Read One System From a File>"), std::string::npos);
    EXPECT_EQ(dialog_text(s, 3, 1, 19), "Copy System Number:");
    EXPECT_EQ(dialog_text(s, 4, 1, 19), "To   System Number:");

    // The number typed counts from 1 and the index from 0, so target 12 becomes slot 11. The
    // dialog state further down keeps the typed numbers, 3 and 12.
    EXPECT_EQ(state.current_system, 11);
    EXPECT_EQ(state.config.options.system_mode[11], SystemMode::conventional);
    EXPECT_EQ(read_text(state.config.options.system_label[11]), "CONV3");
    EXPECT_EQ(state.config.conventional[11].groups[4].channel, 333);
    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::unused) << "nothing else changes";
    EXPECT_EQ(read_text(state.config.options.notes), "");
    EXPECT_EQ(state.dialogs.copy_source, 3);
    EXPECT_EQ(state.dialogs.copy_target, 12);
}

TEST_F(ReadDialogTest, OneSystemRepaintsTheTargetLine)
{
    answer_and_name("STORED.DAT");
    keys({key::right});
    type("1");
    keys({key::right});
    type("5");
    term.push_key(key::ctrl_enter);
    // Target 5 comes back as index 4, the slot whose line was repainted.
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, true), 4);
    // Type B: systems 1 to 8 from row 14, column 1.
    std::string line = std::string(" 5- ") + mode_short_name(SystemMode::kdx_standard);
    // The label starts 22 characters into the line, and the line is padded to 39 so that the
    // comparison also covers the blanks after the label. System 5 is the fifth row of the list: 14
    // + 4 = 18.
    line.resize(22, ' ');
    line += "KDX1";
    line.resize(39, ' ');
    EXPECT_EQ(term.text_at(18, 1, 39), line);
    EXPECT_EQ(state.config.kdx[4].home_repeater, 17);
}

TEST_F(ReadDialogTest, SystemNumbersOutsideOneToSixteenAreRefused)
{
    answer_and_name("STORED.DAT");
    keys({key::right});
    type("3");
    keys({key::right});
    type("17");
    term.push_key(key::ctrl_enter);  // refused: the bell, the cursor stays
    // The first digit after a refusal replaces the refused number. The field goes from 17 to 0 to
    // 2, and the 2 is accepted as index 1, after two beeps.
    type("0");
    term.push_key(key::ctrl_enter);  // refused again
    type("2");
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, true), 1);
    EXPECT_EQ(term.beeps(), 2);
    EXPECT_EQ(state.config.options.system_mode[1], SystemMode::conventional);
}

TEST_F(ReadDialogTest, AnUntouchedZeroTargetCannotBeAccepted)
{
    // The target starts at 0; Ctrl+Enter from the name field must not read into
    // "system 0": it is refused and the cursor taken to the target.
    answer_and_name("STORED.DAT");
    term.push_key(key::ctrl_enter);
    type("7");
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, true), 6);
    EXPECT_EQ(term.beeps(), 1);
    // The source was left at its starting 1, so the KDX system of the file lands in slot 6 for
    // target 7.
    EXPECT_EQ(state.config.options.system_mode[6], SystemMode::kdx_standard);
}

TEST_F(ReadDialogTest, TheTargetFieldShowsTheLastTargetChosen)
{
    // The remembered target comes back in the field, while the source starts at 1. Both are
    // right-aligned in two columns when they are not being edited.
    state.dialogs.copy_target = 9;
    term.push_key('Y');
    term.push_snapshot();
    term.push_key(key::esc);
    term.push_key(' ');
    read_file_dialog(CommandContext{state, {}, {}}, true);
    EXPECT_EQ(dialog_text(term.snapshots().at(0), 3, 20, 2), " 1");
    EXPECT_EQ(dialog_text(term.snapshots().at(0), 4, 20, 2), " 9");
}

TEST_F(ReadDialogTest, F2OnASystemNumberFieldIsAnOrdinaryKey)
{
    answer_and_name("STORED.DAT");
    // The right arrow has to come first, to take the cursor off the name and onto the source
    // number. There F2 gives one beep and no directory prompt.
    keys({key::right, key::f2});
    term.push_snapshot();
    keys({key::esc, ' '});
    read_file_dialog(CommandContext{state, {}, {}}, true);
    EXPECT_FALSE(screen_has(term.snapshots().at(0), "Enter Directory:"));
    EXPECT_EQ(term.beeps(), 1);
}

TEST_F(ReadDialogTest, OneSystemFromATextDumpIsRefused)
{
    // A readable header line, a notes line and a run of digits make up the dump. The dialog
    // accepts the name and numbers, and the refusal comes after Ctrl+Enter.
    write_bytes("DUMP.TXT", std::string("xxOLD.DAT header\nnotes\n") + std::string(200, '0'));
    answer_and_name("DUMP.TXT");
    keys({key::right});
    type("1");
    keys({key::right});
    type("2");
    term.push_key(key::ctrl_enter);
    term.push_snapshot();
    term.push_key(' ');
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, true), 0);
    EXPECT_TRUE(screen_has(term.snapshots().at(0), "Convert to Chanwise by reading entire file first."));
}

TEST_F(ReadDialogTest, ControlUnitReadsTheMessageFile)
{
    // The radio type decides what the same dialog reads: with a control unit type it loads the
    // message texts and not a radio configuration.
    select_type(RadioType::kdx_control_unit);
    set_slot_text(state.unit_messages.systems[2].group_message[0], cu_text_size, "DISPATCH");
    ASSERT_TRUE(write_control_unit_file(state.unit_messages, "UNITS.DAT").ok);
    // Emptied after the write, so DISPATCH can only come back from the file.
    state.unit_messages = ControlUnitMessages{};

    answer_and_name("UNITS.DAT");
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, false), 0);
    EXPECT_EQ(group_text(state.unit_messages, 2, 0), "DISPATCH");
    EXPECT_EQ(state.files.control_unit_file, "UNITS.DAT");
    EXPECT_EQ(state.files.data_file, "chanwise.dat") << "the radio's data file name stays";
}

TEST_F(ReadDialogTest, ControlUnitOneSystemReadsOneSystemsTexts)
{
    select_type(RadioType::corvane_control_unit);
    // Index 10 is the eleventh group, the last one a Corvane control unit prints, so a copy that
    // stopped at ten groups would lose this text.
    set_slot_text(state.unit_messages.systems[2].group_message[10], cu_text_size, "ELEVEN");
    ASSERT_TRUE(write_control_unit_file(state.unit_messages, "UNITS.DAT").ok);
    state.unit_messages = ControlUnitMessages{};

    answer_and_name("UNITS.DAT");
    keys({key::right});
    type("3");
    keys({key::right});
    type("16");
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, true), 15);
    EXPECT_EQ(group_text(state.unit_messages, 15, 10), "ELEVEN");
    // Slot 2 was the source in the file. In memory it stays empty, because the read fills the
    // target slot alone.
    EXPECT_EQ(group_text(state.unit_messages, 2, 10), "");
}
