// The text form's export and import dialogs, through the headless screen.
#include <cstring>

#include "files/dialog_fixture.h"
#include "files/text_form_dialogs.h"
#include "textform/text_form.h"

using namespace ui;

namespace {

// Every test queues its whole script of keys and snapshots before it calls the command, because
// the command runs its dialog to the end inside that one call. A queued snapshot is taken when the
// script reaches it, so its place among the keys decides which screen it shows.
struct TextFormDialogTest : DialogTest {
    TextFormDialogTest()
    {
        state.dialogs.text_file_name.clear();
        state.settings.display_prompts = true;
        state.config.options.system_mode[0] = SystemMode::conventional;
        clear_system(state.config, 0);
        // A known channel in the first group gives the import tests a text to look for: "channel:
        // 123," is what the faulty document replaces.
        state.config.conventional[0].groups[0].channel = 123;
        write_text(state.config.options.system_label[0], "HQ");
    }

    // The worksheet as a text file of `name`, with `from` replaced by `to`.
    void put_document(const std::string& name, const std::string& from = "", const std::string& to = "")
    {
        // The document comes from the exporter itself, so it follows the current form without a
        // hand-written copy here.
        std::string text = textform::export_configuration(state.config, RadioType::type_b);
        // Only the first occurrence is replaced. If `from` is not in the text, find gives npos and
        // replace throws std::out_of_range, so the test fails instead of running on an unaltered
        // document.
        if (!from.empty()) text.replace(text.find(from), from.size(), to);
        write_bytes(dir / name, text);
    }
};

}  // namespace

TEST_F(TextFormDialogTest, ExportWritesTheTextForm)
{
    type("CONF.YAML");
    // Queued before Ctrl-Enter so that it shows the dialog still open, with the name typed in.
    term.push_snapshot();
    term.push_key(key::ctrl_enter);
    export_configuration_text_command(state);

    const ScreenText& s = term.snapshots().at(0);
    EXPECT_NE(utf8_cut(s[4], 5, 70).find(export_text_title), std::string::npos) << term.dump();
    EXPECT_EQ(dialog_text(s, 1, 1, 25), "Enter Filename :CONF.YAML");
    EXPECT_EQ(dialog_text(s, 5, 1, 55), dialog_hint);
    const std::vector<std::uint8_t> bytes = file_bytes(dir / "CONF.YAML");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), textform::export_configuration(state.config, RadioType::type_b));
    EXPECT_EQ(state.dialogs.text_file_name, "CONF.YAML");
    EXPECT_EQ(ui::current(), main_window);
}

TEST_F(TextFormDialogTest, ExportOverAnExistingFileAsksFirst)
{
    write_bytes(dir / "OLD.YAML", "keep me");
    type("OLD.YAML");
    term.push_key(key::ctrl_enter);
    // After Ctrl-Enter and before the answer, so it catches the question about overwriting.
    term.push_snapshot();
    term.push_key('n');
    export_configuration_text_command(state);
    EXPECT_TRUE(screen_has(term.snapshots().at(0), write_confirm_text));
    const std::vector<std::uint8_t> bytes = file_bytes(dir / "OLD.YAML");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "keep me");
}

TEST_F(TextFormDialogTest, ImportReplacesTheWorksheet)
{
    const RadioConfiguration before = state.config;
    // Channel 456 is in the worksheet only while the document is written; with the old worksheet
    // put back, 456 can come only from the import.
    state.config.conventional[0].groups[0].channel = 456;
    put_document("NEW.YAML");
    state.config = before;

    term.push_key('y');   // "Any Current Data will be overwritten."
    type("NEW.YAML");
    term.push_key(key::ctrl_enter);
    import_configuration_text_command(state);
    EXPECT_EQ(state.config.conventional[0].groups[0].channel, 456);
    EXPECT_EQ(data_file_image(state.config).size(), data_file_image(before).size());
    EXPECT_EQ(ui::current(), main_window);
}

TEST_F(TextFormDialogTest, ImportWithProblemsListsThemAndChangesNothing)
{
    put_document("BAD.YAML", "channel: 123,", "channel: 999,");
    std::string text;
    {
        const std::vector<std::uint8_t> b = file_bytes(dir / "BAD.YAML");
        text.assign(b.begin(), b.end());
    }
    // The 11 characters of "  band: 800" become two lines, giving a bad value and an unknown key
    // in one step. Later lines move down by one.
    text.replace(text.find("  band: 800"), 11, "  band: 801\n  colour: blue");
    write_bytes(dir / "BAD.YAML", text);
    const RadioConfiguration before = state.config;

    term.push_key('y');
    type("BAD.YAML");
    term.push_key(key::ctrl_enter);
    term.push_snapshot();
    term.push_key(key::esc);
    import_configuration_text_command(state);

    const ScreenText& s = term.snapshots().at(0);
    EXPECT_TRUE(screen_has(s, "Import Problems: nothing was changed")) << term.dump();
    EXPECT_TRUE(screen_has(s, "options.band: line ")) << term.dump();
    EXPECT_TRUE(screen_has(s, ": must be 800 or 900")) << term.dump();
    EXPECT_TRUE(screen_has(s, "options.colour: line ")) << term.dump();
    // The form counts from 1, so conventional[0].groups[0] is reported as systems[1].groups[1].
    EXPECT_TRUE(screen_has(s, "systems[1].groups[1].channel: line ")) << term.dump();
    // Comparing the whole structure also catches an import that stored some fields before it met a
    // problem.
    EXPECT_EQ(std::memcmp(&state.config, &before, sizeof state.config), 0);
    EXPECT_EQ(ui::current(), main_window);
}

TEST_F(TextFormDialogTest, ImportOfAMissingFileSaysSo)
{
    const RadioConfiguration before = state.config;
    term.push_key('y');
    type("NONE.YAML");
    term.push_key(key::ctrl_enter);
    term.push_snapshot();
    term.push_key(key::enter);   // the message box
    import_configuration_text_command(state);
    EXPECT_TRUE(screen_has(term.snapshots().at(0), cfg_msg_cannot_open)) << term.dump();
    EXPECT_EQ(std::memcmp(&state.config, &before, sizeof state.config), 0);
}

TEST_F(TextFormDialogTest, AControlUnitIsExportedAndImported)
{
    select_type(RadioType::corvane_control_unit);
    set_default_messages(state.unit_messages);
    set_slot_text(state.unit_messages.systems[0].group_message[0], cu_text_size, "ENGINE 1");
    const ControlUnitMessages before = state.unit_messages;
    type("UNIT.YAML");
    term.push_key(key::ctrl_enter);
    export_configuration_text_command(state);

    // Emptied first, so the match below can come only from the imported file.
    state.unit_messages = ControlUnitMessages{};
    term.push_key('y');
    term.push_keys({key::ctrl_enter});   // the name is kept from the export
    import_configuration_text_command(state);
    EXPECT_EQ(std::memcmp(&state.unit_messages, &before, sizeof before), 0);
}

TEST(ProblemWindowLines, LongProblemsWrapWithTheirContinuationIndented)
{
    // The second text is longer than the width of 40. Its first piece fills the width exactly, so
    // a limit one too small would break before "41:"; the space at the break is dropped and four
    // spaces lead the rest.
    const std::vector<std::string> lines =
        problem_window_lines({"short", "systems[3].groups[2].decode_id: line 41: must be a GID: 0, 1 to 225"}, 40);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "short");
    EXPECT_EQ(lines[1], "systems[3].groups[2].decode_id: line 41:");   // 40 characters
    EXPECT_EQ(lines[2], "    must be a GID: 0, 1 to 225");
}
