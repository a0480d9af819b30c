// The control unit write and read commands: the headless screen in front, the
// simulated unit behind an in-memory line on virtual time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "codec/control_unit_image.h"
#include "model/message_data.h"
#include "ctrlunit/unit_transfer.h"
#include "state/command_context.h"
#include "ui/prompts.h"
#include "ctrlunit/test_files.h"
#include "ui/headless.h"
#include "ui/keys.h"
#include "link/unit_sim_link.h"

namespace {

namespace key = ui::key;

// The link window's interior starts at screen row 8, column 10.
constexpr int win_row = 8, win_col = 10;
// The message box writes its text at screen row 11, column 13.
constexpr int box_row = 11, box_col = 13;

// Runs the write and read commands against a simulated unit, with keys and screen checks queued
// beforehand. A command runs to its end inside the test's call, so whatever must happen during it
// has to be in the script before that call. Afterwards the tests compare the program state with
// the simulator's image and counters, and an empty script shows that each queued key and check was
// used. Simulator faults select the failure paths.
class UnitTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.settings.radio_type = RadioType::corvane_control_unit;
        clear_control_unit_messages(state);
        // The callback reads the setting at each call, so a test can change it later. It captures
        // this fixture, which is why TearDown withdraws it.
        ui::set_prompts_shown([this] { return state.settings.display_prompts; });
        kit = std::make_unique<ui::KitSession>(term);
    }
    void TearDown() override
    {
        // The session was built on term, so it ends here while term still exists.
        kit.reset();
        ui::set_prompts_shown(nullptr);
    }

    // The commands on this test's state, with no menu to bring in step.
    CommandContext context() { return CommandContext{state, {}, {}}; }

    // Must stay declared before state: members are initialised in declaration order, and the
    // reference is bound to the object made here.
    std::unique_ptr<ProgramState> owned_state_ = std::make_unique<ProgramState>();
    ProgramState& state = *owned_state_;

    // Queues the check instead of making it: it runs when the command, wanting input, reaches this
    // point of the script. The text is captured by value because the caller's string may be gone
    // by then. Its length in bytes serves as the number of columns, so the text must be plain
    // ASCII.
    void expect_at(int row, int col, const std::string& text)
    {
        term.push_action([this, row, col, text] {
            EXPECT_EQ(term.text_at(row, col, static_cast<int>(text.size())), text) << term.dump();
        });
    }
    // A title on the link window's top border.
    void expect_title(const std::string& title)
    {
        // Searches the whole border row, so the title's column does not matter.
        term.push_action([this, title] {
            EXPECT_NE(term.row_text(win_row - 1).find(title), std::string::npos) << term.dump();
        });
    }
    // The message box, its text checked, then a key to close it.
    void expect_message(const std::string& text)
    {
        // The check has to precede the key, as the space closes the box and takes the text away.
        expect_at(box_row, box_col, text);
        term.push_key(key::space);
    }
    // Builds a fresh unit for each call, so counters and stored image start anew. A fault is a
    // name with an optional argument, such as "stop-after=40"; one that does not parse fails the
    // test.
    std::unique_ptr<UnitSimLink> unit(RadioType type, const char* fault = nullptr)
    {
        UnitSimOptions o = unit_sim_options(type);
        if (fault) {
            EXPECT_TRUE(parse_unit_sim_fault(fault, o.fault, o.fault_arg));
        }
        return std::make_unique<UnitSimLink>(o);
    }

    // Declared before kit, so that it is destroyed after the session that uses it.
    ui::HeadlessBackend term;
    std::unique_ptr<ui::KitSession> kit;
};

// Gives each group slot a text made from its own position, so a misplaced slot shows up in a
// comparison: system index 15, group index 10 becomes "S16G11". Only status text 2 is set; the
// other status texts keep what the caller had there.
void fill_messages(ControlUnitMessages& m)
{
    set_slot_text(m.header.note, cu_note_size, "Shop 3");
    m.header.turn_off_delay = 5;
    m.header.emergency_off = 0;
    m.header.status_key = 1;
    for (int s = 0; s < cu_systems; ++s)
        for (int g = 0; g < cu_groups; ++g) {
            char text[32];
            std::snprintf(text, sizeof text, "S%02dG%02d", s + 1, g + 1);
            set_slot_text(m.systems[s].group_message[g], cu_text_size, text);
        }
    set_slot_text(m.status.status_message[2], cu_text_size, "ON SCENE");
}

TEST_F(UnitTransferTest, WriteShowsTheSetUpScreenAndSendsTheImage)
{
    fill_messages(state.unit_messages);
    auto link = unit(RadioType::corvane_control_unit);
    expect_title(" Transfer Configuration to Control Unit ");
    expect_at(win_row + 1, win_col + 1, "Ensure Control Unit Link is set up.");
    expect_at(win_row + 2, win_col + 1, "Set Red Button on Junction box to extended position.");
    expect_at(win_row + 3, win_col + 1, "Cycle Power on Control Unit.");
    expect_at(win_row + 5, win_col + 1, "Press any key to begin transfer or ESC to abort.");
    term.push_key(key::enter);
    control_unit_write(context(), true, link->port);

    // Encoded separately from the same messages, then compared both with what the unit received
    // and with the image the program keeps.
    ControlUnitImage expected;
    encode_control_unit_image(state.unit_messages, RadioType::corvane_control_unit, expected);
    EXPECT_EQ(link->sim().image().bytes, expected.bytes);
    EXPECT_EQ(state.unit_image.bytes, expected.bytes);
    // No completion message, and the window is gone.
    EXPECT_TRUE(term.script_empty());
    // 35 is the length of the first set-up line, "Ensure Control Unit Link is set up."
    EXPECT_EQ(term.text_at(win_row + 1, win_col + 1, 35), std::string(35, ' '));
}

// Looks at the screen when the PC sends its n-th character: the keyboard is not read
// during a transfer, so this is where the progress line can be seen.
class ProbeLine : public RecordingLine {
public:
    // The position counts from 1: with at = 1 the probe runs on the first character sent.
    ProbeLine(SerialLine& inner, std::size_t at, std::function<void()> probe)
        : RecordingLine(inner), at_(at), probe_(std::move(probe))
    {
    }
    void send_byte(std::uint8_t b) override
    {
        // The base class goes first, so that sent already includes this character when its size is
        // compared.
        RecordingLine::send_byte(b);
        if (sent.size() == at_) probe_();
    }

private:
    std::size_t at_;
    std::function<void()> probe_;
};

TEST_F(UnitTransferTest, ProgressLines)
{
    auto link = unit(RadioType::kdx_control_unit);
    state.settings.radio_type = RadioType::kdx_control_unit;
    // Both probes write here by reference, so it must outlive them.
    std::string seen;
    // The confirmation, two blocks, and the 16 data characters of the third.
    ProbeLine writing(link->port, 1 + 2 * 22 + 4 + 16 + 1, [&] { seen = term.text_at(win_row + 2, win_col + 2, 13); });
    term.push_key(key::enter);
    control_unit_write(context(), false, writing);
    // The probe fires on character 1 + 44 + 4 + 16 + 1 = 66. At two characters a byte, three
    // blocks of 16 data characters make 24 bytes, and the line shows the last one's offset,
    // counted from 0.
    EXPECT_EQ(seen, "Writing:   23");

    // The confirmation, the page command, ten bytes echoed and one more character.
    ProbeLine reading(link->port, 1 + 1 + 20 + 1, [&] { seen = term.text_at(win_row + 2, win_col + 2, 13); });
    term.push_key(key::enter);
    control_unit_read(context(), reading);
    // Ten bytes have been echoed, so the last offset is 9.
    EXPECT_EQ(seen, "Reading:    9");
}

// One Esc for each command; no handshake may reach the unit from either.
TEST_F(UnitTransferTest, EscapeAtTheSetUpScreenSendsNothing)
{
    auto link = unit(RadioType::corvane_control_unit);
    term.push_key(key::esc);
    control_unit_write(context(), true, link->port);
    term.push_key(key::esc);
    control_unit_read(context(), link->port);
    EXPECT_EQ(link->sim().stats().handshakes, 0);
    EXPECT_TRUE(term.script_empty());
    // The read did not clear the data either.
    EXPECT_EQ(status_text(state.unit_messages, 0), " NO STATUS");
}

TEST_F(UnitTransferTest, WriteFailuresShowTheirMessage)
{
    struct Case {
        const char* fault;
        const char* message;  // nullptr: ends without one
    } cases[] = {
        {"silent", "No Response from Control Unit."},
        {"wrong-ack", "Error in programming.  Try again."},
        {"stop-after=40", "No Response from Control Unit."},
        {"garble=1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        auto link = unit(RadioType::corvane_control_unit, c.fault);
        term.push_key(key::enter);
        // Without a message no key is queued for a box, so the command has to return by itself.
        if (c.message) {
            expect_message(c.message);
        }
        control_unit_write(context(), true, link->port);
        // Had the expected box not appeared, its check and its space would still be in the script.
        EXPECT_TRUE(term.script_empty());
    }
}

TEST_F(UnitTransferTest, ReadReplacesTheMessagesAndSelectsTheUnitType)
{
    ControlUnitMessages in_unit;
    // Defaults come first because fill_messages sets only part of the structure.
    set_default_messages(in_unit);
    fill_messages(in_unit);
    ControlUnitImage image;
    encode_control_unit_image(in_unit, RadioType::corvane_control_unit, image);
    auto link = unit(RadioType::corvane_control_unit);
    link->sim().set_image(image);

    // The type, file name and remembered system all start at values that differ from the expected
    // ones, so the checks below can pass only if the read changed them.
    state.settings.radio_type = RadioType::kdx_control_unit;
    state.files.control_unit_file = "OTHER.DAT";
    state.remembered_system = 3;
    expect_title(" Receive Configuration From Control Unit ");
    term.push_key(key::enter);
    control_unit_read(context(), link->port);

    EXPECT_EQ(state.settings.radio_type, RadioType::corvane_control_unit);
    // The fixed name, not the OTHER.DAT set above.
    EXPECT_EQ(state.files.current_file, "ctrlunit.dat");
    EXPECT_EQ(state.remembered_system, 0);
    const ControlUnitMessages& m = state.unit_messages;
    EXPECT_EQ(m.header.turn_off_delay, 5);
    EXPECT_EQ(m.header.emergency_off, 0);
    EXPECT_EQ(m.header.status_key, 1);
    // Texts that went through the image come back filled with spaces to their full width: 10
    // characters for group and status texts, 80 for the note. A text set directly has no such
    // filling, as "S01G01" in the failure test below shows.
    EXPECT_EQ(group_text(m, 15, 10), "S16G11    ");
    EXPECT_EQ(status_text(m, 2), "ON SCENE  ");
    EXPECT_EQ(note_text(m.header), "Shop 3" + std::string(74, ' '));
    EXPECT_TRUE(term.script_empty());
}

TEST_F(UnitTransferTest, ReadFailuresLeaveTheDefaults)
{
    // The message alone does not tell whether the old data survived: "No Response" comes both
    // before the link stands (silent, data kept) and after it (stop-after=100, data replaced by
    // the defaults).
    struct Case {
        const char* fault;
        const char* message;
        bool cleared;  // the defaults were put in place (the link stood)
    } cases[] = {
        {"letter=20", "Communication error.  Please try again.", true},
        {"stop-after=100", "No Response from Control Unit.", true},
        {"silent", "No Response from Control Unit.", false},
        {"garble=1", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Refilled each time round, since a case that clears leaves the defaults behind in the
        // shared state.
        fill_messages(state.unit_messages);
        state.settings.radio_type = RadioType::kdx_control_unit;
        auto link = unit(RadioType::corvane_control_unit, c.fault);
        term.push_key(key::enter);
        if (c.message) {
            expect_message(c.message);
        }
        control_unit_read(context(), link->port);
        EXPECT_TRUE(term.script_empty());
        // A failed read leaves the selected type alone, even where the messages were cleared.
        EXPECT_EQ(state.settings.radio_type, RadioType::kdx_control_unit);
        EXPECT_EQ(group_text(state.unit_messages, 0, 0), c.cleared ? "" : "S01G01");
    }
}

TEST_F(UnitTransferTest, MapDumpOfBothTransfers)
{
    ScratchDir dir;
    char old_dir[4096];
    ASSERT_NE(::getcwd(old_dir, sizeof old_dir), nullptr);
    // The map goes to EE2.dat in the current directory, so the test moves into the scratch folder
    // and keeps the old path for the way back.
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    state.settings.eeprom_map_dump = true;

    auto link = unit(RadioType::corvane_control_unit);
    term.push_key(key::enter);
    control_unit_write(context(), true, link->port);
    std::string written = read_file(dir.file("EE2.dat"));
    EXPECT_NE(written.find("        Control Unit EEPROM map\n"), std::string::npos);
    // Offset 0 in decimal and hex: 67 = 4 * 16 + 3, hex 43, the letter C.
    EXPECT_NE(written.find("    0= 67  43 |"), std::string::npos);  // "C"

    // An image of the other unit type starts with a different byte, 66 or "B". Finding it in the
    // same file afterwards shows that the read wrote a new map.
    ControlUnitImage kdx = blank_unit_image(RadioType::kdx_control_unit);
    link->sim().set_image(kdx);
    term.push_key(key::enter);
    control_unit_read(context(), link->port);
    std::string read_back = read_file(dir.file("EE2.dat"));
    EXPECT_NE(read_back.find("    0= 66  42 |"), std::string::npos);  // "B"

    // A map that cannot be written is reported, and the transfer goes on.
    ::unlink(dir.file("EE2.dat").c_str());
    ::mkdir(dir.file("EE2.dat").c_str(), 0755);
    // Queued ahead of the Enter because this box comes up before the set-up screen's key is read.
    // A directory now stands under the map's name, so opening it for writing fails.
    expect_message("Cannot open EE2 file.");
    term.push_key(key::enter);
    control_unit_write(context(), true, link->port);
    EXPECT_TRUE(term.script_empty());
    // The counter runs over the life of the link: two writes of 256 blocks make 512, so the write
    // without a map was complete too.
    EXPECT_EQ(link->sim().stats().blocks_stored, 2 * 256);

    // Leaves the folder before dir's destructor deletes it; later tests would otherwise start in a
    // directory that is gone.
    ASSERT_EQ(::chdir(old_dir), 0);
}

}  // namespace
