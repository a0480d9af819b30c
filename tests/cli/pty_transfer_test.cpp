// The real line: read and write through pseudo-terminals to simulated radios
// and control units, as to a serial device.
#include "cli_fixture.h"
#include "codec/control_unit_image.h"
#include "link/device_port.h"
#include "sim_port.h"

namespace {

// Runs the program without a LineOpener, so it opens a pseudo-terminal by its path just as it
// would a serial device, while a simulator answers at the other end. RadioPort and UnitPort supply
// that path and give access to the simulated memory through `sim`. The transfer tests write a
// file, look at the memory directly, then read it back and compare. The remaining tests cover a
// port that is missing, one that is in use, and the trace file.
constexpr RadioType radio_types[] = {RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c};
constexpr RadioType unit_types[] = {RadioType::kdx_control_unit, RadioType::corvane_control_unit};

// Turns the image into the vector type that file_bytes() returns, so the two can be compared
// directly.
std::vector<std::uint8_t> bytes_of(const EepromImage& image) { return {image.bytes.begin(), image.bytes.end()}; }

// Removes blanks at the end only: " EN ROUTE " becomes " EN ROUTE", and a text of nothing but
// blanks becomes empty. The emptiness test in the loop keeps back() from being called on an empty
// string.
std::string unpadded(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// How many group texts per system the round trip compares: 11 for the Corvane unit, 10 for the KDX
// unit.
int control_unit_groups(RadioType unit) { return unit == RadioType::corvane_control_unit ? 11 : 10; }

// Checks each type in two steps, the radio's memory after the write and the files after the read,
// so a mistake made alike in both directions cannot cancel itself out.
TEST_F(CliTest, WriteThenReadGivesBackTheSameDataFile)
{
    for (RadioType type : radio_types) {
        SCOPED_TRACE(type_arg(type));
        const RadioConfiguration config = good_configuration(type);
        const std::string file = data_file("radio.dat", config);
        RadioPort radio(radio_options(type));

        // --quiet stands before the command here and -q after it in the read below; both forms and
        // both places have to work.
        CliResult w = run_cli({"--quiet", "write", "--type", type_arg(type), "--port", radio.path(), file});
        ASSERT_EQ(w.code, 0) << w.err;
        EXPECT_EQ(w.err, "");
        EXPECT_EQ(w.out, "");
        // The whole memory is compared, so bytes that a write does not send, such as half of each
        // Type A section, must already agree in the fresh simulated radio.
        EXPECT_EQ(radio.sim.image().bytes, encoded(config, type).bytes);

        CliResult r = run_cli({"read", "-q", "--type", type_arg(type), "--port", radio.path(), "--out", path("back.dat"),
                               "--image", path("back.img")});
        ASSERT_EQ(r.code, 0) << r.err;
        // The --image file holds the memory exactly as it was read, whereas the data file has been
        // decoded and is compared by its records in use.
        EXPECT_EQ(file_bytes(path("back.img")), bytes_of(radio.sim.image()));
        EXPECT_EQ(in_use_differences(config, parsed(file_bytes(path("back.dat"))), type), "");
    }
}

// The same round trip for control units, with the message file in place of the data file; the
// texts need a looser comparison than the bytes.
TEST_F(CliTest, ControlUnitWriteThenReadGivesBackTheSameMessages)
{
    for (RadioType unit : unit_types) {
        SCOPED_TRACE(type_arg(unit));
        const ControlUnitMessages m = sample_messages();
        put_file(path("ctrlunit.dat"), message_file_bytes(m));
        UnitPort port(unit_options(unit));

        CliResult w = run_cli({"-q", "write", "--type", type_arg(unit), "--port", port.path(), path("ctrlunit.dat")});
        ASSERT_EQ(w.code, 0) << w.err;
        ControlUnitImage expected;
        encode_control_unit_image(m, unit, expected);
        EXPECT_EQ(port.sim.image().bytes, expected.bytes);

        CliResult r = run_cli({"-q", "read", "--type", type_arg(unit), "--port", port.path(), "--out", path("back.dat")});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // The unit keeps its texts padded with blanks to their full length.
        const std::vector<std::uint8_t> back = file_bytes(path("back.dat"));
        ASSERT_EQ(back.size(), static_cast<std::size_t>(cu_file_size));
        ControlUnitMessages read{};
        // Skips the marker byte in front of the messages; the size check above keeps the copy
        // within the file.
        std::memcpy(&read, back.data() + 1, sizeof read);
        for (int s = 0; s < cu_systems; ++s) {
            // Both sides are unpadded, because the text from the file may be shorter than the one
            // the unit returns filled up with blanks.
            for (int g = 0; g < control_unit_groups(unit); ++g) EXPECT_EQ(unpadded(group_text(read, s, g)), unpadded(group_text(m, s, g)));
        }
        for (int k = 0; k < cu_status_texts; ++k) EXPECT_EQ(unpadded(status_text(read, k)), unpadded(status_text(m, k)));
        EXPECT_EQ(read.header.turn_off_delay, m.header.turn_off_delay);
    }
}

// The path lies in the scratch folder, where nothing has that name, so the result does not depend
// on the devices of the machine.
TEST_F(CliTest, ADeviceThatCannotBeOpenedIsALinkFailure)
{
    const std::string file = data_file("radio.dat", good_configuration(RadioType::type_p));
    CliResult missing = run_cli({"-q", "write", "--type", "P", "--port", path("ttyUSB9"), file});
    EXPECT_EQ(missing.code, 3);
    // Checks only that the error begins with this line; the hint that follows is looked for by the
    // command it names.
    EXPECT_EQ(missing.err.rfind("chanwise-cli: Cannot open serial port " + path("ttyUSB9") + ": no such device.\n", 0), 0u)
        << missing.err;
    EXPECT_NE(missing.err.find("`chanwise-cli ports`"), std::string::npos) << missing.err;
}

// Holds the port open through a DevicePort while the command tries to open it too.
TEST_F(CliTest, APortHeldByAnotherProgramIsRefusedWithItsPid)
{
    RadioPort radio(radio_options(RadioType::type_a));
    DevicePort holder;
    ASSERT_FALSE(holder.open(radio.path()).failed());
    CliResult r = run_cli({"-q", "read", "--type", "A", "--port", radio.path(), "--out", path("back.dat")});
    EXPECT_EQ(r.code, 3);
    // The holder lives in the test's own process, so the pid reported is that of the test itself.
    EXPECT_EQ(r.err, "chanwise-cli: Cannot open serial port " + radio.path() + ": in use by another program (pid " +
                         std::to_string(::getpid()) + ").\n  End that program (or choose another port) and try again.\n");
}

// Runs a write and a verify with the same trace file, then goes through its lines, counting
// headings and the characters of each direction.
TEST_F(CliTest, TraceAppendsEveryByteOfTheTransferWithItsStep)
{
    const std::string file = data_file("radio.dat", good_configuration(RadioType::type_a));
    RadioPort radio(radio_options(RadioType::type_a));
    CliResult w = run_cli({"-q", "--trace", path("trace.txt"), "write", "--type", "A", "--port", radio.path(), file});
    ASSERT_EQ(w.code, 0) << w.err;
    CliResult again =
        run_cli({"-q", "--trace", path("trace.txt"), "verify", "--type", "A", "--port", radio.path(), file});
    ASSERT_EQ(again.code, 0) << again.err;

    std::ifstream in(path("trace.txt"));
    std::string line;
    int headings = 0, sent = 0, received = 0;
    bool link_check = false, block = false;
    while (std::getline(in, line)) {
        if (line.rfind("# chanwise trace", 0) == 0) {
            ++headings;
            continue;
        }
        // The first three fields are split at white space: a time stamp, the port's path, and >
        // for sent or < for received.
        std::istringstream ls(line);
        std::string stamp, port, direction;
        ls >> stamp >> port >> direction;
        EXPECT_EQ(port, radio.path());
        // The comparison yields 0 or 1, so adding it counts the lines of that direction.
        sent += direction == ">";
        received += direction == "<";
        link_check = link_check || line.find(" > 50  link check") != std::string::npos;
        block = block || line.find("  section 10 block 7") != std::string::npos;
    }
    EXPECT_EQ(headings, 2);  // appended, one heading per run
    EXPECT_TRUE(link_check);
    EXPECT_TRUE(block);
    // A Type A write sends 64 bytes, 8 blocks of 8, in each of 10 sections: 640 bytes, and at two
    // characters each 1280. The link check is sent on top of that, hence strictly more.
    EXPECT_GT(sent, 10 * 8 * 8 * 2);
    EXPECT_GT(received, 0);
}

}  // namespace
