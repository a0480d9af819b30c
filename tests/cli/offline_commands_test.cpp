// The commands that need no radio: image, decode, print, map, check, ports, and
// the command line's usage errors.
#include <array>
#include <ctime>
#include <sstream>

#include "link/serial_devices.h"
#include "cli_fixture.h"
#include "codec/control_unit_image.h"
#include "codec/eeprom_codec.h"
#include "reports/config_report.h"
#include "storage/eeprom_map.h"
#include "storage/message_file.h"

namespace {

// Runs the program's commands in-process and compares their files, text and exit codes with what
// the test gets by calling the codec, report and map functions itself. A failure therefore points
// at the command line's handling rather than at the encoding, which both sides share. Inputs and
// outputs lie in the scratch folder that CliTest makes for each test. The write commands here name
// a port that does not exist, so exit code 3 means that a command got as far as opening it, while
// 1 stands for refused data, 2 for usage and 4 for a file error.
constexpr RadioType radio_types[] = {RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c};

// Gives the text from the newline that ends header line number `lines`, that newline included: for
// "a\nb\nc" and 2 the position goes 0, 1, 3 and the result is "\nc". A text with too few newlines
// gives an empty string.
std::string after_header_lines(const std::string& text, int lines)
{
    std::size_t at = 0;
    // The npos test has to stay in the condition: npos + 1 wraps to 0, and the search would start
    // over at the top of the text.
    for (int i = 0; i < lines && at != std::string::npos; ++i) at = text.find('\n', at + 1);
    return at == std::string::npos ? std::string() : text.substr(at);
}

// Encodes the same configuration twice, once by the command from a data file and once directly,
// and wants the same bytes for each of the four radio types.
TEST_F(CliTest, ImageIsTheEncodingOfTheDataFileForEveryRadioType)
{
    for (RadioType type : radio_types) {
        SCOPED_TRACE(type_arg(type));
        const std::string file = data_file("radio.dat", good_configuration(type));
        CliResult r = run_cli({"image", "--type", type_arg(type), file, "--out", path("radio.img")});
        // ASSERT rather than EXPECT: the file names are reused on each turn of the loop, so after
        // a failed command the comparison below could read the image of the type before.
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const EepromImage expected = encoded(good_configuration(type), type);
        EXPECT_EQ(file_bytes(path("radio.img")), std::vector<std::uint8_t>(expected.bytes.begin(), expected.bytes.end()));
    }
}

// Goes the other way from an image made by the encoder, and checks the result twice: byte for byte
// against a direct decode, then by meaning against the configuration it started from.
TEST_F(CliTest, DecodeWritesTheDataFileOfWhatTheImageHolds)
{
    for (RadioType type : radio_types) {
        SCOPED_TRACE(type_arg(type));
        const EepromImage image = encoded(good_configuration(type), type);
        put_file(path("in.img"), {image.bytes.begin(), image.bytes.end()});
        CliResult r = run_cli({"decode", "--type", type_arg(type), path("in.img"), "--out", path("out.dat")});
        ASSERT_EQ(r.code, 0) << r.err;

        RadioConfiguration expected{};
        // The decoder fills in a cleared configuration, so fields that the image does not supply
        // have set values. The comparison of whole files depends on the command starting from the
        // same state.
        clear_configuration(expected);
        decode_eeprom(image, type, expected);
        EXPECT_EQ(file_bytes(path("out.dat")), data_file_image(expected));
        // The configuration cannot be compared whole, since an image keeps only the records that
        // fit each system's mode. in_use_differences looks at just those and returns an empty
        // string when they agree.
        EXPECT_EQ(in_use_differences(good_configuration(type), expected, type), "");
    }
}

// The control unit types take the same two commands but another file format, the message file, so
// both directions are checked on texts put into known slots.
TEST_F(CliTest, ControlUnitMessagesGoThroughImageAndDecode)
{
    for (RadioType unit : {RadioType::kdx_control_unit, RadioType::corvane_control_unit}) {
        SCOPED_TRACE(type_arg(unit));
        ControlUnitMessages m{};
        set_default_messages(m);
        // Slots count from 0 here: this is the third group text of the fifth system, read back
        // below with the same indexes.
        set_slot_text(m.systems[4].group_message[2], cu_text_size, "DISPATCH 1");
        set_slot_text(m.status.status_message[3], cu_text_size, " ON SCENE ");
        put_file(path("ctrlunit.dat"), message_file_bytes(m));

        CliResult r = run_cli({"image", "--type", type_arg(unit), path("ctrlunit.dat"), "--out", path("unit.img")});
        ASSERT_EQ(r.code, 0) << r.err;
        ControlUnitImage expected;
        encode_control_unit_image(m, unit, expected);
        EXPECT_EQ(file_bytes(path("unit.img")), std::vector<std::uint8_t>(expected.bytes.begin(), expected.bytes.end()));

        r = run_cli({"decode", "--type", type_arg(unit), path("unit.img"), "--out", path("back.dat")});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<std::uint8_t> back = file_bytes(path("back.dat"));
        // The size must be right before the copy below, which would otherwise read past the end of
        // a short file.
        ASSERT_EQ(back.size(), static_cast<std::size_t>(cu_file_size));
        ControlUnitMessages decoded{};
        // The file is one marker byte followed by the raw bytes of ControlUnitMessages, as
        // message_file_bytes() builds it, hence the + 1.
        std::memcpy(&decoded, back.data() + 1, sizeof decoded);
        EXPECT_EQ(group_text(decoded, 4, 2), "DISPATCH 1");
        // The text is compared with its blanks at both ends, so trimming on either way through the
        // image would show.
        EXPECT_EQ(status_text(decoded, 3), " ON SCENE ");
    }
}

// Builds both expected printouts with the report functions, then compares them with the command's
// standard output for the whole report and with its output file for a single system.
TEST_F(CliTest, PrintGivesThePrintedReportOrOneSystemsForm)
{
    const RadioType type = RadioType::type_b;
    const RadioConfiguration config = good_configuration(type);
    const std::string file = data_file("fleet.dat", config);

    std::ostringstream whole, one;
    write_printer_header(whole, today_report_date());
    write_configuration_report(whole, config, type, system_count_of(type), file);
    write_printer_header(one, today_report_date());
    // The function counts systems from 0 and the command line from 1, so index 2 is what `--system
    // 3` prints below.
    write_system_printout(one, config, type, 2);

    CliResult r = run_cli({"print", "--type", "B", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, whole.str());
    r = run_cli({"print", "--type", "B", file, "--system", "3", "--out", path("sys3.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    // With --out the report goes to the file alone and standard output stays empty.
    EXPECT_EQ(r.out, "");
    const std::vector<std::uint8_t> printed = file_bytes(path("sys3.txt"));
    EXPECT_EQ(std::string(printed.begin(), printed.end()), one.str());
}

// The expected map is made from the encoded image, because the command gets a data file and has to
// encode it before it can list any bytes.
TEST_F(CliTest, MapListsTheImageAWriteWouldSend)
{
    const RadioType type = RadioType::type_p;
    const RadioConfiguration config = good_configuration(type);
    const std::string file = data_file("radio.dat", config);
    // The map function takes the modes apart from the image, as one int for each of 16 systems, so
    // they are copied out of the configuration.
    std::array<int, 16> modes{};
    for (int n = 0; n < 16; ++n) modes[n] = config.options.system_mode[n];
    const std::string expected =
        radio_eeprom_map_text(encoded(config, type).bytes, type, modes, eeprom_map_date(std::time(nullptr)));

    // The type is given in lower case here and in upper case in other tests; both spellings have
    // to be accepted.
    CliResult r = run_cli({"map", "--type", "p", file});
    ASSERT_EQ(r.code, 0) << r.err;
    // The header holds today's date; everything after it must agree.
    EXPECT_EQ(after_header_lines(r.out, 2), after_header_lines(expected, 2));
    // Two texts too short for the header would both be cut to nothing and compare equal above.
    // This makes sure there was a listing, of more characters than the image has bytes.
    EXPECT_GT(r.out.size(), 2048u);
}

// Plants problems of both kinds and checks their number, wording and order: those that stop a
// write come first, by system, then those that only the worksheet objects to.
TEST_F(CliTest, CheckListsEveryProblemWithTheWritesFirst)
{
    RadioConfiguration c = good_configuration(RadioType::type_b);
    c.kdx[0].channels[2].channel = 4000;              // no channel of any band: a write refuses it
    c.conventional[1].groups[0].channel = 3000;       // nor this one, a system later
    c.options.system_mode[4] = SystemMode::kdx_standard;
    // System 5 starts from a cleared record and gets a channel, a home repeater and a group with
    // its ids, so that the emergency setting is the one thing reported for it.
    clear_system(c, 4);
    c.kdx[4].channels[0].channel = 301;
    c.kdx[4].home_repeater = 1;
    c.kdx[4].groups[0].decode_id = 1;
    c.kdx[4].groups[0].encode_id = 1;
    c.kdx[4].emergency_auto_tx = 1;                   // auto-tx with no emergency system: the worksheet refuses it
    const std::string file = data_file("bad.dat", c);

    CliResult check = run_cli({"check", "--type", "B", file});
    EXPECT_EQ(check.code, 1) << check.err;
    std::vector<std::string> lines;
    std::istringstream in(check.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Three faulty values give four lines, because channel 4000 is reported twice: as a write
    // problem of system 1 and again by the worksheet check, as channel 3 since index 2 counts from
    // 0.
    ASSERT_EQ(lines.size(), 4u) << check.out;
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // text between this prefix and the message is left open.
    EXPECT_EQ(lines[0].rfind("system 1, ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(": Invalid Channel data in System Number 1."), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("system 2, ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(": Invalid Channel data in System Number 2."), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "system 5: Invalid Auto-Tx Emergency. (worksheet)");
    EXPECT_EQ(lines[3], "configuration: Channel 3 in KDX System 1 is Invalid. (worksheet)");

    // The first line is what a write refuses with, before any port is opened.
    CliResult write = run_cli({"write", "--type", "B", "--port", path("no-such-port"), file});
    // Code 1 and not 3: had the missing port been tried first, the command would have ended with a
    // link failure.
    EXPECT_EQ(write.code, 1);
    EXPECT_EQ(write.err, "chanwise-cli: Invalid Channel data in System Number 1.\n");

    // A configuration without problems prints nothing and ends with 0, so a script can go by the
    // exit code alone.
    CliResult good = run_cli({"check", "--type", "B", data_file("good.dat", good_configuration(RadioType::type_b))});
    EXPECT_EQ(good.code, 0);
    EXPECT_EQ(good.out, "");
}

// Moves system 2 to place 6 and leaves place 2 unused. System 1 is then the last one that a read
// reaches, and system 6 is the one to be reported.
TEST_F(CliTest, CheckTellsOfATypeASystemARadioReadWouldNotGiveBack)
{
    RadioConfiguration c = good_configuration(RadioType::type_a);
    c.options.system_mode[5] = c.options.system_mode[1];  // system 6 beyond the unused systems 3-5
    c.conventional[5] = c.conventional[1];
    // This comes last because mode and record of system 2 are copied from here first; done
    // earlier, system 6 would become unused as well and there would be nothing to report.
    c.options.system_mode[1] = SystemMode::unused;
    CliResult r = run_cli({"check", "--type", "A", data_file("gap.dat", c)});
    // A worksheet problem alone is enough for code 1, although it would not stop a plain write.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out,
              "system 6: A read of the radio stops at the first unused system: this system is not read back. "
              "(worksheet)\n");
}

// Gives the same file and the same missing port to write with and without --strict; the exit code
// tells which of the two obstacles the command met first.
TEST_F(CliTest, StrictWriteRefusesOnWorksheetProblems)
{
    RadioConfiguration c = good_configuration(RadioType::type_b);
    // Auto-tx without an emergency system, which the worksheet refuses but the encoder takes.
    c.kdx[0].emergency_auto_tx = 1;
    const std::string file = data_file("ws.dat", c);
    CliResult r = run_cli({"write", "--type", "B", "--strict", "--port", path("no-such-port"), file});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "chanwise-cli: system 1: Invalid Auto-Tx Emergency. (worksheet)\n");
    // Without --strict the write goes as far as the port.
    r = run_cli({"write", "--type", "B", "--port", path("no-such-port"), file});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("no-such-port"), std::string::npos) << r.err;
}

// One row of the usage table: the arguments after the program name, which run_cli() puts in front,
// the exit code, and a fragment that the error text must contain.
struct UsageCase {
    std::vector<std::string> args;
    int code;
    const char* err_has;
};

// Runs a table of bad command lines and bad files, and separates code 2, for arguments that make
// no sense, from code 4, for files that cannot be used.
TEST_F(CliTest, ExitCodesOfUsageAndFileErrors)
{
    // Both files are 100 bytes long: one is no data file, and the other falls short of the 2048
    // bytes of a memory image.
    put_file(path("junk.dat"), std::vector<std::uint8_t>(100, 0x55));
    put_file(path("short.img"), std::vector<std::uint8_t>(100, 0));
    // The x.dat of the usage rows is not created by this test. Code 2 for them shows that the
    // arguments are judged before a file is opened, which would end in 4. A missing file has its
    // own wording for control units, whose message files are read by other code.
    const UsageCase cases[] = {
        {{"frobnicate"}, 2, "unknown command frobnicate"},
        {{}, 2, "usage: chanwise-cli"},
        {{"check", "--type", "B"}, 2, "usage: chanwise-cli check --type T FILE.dat"},
        {{"check", "--type", "Q", "x.dat"}, 2, "unknown radio type Q"},
        {{"check", "--type", "B", "x.dat", "--bogus"}, 2, "usage:"},
        {{"print", "--type", "A", "x.dat", "--system", "17"}, 2, "usage:"},
        {{"write", "--type", "A"}, 2, "give either FILE.dat or --image FILE.img"},
        {{"check", "--type", "B", path("missing.dat")}, 4, "chanwise-cli: Cannot open specified data file."},
        {{"check", "--type", "B", path("junk.dat")}, 4, "chanwise-cli: Indicated File Incompatible."},
        {{"check", "--type", "kdx-unit", path("missing.dat")}, 4, "chanwise-cli: Could not open requested file."},
        {{"decode", "--type", "B", path("short.img"), "--out", path("o.dat")}, 4, "Not a 2048-byte memory image."},
        {{"image", "--type", "B", path("junk.dat"), "--out", path("o.img")}, 4, "Incompatible"},
    };
    for (const UsageCase& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        CliResult r = run_cli(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.err_has), std::string::npos) << r.err;
        // Errors go to the error stream only, so output piped to another program gets none of
        // them.
        EXPECT_EQ(r.out, "");
    }
    // The decode and image rows named these as their --out files; a command that fails on its
    // input must not leave one behind.
    EXPECT_FALSE(std::filesystem::exists(path("o.dat")));
    EXPECT_FALSE(std::filesystem::exists(path("o.img")));
}

// Help that was asked for is a result, so it goes to standard output with code 0, unlike the usage
// text after a mistake, which the table above expects on the error stream with code 2.
TEST_F(CliTest, HelpAndVersionGoToStdoutWithCodeZero)
{
    CliResult r = run_cli({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* command : {"read", "write", "verify", "check", "image", "decode", "print", "map", "ports"}) {
        EXPECT_NE(r.out.find(command), std::string::npos) << command;
    }
    // After a command name, --help has to show that command's own options.
    r = run_cli({"write", "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("--verify"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--strict"), std::string::npos) << r.out;
    r = run_cli({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, std::string("chanwise-cli ") + CHANWISE_VERSION + "\n");
}

// Builds a small /dev in the scratch folder and checks which names are listed, in which order and
// how a stable link is printed.
TEST_F(CliTest, SerialDevicesListTheStableNamesFirstThenTheDevicesInOrder)
{
    namespace fs = std::filesystem;
    fs::create_directories(path("dev/serial/by-id"));
    // The names are created out of order, with ttyUSBx and tty0 among them, which must not be
    // listed. ttyUSB10 and ttyUSB2 show that numbers are sorted by value, since plain text order
    // would put 10 first.
    for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyS0", "ttyACM1", "ttyUSBx", "tty0", "ttyS1"}) {
        put_file(path(std::string("dev/") + name), {});
    }
    // A relative link target is resolved from the link's own folder: two levels up from
    // dev/serial/by-id is dev.
    fs::create_symlink("../../ttyUSB2", path("dev/serial/by-id/usb-Cable_1234-if00"));
    std::vector<std::string> lines;
    for (const SerialDevice& d : serial_devices_present(path("dev"))) lines.push_back(serial_device_line(d));
    // The listing prints the link under the path it was given but its target fully resolved, so
    // the expected target needs the canonical folder in case the scratch path itself runs through
    // a link.
    const std::string dev = fs::canonical(path("dev")).string();
    const std::vector<std::string> expected = {
        path("dev/serial/by-id/usb-Cable_1234-if00") + " -> " + dev + "/ttyUSB2",
        path("dev/ttyUSB2"),
        path("dev/ttyUSB10"),
        path("dev/ttyACM1"),
        path("dev/ttyS0"),
        path("dev/ttyS1"),
    };
    EXPECT_EQ(lines, expected);
    // This run lists the devices of the machine the test runs on, which can be any or none, so
    // only the exit code is checked.
    EXPECT_EQ(run_cli({"ports"}).code, 0);
}

}  // namespace
