// read, write and verify against simulated radios and control units on
// pseudo-terminals.
#include <filesystem>

#include "cli_fixture.h"
#include "codec/control_unit_image.h"
#include "codec/eeprom_codec.h"
#include "sim_port.h"
#include "storage/message_file.h"

namespace {

constexpr RadioType radio_types[] = {RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c};
constexpr RadioType unit_types[] = {RadioType::kdx_control_unit, RadioType::corvane_control_unit};

EepromImage encoded(RadioConfiguration config, RadioType type)
{
    EepromImage image{};
    EXPECT_TRUE(encode_eeprom(config, type, image).ok);
    return image;
}

RadioConfiguration parsed(const std::vector<std::uint8_t>& bytes)
{
    RadioConfiguration c{};
    EXPECT_EQ(parse_data_file(bytes.data(), bytes.size(), c), ParseOutcome::ok);
    return c;
}

std::vector<std::uint8_t> bytes_of(const EepromImage& image) { return {image.bytes.begin(), image.bytes.end()}; }

// Messages with texts to recognise, as a ctrlunit.dat file.
ControlUnitMessages sample_messages()
{
    ControlUnitMessages m{};
    set_default_messages(m);
    set_slot_text(m.systems[0].group_message[0], cu_text_size, "FIRE NORTH");
    set_slot_text(m.systems[15].group_message[9], cu_text_size, "LAST GROUP");
    set_slot_text(m.status.status_message[5], cu_text_size, " EN ROUTE ");
    m.header.turn_off_delay = 3;
    return m;
}

std::string unpadded(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

int control_unit_groups(RadioType unit) { return unit == RadioType::corvane_control_unit ? 11 : 10; }


// Where the image of good_configuration() holds system 1's first KDX channel,
// found as the first byte that changes with it, and the byte it then holds.
std::pair<int, std::uint8_t> first_channel_byte(RadioType type)
{
    RadioConfiguration other = good_configuration(type);
    other.kdx[0].channels[0].channel = 302;
    const EepromImage a = encoded(good_configuration(type), type), b = encoded(other, type);
    for (int i = 0; i < eeprom_image_size; ++i) {
        if (a.bytes[i] != b.bytes[i]) return {i, b.bytes[i]};
    }
    ADD_FAILURE() << "the channel changes nothing in the image";
    return {0, 0};
}

TEST_F(CliTest, WriteThenReadGivesBackTheSameDataFile)
{
    for (RadioType type : radio_types) {
        SCOPED_TRACE(type_arg(type));
        const RadioConfiguration config = good_configuration(type);
        const std::string file = data_file("radio.dat", config);
        RadioPort radio(radio_options(type));

        CliResult w = run_cli({"--quiet", "write", "--type", type_arg(type), "--port", radio.path(), file});
        ASSERT_EQ(w.code, 0) << w.err;
        EXPECT_EQ(w.err, "");
        EXPECT_EQ(w.out, "");
        EXPECT_EQ(radio.sim.image().bytes, encoded(config, type).bytes);

        CliResult r = run_cli({"read", "-q", "--type", type_arg(type), "--port", radio.path(), "--out", path("back.dat"),
                               "--image", path("back.img")});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(file_bytes(path("back.img")), bytes_of(radio.sim.image()));
        EXPECT_EQ(in_use_differences(config, parsed(file_bytes(path("back.dat"))), type), "");
    }
}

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
        std::memcpy(&read, back.data() + 1, sizeof read);
        for (int s = 0; s < cu_systems; ++s) {
            for (int g = 0; g < control_unit_groups(unit); ++g) EXPECT_EQ(unpadded(group_text(read, s, g)), unpadded(group_text(m, s, g)));
        }
        for (int k = 0; k < cu_status_texts; ++k) EXPECT_EQ(unpadded(status_text(read, k)), unpadded(status_text(m, k)));
        EXPECT_EQ(read.header.turn_off_delay, m.header.turn_off_delay);
    }
}

TEST_F(CliTest, VerifyReportsARadioWhoseMemoryWasChangedBehindItsBack)
{
    for (RadioType type : radio_types) {
        SCOPED_TRACE(type_arg(type));
        const RadioConfiguration config = good_configuration(type);
        const std::string file = data_file("radio.dat", config);
        RadioPort radio(radio_options(type));

        CliResult w = run_cli({"-q", "write", "--verify", "--type", type_arg(type), "--port", radio.path(), file});
        ASSERT_EQ(w.code, 0) << w.err;
        CliResult v = run_cli({"-q", "verify", "--type", type_arg(type), "--port", radio.path(), file});
        EXPECT_EQ(v.code, 0) << v.err;
        EXPECT_EQ(v.out, "");

        EepromImage changed = radio.sim.image();
        const auto [at, value] = first_channel_byte(type);
        changed.bytes[at] = value;
        radio.sim.set_image(changed);
        v = run_cli({"-q", "verify", "--type", type_arg(type), "--port", radio.path(), file});
        EXPECT_EQ(v.code, 1);
        const std::string section = std::to_string(at / 128);
        const std::string bytes = std::to_string(at % 128);
        EXPECT_EQ(v.err, "chanwise-cli: Verify failed: section " + section + " differs\n");
        EXPECT_EQ(v.out, "section " + section + " differs (bytes " + bytes + "-" + bytes + ")\nsystem 1: KDX record differs\n");
    }
}

TEST_F(CliTest, VerifyLooksOnlyAtTheBytesAWriteSends)
{
    // A Type A write sends the first 64 bytes of sections 1 to 10.
    const RadioConfiguration config = good_configuration(RadioType::type_a);
    const std::string file = data_file("radio.dat", config);
    RadioPort radio(radio_options(RadioType::type_a));
    EepromImage held = encoded(config, RadioType::type_a);
    held.bytes[0] ^= 0xFF;            // section 0 is not written
    held.bytes[3 * 128 + 100] ^= 0xFF; // nor the second half of a section
    radio.sim.set_image(held);
    CliResult v = run_cli({"-q", "verify", "--type", "A", "--port", radio.path(), file});
    EXPECT_EQ(v.code, 0) << v.err << v.out;
}

TEST_F(CliTest, ControlUnitVerifyNamesThePageAndTheText)
{
    const RadioType unit = RadioType::corvane_control_unit;
    put_file(path("ctrlunit.dat"), message_file_bytes(sample_messages()));
    UnitPort port(unit_options(unit));
    ASSERT_EQ(run_cli({"-q", "write", "--verify", "--type", "corvane-unit", "--port", port.path(), path("ctrlunit.dat")}).code, 0);

    ControlUnitImage changed = port.sim.image();
    changed.bytes[cu_group_slot_at(15, 9)] = 'X';  // system 16, group 10: page 2
    port.sim.set_image(changed);
    CliResult v = run_cli({"-q", "verify", "--type", "corvane-unit", "--port", port.path(), path("ctrlunit.dat")});
    EXPECT_EQ(v.code, 1);
    EXPECT_EQ(v.err, "chanwise-cli: Verify failed: page " + std::to_string(cu_group_slot_at(15, 9) / 256) + " differs\n");
    EXPECT_NE(v.out.find("system 16 group 10: text differs\n"), std::string::npos) << v.out;
}

TEST_F(CliTest, WriteVerifyReportsARadioThatGivesBackOtherBytes)
{
    const RadioType type = RadioType::type_b;
    const std::string file = data_file("radio.dat", good_configuration(type));
    int write_chars = 0;
    {
        RadioPort radio(radio_options(type));
        ASSERT_EQ(run_cli({"-q", "write", "--type", "B", "--port", radio.path(), file}).code, 0);
        write_chars = radio.sim.stats().chars_sent;
    }
    // The read-back: the link check's and the begin command's echoes, the 22
    // radio-wide bytes (a system echo and two data characters each), then system
    // 1's address 0, its mode byte, whose second data character comes back with
    // its lowest bit flipped.
    const int radio_wide_bytes = 22, chars_per_byte = 3;
    RadioPort radio(radio_options(type, SimFault::garble, write_chars + 2 + radio_wide_bytes * chars_per_byte + 3));
    CliResult w = run_cli({"-q", "write", "--verify", "--type", "B", "--port", radio.path(), file});
    EXPECT_EQ(w.code, 1) << w.err;
    EXPECT_EQ(w.err, "chanwise-cli: Verify failed: section 0 differs\n");
    EXPECT_EQ(w.out, "section 0 differs (bytes 0-0)\nsystem 1: mode differs\n");
}

TEST_F(CliTest, LinkFailuresEndWithCodeThreeAndAFailedReadWritesNoFile)
{
    const std::string file = data_file("radio.dat", good_configuration(RadioType::type_p));
    {
        RadioPort radio(radio_options(RadioType::type_p, SimFault::stop_after, 300));
        CliResult r = run_cli({"-q", "read", "--type", "P", "--port", radio.path(), "--out", path("back.dat"), "--image",
                               path("back.img")});
        EXPECT_EQ(r.code, 3);
        EXPECT_EQ(r.err.rfind("chanwise-cli: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("Radio Link"), std::string::npos) << r.err;
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"radio.dat"});

    CliResult missing = run_cli({"-q", "write", "--type", "P", "--port", path("ttyUSB9"), file});
    EXPECT_EQ(missing.code, 3);
    EXPECT_EQ(missing.err, "chanwise-cli: Cannot open serial port " + path("ttyUSB9") + ": No such file or directory\n");
}

TEST_F(CliTest, ProgressLinesOffATerminalABarOnOneAndNothingWhenQuiet)
{
    const std::string file = data_file("radio.dat", good_configuration(RadioType::type_a));
    RadioPort radio(radio_options(RadioType::type_a));

    CliResult lines = run_cli({"write", "--type", "A", "--port", radio.path(), file});
    ASSERT_EQ(lines.code, 0) << lines.err;
    std::string expected;
    for (int k = 1; k <= 10; ++k) expected += "section " + std::to_string(k) + " of 10\n";
    EXPECT_EQ(lines.err, expected);

    CliResult bar = run_cli({"write", "--type", "A", "--port", radio.path(), file}, true);
    ASSERT_EQ(bar.code, 0) << bar.err;
    EXPECT_NE(bar.err.find("\r\x1b[2K["), std::string::npos);
    EXPECT_NE(bar.err.find("section 10 of 10"), std::string::npos);
    EXPECT_NE(bar.err.find("left"), std::string::npos);
    EXPECT_NE(bar.err.find("100%"), std::string::npos);
    EXPECT_EQ(bar.err.back(), '\n');

    CliResult quiet = run_cli({"--quiet", "write", "--type", "A", "--port", radio.path(), file}, true);
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.err, "");
}

TEST_F(CliTest, SeveralRadiosAtOnceEachGetTheImageAndOneFailingStopsNoOther)
{
    const RadioType type = RadioType::type_c;
    const RadioConfiguration config = good_configuration(type);
    const std::string file = data_file("radio.dat", config);
    RadioPort first(radio_options(type));
    RadioPort broken(radio_options(type, SimFault::stop_after, 40));
    RadioPort third(radio_options(type));

    CliResult r = run_cli({"write", "--type", "C", "--port", first.path(), "--port", broken.path(), "--port",
                           third.path(), "--verify", file});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(first.sim.image().bytes, encoded(config, type).bytes);
    EXPECT_EQ(third.sim.image().bytes, encoded(config, type).bytes);
    EXPECT_EQ(r.out, first.path() + ": OK\n" + broken.path() + ": No Response from Radio Link\n" + third.path() +
                         ": OK\n");
    EXPECT_NE(r.err.find("chanwise-cli: " + broken.path() + ": No Response from Radio Link\n"), std::string::npos);
    EXPECT_NE(r.err.find(third.path() + ": section 16 of 16\n"), std::string::npos);

    CliResult twice = run_cli({"write", "--type", "C", "--port", first.path(), "--port", first.path(), file});
    EXPECT_EQ(twice.code, 2);
}

}  // namespace

namespace {

TEST_F(CliTest, WriteSendsAKeptImageUnchanged)
{
    // A backup read from one radio goes back into another as it is, bytes the
    // encoder would never make included.
    RadioPort first(radio_options(RadioType::type_p));
    EepromImage odd{};
    for (int i = 0; i < eeprom_image_size; ++i) odd.bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    first.sim.set_image(odd);
    ASSERT_EQ(run_cli({"-q", "read", "--type", "P", "--port", first.path(), "--out", path("backup.dat"), "--image",
                       path("backup.img")})
                  .code,
              0);
    RadioPort second(radio_options(RadioType::type_p));
    CliResult w = run_cli({"-q", "write", "--type", "P", "--port", second.path(), "--image", path("backup.img"), "--verify"});
    ASSERT_EQ(w.code, 0) << w.err;
    EXPECT_EQ(second.sim.image().bytes, odd.bytes);

    CliResult both = run_cli({"write", "--type", "P", "--image", path("backup.img"), path("backup.dat")});
    EXPECT_EQ(both.code, 2);
    EXPECT_NE(both.err.find("give either FILE.dat or --image FILE.img"), std::string::npos) << both.err;
}

TEST_F(CliTest, TypeAGroupScanSystemsAreWrittenOnlyWhenTheConversionIsAsked)
{
    RadioConfiguration c = good_configuration(RadioType::type_a);
    c.options.system_mode[0] = SystemMode::kdx_group_scan;
    const std::string file = data_file("scan.dat", c);
    RadioPort radio(radio_options(RadioType::type_a));

    CliResult refused = run_cli({"-q", "write", "--type", "A", "--port", radio.path(), file});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err.rfind("chanwise-cli: Radio contains system(s) defined as KDX - Scan.", 0), 0u) << refused.err;
    EXPECT_EQ(radio.sim.stats().link_checks, 0);

    CliResult converted = run_cli({"-q", "write", "--type", "A", "--convert-group-scan", "--port", radio.path(), file});
    ASSERT_EQ(converted.code, 0) << converted.err;
    EXPECT_EQ(radio.sim.image().bytes, encoded(good_configuration(RadioType::type_a), RadioType::type_a).bytes);
}

}  // namespace
