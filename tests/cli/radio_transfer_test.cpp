// read, write and verify against simulated radios and control units on
// in-memory lines on virtual time (the real line: pty_transfer_test.cpp).
#include <filesystem>
#include <sstream>

#include "cli_fixture.h"
#include "codec/control_unit_image.h"
#include "wire_bench.h"

namespace {

// The tests of this file: chanwise-cli run with its ports on the bench.
class BenchTest : public CliTest {
protected:
    // Hands the bench to the program as its LineOpener, so a --port value such as "radio" is the
    // name of a line on the bench and not a device path.
    CliResult run(const std::vector<std::string>& args, bool terminal = false) { return run_cli(args, terminal, &bench); }
    // GoogleTest builds a new fixture for each test, so no radio is carried over from one test to
    // the next. Within a test the simulated memories last from one run() to the next, which is
    // what lets a verify follow a write.
    WireBench bench;
};

constexpr RadioType radio_types[] = {RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c};

// Where the image of good_configuration() holds system 1's first KDX channel,
// found as the first byte that changes with it, and the byte it then holds.
std::pair<int, std::uint8_t> first_channel_byte(RadioType type)
{
    // Encodes two configurations that differ in one channel, 301 against 302, and looks for the
    // first byte where the images part. This finds the place for each type without writing its
    // layout into the test.
    RadioConfiguration other = good_configuration(type);
    other.kdx[0].channels[0].channel = 302;
    const EepromImage a = encoded(good_configuration(type), type), b = encoded(other, type);
    for (int i = 0; i < eeprom_image_size; ++i) {
        if (a.bytes[i] != b.bytes[i]) return {i, b.bytes[i]};
    }
    // Records a failure without ending the function, which still has to return a pair.
    ADD_FAILURE() << "the channel changes nothing in the image";
    return {0, 0};
}

// Writes a radio, confirms that it verifies, then changes one byte of its memory directly and
// expects verify to name the section, the byte and the setting.
TEST_F(BenchTest, VerifyReportsARadioWhoseMemoryWasChangedBehindItsBack)
{
    for (RadioType type : radio_types) {
        SCOPED_TRACE(type_arg(type));
        const RadioConfiguration config = good_configuration(type);
        const std::string file = data_file("radio.dat", config);
        bench.radio("radio", radio_options(type));

        CliResult w = run({"-q", "write", "--verify", "--type", type_arg(type), "--port", "radio", file});
        ASSERT_EQ(w.code, 0) << w.err;
        CliResult v = run({"-q", "verify", "--type", type_arg(type), "--port", "radio", file});
        EXPECT_EQ(v.code, 0) << v.err;
        EXPECT_EQ(v.out, "");

        // This is a copy; the change reaches the radio only through set_image() below.
        EepromImage changed = bench.radio("radio").image();
        const auto [at, value] = first_channel_byte(type);
        changed.bytes[at] = value;
        bench.radio("radio").set_image(changed);
        v = run({"-q", "verify", "--type", type_arg(type), "--port", "radio", file});
        EXPECT_EQ(v.code, 1);
        // Sections are 128 bytes long, so byte 261 of the image, for example, would be byte 5 of
        // section 2.
        const std::string section = std::to_string(at / 128);
        const std::string bytes = std::to_string(at % 128);
        EXPECT_EQ(v.err, "chanwise-cli: Verify failed: section " + section + " differs\n");
        // The summary goes to the error stream and the details to standard output. Systems and
        // channels count from 1, and the value from the file stands before the one found in the
        // radio.
        EXPECT_EQ(v.out, "section " + section + " differs (bytes " + bytes + "-" + bytes +
                             ")\nsystems[1].channels[1].channel: 301 -> 302\n");
    }
}

// Changes bytes of the radio that a Type A write leaves alone, and expects verify to pass;
// otherwise a radio could fail right after a good write.
TEST_F(BenchTest, VerifyLooksOnlyAtTheBytesAWriteSends)
{
    // A Type A write sends the first 64 bytes of sections 1 to 10.
    const RadioConfiguration config = good_configuration(RadioType::type_a);
    const std::string file = data_file("radio.dat", config);
    EepromImage held = encoded(config, RadioType::type_a);
    // XOR with 0xFF flips all eight bits, so the byte is sure to differ from the encoded one
    // whatever it was.
    held.bytes[0] ^= 0xFF;             // section 0 is not written
    // Byte 100 of section 3, which is byte 484 of the image and lies past the 64 bytes that are
    // sent.
    held.bytes[3 * 128 + 100] ^= 0xFF; // nor the second half of a section
    bench.radio("radio", radio_options(RadioType::type_a)).set_image(held);
    CliResult v = run({"-q", "verify", "--type", "A", "--port", "radio", file});
    EXPECT_EQ(v.code, 0) << v.err << v.out;
}

// The control unit's counterpart of the test above: here differences are given by page of 256
// bytes, and by the text they fall in.
TEST_F(BenchTest, ControlUnitVerifyNamesThePageAndTheText)
{
    put_file(path("ctrlunit.dat"), message_file_bytes(sample_messages()));
    bench.unit("unit", unit_options(RadioType::corvane_control_unit));
    ASSERT_EQ(run({"-q", "write", "--verify", "--type", "corvane-unit", "--port", "unit", path("ctrlunit.dat")}).code, 0);

    ControlUnitImage changed = bench.unit("unit").image();
    // Overwrites the first letter of "LAST GROUP", which sample_messages() put into this slot.
    changed.bytes[cu_group_slot_at(15, 9)] = 'X';  // system 16, group 10
    bench.unit("unit").set_image(changed);
    CliResult v = run({"-q", "verify", "--type", "corvane-unit", "--port", "unit", path("ctrlunit.dat")});
    EXPECT_EQ(v.code, 1);
    EXPECT_EQ(v.err, "chanwise-cli: Verify failed: page " + std::to_string(cu_group_slot_at(15, 9) / 256) + " differs\n");
    // Byte 244 of page 5 is byte 5 * 256 + 244 = 1524 of the image, the start of the slot. The
    // literal numbers here also pin down what cu_group_slot_at() gives.
    EXPECT_EQ(v.out, "page 5 differs (bytes 244-244)\nsystems[16].groups[10]: \"LAST GROUP\" -> \"XAST GROUP\"\n");
}

// Lets the write go through untouched and garbles a single character of the read-back. This needs
// the exact number of characters that the radio sends during the write, so a first radio without a
// fault is written to count them.
TEST_F(BenchTest, WriteVerifyReportsARadioThatGivesBackOtherBytes)
{
    const RadioType type = RadioType::type_b;
    const std::string file = data_file("radio.dat", good_configuration(type));
    bench.radio("clean", radio_options(type));
    ASSERT_EQ(run({"-q", "write", "--type", "B", "--port", "clean", file}).code, 0);
    const int write_chars = bench.radio("clean").stats().chars_sent;

    // The read-back: the link check's and the begin command's echoes, the 22
    // radio-wide bytes (a system echo and two data characters each), then system
    // 1's address 0, its mode byte, whose second data character comes back with
    // its lowest bit flipped.
    const int radio_wide_bytes = 22, chars_per_byte = 3;
    // The garbled character is number 2 + 22 * 3 + 3 = 71 after the write. A change to the order
    // in which a read asks for its bytes moves this position.
    bench.radio("radio", radio_options(type, SimFault::garble, write_chars + 2 + radio_wide_bytes * chars_per_byte + 3));
    CliResult w = run({"-q", "write", "--verify", "--type", "B", "--port", "radio", file});
    // Code 1 and not 3: the line kept working and only a value was wrong.
    EXPECT_EQ(w.code, 1) << w.err;
    EXPECT_EQ(w.err, "chanwise-cli: Verify failed: section 0 differs\n");
    // One flipped bit in the mode byte is enough to turn one valid mode into another, which is why
    // the report names the mode and not just the byte.
    EXPECT_EQ(w.out, "section 0 differs (bytes 0-0)\nsystems[1].mode: KDX - Standard -> KDX - Group Scan\n");
}

// Covers a radio that stops during a read, a radio that does not answer at all and a control unit
// that does not answer, each with its own message but the same exit code.
TEST_F(BenchTest, LinkFailuresEndWithCodeThreeAndAFailedReadWritesNoFile)
{
    const std::string file = data_file("radio.dat", good_configuration(RadioType::type_p));
    // This radio falls silent after 300 characters, when the read has some of the 2048 bytes but
    // not all.
    bench.radio("dies", radio_options(RadioType::type_p, SimFault::stop_after, 300));
    CliResult r = run({"-q", "read", "--type", "P", "--port", "dies", "--out", path("back.dat"), "--image", path("back.img")});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "chanwise-cli: Cannot Receive From Radio Link\n");
    // The folder is listed before a.dat and ctrlunit.dat are added further down. Only the input
    // file may be there: no data file, no image and no partly written file under some other name.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"radio.dat"});

    bench.radio("silent", radio_options(RadioType::type_a, SimFault::silent));
    r = run({"-q", "write", "--type", "A", "--port", "silent", data_file("a.dat", good_configuration(RadioType::type_a))});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "chanwise-cli: No Response from Radio Link.\n");
    // The unit takes its own fault type, and the message names the control unit instead of the
    // radio link.
    bench.unit("unit", unit_options(RadioType::kdx_control_unit, UnitSimFault::silent));
    put_file(path("ctrlunit.dat"), message_file_bytes(sample_messages()));
    r = run({"-q", "write", "--type", "kdx-unit", "--port", "unit", path("ctrlunit.dat")});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "chanwise-cli: No Response from Control Unit.\n");
}

// The same transfer is run with the terminal flag off, on, and on with --quiet, comparing what
// reaches the error stream.
TEST_F(BenchTest, ProgressLinesOffATerminalABarOnOneAndNothingWhenQuiet)
{
    const std::string file = data_file("radio.dat", good_configuration(RadioType::type_a));
    bench.radio("radio", radio_options(RadioType::type_a));

    CliResult lines = run({"write", "--type", "A", "--port", "radio", file});
    ASSERT_EQ(lines.code, 0) << lines.err;
    std::string expected;
    // A Type A write covers sections 1 to 10, so ten lines are expected and nothing besides them.
    for (int k = 1; k <= 10; ++k) expected += "section " + std::to_string(k) + " of 10\n";
    EXPECT_EQ(lines.err, expected);

    CliResult bar = run({"write", "--type", "A", "--port", "radio", file}, true);
    ASSERT_EQ(bar.code, 0) << bar.err;
    // Carriage return and the terminal sequence for erasing the line come before each new drawing
    // of the bar, so a shorter text leaves no remains of a longer one.
    EXPECT_NE(bar.err.find("\r\x1b[2K["), std::string::npos);
    EXPECT_NE(bar.err.find("section 10 of 10"), std::string::npos);
    EXPECT_NE(bar.err.find("100%"), std::string::npos);
    // The bar ends with a newline, so whatever is printed next starts on a line of its own.
    EXPECT_EQ(bar.err.back(), '\n');

    // --quiet wins over the terminal flag.
    CliResult quiet = run({"--quiet", "write", "--type", "A", "--port", "radio", file}, true);
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.err, "");

    put_file(path("ctrlunit.dat"), message_file_bytes(sample_messages()));
    bench.unit("unit", unit_options(RadioType::kdx_control_unit));
    CliResult pages = run({"read", "--type", "kdx-unit", "--port", "unit", "--out", path("back.dat")});
    ASSERT_EQ(pages.code, 0) << pages.err;
    // The string still holds the section lines from above and is used again for the pages.
    expected.clear();
    for (int k = 1; k <= 8; ++k) expected += "page " + std::to_string(k) + " of 8\n";
    EXPECT_EQ(pages.err, expected);
}

// Three radios get one file in a single command, and the middle one stops answering. The other two
// must still be written and verified, and the result must tell the three apart.
TEST_F(BenchTest, SeveralRadiosAtOnceEachGetTheImageAndOneFailingStopsNoOther)
{
    const RadioType type = RadioType::type_c;
    const RadioConfiguration config = good_configuration(type);
    const std::string file = data_file("radio.dat", config);
    bench.radio("first", radio_options(type));
    // Stops after 40 characters, early in the transfer.
    bench.radio("broken", radio_options(type, SimFault::stop_after, 40));
    bench.radio("third", radio_options(type));

    CliResult r = run({"write", "--type", "C", "--port", "first", "--port", "broken", "--port", "third", "--verify", file});
    // The exit code is that of the failed radio, although two of the three went through.
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(bench.radio("first").image().bytes, encoded(config, type).bytes);
    EXPECT_EQ(bench.radio("third").image().bytes, encoded(config, type).bytes);
    // The summary follows the order of the --port options, not the order in which the radios
    // finish.
    EXPECT_EQ(r.out, "first: OK\nbroken: No Response from Radio Link\nthird: OK\n");
    EXPECT_NE(r.err.find("chanwise-cli: broken: No Response from Radio Link\n"), std::string::npos);
    // With several ports each progress line starts with the port's name, since lines of different
    // radios can come mixed.
    EXPECT_NE(r.err.find("third: section 16 of 16\n"), std::string::npos);

    // One port given twice is refused as a usage error; two transfers on the same line would
    // disturb each other.
    CliResult twice = run({"write", "--type", "C", "--port", "first", "--port", "first", file});
    EXPECT_EQ(twice.code, 2);
}

// Takes the characters and the ticks of a single write as the measure, then writes three radios in
// one command and expects the same two numbers on every line.
TEST_F(BenchTest, ThreeRadiosAreWrittenSideBySideEachAsFastAsOneAlone)
{
    const RadioType type = RadioType::type_p;
    const RadioConfiguration config = good_configuration(type);
    const std::string file = data_file("radio.dat", config);
    bench.radio("one", radio_options(type));
    ASSERT_EQ(run({"-q", "write", "--type", "P", "--port", "one", file}).code, 0);
    // Both values are read before the fleet is set up: the count also gives the halfway point for
    // meet_after().
    const int chars = bench.sent("one");
    const Ticks single = bench.now("one");

    // Halfway through, each line waits until the other two are halfway too: a
    // command that wrote one radio after the other would never get past.
    const std::vector<std::string> fleet{"r1", "r2", "r3"};
    for (const std::string& r : fleet) bench.radio(r, radio_options(type));
    // Must be set before the run, as the lines check for the meeting while they carry characters.
    bench.meet_after(chars / 2, fleet);
    CliResult r = run({"write", "--type", "P", "--port", "r1", "--port", "r2", "--port", "r3", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(bench.met());
    EXPECT_EQ(r.out, "r1: OK\nr2: OK\nr3: OK\n");
    for (const std::string& radio : fleet) {
        SCOPED_TRACE(radio);
        EXPECT_EQ(bench.radio(radio).image().bytes, encoded(config, type).bytes);
        EXPECT_EQ(bench.sent(radio), chars);
        // Exact equality is possible because the bench runs on virtual time, which the load of the
        // machine does not touch.
        EXPECT_EQ(bench.now(radio), single);  // on its own line, in as many ticks as one alone
    }
}

// A Type A radio may have eight systems only. It is addressed with the same --type A, so write,
// verify and read have to cope with the smaller radio by themselves.
TEST_F(BenchTest, ATypeARadioWithEightSystemsIsWrittenVerifiedAndReadAsSuch)
{
    RadioConfiguration config = good_configuration(RadioType::type_a);
    const std::string file = data_file("radio.dat", config);
    SimOptions eight = radio_options(RadioType::type_a);
    // Starts from the usual Type A options and changes the model alone, so the difference in size
    // is what is being tested.
    eight.radio = SimRadio::type_a8;
    bench.radio("radio", eight);

    CliResult w = run({"-q", "write", "--verify", "--type", "A", "--port", "radio", file});
    ASSERT_EQ(w.code, 0) << w.err << w.out;
    CliResult r = run({"-q", "read", "--type", "A", "--port", "radio", "--out", path("back.dat")});
    ASSERT_EQ(r.code, 0) << r.err;
    // The comparison runs over system_count_of(type_a) systems, so those that this radio lacks
    // must come back with the same mode as in the file.
    EXPECT_EQ(in_use_differences(config, parsed(file_bytes(path("back.dat"))), RadioType::type_a), "");
}

TEST_F(BenchTest, WriteSendsAKeptImageUnchanged)
{
    // A backup read from one radio goes back into another as it is, bytes the
    // encoder would never make included.
    EepromImage odd{};
    // Fills the image with a running pattern kept to one byte: 3, 10, 17 and so on, with byte 36
    // being 255 and byte 37 wrapping to 6. Any 256 bytes in a row differ from one another, so a
    // block stored in a neighbour's place shows up.
    for (int i = 0; i < eeprom_image_size; ++i) odd.bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    bench.radio("first", radio_options(RadioType::type_p)).set_image(odd);
    // The read saves both forms: the image for the write below, and the data file for the check
    // that the two cannot be given together.
    ASSERT_EQ(run({"-q", "read", "--type", "P", "--port", "first", "--out", path("backup.dat"), "--image", path("backup.img")})
                  .code,
              0);
    bench.radio("second", radio_options(RadioType::type_p));
    CliResult w = run({"-q", "write", "--type", "P", "--port", "second", "--image", path("backup.img"), "--verify"});
    ASSERT_EQ(w.code, 0) << w.err;
    // The pattern arrives whole, which it would not if the image were decoded and encoded again on
    // its way.
    EXPECT_EQ(bench.radio("second").image().bytes, odd.bytes);

    // Two sources for one write are refused as a usage error.
    CliResult both = run({"write", "--type", "P", "--image", path("backup.img"), path("backup.dat")});
    EXPECT_EQ(both.code, 2);
    EXPECT_NE(both.err.find("give either FILE.dat or --image FILE.img"), std::string::npos) << both.err;
}

// A Type A radio is not given group scan systems silently: the write is refused unless
// --convert-group-scan is there, and then the image must be the one of the unchanged
// configuration.
TEST_F(BenchTest, TypeAGroupScanSystemsAreWrittenOnlyWhenTheConversionIsAsked)
{
    RadioConfiguration c = good_configuration(RadioType::type_a);
    c.options.system_mode[0] = SystemMode::kdx_group_scan;
    const std::string file = data_file("scan.dat", c);
    bench.radio("radio", radio_options(RadioType::type_a));

    CliResult refused = run({"-q", "write", "--type", "A", "--port", "radio", file});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err.rfind("chanwise-cli: Radio contains system(s) defined as KDX - Scan.", 0), 0u) << refused.err;
    // No link check was sent, so the refusal came before the radio was spoken to.
    EXPECT_EQ(bench.radio("radio").stats().link_checks, 0);

    CliResult converted = run({"-q", "write", "--type", "A", "--convert-group-scan", "--port", "radio", file});
    ASSERT_EQ(converted.code, 0) << converted.err;
    // good_configuration() without the change of mode is what is expected, so the conversion
    // brings system 1 back to the mode it has there and touches nothing else in the image.
    EXPECT_EQ(bench.radio("radio").image().bytes, encoded(good_configuration(RadioType::type_a), RadioType::type_a).bytes);
}

TEST_F(BenchTest, EveryImageReadOrWrittenIsKeptUnderBackups)
{
    // As the screens do, each transfer leaves what went over the line (and the
    // worksheet it stands for) under backups/; a script started without a
    // folder for them keeps none.
    EepromImage held{};
    // A second pattern, 1, 6, 11 and so on, wrapping to 0 at byte 51. It cannot be mistaken for
    // the encoded configuration that the write sends later.
    for (int i = 0; i < eeprom_image_size; ++i) held.bytes[i] = static_cast<std::uint8_t>(i * 5 + 1);
    bench.radio("radio", radio_options(RadioType::type_p)).set_image(held);
    const std::string data = data_file("good.dat", good_configuration(RadioType::type_p));
    // Does what run_cli() does, but passes the scratch folder as the last argument, the place
    // under which backups are kept. It returns just the exit code and drops both outputs.
    auto run_kept = [&](std::vector<std::string> args) {
        // The arguments are taken by value and the name goes in before argv is filled, because an
        // insertion can move the strings and leave earlier c_str() pointers dangling.
        args.insert(args.begin(), "chanwise-cli");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        return run_chanwise_cli(static_cast<int>(argv.size()), argv.data(), out, err, false, &bench, dir);
    };
    // The read has to come first: the write after it replaces the pattern in the radio's memory.
    ASSERT_EQ(run_kept({"-q", "read", "--type", "P", "--port", "radio", "--out", path("read.dat")}), 0);
    ASSERT_EQ(run_kept({"-q", "write", "--type", "P", "--port", "radio", data}), 0);
    // Runs without a backup folder, so the count of four below also shows that this read added
    // nothing.
    ASSERT_EQ(run({"-q", "read", "--type", "P", "--port", "radio", "--out", path("unkept.dat")}).code, 0);

    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(path("backups"))) kept.push_back(e.path().filename());
    ASSERT_EQ(kept.size(), 4u);  // one read and one write, each an image and a data file
    // Finds a file by the end of its name, as the order of a directory listing is not fixed and
    // the start of the name is left open. It returns an empty string if there is none, which fails
    // the checks below.
    auto kept_as = [&](const std::string& ending) {
        for (const std::string& k : kept) {
            if (k.size() > ending.size() && k.compare(k.size() - ending.size(), ending.size(), ending) == 0) return k;
        }
        return std::string();
    };
    const std::string read_img = kept_as("-read.img"), write_img = kept_as("-write.img");
    EXPECT_NE(read_img.find("-typeP-read.img"), std::string::npos) << read_img;
    EXPECT_NE(write_img.find("-typeP-write.img"), std::string::npos) << write_img;
    const std::vector<std::uint8_t> held_bytes(held.bytes.begin(), held.bytes.end());
    EXPECT_EQ(file_bytes(path("backups/" + read_img)), held_bytes);
    const EepromImage sent = encoded(good_configuration(RadioType::type_p), RadioType::type_p);
    EXPECT_EQ(file_bytes(path("backups/" + write_img)), std::vector<std::uint8_t>(sent.bytes.begin(), sent.bytes.end()));
    // Exchanges the four characters ".img" for ".dat": the two files of one transfer share the
    // rest of their name. The data file kept for the write must equal the one that was given.
    EXPECT_EQ(file_bytes(path("backups/" + write_img.substr(0, write_img.size() - 4) + ".dat")), file_bytes(data));
}

}  // namespace
