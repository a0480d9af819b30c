// The message editor and the main-screen summary through the headless screen.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "state/program_state.h"
#include "ui/prompts.h"
#include "model/message_data.h"
#include "ctrlunit/message_editor.h"
#include "worksheets/unit_screen.h"
#include "ui/headless.h"
#include "ui/keys.h"
#include "ui/window.h"

namespace {

namespace key = ui::key;

// Runs the editor against a scripted terminal. Keys and screen checks are queued first and take
// effect only inside open_control_unit_editor, so a test queues its whole script, closing key
// included, before that call and looks at the stored data after it.
class EditorTest : public ::testing::Test {
protected:
    void start(RadioType unit)
    {
        state.settings.radio_type = unit;
        clear_control_unit_messages(state);
        state.files.current_file = "UNITS.DAT";
        // The setting is read at each call, so a test can still switch the prompts off after
        // start().
        ui::set_prompts_shown([this] { return state.settings.display_prompts; });
        kit = std::make_unique<ui::KitSession>(term);
    }
    void TearDown() override
    {
        // The session goes before the prompt callback is cleared. The callback captures this
        // fixture and must not outlive it.
        kit.reset();
        ui::set_prompts_shown(nullptr);
    }

    ProgramState state;

    // Checks made on the screen as it stands when the script reaches them.
    void expect_at(int row, int col, const std::string& text)
    {
        // The action runs long after expect_at has returned, so row, col and text are captured by
        // value.
        term.push_action([this, row, col, text] {
            EXPECT_EQ(term.text_at(row, col, static_cast<int>(text.size())), text) << "row " << row << ", column " << col
                                                                               << "\n" << term.dump();
        });
    }
    void expect_cursor(int row, int col)
    {
        term.push_action([this, row, col] {
            EXPECT_EQ(term.cursor_row(), row);
            EXPECT_EQ(term.cursor_col(), col);
        });
    }
    // From the note field of the settings form down to the first group field.
    void settings_down_to_groups(bool corvane) { term.push_keys(std::vector<int>(corvane ? 5 : 3, key::down)); }

    ui::HeadlessBackend term;
    std::unique_ptr<ui::KitSession> kit;
    // A reference, not a copy: it shows what the editor has stored in state.
    const ControlUnitMessages& stored = state.unit_messages;
};

TEST_F(EditorTest, ScreenLayoutOfTheCorvaneEditor)
{
    start(RadioType::corvane_control_unit);
    set_slot_text(state.unit_messages.systems[0].group_message[10], cu_text_size, "ELEVEN");
    // 34 characters and 46 blanks make up the full 80 columns, so leftovers in the rest of the row
    // would fail too.
    expect_at(0, 0, std::string(" Ctrl-Enter = Accept,  Esc = Abort") + std::string(46, ' '));
    // The settings form over the settings lines.
    expect_at(2, 2, "Note: ");
    // The form puts its value at column 19 and the painted line puts it at column 20. That one
    // blank is how the checks here and below tell which of the two is on the screen.
    expect_at(4, 2, "Turn-off Delay:  10 Minutes  ");
    expect_at(4, 35, std::string(17, ' '));  // the hint only on the delay field
    expect_at(5, 2, "Horn Key (Y/N):  Y");
    expect_at(6, 2, "Emergency (Y/N): N");
    expect_at(7, 2, "Status Key (Y/N):N");
    expect_cursor(2, 7);
    expect_at(9, 12, "System 1 Messages ");
    expect_at(9, 50, "Status Messages");
    // The default text itself begins with a blank, hence three blanks after the colon instead of
    // two.
    expect_at(11, 47, "Status  0:   NO STATUS");
    expect_at(18, 47, "Status  7:   STATUS 7");
    expect_at(21, 9, "Group 11:  ELEVEN");
    // The file name is right-aligned in 30 columns, 21 blanks and 9 characters, ending at column
    // 78.
    expect_at(24, 49, "                     UNITS.DAT");
    // With the group form open, the painted settings lines show.
    settings_down_to_groups(true);
    expect_at(2, 2, "Note: ");
    expect_at(4, 2, "Turn-off Delay:   10 Minutes  ");
    expect_at(5, 2, "Horn Key (Y/N):   Y");
    expect_at(6, 2, "Emergency (Y/N):  N");
    expect_at(7, 2, "Status Key (Y/N): N");
    expect_at(9, 12, "System 1 Messages");
    expect_at(11, 9, "Group  1: ");
    term.push_key(key::ctrl_enter);
    // All keys and checks queued above run inside this call, which returns after Ctrl-Enter.
    open_control_unit_editor(state);
}

TEST_F(EditorTest, AcceptStoresEverySystemTypedAndRemembersTheLast)
{
    start(RadioType::kdx_control_unit);
    term.type_text("Depot 4");
    settings_down_to_groups(false);
    term.type_text("fire");           // group 1 of system 1, in upper case
    term.push_key(key::pgup);         // system 16
    expect_at(9, 12, "System 16 Messages");
    term.push_key(key::down);         // group 2
    term.type_text("med");
    term.push_key(key::pgdn);         // back to system 1, its text kept
    expect_at(11, 9, "Group  1: FIRE");
    term.push_key(key::pgdn);         // system 2
    // The cursor was on group 2 in system 16, yet this text lands in group 1: after paging,
    // editing starts at the first field again.
    term.type_text("pd");
    term.push_key(key::ctrl_enter);
    open_control_unit_editor(state);

    EXPECT_EQ(note_text(stored.header), "Depot 4");
    EXPECT_EQ(group_text(stored, 0, 0), "FIRE");
    EXPECT_EQ(group_text(stored, 15, 1), "MED");
    EXPECT_EQ(group_text(stored, 1, 0), "PD");
    // The remembered system counts from 0, so 1 is system 2, the one shown when the edit was
    // accepted.
    EXPECT_EQ(state.remembered_system, 1);
}

TEST_F(EditorTest, EscapeConfirmedStoresNothing)
{
    start(RadioType::corvane_control_unit);
    // A value that paging must not change when the edit is aborted.
    state.remembered_system = 4;
    ControlUnitMessages before = state.unit_messages;
    term.type_text("changed");
    settings_down_to_groups(true);
    term.type_text("abc");
    term.push_key(key::pgdn);
    term.type_text("def");
    term.push_key(key::esc);
    expect_at(18, 22, "Confirm Abort from this Task (Y/N): ");
    term.push_key('y');
    open_control_unit_editor(state);
    // Compares the whole structure, so the note typed in the settings form and the groups of both
    // systems visited are covered at once.
    EXPECT_EQ(std::memcmp(&before, &stored, sizeof before), 0);
    EXPECT_EQ(state.remembered_system, 4);
}

TEST_F(EditorTest, EscapeAnsweredNoGoesOnEditing)
{
    start(RadioType::kdx_control_unit);
    settings_down_to_groups(false);
    term.type_text("one");
    // Esc is pressed on group 2, and after the answer n the next text goes into that same group,
    // so the refused abort does not move the cursor.
    term.push_keys({key::down, key::esc, 'n'});
    term.type_text("two");
    term.push_key(key::ctrl_enter);
    open_control_unit_editor(state);
    EXPECT_EQ(group_text(stored, 0, 0), "ONE");
    EXPECT_EQ(group_text(stored, 0, 1), "TWO");
}

TEST_F(EditorTest, WithoutPromptsEscapeLeavesAtOnce)
{
    start(RadioType::kdx_control_unit);
    // Works after start() because the prompt callback looks the setting up each time.
    state.settings.display_prompts = false;
    ControlUnitMessages before = state.unit_messages;
    term.type_text("gone");
    term.push_key(key::esc);
    open_control_unit_editor(state);
    EXPECT_EQ(std::memcmp(&before, &stored, sizeof before), 0);
    // Only the text and Esc were queued, with no answer to a question, and the editor returned
    // after using them all.
    EXPECT_TRUE(term.script_empty());
}

TEST_F(EditorTest, DelayChosenFromTheListIsStoredOnAccept)
{
    start(RadioType::kdx_control_unit);
    term.push_key(key::down);  // to the delay field
    expect_at(4, 35, "Hit Enter To Edit");
    term.type_text("x");       // the text cannot be typed
    term.push_key(key::enter);
    // The list opens on the stored code 1, shown as 10 Minutes; six steps down reach code 7.
    term.push_keys({key::down, key::down, key::down, key::down, key::down, key::down});
    term.push_key(key::enter);  // "Disabled"
    // The trailing blanks belong to the check: the shorter text has to cover the end of "10
    // Minutes".
    expect_at(4, 2, "Turn-off Delay:  Disabled    ");
    term.push_key(key::down);
    expect_at(4, 35, std::string(17, ' '));
    term.push_key(key::ctrl_enter);
    open_control_unit_editor(state);
    EXPECT_EQ(stored.header.turn_off_delay, 7);
    EXPECT_GE(term.beeps(), 1);

    // The editor has returned and no script is running, so the summary is painted and read
    // directly instead of through expect_at.
    ui::Window main = ui::create(25, 80, 22);
    ui::show(main);
    paint_control_unit_summary(main, state, state.remembered_system);
    ui::flush();
    // Three blanks after the colon again: this is the painted line, not the form.
    EXPECT_EQ(term.text_at(4, 2, 26), "Turn-off Delay:   Disabled");
}

TEST_F(EditorTest, EscapeInTheDelayListKeepsTheCode)
{
    start(RadioType::kdx_control_unit);
    state.unit_messages.header.turn_off_delay = 3;
    // Esc closes just the list. The move to the next entry is dropped, no abort question follows,
    // and Ctrl-Enter still accepts the form with code 3.
    term.push_keys({key::down, key::enter, key::down, key::esc, key::ctrl_enter});
    open_control_unit_editor(state);
    EXPECT_EQ(stored.header.turn_off_delay, 3);
}

TEST_F(EditorTest, YesNoFieldsOfTheCorvaneUnit)
{
    start(RadioType::corvane_control_unit);
    // Horn key Yes -> N, emergency No -> Y, status key No -> Y.
    term.push_keys({key::down, key::down});
    // A letter changes the answer but does not leave the field, so each one is followed by its own
    // Down.
    term.type_text("n");
    term.push_key(key::down);
    term.type_text("y");
    term.push_key(key::down);
    term.type_text("y");
    term.push_key(key::ctrl_enter);
    open_control_unit_editor(state);
    // Horn key and emergency are stored inverted: N on the screen becomes horn_key_off 1, and Y
    // becomes emergency_off 0. The status key is stored as shown.
    EXPECT_EQ(stored.header.horn_key_off, 1);
    EXPECT_EQ(stored.header.emergency_off, 0);
    EXPECT_EQ(stored.header.status_key, 1);
    // The cursor only passed over the delay field, so its code is still the initial 1.
    EXPECT_EQ(stored.header.turn_off_delay, 1);
}

TEST_F(EditorTest, KdxGroupFormHasTenFieldsAndRightIsAnOrdinaryKey)
{
    start(RadioType::kdx_control_unit);
    // The KDX form does not show group 11, the status texts, the emergency setting or the status
    // key. Accepting must leave these four values as they are.
    set_slot_text(state.unit_messages.systems[0].group_message[10], cu_text_size, "KEEP11");
    set_slot_text(state.unit_messages.status.status_message[3], cu_text_size, "KEEPST");
    state.unit_messages.header.emergency_off = 0;
    state.unit_messages.header.status_key = 1;
    settings_down_to_groups(false);
    term.push_key(key::right);  // next field, not the status form
    term.type_text("second");
    // From group 2, eight steps reach group 10, and the ninth finds no further field.
    for (int i = 0; i < 9; ++i) term.push_key(key::down);  // past group 10: stays in the form
    expect_at(21, 9, "          ");                        // no group 11 line
    expect_at(9, 50, "               ");                   // no status texts
    expect_at(6, 2, "                ");                   // no emergency line
    term.push_key(key::ctrl_enter);
    open_control_unit_editor(state);
    EXPECT_EQ(group_text(stored, 0, 1), "SECOND");
    EXPECT_EQ(group_text(stored, 0, 10), "KEEP11");
    EXPECT_EQ(status_text(stored, 3), "KEEPST");
    EXPECT_EQ(stored.header.emergency_off, 0);
    EXPECT_EQ(stored.header.status_key, 1);
}

TEST_F(EditorTest, UpFromTheFirstGroupReturnsToTheLastSettingsField)
{
    start(RadioType::kdx_control_unit);
    settings_down_to_groups(false);
    expect_cursor(11, 19);  // group 1's value
    // Goes back to the field just above, the horn key, and not to the note at the top of the form.
    term.push_key(key::up);
    expect_cursor(5, 19);   // the horn key field
    term.type_text("n");
    term.push_key(key::ctrl_enter);
    open_control_unit_editor(state);
    EXPECT_EQ(stored.header.horn_key_off, 1);
}

TEST_F(EditorTest, CorvaneStatusFormBetweenRightAndLeft)
{
    start(RadioType::corvane_control_unit);
    settings_down_to_groups(true);
    term.push_key(key::down);
    term.push_key(key::right);  // from group 2 to the status form
    expect_at(20, 42, "Left Arrow for System Messages");
    term.push_key(key::down);
    // Status 1 already has a default text, which is removed before the new one is typed.
    term.push_key(key::clear_field);
    term.type_text("en route");
    term.push_key(key::left);   // back to the groups of the same system
    expect_at(23, 4, "Press PgUp for Last, PgDn for Next");
    expect_at(24, 4, "Right Arrow for Status Messages");
    // The status form was opened from group 2, but coming back puts the cursor on group 1, where
    // this text is stored.
    term.type_text("g1");
    term.push_key(key::ctrl_enter);
    open_control_unit_editor(state);
    EXPECT_EQ(status_text(stored, 1), "EN ROUTE");
    EXPECT_EQ(group_text(stored, 0, 0), "G1");
    // The status that was not edited keeps its default, leading blank included.
    EXPECT_EQ(status_text(stored, 0), " NO STATUS");
}

TEST_F(EditorTest, SummaryOfTheStoredData)
{
    start(RadioType::corvane_control_unit);
    set_slot_text(state.unit_messages.header.note, cu_note_size, "Main st");
    set_slot_text(state.unit_messages.systems[6].group_message[0], cu_text_size, "SEVEN");
    ui::Window main = ui::create(25, 80, 22);
    ui::show(main);
    // The system argument counts from 0, so 6 paints system 7.
    paint_control_unit_summary(main, state, 6);
    ui::flush();
    EXPECT_EQ(term.text_at(2, 2, 13), "Note: Main st");
    EXPECT_EQ(term.text_at(9, 12, 19), "System  7 Messages ");
    EXPECT_EQ(term.text_at(11, 9, 16), "Group  1:  SEVEN");
    EXPECT_EQ(term.text_at(11, 47, 22), "Status  0:   NO STATUS");
    EXPECT_EQ(term.text_at(24, 49, 30), "                     UNITS.DAT");
    // Clears the window first, so the title read below can only come from the second painting.
    ui::clear(main);
    paint_control_unit_summary(main, state, 16);  // above 15: system 1
    ui::flush();
    EXPECT_EQ(term.text_at(9, 12, 18), "System  1 Messages");
}

}  // namespace

namespace {

TEST_F(EditorTest, NoteOfEightyCharactersFromAUnitSurvivesAnAcceptedEdit)
{
    start(RadioType::kdx_control_unit);
    // 80 characters, the full note size. Starting at column 7 they cannot all fit in an 80-column
    // row, and the digits at the end would show where a cut was made.
    std::string long_note = std::string(70, 'a') + "0123456789";
    set_slot_text(state.unit_messages.header.note, cu_note_size, long_note);
    // Leaves the note field without typing in it; merely passing through must not shorten the
    // note.
    settings_down_to_groups(false);
    term.type_text("x");
    term.push_key(key::ctrl_enter);
    open_control_unit_editor(state);
    EXPECT_EQ(note_text(stored.header), long_note);
    EXPECT_EQ(group_text(stored, 0, 0), "X");
}

}  // namespace
