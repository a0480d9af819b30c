// The transfer commands end to end against the simulated radio of each type:
// a worksheet written and read back into a cleared one, the set-up screen and
// the confirmation, and the progress lines of the link window.
#include "transfer/transfer_command_fixture.h"

namespace {

// Adds a radio type to the shared fixture as the test parameter. GoogleTest builds a new fixture
// object for each type, so no state, screen script or temporary directory is carried from one type
// to the next.
class TransferRoundTrip : public TransferCommandTest, public ::testing::WithParamInterface<RadioType> {};

TEST_P(TransferRoundTrip, FastWriteThenReadIntoAClearedWorksheet)
{
    const RadioType type = GetParam();
    state.config = valid_configuration(type);
    set_radio_type(state, type);
    // A copy taken before the write serves twice: it shows that the write leaves the worksheet
    // alone, and it is the source of the expected result once the worksheet itself has been
    // cleared.
    const RadioConfiguration written = state.config;

    SimOptions opt;
    opt.radio = sim_radio_of(type);
    // The radio starts with an image of zeros, so the values found in it later were put there by
    // the write.
    SimLink link(opt, filled_image(0));

    // Keys are queued before the command runs, because the command takes them from the script
    // while it executes. One key also means one snapshot, so the count of snapshots tells how
    // often the command stopped to ask.
    answer({'x'});  // "Data was Transferred, Hit any key!"
    write_configuration_command(context(), false, link.port);
    ASSERT_EQ(term.snapshots().size(), 1u);
    EXPECT_EQ(shot(0, link_top + 1, link_left + 5, 34), "Data was Transferred, Hit any key!") << whole(0);
    EXPECT_TRUE(term.script_empty());
    EXPECT_TRUE(same_bytes(state.config, written)) << "a write changed the worksheet";
    EXPECT_EQ(term.text_at(link_top + 1, link_left, link_width), std::string(link_width, ' '))
        << "the link window stays open";
    // Type P is compared byte for byte with the image the write left in the state. The other types
    // are judged by the worksheet that is read back below.
    if (type == RadioType::type_p) {
        EXPECT_EQ(link.sim().image().bytes, state.eeprom_image.bytes);
    }

    // With the worksheet cleared and the data file renamed, the values checked below can only have
    // come from the read.
    clear_worksheet(state);
    state.files.data_file = "other.dat";
    // Taken after the clearing, because decoding writes over an existing configuration. The
    // expected result has to start from the same base as the real read, or fields that the image
    // does not carry would differ.
    const RadioConfiguration before_read = state.config;
    EepromImage encoded{};
    const RadioConfiguration expected = round_trip_of(written, type, before_read, &encoded);
    state.eeprom_image = filled_image(0x5A);  // whatever the image held before

    // Snapshots keep counting across commands: the write left number 0, so the set-up screen is 1,
    // the closing message is 2 and the total is 3.
    answer({'x', 'x'});  // the set-up screen, "Data was Received, Hit any key!"
    read_configuration_command(context(), link.port);
    ASSERT_EQ(term.snapshots().size(), 3u);
    EXPECT_EQ(shot(1, link_top + 1, link_left + 1, 28), "Ensure Radio Link is set up.") << whole(1);
    EXPECT_EQ(shot(2, link_top + 1, link_left + 5, 31), "Data was Received, Hit any key!") << whole(2);
    // The counter covers both commands, so a total of 1 means that the read refreshed the main
    // screen and the write did not.
    EXPECT_EQ(refreshes, 1);

    EXPECT_TRUE(same_bytes(state.config, expected)) << "the worksheet read back differs from the one written";
    EXPECT_EQ(state.config.kdx[0].channels[0].channel, 301);
    EXPECT_EQ(state.config.kdx[0].channels[1].channel, 455);
    EXPECT_EQ(state.config.kdx[0].groups[0].decode_id, 10);
    EXPECT_EQ(state.config.conventional[1].groups[0].channel, 612);
    const double timeout = state.config.options.transmit_timeout;  // by value: the field is unaligned
    EXPECT_EQ(timeout, 2.5);
    // valid_configuration gives a Type A worksheet no Corvane system, so there is no uid to
    // compare for it.
    if (type != RadioType::type_a) {
        EXPECT_EQ(state.config.corvane[2].uid, 4321);
    }
    EXPECT_EQ(state.files.data_file, "chanwise.dat");
    // For Type P the read has to replace the whole image in the state, leaving none of the 0x5A
    // filler behind.
    if (type == RadioType::type_p) {
        EXPECT_EQ(state.eeprom_image.bytes, encoded.bytes);
    }
    if (type == RadioType::type_a) {
        // Sections a Type A radio does not send keep what the image held.
        EXPECT_EQ(state.eeprom_image.section(0)[0], 0x5A);
        EXPECT_EQ(state.eeprom_image.section(1)[64], 0x5A);
    }
}

// The last argument turns the type into the test name's suffix, for example TypeP. GoogleTest
// needs these suffixes to be unique and free of blanks or punctuation, which radio_name provides
// for the four types used.
INSTANTIATE_TEST_SUITE_P(EachRadio, TransferRoundTrip,
                         ::testing::Values(RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c),
                         [](const auto& info) { return std::string(radio_name(info.param)); });

// The prompted write: the confirmation, then the set-up screen.
TEST_F(TransferCommandTest, PromptedWriteAsksForConfirmationThenShowsTheSetUpScreen)
{
    state.config = valid_configuration(RadioType::type_b);
    set_radio_type(state, RadioType::type_b);
    SimOptions opt;
    opt.radio = SimRadio::type_bc;
    SimLink link(opt, filled_image(0));

    // The q is refused with a beep and the question stays, y confirms, the blank starts the
    // transfer and x dismisses the closing message. Snapshot 1 is therefore still the
    // confirmation, and the set-up screen is number 2.
    answer({'q', 'y', ' ', 'x'});
    write_configuration_command(context(), true, link.port);
    ASSERT_EQ(term.snapshots().size(), 4u);
    // The confirmation window (5 x 45 at 10,18).
    EXPECT_EQ(shot(0, 11, 19, 41), "Current Radio Configuration Will Be Lost.") << whole(0);
    EXPECT_EQ(shot(0, 13, 19, 32), "Press Y to execute, N to abort: ");
    EXPECT_EQ(term.beeps(), 1) << "a key other than Y or N beeps";
    // The set-up screen.
    EXPECT_NE(shot(2, link_top - 1, link_left, link_width).find(" Transfer Configuration to Radio  "),
              std::string::npos)
        << whole(2);
    EXPECT_EQ(shot(2, link_top + 1, link_left + 1, 28), "Ensure Radio Link is set up.");
    EXPECT_EQ(shot(2, link_top + 3, link_left + 1, 48), "Press any key to begin transfer or ESC to abort.");
    EXPECT_EQ(shot(3, link_top + 1, link_left + 5, 34), "Data was Transferred, Hit any key!");
    // Only asks that data arrived in the radio. The exact amount is pinned in the Type P test that
    // follows.
    EXPECT_GT(link.sim().stats().bytes_stored, 0);
}

TEST_F(TransferCommandTest, PromptedWriteWithoutDisplayPromptsSkipsOnlyTheConfirmation)
{
    state.config = valid_configuration(RadioType::type_p);
    set_radio_type(state, RadioType::type_p);
    // Reaches the screen kit through the function that SetUp installed, which reads this setting
    // each time it is called. The command is still started as a prompted write, so the set-up
    // screen must appear.
    state.settings.display_prompts = false;
    SimOptions opt;
    opt.radio = SimRadio::type_p;
    SimLink link(opt, filled_image(0));

    // No y is queued: if the confirmation did appear it would swallow the blank, and the snapshots
    // would no longer match.
    answer({' ', 'x'});
    write_configuration_command(context(), true, link.port);
    ASSERT_EQ(term.snapshots().size(), 2u);
    EXPECT_EQ(shot(0, link_top + 1, link_left + 1, 28), "Ensure Radio Link is set up.") << whole(0);
    EXPECT_EQ(shot(1, link_top + 1, link_left + 5, 34), "Data was Transferred, Hit any key!");
    // The count is exact: 16 * 8 = 128 blocks. The Type P progress lines further down number their
    // sections from 0 to 15, which gives the 16.
    EXPECT_EQ(link.sim().stats().blocks_stored, 16 * 8);
}

TEST_F(TransferCommandTest, NoAtTheConfirmationSendsNothing)
{
    state.config = valid_configuration(RadioType::type_a);
    set_radio_type(state, RadioType::type_a);
    // A recognisable filler. If the command encoded the worksheet before asking, these bytes would
    // be overwritten and the last check would fail.
    state.eeprom_image = filled_image(0x11);
    SimOptions opt;
    opt.radio = SimRadio::type_a;
    SimLink link(opt, filled_image(0));
    // Sits between the command and the simulated radio and counts what passes, so a count of zero
    // shows that not one character was sent.
    WatchingLine line(link.port, term);

    answer({'n'});
    write_configuration_command(context(), true, line);
    EXPECT_EQ(term.snapshots().size(), 1u);
    EXPECT_EQ(line.sent, 0);
    EXPECT_EQ(state.eeprom_image.bytes, filled_image(0x11).bytes) << "nothing was encoded";
}

// Escape at the set-up screen ends either command silently.
TEST_F(TransferCommandTest, EscapeAtTheSetUpScreenEndsTheCommand)
{
    state.config = valid_configuration(RadioType::type_c);
    set_radio_type(state, RadioType::type_c);
    const RadioConfiguration before = state.config;
    SimOptions opt;
    opt.radio = SimRadio::type_bc;
    SimLink link(opt, filled_image(0));
    WatchingLine line(link.port, term);

    answer({'y', ui::key::esc});
    write_configuration_command(context(), true, line);
    // Queued after the write has returned, so the two scripts cannot mix. The write used snapshots
    // 0 and 1, which makes the read's set-up screen number 2.
    answer({ui::key::esc});
    read_configuration_command(context(), line);

    EXPECT_EQ(term.snapshots().size(), 3u);
    EXPECT_EQ(shot(2, link_top + 1, link_left + 1, 28), "Ensure Radio Link is set up.");
    EXPECT_NE(shot(2, link_top - 1, link_left, link_width).find(" Receive Configuration From Radio "),
              std::string::npos)
        << whole(2);
    // Both commands ran on the same line, so this one count covers the write and the read.
    EXPECT_EQ(line.sent, 0);
    EXPECT_TRUE(same_bytes(state.config, before));
    EXPECT_EQ(refreshes, 1) << "the read refreshes the main screen whatever its outcome";
    EXPECT_EQ(term.text_at(link_top + 1, link_left, link_width), std::string(link_width, ' '));
    EXPECT_EQ(state.eeprom_image.bytes, EepromImage{}.bytes) << "a Types B/C read clears the image first";
}

// What the link window shows while the characters go out.
struct ProgressCase {
    // Becomes the suffix of the test name, so it must be unique in the table and hold letters and
    // digits only.
    const char* name;
    RadioType type;
    // Selects the command in run_fast_transfer. A read also needs a radio that already holds the
    // worksheet.
    bool write;
    // Both rows of a pair must have been on screen at the same moment. The order of the pairs is
    // not checked, and other states may come between them.
    std::vector<std::pair<std::string, std::string>> lines;  // rows 1 and 2, each shown at some point
};

// GoogleTest prints the parameter when a test fails. With this operator it shows the case's name
// instead of a dump of its bytes.
std::ostream& operator<<(std::ostream& os, const ProgressCase& c) { return os << c.name; }

// Must stay above the table: objects at namespace scope in one file are initialised in the order
// of their definition, and progress_cases copies this one.
const std::string blank = window_line({});

// Rows are compared over all 50 columns, so trailing blanks in the texts count. "Transfer Section
// # " has 19 characters from column 5, which puts the number at column 24. WatchingLine samples
// the window only when the program sends a character, so a state drawn and replaced between two
// sends cannot be listed here.
const ProgressCase progress_cases[] = {
    {"TypePWrite",
     RadioType::type_p,
     true,
     {{window_line({{1, "Establishing Radio Link to Send   "}}), blank},
      {window_line({{5, "Transfer Section # "}, {24, " 0"}}), blank},
      {window_line({{5, "Transfer Section # "}, {24, " 9"}}), blank},
      {window_line({{5, "Transfer Section # "}, {24, "15"}}), blank}}},
    {"TypeAWrite",
     RadioType::type_a,
     true,
     {{window_line({{1, "Establishing Radio Link to Send   "}}), blank},
      {blank, blank},  // the begin command 0x43 goes out on the cleared window
      {window_line({{5, "Transfer Section "}, {24, " 1"}}), blank},
      {window_line({{5, "Transfer Section "}, {24, "10"}}), blank}}},
    {"TypeBWrite",
     RadioType::type_b,
     true,
     {{window_line({{1, "Establishing Radio Link to Send   "}}), blank},
      {window_line({{5, "Transfer System"}}), window_line({{5, "Byte count     "}, {23, "  1"}})},
      {window_line({{5, "Transfer System"}}), window_line({{5, "Byte count     "}, {23, " 11"}})},
      {window_line({{5, "Transfer System"}, {23, "  1"}}), window_line({{5, "Byte count     "}, {23, "  1"}})},
      {window_line({{5, "Transfer System"}, {23, "  2"}}), window_line({{5, "Byte count     "}, {23, " 99"}})},
      {window_line({{5, "Transfer System"}, {23, " 16"}}), window_line({{5, "Byte count     "}, {23, " 11"}})}}},
    {"TypePRead",
     RadioType::type_p,
     false,
     {{window_line({{5, "Receive Section # "}, {23, " 0         "}}), blank},
      {window_line({{5, "Receive Section # "}, {23, "15         "}}), blank}}},
    {"TypeARead",
     RadioType::type_a,
     false,
     {{window_line({{1, "Establishing Radio Link to Receive"}}), blank},
      {window_line({{5, "Receive Section # "}, {23, " 1         "}}), blank},
      {window_line({{5, "Receive Section # "}, {23, "10         "}}), blank}}},
    {"TypeCRead",
     RadioType::type_c,
     false,
     {{window_line({{1, "Establishing Radio Link to Receive"}}), blank},
      {window_line({{5, "Receive System "}}), window_line({{5, "Byte count     "}})},
      {window_line({{5, "Receive System "}, {23, "  1"}}), window_line({{5, "Byte count     "}, {23, "  0 "}})},
      {window_line({{5, "Receive System "}, {23, "  1"}}), window_line({{5, "Byte count     "}, {23, " 10 "}})},
      {window_line({{5, "Receive System "}, {23, "  1"}}), window_line({{5, "Byte count     "}, {23, " 11 "}})},
      {window_line({{5, "Receive System "}, {23, "  2"}}), window_line({{5, "Byte count     "}, {23, " 104"}})},
      {window_line({{5, "Receive System "}, {23, "  4"}}), window_line({{5, "Byte count     "}, {23, " 10 "}})}}},
};

// Runs each row of the table as a test of its own, with a fresh fixture.
class TransferProgressLines : public TransferCommandTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(TransferProgressLines, ShowTheSectionSystemAndByteAsTheyMove)
{
    const ProgressCase& c = GetParam();
    state.config = valid_configuration(c.type);
    set_radio_type(state, c.type);
    SimOptions opt;
    opt.radio = sim_radio_of(c.type);
    EepromImage radio{};
    // A read gets a radio already loaded with this worksheet, while a write starts from the empty
    // image.
    if (!c.write) {
        EXPECT_TRUE(encode_eeprom(state.config, c.type, radio).ok);
    }
    SimLink link(opt, radio);
    WatchingLine line(link.port, term);

    run_fast_transfer(c.write, line);
    // A fast write stops once, for its closing message. A read stops twice, at the set-up screen
    // and at its message.
    ASSERT_EQ(term.snapshots().size(), c.write ? 1u : 2u);
    // Write and read end with different messages, so this only asks for some text where they
    // start.
    EXPECT_NE(shot(term.snapshots().size() - 1, link_top + 1, link_left + 5, 10), "          ");
    for (const auto& [row1, row2] : c.lines) {
        EXPECT_TRUE(line.showed(row1, row2)) << "never showed\n[" << row1 << "]\n[" << row2 << "]";
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, TransferProgressLines, ::testing::ValuesIn(progress_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A listing that cannot be written is reported and the read goes on.
TEST_F(TransferCommandTest, ReadGoesOnWhenTheMapCannotBeWritten)
{
    state.config = valid_configuration(RadioType::type_b);
    set_radio_type(state, RadioType::type_b);
    EepromImage radio{};
    ASSERT_TRUE(encode_eeprom(state.config, RadioType::type_b, radio).ok);
    // Cleared after the radio image was encoded, so the encode id of 20 checked at the end must
    // have come over the link.
    clear_worksheet(state);
    SimOptions opt;
    opt.radio = SimRadio::type_bc;
    SimLink link(opt, radio);
    state.settings.eeprom_map_dump = true;
    // SetUp made the temporary directory the current one, so this relative name is the one the
    // command tries to open, and a directory cannot be opened as a file for writing.
    std::filesystem::create_directory("EE2.dat");  // the listing cannot be opened

    // The blank starts the read, the first x dismisses the error box and the second x the closing
    // message.
    answer({' ', 'x', 'x'});
    read_configuration_command(context(), link.port);
    ASSERT_EQ(term.snapshots().size(), 3u);
    EXPECT_EQ(message_in(1, 21), "Cannot open EE2 file.") << whole(1);
    EXPECT_EQ(shot(1, box_row + 2, box_col, 27), "Press any key to continue: ");
    EXPECT_EQ(shot(2, link_top + 1, link_left + 5, 31), "Data was Received, Hit any key!") << whole(2);
    EXPECT_EQ(state.config.kdx[0].groups[0].encode_id, 20);
    // The command must leave the obstacle as it found it.
    EXPECT_TRUE(std::filesystem::is_directory("EE2.dat"));
}

}  // namespace
