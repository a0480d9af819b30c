/*
 * Drives the form editor with scripted input on the headless terminal and checks both the bound
 * variables and the screen. Keys, snapshots and actions are queued first; Form::run then works
 * through them in order, so a snapshot or action sees the effect of what was queued before it. A
 * script has to end with something that closes the form: run returns 0 when the form is accepted
 * and 1 when it is left by Escape. Most tests share one form whose fields point into a Record,
 * while two build a small form of their own.
 */
#include <cstring>
#include <string>
#include <vector>

#include "ui/kit_fixture.h"
#include "ui/form.h"

using namespace ui;

namespace {

// One variable for each kind of field. The starting values matter, because tests compare against
// them to show that a refused or abandoned edit changed nothing.
struct Record {
    std::int16_t channel = 5;
    std::int32_t big = 7;
    std::uint16_t uid = 1;
    double timeout = 1.5;
    // Seven characters and the terminating zero, which matches the field width of 7.
    char label[8] = "OLD";
    std::int16_t horn = 0;
    char letter = 'X';
    std::string file = "chanwise.dat";
};

// The form's fields hold the addresses of members of rec, so both live in the fixture and rec is
// declared first, which makes it outlive the form.
struct FormTest : KitTest {
    Record rec;
    Form form;
    Window w{};

    // Tests refer to fields by the index noted at the end of each line, so a new field belongs at
    // the end. The window stands at 5,5: the prompt "Chan:" at window position 1,1 puts its value
    // at screen row 6, column 5 + 1 + 5 = 11.
    FormTest()
    {
        w = create(10, 60, 22);
        place(w, 5, 5);
        show(w);
        form.add_text(0, 0, 13, "Ctrl+Enter=Accept");
        form.add_field(int16_field(1, 1, "Chan:", 4, &rec.channel));      // 0
        form.add_field(int32_field(2, 1, "Big:", 7, &rec.big));           // 1
        form.add_field(uint16_field(3, 1, "UID:", 5, &rec.uid));          // 2
        form.add_field(real_field(4, 1, "T/O:", 3, 1, &rec.timeout));     // 3
        // The picture of seven exclamation marks turns typed letters into capitals: "ab(c" is
        // stored as "AB(C".
        form.add_field(text_field(5, 1, "Label:", 7, rec.label, sizeof rec.label, "!!!!!!!"));  // 4
        form.add_field(flag_field(6, 1, "Horn (Y/N):", &rec.horn));       // 5
        form.add_field(letter_field(7, 1, "Scan:", &rec.letter));         // 6
        form.add_field(string_field(8, 1, "File:", 12, &rec.file));       // 7
    }
    // The screen row of window row r.
    std::string row(int r, int col, int n) { return term.text_at(5 + r, 5 + col, n); }
    // Call it last in a test. It adds the closing Ctrl+Enter behind everything already queued, and
    // the form runs only then.
    void accept_then_run()
    {
        term.push_key(key::ctrl_enter);
        EXPECT_EQ(form.run(w), 0);
    }
};

}  // namespace

TEST_F(FormTest, LayoutPromptsValuesAndActiveField)
{
    // Queued before any key, so it shows the form as it first waits for input.
    term.push_snapshot();
    int active_attr = 0;
    // The attribute must be read while the form is running, because the field goes back to the
    // window's colours when run returns.
    term.push_action([&] { active_attr = term.attr_at(6, 11); });
    accept_then_run();
    EXPECT_EQ(active_attr, 0x71) << "the active field in role 1";
    const ScreenText& s = term.snapshots().at(0);
    EXPECT_EQ(columns(s[5], 5, 17), "Ctrl+Enter=Accept");
    EXPECT_EQ(columns(s[6], 6, 9), "Chan:5   ") << "the active field is being edited";
    // The width is 7, so the value 7 stands behind six blanks. The active field above is shown
    // left-aligned instead.
    EXPECT_EQ(columns(s[7], 6, 11), "Big:      7") << "numbers right-aligned";
    EXPECT_EQ(columns(s[9], 6, 7), "T/O:1.5");
    EXPECT_EQ(columns(s[10], 6, 13), "Label:OLD    ");
    EXPECT_EQ(columns(s[11], 6, 12), "Horn (Y/N):N");
    EXPECT_EQ(columns(s[12], 6, 6), "Scan:X");
    EXPECT_EQ(columns(s[13], 6, 17), "File:chanwise.dat");
    EXPECT_EQ(term.attr_at(5, 5), 0x74);
    EXPECT_EQ(term.attr_at(6, 11), 0x30) << "fields in the window's role once it ended";
}

// Enter, Right, Down and Tab are used in turn, as each of them stores the field and moves to the
// next one.
TEST_F(FormTest, EveryKindStoresWhatIsTyped)
{
    // The first character typed into a newly entered number replaces the old value, so the 5 is
    // gone and -12 remains.
    term.type_text("-12");
    term.push_key(key::enter);
    // Too large for 16 bits, so it shows that this field really stores a 32-bit value.
    term.type_text("100000");
    term.push_key(key::right);
    term.type_text("65535");
    term.push_key(key::down);
    term.type_text("2.5");
    term.push_key(key::tab);
    term.type_text("ab(c");
    term.push_key(key::enter);
    term.push_key('y');
    term.push_key(key::enter);
    term.push_key('h');
    term.push_key(key::enter);
    // Empties the field first, so nothing of "chanwise.dat" can remain behind the shorter name.
    term.push_key(key::clear_field);
    term.type_text("new.dat");
    term.push_snapshot();
    accept_then_run();
    EXPECT_EQ(rec.channel, -12);
    EXPECT_EQ(rec.big, 100000);
    EXPECT_EQ(rec.uid, 65535);
    EXPECT_DOUBLE_EQ(rec.timeout, 2.5);
    EXPECT_STREQ(rec.label, "AB(C");
    EXPECT_EQ(rec.horn, 1);
    EXPECT_EQ(rec.letter, 'H');
    EXPECT_EQ(rec.file, "new.dat");
    EXPECT_EQ(term.beeps(), 0);
    // Once left, the number is right-aligned again in its 4 columns, with one blank before -12.
    EXPECT_EQ(columns(term.snapshots().at(0)[6], 6, 9), "Chan: -12");
    EXPECT_EQ(row(6, 1, 12), "Horn (Y/N):Y");
}

// Trace of "40000" in an int16 field: the five digits go in without a beep and the cursor stands
// at 4 + 5 = 9. Right then tries to store the number, which is above 32767, so the form beeps
// once, keeps the field active and leaves the variable at 5.
TEST_F(FormTest, BadCharactersAndOverflowsBeepAndKeepTheCursor)
{
    struct Case {
        FieldKind kind;
        int width;
        std::string typed;
        int beeps;         // typing and leaving
        bool stays;        // the Right arrow did not leave the field
        // A double holds every 16-bit and 32-bit integer exactly, so one column serves all kinds.
        double value;      // the variable afterwards (it starts at 5)
        // The prompt starts at column 1 and "No:" takes three, hence 4. Each accepted character
        // adds one, up to the last column of the field: "123" with width 2 ends at 5.
        int cursor;        // cursor column once typed: the value column is 4
    } cases[] = {
        {FieldKind::int16, 6, "32767", 0, false, 32767, 9},
        {FieldKind::int16, 6, "40000", 1, true, 5, 9},    // overflows: refused on leaving
        {FieldKind::int16, 6, "-32769", 1, true, 5, 9},   // the cursor stops in the last column
        {FieldKind::int16, 6, "-", 1, true, 5, 5},        // no digits
        {FieldKind::int16, 6, "1-2", 1, false, 12, 6},    // '-' only in front
        {FieldKind::int16, 2, "123", 1, false, 12, 5},    // wider than the field: never past it
        {FieldKind::int16, 6, "\b", 0, false, 5, 4},      // Backspace at the first position
        {FieldKind::int16, 6, "\b7", 0, false, 7, 5},     // ... and typing still replaces
        {FieldKind::uint16, 6, "-1", 1, false, 1, 5},
        {FieldKind::uint16, 6, "65536", 1, true, 5, 9},
        {FieldKind::int32, 11, "2147483648", 1, true, 5, 14},
        {FieldKind::int32, 11, "-2147483648", 0, false, -2147483648.0, 14},
        {FieldKind::real, 4, "1.2.", 1, false, 1.2, 7},   // one point
        {FieldKind::real, 4, "-", 1, true, 5, 5},
        {FieldKind::real, 4, "x", 1, false, 5, 4},
        {FieldKind::flag, 1, "x", 1, false, 5, 4},        // flags take Y/y/N/n only
    };
    for (const Case& c : cases) {
        std::int16_t i16 = 5;
        std::uint16_t u16 = 5;
        std::int32_t i32 = 5;
        double real = 5;
        // Bound to a second field, so that the Right arrow has somewhere to go when the first
        // field lets it leave.
        std::int16_t other = 0;
        Form f;
        Field field;
        switch (c.kind) {
        case FieldKind::int16: field = int16_field(0, 1, "No:", c.width, &i16); break;
        case FieldKind::uint16: field = uint16_field(0, 1, "No:", c.width, &u16); break;
        case FieldKind::int32: field = int32_field(0, 1, "No:", c.width, &i32); break;
        case FieldKind::real: field = real_field(0, 1, "No:", c.width, 1, &real); break;
        // The flag shares the 16-bit variable, so a refused x must leave its 5 untouched.
        default: field = flag_field(0, 1, "No:", &i16); break;
        }
        f.add_field(field);
        f.add_field(int16_field(1, 0, "", 2, &other));
        // The terminal counts beeps over all cases, so each case looks at the difference.
        const int beeps_before = term.beeps();
        int field_after = -1, cursor_row = -1, cursor_col = -1;
        term.type_text(c.typed);
        term.push_action([&] {
            cursor_row = term.cursor_row() - 5;
            cursor_col = term.cursor_col() - 5;
        });
        term.push_key(key::right);
        term.push_action([&] { field_after = f.current_field(); });
        // Escape and y end the form whether or not the field refused its value. Ctrl+Enter would
        // not do, since a bad value would hold the form open.
        term.push_key(key::esc);
        term.push_key('y');
        EXPECT_EQ(f.run(w), 1);
        EXPECT_EQ(term.beeps() - beeps_before, c.beeps) << c.typed;
        EXPECT_EQ(field_after, c.stays ? 0 : 1) << c.typed;
        EXPECT_EQ(cursor_row, 0) << c.typed;
        EXPECT_EQ(cursor_col, c.cursor) << c.typed;
        double value = 0;
        // Reads the variable that this case's field was bound to. The default covers int16 and
        // flag, which share one.
        switch (c.kind) {
        case FieldKind::uint16: value = u16; break;
        case FieldKind::int32: value = i32; break;
        case FieldKind::real: value = real; break;
        default: value = i16; break;
        }
        EXPECT_DOUBLE_EQ(value, c.value) << c.typed;
    }
}

TEST_F(FormTest, RefusedCheckRestoresTheValueBeepsAndStays)
{
    std::vector<int> seen;
    form.check = [&](Form&, int field) {
        // Other fields pass, so the closing Ctrl+Enter in field 1 is accepted.
        if (field != 0) return true;
        seen.push_back(rec.channel);  // the typed value is already in place
        return rec.channel <= 920;
    };
    int field_after = -1;
    term.type_text("921");
    term.push_key(key::right);
    term.push_action([&] { field_after = form.current_field(); });
    term.push_snapshot();
    // Typing replaces the restored 5, just as on first entry.
    term.type_text("920");
    term.push_key(key::right);
    accept_then_run();
    // Exactly one call for each attempt to leave field 0.
    EXPECT_EQ(seen, (std::vector<int>{921, 920}));
    EXPECT_EQ(field_after, 0);
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_EQ(columns(term.snapshots().at(0)[6], 6, 9), "Chan:5   ") << "old value back on screen";
    EXPECT_EQ(rec.channel, 920);
}

TEST_F(FormTest, FieldExitKeepsTheCursorWithoutRestoring)
{
    // Refuses to leave field 1 while it holds 99. Unlike check, a false result here keeps the new
    // value in the variable and makes no beep. The script ends with Escape because this hook would
    // go on refusing.
    form.field_exit = [&](Form&, int field) { return field != 1 || rec.big != 99; };
    int field_after = -1;
    term.push_key(key::right);
    term.type_text("99");
    term.push_key(key::right);
    term.push_action([&] { field_after = form.current_field(); });
    term.push_key(key::esc);
    term.push_key('y');
    EXPECT_EQ(form.run(w), 1);
    EXPECT_EQ(field_after, 1);
    EXPECT_EQ(rec.big, 99);
    EXPECT_EQ(term.beeps(), 0);
}

TEST_F(FormTest, ProtectedFieldsAreSkippedAndJumpsGoWhereTheyShould)
{
    form.set_protected(1, true);
    form.set_protected(7, true);
    // The only jump target in the form, so F3 goes to field 4 from above and also from below, by
    // wrapping round.
    form.field(4).jump_target = true;
    std::vector<int> visited;
    // Queued after each key, so the list shows where the cursor stood after every single step.
    auto note = [&] { visited.push_back(form.current_field()); };
    term.push_key(key::right);  // 0 -> 2, over the protected 1
    term.push_action(note);
    term.push_key(key::left);   // 2 -> 0
    term.push_action(note);
    term.push_key(key::f3);     // next jump target
    term.push_action(note);
    term.push_key(key::f6);     // bottom: 6, since 7 is protected
    term.push_action(note);
    term.push_key(key::f3);     // wraps round to 4
    term.push_action(note);
    term.push_key(key::f5);
    term.push_action(note);
    term.push_key(key::up);     // nothing before the first field
    term.push_action(note);
    accept_then_run();
    EXPECT_EQ(visited, (std::vector<int>{2, 0, 4, 6, 4, 0, 0}));

    // With nothing left to edit the form still takes its keys and accepts.
    for (int i = 0; i < form.field_count(); ++i) form.set_protected(i, true);
    bool accepted = false;
    // With every field protected there is no current field, which shows as a negative index.
    form.after_accept = [&](Form& f) { accepted = f.current_field() < 0; };
    term.push_keys({key::right, 'x'});
    accept_then_run();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(rec.channel, 5);
    // The count spans both runs, so Up at the first field made no beep.
    EXPECT_EQ(term.beeps(), 2) << "Right and a letter reach no field";
}

TEST_F(FormTest, EditingKeysInsideAField)
{
    form.go_to(4);
    // Starts from field 0 whatever position was set before run, so four Rights reach field 4.
    term.push_key(key::f5);
    for (int i = 0; i < 4; ++i) term.push_key(key::right);  // to the label
    term.push_keys({key::ctrl_right, 'x'});        // overtype: OXD
    term.push_keys({key::end, 'q'});               // OXDQ
    term.push_keys({key::home, key::del});         // XDQ
    term.push_keys({key::ins, key::ctrl_right, 'z'});  // insert: XZDQ
    term.push_keys({key::end, key::backspace});    // XZD
    term.push_snapshot();
    accept_then_run();
    EXPECT_STREQ(rec.label, "XZD");
    EXPECT_EQ(columns(term.snapshots().at(0)[10], 12, 7), "XZD    ");
    EXPECT_EQ(term.cursor_visible(), false) << "cursor off once the form ended";
}

TEST_F(FormTest, UnchangedFieldsKeepTheirExactBytes)
{
    // The field shows only AB. Storing it again on leaving would be likely to disturb the bytes
    // behind the zero, so they serve as a marker.
    std::memcpy(rec.label, "AB\0junk", 8);
    // If leaving the field stored what is shown, the variable would become 1.3.
    rec.timeout = 1.25;  // shows as 1.3 (one decimal)
    // F6 and F5 go to the bottom and back to the top. Five Rights then pass through fields 0 to 4,
    // so both the timeout and the label are entered and left without typing.
    term.push_keys({key::f6, key::f5, key::right, key::right, key::right, key::right, key::right});
    accept_then_run();
    EXPECT_EQ(std::memcmp(rec.label, "AB\0junk", 8), 0);
    EXPECT_DOUBLE_EQ(rec.timeout, 1.25);
}

TEST_F(FormTest, AcceptCheckAndAfterAccept)
{
    int checks = 0;
    bool accepted = false;
    // Called on each Ctrl+Enter. A false result keeps the form running, and the field chosen with
    // go_to becomes the current one; the second call returns true and lets run finish.
    form.accept_check = [&](Form& f) {
        ++checks;
        if (checks == 1) {
            f.go_to(2);  // the field a failed check names
            return false;
        }
        return true;
    };
    form.after_accept = [&](Form&) { accepted = true; };
    int field_after = -1;
    term.type_text("77");
    term.push_key(key::ctrl_enter);
    term.push_action([&] { field_after = form.current_field(); });
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(form.run(w), 0);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(field_after, 2);
    EXPECT_EQ(rec.channel, 77) << "Ctrl+Enter stores the field it was pressed in";
    EXPECT_TRUE(accepted);
}

TEST_F(FormTest, AcceptRunsTheCurrentFieldsCheckFirst)
{
    // The first Ctrl+Enter stores 500, has it refused and gets 5 back with a beep. The second
    // finds 5, which is below 100, and the form is accepted.
    form.check = [&](Form&, int field) { return field != 0 || rec.channel < 100; };
    bool asked = false;
    // The single equals sign is meant: it records the call and returns true at once.
    form.accept_check = [&](Form&) { return asked = true; };
    term.type_text("500");
    term.push_key(key::ctrl_enter);
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(form.run(w), 0);
    EXPECT_EQ(rec.channel, 5);
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_TRUE(asked);
}

TEST_F(FormTest, EscapeAsksAndKeepsWhatWasStored)
{
    // Right stores this value, so it must survive the abort. The 9 typed next is still being
    // edited when Escape comes.
    term.type_text("42");
    term.push_key(key::right);
    term.type_text("9");  // not stored: the field is not left
    term.push_key(key::esc);
    term.push_snapshot();
    int window_attr = 0, answer_attr = 0;
    // Read while the question is on screen, because the window is gone by the time run returns.
    // The text starts at column 17 and is 41 characters long, so the answer blank is at 17 + 41 =
    // 58.
    term.push_action([&] {
        window_attr = term.attr_at(18, 17);
        answer_attr = term.attr_at(18, 58);
    });
    term.push_keys({'x', 'n'});  // x beeps, n returns to the form
    // The n only closed the question, so Escape has to ask again. This time a capital Y confirms.
    term.push_key(key::esc);
    term.push_key('Y');
    EXPECT_EQ(form.run(w), 1);
    EXPECT_EQ(rec.channel, 42);
    EXPECT_EQ(rec.big, 7);
    EXPECT_EQ(term.beeps(), 1);
    const ScreenText& s = term.snapshots().at(0);
    EXPECT_EQ(columns(s[16], 16, 1), "┌");
    EXPECT_EQ(columns(s[20], 63, 1), "┘");
    std::string line = "     Confirm Abort from this Task (Y/N): ";
    // The borders are at columns 16 and 63, which leaves 46 columns between them.
    line.resize(46, ' ');
    EXPECT_EQ(columns(s[18], 17, 46), line);
    EXPECT_EQ(window_attr, 0x4E);
    EXPECT_EQ(answer_attr, 0x4F) << "the answer blank in role 5";
}

TEST_F(FormTest, EscapeEndsAtOnceWithoutPrompts)
{
    // No answer is queued, so the form has to end on Escape alone.
    ui::set_prompts_shown([] { return false; });
    term.push_key(key::esc);
    EXPECT_EQ(form.run(w), 1);
}

TEST_F(FormTest, HooksSeeKeysTheFormDoesNotUse)
{
    std::vector<int> hooked;
    // Gets the keys the form has no use for. True means the key was handled; false lets the form
    // beep, as happens with F9.
    form.key_hook = [&](Form&, int k) {
        if (k == key::f2 || k == key::pgdn) {
            hooked.push_back(k);
            return true;
        }
        return false;
    };
    // Sees each key before the form does and may replace it through the reference. F5 becomes PgDn
    // here, so the form does not jump to the top but hands PgDn to key_hook. Returning false lets
    // the key go on.
    form.pre_key = [&](Form&, int& k) {
        if (k == key::f5) k = key::pgdn;  // as a worksheet may turn F5 into PgDn
        return false;
    };
    int help_field = -1;
    form.help = [&](Form& f, int field) {
        help_field = field;
        // Ends the form from inside a hook. With true, run returns 0 as after an accept, so no
        // Ctrl+Enter is queued.
        f.end(true);
    };
    term.push_keys({key::f2, key::f5, key::f9, key::right, key::f1});
    EXPECT_EQ(form.run(w), 0);
    EXPECT_EQ(hooked, (std::vector<int>{key::f2, key::pgdn}));
    EXPECT_EQ(term.beeps(), 1) << "F9 reached nobody";
    EXPECT_EQ(help_field, 1);
}

TEST_F(FormTest, KeySourceCanTypeIntoAField)
{
    // As a directory list hands a chosen name to a file dialog.
    std::vector<int> queued;
    // Runs before the first key is read, so the form opens on the file name.
    form.on_start = [&](Form& f) { f.go_to(7); };
    // Takes the place of the form's own wait for a key. Queued keys go first, and the terminal is
    // asked only when the queue is empty.
    form.key_source = [&](Form&) {
        if (!queued.empty()) {
            const int k = queued.front();
            queued.erase(queued.begin());
            return k;
        }
        const int k = wait_key();
        if (k == key::f2) {
            // F2 itself is swallowed. The next seven calls empty the field, type "a.dat" and step
            // back once, as if the user had done it.
            queued = {key::clear_field, 'a', '.', 'd', 'a', 't', key::ctrl_left};
            return 0;  // nothing for the form this time
        }
        return k;
    };
    int entered = -1;
    form.on_field_entry = [&](Form&, int i) { entered = i; };
    term.push_snapshot();
    term.push_action([&] { EXPECT_EQ(term.attr_at(13, 11), 0x71) << "started in field 7"; });
    term.push_key(key::f2);
    accept_then_run();
    EXPECT_EQ(columns(term.snapshots().at(0)[13], 11, 12), "chanwise.dat");
    EXPECT_EQ(rec.file, "a.dat");
    // The entry hook is called for the field chosen at the start as well.
    EXPECT_EQ(entered, 7);
}

TEST_F(FormTest, CharFilterEnforcesACharacterSet)
{
    // Receives the character after the picture has made it a capital: a passes as A although small
    // letters are not in the set. The # is refused with a beep and not stored.
    form.field(4).char_filter = [](char& c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
    };
    term.push_keys({key::f5, key::right, key::right, key::right, key::right, key::clear_field});
    term.type_text("a#b");
    accept_then_run();
    EXPECT_STREQ(rec.label, "AB");
    EXPECT_EQ(term.beeps(), 1);
}

TEST_F(FormTest, RedrawFieldsShowsChangedVariables)
{
    form.key_hook = [&](Form& f, int k) {
        if (k != key::f4) return false;
        rec.channel = 0;
        rec.horn = 1;
        // Shows the variables again and drops the 33 being typed. Without that, Ctrl+Enter would
        // store 33 over the new 0.
        f.redraw_fields();
        return true;
    };
    term.type_text("33");
    term.push_key(key::f4);
    term.push_snapshot();
    accept_then_run();
    EXPECT_EQ(rec.channel, 0) << "the unfinished edit was dropped";
    EXPECT_EQ(columns(term.snapshots().at(0)[6], 6, 9), "Chan:0   ");
    EXPECT_EQ(columns(term.snapshots().at(0)[11], 6, 12), "Horn (Y/N):Y");
}

TEST_F(KitTest, ALongerTextFieldScrollsToKeepTheCursorInView)
{
    std::string path = "abc";
    const Window w = create(3, 30, 22);
    place(w, 5, 5);
    show(w);
    Form f;
    Field field = string_field(1, 1, "Name:", 6, &path);
    // The text may hold 12 characters while only 6 columns are shown, so the field has to scroll.
    field.length = 12;
    f.add_field(std::move(field));
    term.push_key(key::clear_field);
    term.type_text("ABCDEFGHIJ");
    // The cursor stands at position 10 and six columns are visible, so positions 5 to 10 are
    // shown: FGHIJ and the blank under the cursor.
    term.push_snapshot();  // the cursor after J: the end in view
    term.push_key(key::home);
    term.push_snapshot();  // the start again
    term.push_key(key::end);
    // Ten characters are there already, so K and L fill the 12.
    term.type_text("KLM");  // M is one too many: a beep
    term.push_key(key::ctrl_enter);
    EXPECT_EQ(f.run(w), 0);
    EXPECT_EQ(columns(term.snapshots().at(0)[6], 6, 12), "Name:FGHIJ  ");
    EXPECT_EQ(columns(term.snapshots().at(1)[6], 6, 12), "Name:ABCDEF ");
    EXPECT_EQ(path, "ABCDEFGHIJKL");
    EXPECT_EQ(term.beeps(), 1);
}
