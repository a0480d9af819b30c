// The directory list of the file dialogs: listing, the change of directory, the
// pick list and the keys it hands back to the dialog.
#include "files/dialog_fixture.h"
#include "files/directory_list.h"

using namespace ui;

namespace {

// Drives the directory list through the read and write dialogs, over a small tree of files built
// anew for each test. A test queues keys and snapshots, runs the dialog to its end, then examines
// the snapshots, the program state and the current directory. Accepting a directory changes the
// process's current directory, so relative names in later steps resolve from there. The sample
// files mark different systems, which lets the loaded configuration tell which file was read.
struct DirectoryTest : DialogTest {
    // Wider than the list and the file-name field: listed cut, chosen whole.
    const std::string long_name = "LONG-" + std::string(60, 'L') + ".DAT";

    // The base constructor has already made dir and moved into it, so tests can type "list" or
    // "empty" as relative names.
    DirectoryTest()
    {
        fs::create_directories(dir / "list" / "sub");
        // This folder gets only a subdirectory and a hidden file, neither of which the list shows,
        // so it counts as having no files.
        fs::create_directories(dir / "empty" / "inner");
        write_bytes(dir / "empty" / ".profile", "x");
        RadioConfiguration a{};
        clear_configuration(a);
        // A.DAT marks system 1 as conventional and b.dat marks system 2 as corvane; the remaining
        // systems stay as clear_configuration left them.
        a.options.system_mode[0] = SystemMode::conventional;
        EXPECT_TRUE(write_configuration_file(a, (dir / "list" / "A.DAT").string()).ok);
        RadioConfiguration b{};
        clear_configuration(b);
        b.options.system_mode[1] = SystemMode::corvane;
        EXPECT_TRUE(write_configuration_file(b, (dir / "list" / "b.dat").string()).ok);
        write_bytes(dir / "list" / ".hidden", "x");
        write_bytes(dir / "list" / long_name, "x");
        // Relative link targets resolve from the link's own folder: link.dat leads to a regular
        // file and is listed, dangling leads nowhere and is not.
        fs::create_symlink("b.dat", dir / "list" / "link.dat");
        fs::create_symlink("nowhere", dir / "list" / "dangling");
    }

    // The read dialog up to F2 and the directory typed.
    void open_directory(const std::string& directory)
    {
        // Y answers the read dialog's opening question. The field is cleared before typing because
        // it starts with the directory kept in the settings. The final Enter leaves the script at
        // the list, or at a message if the directory is refused or has no files.
        term.push_key('Y');
        term.push_key(key::f2);
        term.push_key(key::clear_field);
        type(directory);
        term.push_key(key::enter);
    }
};

}  // namespace

TEST_F(DirectoryTest, ListsRegularVisibleFilesInByteOrder)
{
    // In byte order capitals come before small letters: A, L, b, l. The subdirectory, the hidden
    // file and the dangling link are left out.
    EXPECT_EQ(list_plain_files((dir / "list").string()), (std::vector<std::string>{"A.DAT", long_name, "b.dat", "link.dat"}));
    EXPECT_TRUE(list_plain_files((dir / "empty").string()).empty());
    // A missing directory gives an empty list, just as one without files does; the function's
    // result does not tell them apart.
    EXPECT_TRUE(list_plain_files((dir / "missing").string()).empty());
}

TEST_F(DirectoryTest, PickingAFileWithEnterThenCtrlEnterReadsIt)
{
    open_directory("list");
    term.push_snapshot();  // the list
    // The highlight starts on A.DAT; two steps down pass the long name and reach b.dat.
    keys({key::down, key::down, key::enter});
    term.push_snapshot();  // the name in the field
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, false), 0);

    const ScreenText& list = term.snapshots().at(0);
    EXPECT_EQ(dialog_text(list, 2, 1, 20), "Enter Directory:list");
    EXPECT_EQ(dialog_text(list, 3, 1, 36), dir_hint_select);
    EXPECT_EQ(dialog_text(list, 4, 1, 42), dir_hint_move);
    EXPECT_EQ(dialog_text(list, 6, 0, 55), std::string(55, ' ')) << "the key hint is blanked";
    EXPECT_NE(utf8_cut(list[4], 61, 19).find("< Directory >"), std::string::npos) << term.dump();
    EXPECT_EQ(utf8_cut(list[5], 63, 5), "A.DAT");
    // The row's last 18 columns, 62 to 79: a blank, the 15-column entry, a blank and the border.
    // The entry is 14 characters of the name, "LONG-" and nine L's, plus the arrow.
    EXPECT_EQ(utf8_cut(list[6], 62, 18), " LONG-LLLLLLLLL→ │") << "cut at the screen's edge, with a mark";
    EXPECT_EQ(utf8_cut(list[7], 63, 5), "b.dat");
    EXPECT_EQ(utf8_cut(list[8], 63, 8), "link.dat");
    // Four files fill rows 5 to 8; a blank row 9 shows that nothing else was listed.
    EXPECT_EQ(utf8_cut(list[9], 63, 8), "        ");

    const ScreenText& picked = term.snapshots().at(1);
    EXPECT_EQ(dialog_text(picked, 1, 1, 22), "Enter Filename :b.dat ");
    // Rows 3 and 4 held the list's two hints, which must go when the list closes.
    EXPECT_EQ(dialog_text(picked, 3, 0, 70), std::string(70, ' '));
    EXPECT_EQ(dialog_text(picked, 4, 0, 70), std::string(70, ' '));
    EXPECT_FALSE(screen_has(picked, "< Directory >"));

    EXPECT_EQ(fs::current_path(), dir / "list") << "the directory stays the current one";
    // A relative directory is kept as typed, not made absolute.
    EXPECT_EQ(state.settings.data_directory, "list");
    EXPECT_EQ(state.files.current_file, "b.dat");
    EXPECT_EQ(state.config.options.system_mode[1], SystemMode::corvane);
}

TEST_F(DirectoryTest, CtrlEnterInTheListAcceptsTheNameInTheField)
{
    term.push_key('Y');
    term.push_key(key::clear_field);
    // The name goes into the field before F2, so the field and the highlight disagree when
    // Ctrl-Enter comes.
    type("A.DAT");
    keys({key::f2, key::clear_field});
    type(dir.string() + "/list");
    keys({key::enter, key::down, key::down, key::ctrl_enter});
    read_file_dialog(CommandContext{state, {}, {}}, false);
    EXPECT_EQ(state.files.current_file, "A.DAT");
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::conventional) << "A.DAT, not the highlighted b.dat";
}

TEST_F(DirectoryTest, EscInTheListAbandonsTheDialog)
{
    open_directory("list");
    term.push_key(key::esc);
    term.push_snapshot();
    // Answers the closing message; without this key the dialog would go on waiting.
    term.push_key(' ');
    read_file_dialog(CommandContext{state, {}, {}}, false);
    EXPECT_EQ(dialog_text(term.snapshots().at(0), 6, 1, 56), read_any_key);
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::unused);
}

TEST_F(DirectoryTest, TheSystemNumberFieldsComeBackAfterTheList)
{
    open_directory("list");
    // Enter at once takes the first entry, A.DAT.
    keys({key::enter});
    term.push_snapshot();
    keys({key::right});
    type("1");
    keys({key::right});
    type("4");
    term.push_key(key::ctrl_enter);
    // System numbers are typed from 1 but returned and stored from 0: target 4 comes back as 3 and
    // lands in system_mode[3].
    EXPECT_EQ(read_file_dialog(CommandContext{state, {}, {}}, true), 3);
    const ScreenText& s = term.snapshots().at(0);
    EXPECT_EQ(dialog_text(s, 3, 1, 21), "Copy System Number: 1");
    EXPECT_EQ(dialog_text(s, 4, 1, 21), "To   System Number: 0");
    EXPECT_EQ(state.config.options.system_mode[3], SystemMode::conventional) << "system 1 of A.DAT";
}

TEST_F(DirectoryTest, DirectoryFailuresShowTheirMessageAndGoBackToTheField)
{
    // A path that does not exist and a path that names a file give the same message; an empty
    // entry has its own.
    struct Case {
        std::string directory;
        std::string message;
    };
    const Case cases[] = {
        {"", dir_msg_no_drive},
        {"missing/path", dir_msg_no_path},
        {"list/A.DAT", dir_msg_no_path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        const fs::path before = fs::current_path();
        // Snapshots pile up over the whole test, so each case works from the count at its start:
        // its two are at shots - 2 (the message) and shots - 1 (the field).
        const std::size_t shots = term.snapshots().size() + 2;
        term.push_key('Y');
        term.push_key(key::end);  // the cursor away from the field's start
        term.push_key(key::f2);
        term.push_key(key::clear_field);
        type(c.directory);
        term.push_key(key::enter);
        term.push_snapshot();
        term.push_key(' ');  // the message box
        // Home was handed to the form: what is typed now stands at the field's start.
        type("Z");
        term.push_snapshot();
        keys({key::esc, ' '});
        read_file_dialog(CommandContext{state, {}, {}}, false);
        // Stops the test here if a snapshot is absent, as the lines below index by that count.
        ASSERT_EQ(term.snapshots().size(), shots);
        EXPECT_TRUE(screen_has(term.snapshots()[shots - 2], c.message));
        // The field held chanwise.dat. Z overtypes its first letter, giving "Zh..."; with the
        // cursor still at the end the start would read "ch".
        EXPECT_EQ(dialog_text(term.snapshots()[shots - 1], 1, 1, 18), "Enter Filename :Zh");
        EXPECT_EQ(fs::current_path(), before);
    }
}

TEST_F(DirectoryTest, ADirectoryWithoutPlainFilesEmptiesTheField)
{
    open_directory("empty");
    term.push_snapshot();
    term.push_key(' ');
    term.push_snapshot();
    keys({key::esc, ' '});
    read_file_dialog(CommandContext{state, {}, {}}, false);
    EXPECT_TRUE(screen_has(term.snapshots().at(0), dir_msg_no_files));
    EXPECT_EQ(dialog_text(term.snapshots().at(1), 1, 1, 30), "Enter Filename :              ");
    // The change of directory stands although there was nothing to pick, unlike the failures
    // above, which leave the current directory alone.
    EXPECT_EQ(fs::current_path(), dir / "empty");
    EXPECT_EQ(state.files.current_file, "chanwise.dat") << "Esc dropped the emptied edit";
}

TEST_F(DirectoryTest, EscInTheDirectoryEntryGoesBackToTheFileName)
{
    // Set beforehand so that the entry opens with a text that Esc must leave alone.
    state.settings.data_directory = "list";
    term.push_key('Y');
    term.push_key(key::f2);
    term.push_snapshot();
    term.push_key(key::esc);
    term.push_snapshot();
    term.push_key(key::clear_field);
    // A full path, because Esc left the current directory at dir, where there is no b.dat.
    type(dir.string() + "/list/b.dat");
    term.push_key(key::ctrl_enter);
    read_file_dialog(CommandContext{state, {}, {}}, false);
    EXPECT_EQ(dialog_text(term.snapshots().at(0), 2, 1, 20), "Enter Directory:list");
    EXPECT_EQ(dialog_text(term.snapshots().at(0), 3, 1, 29), dir_hint_enter);
    EXPECT_EQ(dialog_text(term.snapshots().at(1), 2, 0, 70), std::string(70, ' '));
    EXPECT_EQ(dialog_text(term.snapshots().at(1), 3, 0, 70), std::string(70, ' '));
    EXPECT_EQ(state.settings.data_directory, "list") << "kept as it was";
    EXPECT_EQ(fs::current_path(), dir);
    EXPECT_EQ(state.config.options.system_mode[1], SystemMode::corvane);
    EXPECT_EQ(term.beeps(), 0);
}

TEST_F(DirectoryTest, TheWriteDialogListsToo)
{
    // The write dialog has no opening question, so F2 comes first and open_directory, which starts
    // with Y, cannot be used.
    term.push_key(key::f2);
    term.push_key(key::clear_field);
    type("list");
    // The first Enter accepts the directory, the second picks the highlighted file.
    keys({key::enter, key::enter});  // A.DAT
    term.push_key(key::ctrl_enter);
    term.push_snapshot();
    // Confirms the overwriting, after the snapshot has caught the question.
    term.push_key('Y');
    write_file_dialog(state);
    EXPECT_TRUE(screen_has(term.snapshots().at(0), "Data in file will be overwritten."));
    EXPECT_EQ(state.dialogs.write_file_name, "A.DAT");
    // The file now holds the configuration in memory; its former contents had system 1 set to
    // conventional.
    EXPECT_EQ(file_bytes(dir / "list" / "A.DAT"), data_file_image(state.config));
}

TEST_F(DirectoryTest, ALongNameIsChosenWholeAndTheFieldScrolls)
{
    // The fixture put a single byte under this name; a real configuration has to replace it before
    // the dialog can read it.
    fs::copy_file(dir / "list" / "b.dat", dir / "list" / long_name, fs::copy_options::overwrite_existing);
    open_directory("list");
    keys({key::down, key::enter});
    term.push_snapshot();  // the name in the field, its end in view
    term.push_key(key::home);
    term.push_snapshot();  // its start in view
    term.push_key(key::ctrl_enter);
    read_file_dialog(CommandContext{state, {}, {}}, false);
    // The name has 5 + 60 + 4 = 69 characters and the field shows 40 of them: 36 L's and ".DAT" at
    // the end, "LONG-" and 35 L's at the start. The last column checked is the blank after the
    // field.
    EXPECT_EQ(dialog_text(term.snapshots().at(0), 1, 1, 57), "Enter Filename :" + std::string(36, 'L') + ".DAT ");
    EXPECT_EQ(dialog_text(term.snapshots().at(1), 1, 1, 57), "Enter Filename :LONG-" + std::string(35, 'L') + " ");
    EXPECT_EQ(state.files.current_file, long_name);
    EXPECT_EQ(state.config.options.system_mode[1], SystemMode::corvane) << "the long-named copy of b.dat was read";
}

TEST_F(DirectoryTest, NamesShowInTheCodePageAndOpenAsTheyAre)
{
    fs::create_directories(dir / "utf8");
    const std::string accented = "caf\xc3\xa9.dat";          // e acute: in the code page
    const std::string cyrillic = "\xd0\xb6.dat";              // not in it
    const std::string broken = "x\xff.dat";                   // not UTF-8
    const std::string control = "tab\there.dat";              // cannot be typed
    for (const std::string& n : {accented, cyrillic, broken, control})
        fs::copy_file(dir / "list" / "b.dat", dir / "utf8" / n);
    EXPECT_EQ(list_entry_text(accented, 15), "caf\x82.dat");
    // The letter takes two bytes in UTF-8 but gives one question mark: replacement goes by
    // character, while a stray byte or a control character gets a mark of its own.
    EXPECT_EQ(list_entry_text(cyrillic, 15), "?.dat");
    EXPECT_EQ(list_entry_text(broken, 15), "x?.dat");
    EXPECT_EQ(list_entry_text(control, 15), "tab?here.dat");

    struct Case {
        int downs;
        std::string name;
    };
    // Byte order: "caf\xc3...", "tab\t...", "x\xff...", "\xd0\xb6...".
    const Case cases[] = {{0, accented}, {1, control}, {3, cyrillic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.downs);
        // Cleared each time, or the value loaded by the previous case would satisfy the check
        // below.
        state.config.options.system_mode[1] = SystemMode::unused;
        // A full path, since after the first case the current directory is already utf8.
        open_directory(dir.string() + "/utf8");
        for (int i = 0; i < c.downs; ++i) term.push_key(key::down);
        keys({key::enter, key::ctrl_enter});
        read_file_dialog(CommandContext{state, {}, {}}, false);
        EXPECT_EQ(state.files.current_file, c.name);
        EXPECT_EQ(state.config.options.system_mode[1], SystemMode::corvane);
    }
}

TEST_F(DirectoryTest, AHundredCharacterDirectoryFromHomeIsUsedAndKept)
{
    const std::string rest = "customers/acme-ambulance-service/" + std::string(100, 'd');
    const fs::path home = dir / "home";
    fs::create_directories(home / rest);
    fs::copy_file(dir / "list" / "b.dat", home / rest / "b.dat");
    const char* old_home = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = old_home ? old_home : "";
    // Points ~ into the scratch tree, so the test does not touch the real home directory.
    setenv("HOME", home.c_str(), 1);
    open_directory("~/" + rest);
    keys({key::enter, key::ctrl_enter});
    read_file_dialog(CommandContext{state, {}, {}}, false);
    // A variable that was not set is removed again, not left empty, which programs can tell apart.
    if (old_home) setenv("HOME", saved.c_str(), 1);
    else unsetenv("HOME");
    // A leading ~ is stored expanded, while a plain relative name is kept as typed. The 133
    // characters after "~/" must come through uncut.
    EXPECT_EQ(state.settings.data_directory, (home / rest).string()) << "~ expanded";
    EXPECT_EQ(fs::current_path(), home / rest);
    EXPECT_EQ(state.config.options.system_mode[1], SystemMode::corvane);
}
