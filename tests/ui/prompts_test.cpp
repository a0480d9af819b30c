/*
 * Runs the message box, the yes/no confirmation, the abort confirmation and the critical error
 * prompt against the fixture's scripted terminal. Each script is queued before the call, because a
 * prompt takes its keys from it while it runs. A snapshot queued ahead of the keys keeps the
 * screen as it was with the box open; by the time a call returns, the box's rows are blank again.
 * The tests then compare columns of the saved rows with the expected border and text, and check
 * the answer and the beeps.
 */
#include <string>

#include "ui/kit_fixture.h"
#include "ui/prompts.h"

using namespace ui;

namespace {

// resize() cuts as well as pads, so a text longer than n would lose its end. It counts bytes,
// which equals columns for the plain ASCII texts used here.
std::string padded(std::string s, std::size_t n)
{
    s.resize(n, ' ');
    return s;
}

}  // namespace

using PromptsTest = KitTest;

TEST_F(PromptsTest, MessageBoxTextPlaceAndColours)
{
    term.push_snapshot();
    int attr = 0, blank = 0;
    // The attributes have to be read from an action, while the box is still open. Row 13's text
    // takes 28 columns from column 12, so column 40 (13 + 27) is the first blank after it, and it
    // has a different colour from the message.
    term.push_action([&] {
        attr = term.attr_at(11, 13);
        blank = term.attr_at(13, 13 + 27);
    });
    term.push_key('z');
    message_box("No Corvane system defined");
    const ScreenText& s = term.snapshots().at(0);
    // The box spans columns 11 to 65: two corners around 53 inner columns. The middle is taken
    // from the row itself, so this line checks just the corners and the next one checks the line
    // between them.
    EXPECT_EQ(columns(s[9], 11, 55), "┌" + std::string() + columns(s[9], 12, 53) + "┐");
    EXPECT_EQ(columns(s[9], 12, 53), [] {
        std::string line;
        for (int i = 0; i < 53; ++i) line += "─";
        return line;
    }());
    EXPECT_EQ(columns(s[11], 12, 53), padded(" No Corvane system defined", 53));
    EXPECT_EQ(columns(s[13], 12, 53), padded(" Press any key to continue: ", 53));
    EXPECT_EQ(columns(s[15], 11, 1), "└");
    EXPECT_EQ(columns(s[15], 65, 1), "┘");
    EXPECT_EQ(attr, 0x4E);
    EXPECT_EQ(blank, 0x4F);
    EXPECT_EQ(term.row_text(11), std::string(80, ' ')) << "hidden again";
    // The rows are blank but the window still exists: the box was hidden, not closed.
    EXPECT_NE(critical_error_window(), no_window);
}

TEST_F(PromptsTest, ConfirmTextsAnswersAndBeeps)
{
    struct Case {
        bool execute;
        std::vector<int> keys;
        bool yes;
        int beeps;
        const char* prompt;
    } cases[] = {
        {true, {'y'}, true, 0, "Press Y to execute, N to abort: "},
        {true, {'Y'}, true, 0, "Press Y to execute, N to abort: "},
        {false, {'q', key::enter, 'n'}, false, 2, "Press Y or N : "},
        {false, {'N'}, false, 0, "Press Y or N : "},
    };
    for (const Case& c : cases) {
        // The beep count runs on through the cases, so each case compares the difference. In the
        // third case 'q' and Enter beep once each and 'n' then answers, which shows that Enter is
        // not taken as a default.
        const int before = term.beeps();
        term.push_snapshot();
        term.push_keys(c.keys);
        // The size before the call is the index of the snapshot this case is about to add.
        const std::size_t n = term.snapshots().size();
        EXPECT_EQ(confirm("Exit Program and return to DOS.", false, c.execute), c.yes);
        EXPECT_EQ(term.beeps() - before, c.beeps);
        const ScreenText& s = term.snapshots().at(n);
        EXPECT_EQ(columns(s[9], 17, 1), "┌");
        EXPECT_EQ(columns(s[9], 63, 1), "┐");
        EXPECT_EQ(columns(s[11], 18, 45), padded(" Exit Program and return to DOS.", 45));
        EXPECT_EQ(columns(s[13], 18, 45), padded(std::string(" ") + c.prompt, 45));
        EXPECT_EQ(columns(s[15], 63, 1), "┘");
        EXPECT_EQ(term.row_text(11), std::string(80, ' ')) << "closed";
    }
}

TEST_F(PromptsTest, PromptsOffAnswerYesUnlessForced)
{
    ui::set_prompts_shown([] { return false; });
    EXPECT_TRUE(confirm("All Data in System will be lost.", false, true));
    EXPECT_TRUE(abort_confirmation());
    // The two calls above return with no key queued. The forced one must ask, and the empty script
    // afterwards shows that it took the 'n'.
    term.push_key('n');
    EXPECT_FALSE(confirm("All Data in System will be lost.", true, true));
    EXPECT_TRUE(term.script_empty());
}

TEST_F(PromptsTest, AbortConfirmation)
{
    term.push_snapshot();
    term.push_keys({'a', 'y'});
    EXPECT_TRUE(abort_confirmation());
    EXPECT_EQ(term.beeps(), 1);
    const ScreenText& s = term.snapshots().at(0);
    EXPECT_EQ(columns(s[18], 17, 46), padded("     Confirm Abort from this Task (Y/N): ", 46));
    EXPECT_EQ(columns(s[16], 16, 1), "┌");
    EXPECT_EQ(columns(s[20], 63, 1), "┘");
    term.push_key('n');
    EXPECT_FALSE(abort_confirmation());
}

TEST_F(PromptsTest, CriticalErrorMessagesAndRetry)
{
    const char* expected[] = {
        "Attempt to write to a write-protected disk", "Unknown Unit", "Drive Not Ready",
        "Unknown Command", "CRC error in data", "Bad drive-request data", "Seek error",
        "Unknown media type", "Sector not found", "Printer out of paper", "Write Fault",
        "Read fault", "General failure",
    };
    for (int code = 0; code < 13; ++code) EXPECT_EQ(critical_error_message(code), expected[code]);
    // Codes 0 to 12 have their own text; 13 is the first that falls back to the general one.
    EXPECT_EQ(critical_error_message(13), "Failed Attempt");
    EXPECT_EQ(critical_error_message(15), "Failed Attempt");
    EXPECT_EQ(critical_error_message(0x0102), "Drive Not Ready") << "the low byte counts";

    term.push_snapshot();
    term.push_key('r');
    EXPECT_TRUE(critical_error_prompt(0));  // write-protected disk: Retry
    const ScreenText& s = term.snapshots().at(0);
    EXPECT_EQ(columns(s[11], 12, 53), padded(" Attempt to write to a write-protected disk", 53));
    EXPECT_EQ(columns(s[13], 12, 53), padded(" Retry or Abort (R/A): ", 53));
    term.push_key('a');
    EXPECT_FALSE(critical_error_prompt(11));  // read fault: Abort
}
