// The write dialog, through the headless screen.
#include <cerrno>

#include "storage/message_file.h"
#include "files/dialog_fixture.h"
#include "files/file_commands.h"

using namespace ui;

namespace {

// One system is in use, so the data file expected below is the header followed by a single
// CorvaneSystem record.
struct WriteDialogTest : DialogTest {
    WriteDialogTest()
    {
        state.config.options.system_mode[4] = SystemMode::corvane_scan;
        write_text(state.config.options.system_label[4], "SITE5");
    }
};

}  // namespace

TEST_F(WriteDialogTest, WritesANewFileWithoutAsking)
{
    // There is no Y in front, as this dialog opens on the name field without a question, and
    // nothing to clear, as the field starts empty.
    type("NEW.DAT");
    term.push_snapshot();
    term.push_key(key::ctrl_enter);
    write_configuration_file_command(state);

    const ScreenText& s = term.snapshots().at(0);
    EXPECT_NE(utf8_cut(s[4], 5, 70).find("< Write Radio Configuration >"), std::string::npos) << term.dump();
    EXPECT_EQ(dialog_text(s, 1, 1, 23), "Enter Filename :NEW.DAT");
    EXPECT_EQ(dialog_text(s, 5, 1, 55), dialog_hint);
    EXPECT_EQ(file_bytes(dir / "NEW.DAT"), data_file_image(state.config));
    // Unused systems take no room in the file: its size is the header plus the record of system 5.
    EXPECT_EQ(file_bytes(dir / "NEW.DAT").size(), file_header_size + sizeof(CorvaneSystem));
    EXPECT_EQ(state.dialogs.write_file_name, "NEW.DAT") << "kept for the next write";
    EXPECT_EQ(state.files.current_file, "chanwise.dat") << "the current file name does not change";
    EXPECT_EQ(ui::current(), main_window);
}

TEST_F(WriteDialogTest, BlanksAfterTheNameAreDropped)
{
    // Two blanks follow the name. They must be gone from the file on disk and from the name kept
    // for the next write.
    type("SECOND.DAT  ");
    term.push_key(key::ctrl_enter);
    write_file_dialog(state);
    EXPECT_TRUE(fs::exists(dir / "SECOND.DAT"));
    EXPECT_FALSE(fs::exists(dir / "SECOND.DAT  "));
    EXPECT_EQ(state.dialogs.write_file_name, "SECOND.DAT");
}

TEST_F(WriteDialogTest, TheNameFieldStartsWithTheLastNameWritten)
{
    state.dialogs.write_file_name = "LAST.DAT";
    term.push_snapshot();
    // Ctrl+Enter without typing accepts the remembered name as it stands.
    term.push_key(key::ctrl_enter);
    write_file_dialog(state);
    EXPECT_EQ(dialog_text(term.snapshots().at(0), 1, 17, 8), "LAST.DAT");
    EXPECT_TRUE(fs::exists(dir / "LAST.DAT"));
}

TEST_F(WriteDialogTest, AnExistingFileIsOverwrittenOnlyAfterYes)
{
    write_bytes(dir / "OLD.DAT", "old contents");
    struct Case {
        int answer;
        bool written;
    };
    // The no case runs first, while OLD.DAT still has its old contents to keep. The yes case then
    // replaces them.
    for (const Case c : {Case{'n', false}, Case{'y', true}}) {
        // The field may already hold a name on the second pass, and typing after this key starts
        // from an empty field both times.
        term.push_key(key::clear_field);
        type("OLD.DAT");
        term.push_key(key::ctrl_enter);
        term.push_snapshot();
        term.push_key(c.answer);
        write_file_dialog(state);
        // Pictures add up over the passes, so back() is the one just taken, where at(0) would show
        // the first pass again.
        EXPECT_TRUE(screen_has(term.snapshots().back(), write_confirm_text));
        EXPECT_TRUE(screen_has(term.snapshots().back(), "Press Y to execute, N to abort: "));
        if (c.written) EXPECT_EQ(file_bytes(dir / "OLD.DAT"), data_file_image(state.config));
        else EXPECT_EQ(file_bytes(dir / "OLD.DAT"), (std::vector<std::uint8_t>{'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', 's'}));
    }
}

TEST_F(WriteDialogTest, PromptsOffOverwritesWithoutAsking)
{
    state.settings.display_prompts = false;
    write_bytes(dir / "OLD.DAT", "old contents");
    // No answer is queued after the name. The file must be replaced with nothing more than
    // Ctrl+Enter.
    type("OLD.DAT");
    term.push_key(key::ctrl_enter);
    write_file_dialog(state);
    EXPECT_EQ(file_bytes(dir / "OLD.DAT"), data_file_image(state.config));
    EXPECT_TRUE(term.script_empty());
}

TEST_F(WriteDialogTest, EscSaysDataNotStored)
{
    type("NEW.DAT");
    term.push_key(key::esc);
    term.push_snapshot();
    // Stands for any key. The dialog waits for it after the message, and the empty script below
    // shows that it was taken.
    term.push_key('q');
    write_file_dialog(state);
    const ScreenText& s = term.snapshots().at(0);
    EXPECT_EQ(dialog_text(s, 3, 1, 35), write_not_stored);
    EXPECT_EQ(dialog_text(s, 5, 1, 55), write_any_key);
    EXPECT_FALSE(fs::exists(dir / "NEW.DAT"));
    EXPECT_TRUE(term.script_empty());
}

// A data file or a control unit file (whose failed write once went unsaid): the
// message, and the file's name on the box's next line.
TEST_F(WriteDialogTest, AFileThatCannotBeCreatedIsReported)
{
    struct Case {
        RadioType type;
        const char* name;
    };
    // The folder nodir does not exist, so creating a file in it fails for both types of radio.
    for (const Case c : {Case{RadioType::type_b, "nodir/NEW.DAT"}, Case{RadioType::kdx_control_unit, "nodir/UNITS.DAT"}}) {
        select_type(c.type);
        // Emptied so that the second name is not typed into a field that still holds the first.
        state.dialogs.write_file_name.clear();
        type(c.name);
        term.push_key(key::ctrl_enter);
        term.push_snapshot();
        term.push_key(' ');
        write_file_dialog(state);
        // Row 12 of the screen is the line of the box that carries the file name, just inside its
        // left border.
        const auto& shown = term.snapshots().back();
        EXPECT_TRUE(screen_has(shown, "Cannot open specified data file.")) << c.name;
        EXPECT_NE(shown[12].find(std::string("│ ") + c.name + " "), std::string::npos) << shown[12];
        EXPECT_TRUE(term.script_empty());
    }
}

TEST_F(WriteDialogTest, CriticalErrorAbortInTheExistenceTestWritesNothing)
{
    state.disk.stat_call = [](const char*, struct stat*) {
        errno = EIO;
        return -1;
    };
    // False means Abort: the dialog must stop before it creates the file, and the abort stays
    // recorded in the state.
    state.disk.on_critical_error = [](int) { return false; };
    type("NEW.DAT");
    term.push_key(key::ctrl_enter);
    write_file_dialog(state);
    EXPECT_FALSE(fs::exists(dir / "NEW.DAT"));
    EXPECT_EQ(state.critical_error_abort, 1);
}

TEST_F(WriteDialogTest, RetryInTheExistenceTestTestsAgain)
{
    static int calls;
    // Set here and not only at the declaration, because a static keeps its value if the test is
    // run again in the same process.
    calls = 0;
    state.disk.stat_call = [](const char* path, struct stat* st) {
        // The first call fails with a disk fault and the handler asks for a retry. The second goes
        // to the real stat, which finds no NEW.DAT, so the write goes ahead without an overwrite
        // question.
        if (++calls == 1) {
            errno = EIO;
            return -1;
        }
        return ::stat(path, st);
    };
    state.disk.on_critical_error = [](int) { return true; };
    type("NEW.DAT");
    term.push_key(key::ctrl_enter);
    write_file_dialog(state);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(fs::exists(dir / "NEW.DAT"));
}

TEST_F(WriteDialogTest, ControlUnitWritesTheMessageFile)
{
    select_type(RadioType::kdx_control_unit);
    set_slot_text(state.unit_messages.systems[0].group_message[0], cu_text_size, "FIRE");
    type("UNITS.DAT");
    term.push_key(key::ctrl_enter);
    write_file_dialog(state);
    const std::vector<std::uint8_t> bytes = file_bytes(dir / "UNITS.DAT");
    // Fatal on purpose: the lines below index into the bytes and must not run on a short or
    // missing file.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(cu_file_size));
    EXPECT_EQ(bytes[0], cu_file_marker);
    // The first group text of system 1 opens the systems part of the file, so FIRE must stand
    // exactly at that offset.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[cu_file_systems_at]), 4), "FIRE");
    EXPECT_EQ(state.files.control_unit_file, "ctrlunit.dat") << "the write changes no file name";
}
