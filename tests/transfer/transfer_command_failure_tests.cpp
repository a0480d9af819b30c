// How the transfer commands end when something goes wrong: the one message
// shown, nothing sent when a check fails, the worksheet intact after a failed
// read; and the Type A group-scan conversion, the duplex notices, the EEPROM
// map file and the hand-over to the control unit link.
#include <ctime>
#include <fstream>
#include <sstream>

#include "storage/eeprom_map.h"
#include "link/radio_wire.h"
#include "transfer/transfer_command_fixture.h"

namespace {

// Character counts from which the table below works out where a fault strikes. A stop after 5 *
// p_block, for example, comes after 185 characters.
constexpr int p_block = 37, a_block = 20, byte_write_chars = 2, byte_read_chars = 3;

// One way for the link to fail, with the result expected. The radio type is what the program is
// set to, while radio, fault and arg set up the simulator; arg is passed on as fault_arg and is 0
// for the faults that are given no position.
struct LinkFailure {
    const char* name;
    RadioType type;
    bool write;
    SimRadio radio;
    SimFault fault;
    int arg;
    const char* message;
    bool flushed;  // both queues flushed afterwards
};

// Lets GoogleTest print the name of the case in its output instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const LinkFailure& c) { return os << c.name; }

// The positions are written as sums to show where in the transfer they fall. In
// AReadStopsInSection8, 7 * 8 + 3 is seven sections of eight blocks and three blocks of the next,
// so the stop comes after 1 + 20 * 59 = 1181 characters. CWriteStopsPartWay stops after 2 + 30 * 2
// + 1 = 63, in the middle of a byte's two characters.
const LinkFailure link_failures[] = {
    {"PWriteSilent", RadioType::type_p, true, SimRadio::type_p, SimFault::silent, 0, text_no_response_dot, true},
    {"PWriteWrongAck", RadioType::type_p, true, SimRadio::type_p, SimFault::wrong_ack, 0, text_no_response, false},
    {"AWriteNoC", RadioType::type_a, true, SimRadio::type_a, SimFault::no_command_echo, 0, text_cannot_send, false},
    {"AWriteStopsInSection3", RadioType::type_a, true, SimRadio::type_a, SimFault::stop_after, 2 + 20,
     text_no_response, false},
    {"BWriteNo40", RadioType::type_b, true, SimRadio::type_bc, SimFault::no_command_echo, 0, text_cannot_send, false},
    {"CWriteStopsPartWay", RadioType::type_c, true, SimRadio::type_bc, SimFault::stop_after,
     2 + 30 * byte_write_chars + 1, text_no_response, false},
    {"PReadSilent", RadioType::type_p, false, SimRadio::type_p, SimFault::silent, 0, text_no_response_dot, true},
    {"PReadStopsBeforeBlock5", RadioType::type_p, false, SimRadio::type_p, SimFault::stop_after, 5 * p_block,
     text_no_response_dot, true},
    {"PReadDropsADataCharacter", RadioType::type_p, false, SimRadio::type_p, SimFault::drop_char, 20 * p_block + 10,
     text_cannot_receive, true},
    {"AReadSilent", RadioType::type_a, false, SimRadio::type_a, SimFault::silent, 0, text_no_response_dot, true},
    {"AReadStopsInSection8", RadioType::type_a, false, SimRadio::type_a, SimFault::stop_after,
     1 + a_block * (7 * 8 + 3), text_no_response_dot, true},
    {"BReadNoA", RadioType::type_b, false, SimRadio::type_bc, SimFault::no_command_echo, 0, text_cannot_receive,
     false},
    {"CReadStopsPartWay", RadioType::type_c, false, SimRadio::type_bc, SimFault::stop_after,
     2 + 150 * byte_read_chars + 2, text_no_response, false},
};

class TransferLinkFailure : public TransferCommandTest, public ::testing::WithParamInterface<LinkFailure> {};

// Runs one command against a faulty radio and checks what is left behind: one message box, a
// closed link window, and the worksheet and its file name as they were.
TEST_P(TransferLinkFailure, ShowsOneMessageAndLeavesTheWorksheetAlone)
{
    const LinkFailure& c = GetParam();
    // The radio holds a worksheet other than the PC's, so a decode would show.
    RadioConfiguration in_radio = valid_configuration(c.type);
    in_radio.kdx[0].channels[0].channel = 77;
    EepromImage radio{};
    // Must succeed, or the case would test a bad image instead of a bad link.
    ASSERT_TRUE(encode_eeprom(in_radio, c.type, radio).ok);

    state.config = valid_configuration(c.type);
    set_radio_type(state, c.type);
    // A name of its own, so that a failed read which cleared or replaced the data file name would
    // be noticed.
    state.files.data_file = "other.dat";
    const RadioConfiguration before = state.config;

    SimOptions opt;
    opt.radio = c.radio;
    opt.fault = c.fault;
    opt.fault_arg = c.arg;
    opt.session_timeout_ms = 2000;
    SimLink link(opt, radio);
    // Sits between the command and the simulated port and records the flushes, which are checked
    // at the end.
    WatchingLine line(link.port, term);

    run_fast_transfer(c.write, line);
    // A read shows one box before it starts on the link, so its message is the second snapshot; a
    // write run this way shows none, so its message is the first.
    const std::size_t box = c.write ? 0 : 1;
    ASSERT_EQ(term.snapshots().size(), box + 1) << "one message, nothing after it";
    // Reads one cell more than the message and expects a blank there. A longer text that merely
    // starts with the expected one, such as the same words with a full stop added, does not pass.
    EXPECT_EQ(message_in(box, std::strlen(c.message) + 1), std::string(c.message) + " ") << whole(box);
    EXPECT_EQ(shot(box, box_row + 2, box_col, 27), "Press any key to continue: ");
    // Looks at the screen as it stands after the command, not at a snapshot, because the window
    // has to be gone once the command returns.
    EXPECT_EQ(term.text_at(link_top + 1, link_left, link_width), std::string(link_width, ' '))
        << "the link window is closed";

    EXPECT_TRUE(same_bytes(state.config, before)) << "the worksheet changed";
    EXPECT_EQ(state.files.data_file, "other.dat");
    // A read refreshes the main screen once even when it fails; a failed write, which changes
    // nothing in the worksheet, does not.
    EXPECT_EQ(refreshes, c.write ? 0 : 1);
    // Where a flush is expected, it must be the last one made, so that nothing is left in the
    // queues. In the other cases both queues must not be flushed together at any point.
    if (c.flushed) {
        ASSERT_FALSE(line.flushes.empty());
        EXPECT_EQ(line.flushes.back(), flush_both);
    } else {
        for (int f : line.flushes) EXPECT_NE(f, flush_both);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, TransferLinkFailure, ::testing::ValuesIn(link_failures),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks before anything goes out: the compatibility check, the Type A console
// mode and the encoders' own checks. The link window never opens.
struct CheckFailure {
    const char* name;
    RadioType type;
    // A plain function pointer, which a lambda without captures converts to. It turns a valid
    // worksheet into one that fails a single check.
    void (*spoil)(RadioConfiguration&);
    const char* message;
    bool before_confirmation;  // found before "Current Radio Configuration Will Be Lost."
};

std::ostream& operator<<(std::ostream& os, const CheckFailure& c) { return os << c.name; }

// Indexes count from 0 and the messages from 1: kdx[0] is reported as System Number 1 and
// corvane[2] as system 3. The two cases with wrong system modes are found before the confirmation,
// the rest after it.
const CheckFailure check_failures[] = {
    {"TypePWithoutHomeSystem", RadioType::type_p, [](RadioConfiguration& c) { c.options.home_system = 0; },
     "Invalid Home System/Group.", false},
    {"TypeAWithACorvaneSystem", RadioType::type_a,
     [](RadioConfiguration& c) {
         c.options.system_mode[4] = SystemMode::corvane;
         clear_system(c, 4);
     },
     "Error--Invalid radio types have been specified.", true},
    {"TypeAWithAConsoleSystem", RadioType::type_a,
     [](RadioConfiguration& c) { c.options.system_mode[0] = SystemMode::kdx_console; },
     "Error--Invalid radio types have been specified.", true},
    {"TypeAChannelOutOfBand", RadioType::type_a, [](RadioConfiguration& c) { c.kdx[0].channels[5].channel = 921; },
     "Invalid Channel data in System Number 1.", false},
    {"TypeBGroupOneWithoutEncodeId", RadioType::type_b, [](RadioConfiguration& c) { c.kdx[0].groups[0].encode_id = 0; },
     "Group 1 of System # 1 not programmed.", false},
    {"TypeCCorvaneWithoutUid", RadioType::type_c, [](RadioConfiguration& c) { c.corvane[2].uid = 0; },
     "Invalid UID number in system 3.", false},
};

class TransferCheckFailure : public TransferCommandTest, public ::testing::WithParamInterface<CheckFailure> {};

// The command runs twice on the same spoiled worksheet, first fast and then prompted. Both runs
// must end in the same message with nothing sent.
TEST_P(TransferCheckFailure, ShowsTheMessageAndSendsNothing)
{
    const CheckFailure& c = GetParam();
    state.config = valid_configuration(c.type);
    set_radio_type(state, c.type);
    c.spoil(state.config);
    const RadioConfiguration before = state.config;
    // Switched on so that the check at the end means something: with the dump off, there would be
    // no EE2.dat in any case.
    state.settings.eeprom_map_dump = true;
    SimOptions opt;
    opt.radio = sim_radio_of(c.type);
    SimLink link(opt, filled_image(0));
    WatchingLine line(link.port, term);

    for (bool prompted : {false, true}) {
        // The confirmation box appears in the prompted run, and there only if the fault is one
        // found after it.
        const bool confirmation = prompted && !c.before_confirmation;
        answer(confirmation ? std::initializer_list<int>{'y', 'x'} : std::initializer_list<int>{'x'});
        // Taken before the command runs, because the snapshots of both passes add up. For a fault
        // found after the confirmation, the fast pass gives box 0; the prompted pass starts with 1
        // snapshot, adds 1 for the confirmation and gives box 2.
        const std::size_t box = term.snapshots().size() + (confirmation ? 1 : 0);
        write_configuration_command(context(), prompted, line);
        ASSERT_EQ(term.snapshots().size(), box + 1) << (prompted ? "prompted" : "fast");
        EXPECT_EQ(message_in(box, std::strlen(c.message)), c.message) << whole(box);
        // The row above the window's first text line would hold its title, so the word must not be
        // found there.
        EXPECT_EQ(shot(box, link_top - 1, link_left, link_width).find("Transfer"), std::string::npos)
            << "the link window opened";
    }
    // Covers both passes, since the same line object is used for them.
    EXPECT_EQ(line.sent, 0);
    EXPECT_TRUE(same_bytes(state.config, before));
    EXPECT_FALSE(std::filesystem::exists("EE2.dat")) << "an image that failed its checks was listed";
}

INSTANTIATE_TEST_SUITE_P(Checks, TransferCheckFailure, ::testing::ValuesIn(check_failures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The Type A group-scan conversion.

class TypeAConversion : public TransferCommandTest {
protected:
    // The base set-up runs first and the changes are laid over it. System 1 is left in group scan,
    // the mode that makes a Type A write ask its question.
    void SetUp() override
    {
        TransferCommandTest::SetUp();
        state.config = valid_configuration(RadioType::type_a);
        set_radio_type(state, RadioType::type_a);
        state.config.options.system_mode[0] = SystemMode::kdx_group_scan;
    }
};

// The conversion belongs to the worksheet and not to the transfer, so it is not taken back when
// the link fails afterwards.
TEST_F(TypeAConversion, AcceptedStaysInTheWorksheetEvenWhenTheRadioDoesNotAnswer)
{
    SimOptions opt;
    opt.radio = SimRadio::type_a;
    opt.fault = SimFault::silent;
    SimLink link(opt, filled_image(0));

    // The question does not accept 'z', so it beeps and waits on; 'Y' answers it and 'x' closes
    // the failure message. That makes three snapshots, with the message at index 2.
    answer({'z', 'Y', 'x'});
    write_configuration_command(context(), false, link.port);
    ASSERT_EQ(term.snapshots().size(), 3u);
    // The question: 6 x 50 at row 10, column 16.
    EXPECT_EQ(shot(0, 10, 17, 47), "Radio contains system(s) defined as KDX - Scan.") << whole(0);
    EXPECT_EQ(shot(0, 12, 17, 44), "Would you like to convert to KDX - Standard?");
    EXPECT_EQ(shot(0, 15, 17, 15), "Press Y or N : ");
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_EQ(message_in(2, 28), "No Response from Radio Link.") << whole(2);
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::kdx_standard);
    EXPECT_EQ(refreshes, 1) << "the main screen shows the changed mode";
}

// The command is called with prompts, yet a single snapshot is expected: after a refusal there is
// neither a confirmation nor a message, and the worksheet keeps its mode.
TEST_F(TypeAConversion, RefusedEndsTheCommand)
{
    SimOptions opt;
    opt.radio = SimRadio::type_a;
    SimLink link(opt, filled_image(0));
    WatchingLine line(link.port, term);

    answer({'n'});
    write_configuration_command(context(), true, line);
    EXPECT_EQ(term.snapshots().size(), 1u);
    EXPECT_EQ(line.sent, 0);
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::kdx_group_scan);
    EXPECT_EQ(refreshes, 0);
}

// Systems are converted and checked in one pass, in order. System 1 is converted, system 2 stops
// the pass, and system 3 keeps its group scan mode. What was converted before the stop is kept.
TEST_F(TypeAConversion, IsAskedWithoutDisplayPromptsAndConvertsOnlyUpToAFailedCheck)
{
    // With prompts off, the confirmation is left out although the command is called as prompted.
    // The question is still asked, which leaves two snapshots.
    state.settings.display_prompts = false;
    // System 2 fails its channel check; system 3 is never reached.
    state.config.options.system_mode[1] = SystemMode::kdx_standard;
    clear_system(state.config, 1);
    // Out of range, so the check fails here. Index 1 is the "System Number 2" of the message.
    state.config.kdx[1].channels[0].channel = 950;
    state.config.options.system_mode[2] = SystemMode::kdx_group_scan;
    clear_system(state.config, 2);
    SimOptions opt;
    opt.radio = SimRadio::type_a;
    SimLink link(opt, filled_image(0));
    WatchingLine line(link.port, term);

    answer({'y', 'x'});
    write_configuration_command(context(), true, line);
    ASSERT_EQ(term.snapshots().size(), 2u);
    EXPECT_EQ(shot(0, 12, 17, 44), "Would you like to convert to KDX - Standard?") << whole(0);
    EXPECT_EQ(message_in(1, 40), "Invalid Channel data in System Number 2.") << whole(1);
    EXPECT_EQ(line.sent, 0);
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::kdx_standard);
    EXPECT_EQ(state.config.options.system_mode[2], SystemMode::kdx_group_scan);
    // The command failed, but system 1 was changed, so the main screen has to be drawn again.
    EXPECT_EQ(refreshes, 1);
}

// A Type A radio with room for 8 systems turns section 9 away: that is a
// complete write, and its read is complete after section 8.
TEST_F(TransferCommandTest, TypeARadioWithEightSystems)
{
    // The worksheet is an ordinary Type A one; the smaller radio is made by the simulator option
    // alone.
    state.config = valid_configuration(RadioType::type_a);
    set_radio_type(state, RadioType::type_a);
    SimOptions opt;
    opt.radio = SimRadio::type_a8;
    SimLink link(opt, filled_image(0));

    answer({'x'});
    write_configuration_command(context(), false, link.port);
    EXPECT_EQ(shot(0, link_top + 1, link_left + 5, 34), "Data was Transferred, Hit any key!") << whole(0);
    // Exactly one block is refused. The command takes that as the end of the radio's memory and
    // does not go on to send further blocks that would be refused as well.
    EXPECT_EQ(link.sim().stats().blocks_rejected, 1);

    // Emptied so that the values checked below can have come only from the radio.
    clear_worksheet(state);
    answer({' ', 'x'});
    read_configuration_command(context(), link.port);
    ASSERT_EQ(term.snapshots().size(), 3u);
    EXPECT_EQ(shot(2, link_top + 1, link_left + 5, 31), "Data was Received, Hit any key!") << whole(2);
    EXPECT_EQ(state.config.options.system_mode[0], SystemMode::kdx_standard);
    EXPECT_EQ(state.config.kdx[0].channels[0].channel, 301);
    EXPECT_EQ(state.config.conventional[1].groups[0].channel, 612);
    // Index 8 is the ninth system, which this radio has no room for; it must stay unused and not
    // be filled from data that was not received.
    EXPECT_EQ(state.config.options.system_mode[8], SystemMode::unused);
}

// ---------------------------------------------------------------------------
// A Type B image read as Type C, and the other way round.

struct DuplexCase {
    const char* name;
    // The type the radio's image is encoded for. It differs from the selected type, which the read
    // command works with, and that difference brings up the notice.
    RadioType in_radio;
    RadioType selected;
    const char* notice;
};

std::ostream& operator<<(std::ostream& os, const DuplexCase& c) { return os << c.name; }

class TransferDuplexNotice : public TransferCommandTest, public ::testing::WithParamInterface<DuplexCase> {};

// Both types use the same simulated radio, so the link itself works and the mismatch can be seen
// only in the image. The notice is the second box and the normal end the third, hence three keys.
TEST_P(TransferDuplexNotice, IsShownBeforeTheEndAndTheTypeStays)
{
    const DuplexCase& c = GetParam();
    EepromImage radio{};
    RadioConfiguration in_radio = valid_configuration(c.in_radio);
    ASSERT_TRUE(encode_eeprom(in_radio, c.in_radio, radio).ok);
    set_radio_type(state, c.selected);
    SimOptions opt;
    opt.radio = SimRadio::type_bc;
    SimLink link(opt, radio);

    answer({' ', 'x', 'x'});
    read_configuration_command(context(), link.port);
    ASSERT_EQ(term.snapshots().size(), 3u);
    EXPECT_EQ(message_in(1, std::strlen(c.notice)), c.notice) << whole(1);
    EXPECT_EQ(shot(2, link_top + 1, link_left + 5, 31), "Data was Received, Hit any key!") << whole(2);
    // The notice speaks of a conversion, but the radio type set in the program is not switched to
    // that of the image.
    EXPECT_EQ(state.settings.radio_type, c.selected);
    EXPECT_EQ(state.config.kdx[0].channels[0].channel, 301);
}

INSTANTIATE_TEST_SUITE_P(Notices, TransferDuplexNotice,
                         ::testing::Values(DuplexCase{"StandardReadAsDuplex", RadioType::type_b, RadioType::type_c,
                                                      "Reading Standard Radio. Converted to Duplex Radio."},
                                           DuplexCase{"DuplexReadAsStandard", RadioType::type_c, RadioType::type_b,
                                                      "Reading Duplex Radio. Converted to Standard Radio."}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// EE2.dat: the image about to be sent, or just received before it is decoded.

std::string file_text(const char* path)
{
    // Opened as binary so that line ends are compared as they were written. A missing file gives
    // an empty text, which then differs from the expected listing.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Copies the sixteen system modes into the array form that the map listing takes.
std::array<int, 16> modes_of(const RadioConfiguration& c)
{
    std::array<int, 16> m{};
    for (int n = 0; n < 16; ++n) m[n] = c.options.system_mode[n];
    return m;
}

class TransferMapFile : public TransferCommandTest,
                        public ::testing::WithParamInterface<std::tuple<RadioType, bool>> {};

// The expected listing is built by the same function the map is named for, from the image the
// program holds afterwards. The test therefore checks which image and modes are listed and when,
// not the layout of the text.
TEST_P(TransferMapFile, ListsTheImageOfEveryTransfer)
{
    const auto [type, write] = GetParam();
    state.settings.eeprom_map_dump = true;
    state.config = valid_configuration(type);
    set_radio_type(state, type);
    // Put into the radio beforehand, so that a read receives a valid image. For a write it is what
    // the radio already holds.
    EepromImage encoded{};
    ASSERT_TRUE(encode_eeprom(state.config, type, encoded).ok);
    SimOptions opt;
    opt.radio = sim_radio_of(type);
    SimLink link(opt, encoded);

    std::array<int, 16> modes = modes_of(state.config);
    if (write) {
        answer({'x'});
        write_configuration_command(context(), false, link.port);
    } else {
        // The image and the worksheet are emptied, so a listing made before anything was received
        // would not match.
        state.eeprom_image = EepromImage{};
        clear_worksheet(state);
        modes = modes_of(state.config);  // listed with the worksheet's modes before decoding
        answer({' ', 'x'});
        read_configuration_command(context(), link.port);
    }
    // The words that "Data was Transferred" and "Data was Received" have in common, looked for in
    // the last box, so one check serves both directions.
    EXPECT_EQ(shot(term.snapshots().size() - 1, link_top + 1, link_left + 5, 9), "Data was ");
    const std::string want =
        radio_eeprom_map_text(state.eeprom_image.bytes, type, modes, eeprom_map_date(std::time(nullptr)));
    EXPECT_EQ(file_text("EE2.dat"), want);
    // Checked for writes alone, where the modes are those of a filled worksheet. For a read they
    // are those of the emptied one.
    if (write) {
        EXPECT_NE(want.find("System number =   1\n"), std::string::npos);
    }
}

// Four radio types in two directions make eight tests, named by the radio and then Write or Read.
INSTANTIATE_TEST_SUITE_P(EachTransfer, TransferMapFile,
                         ::testing::Combine(::testing::Values(RadioType::type_p, RadioType::type_a,
                                                              RadioType::type_b, RadioType::type_c),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(radio_name(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) ? "Write" : "Read");
                         });

// The map is an extra: if it fails, a message is shown and the write goes on to its normal end.
TEST_F(TransferCommandTest, WriteGoesOnWhenTheMapCannotBeWritten)
{
    state.settings.eeprom_map_dump = true;
    state.config = valid_configuration(RadioType::type_p);
    set_radio_type(state, RadioType::type_p);
    // A directory of that name cannot be opened as a file for writing, which makes the dump fail
    // without touching any permissions.
    std::filesystem::create_directory("EE2.dat");
    SimOptions opt;
    opt.radio = SimRadio::type_p;
    SimLink link(opt, filled_image(0));

    // One key for the message about the map and one for the end of the transfer.
    answer({'x', 'x'});
    write_configuration_command(context(), false, link.port);
    ASSERT_EQ(term.snapshots().size(), 2u);
    EXPECT_EQ(message_in(0, 21), "Cannot open EE2 file.") << whole(0);
    EXPECT_EQ(shot(1, link_top + 1, link_left + 5, 34), "Data was Transferred, Hit any key!") << whole(1);
    // The full number of blocks arrived, so the failed map did not cut the transfer short.
    EXPECT_EQ(link.sim().stats().blocks_stored, 128);
}

// ---------------------------------------------------------------------------
// The control unit types run the control unit's own link.

TEST_F(TransferCommandTest, ControlUnitTypesHandOverToTheControlUnitLink)
{
    // Choosing this type is enough to send both commands down the other path; no worksheet is
    // filled in.
    set_radio_type(state, RadioType::kdx_control_unit);
    // Escape is pressed at the first screen of each command, so the port is not needed. The line
    // around it shows that nothing was sent.
    SerialPort dead;  // never opened
    WatchingLine line(dead, term);

    answer({ui::key::esc});
    write_configuration_command(context(), true, line);
    answer({ui::key::esc});
    read_configuration_command(context(), line);
    ASSERT_EQ(term.snapshots().size(), 2u);
    // Row 7 of each snapshot holds the window title, which tells the two directions apart.
    EXPECT_NE(term.snapshots()[0][7].find(" Transfer Configuration to Control Unit "), std::string::npos)
        << whole(0);
    EXPECT_NE(term.snapshots()[1][7].find(" Receive Configuration From Control Unit "), std::string::npos)
        << whole(1);
    EXPECT_EQ(line.sent, 0);
    // One refresh for the two commands taken together.
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
