// What the transfers keep and check beyond the link itself: a backup of every
// image that went over the line (with its worksheet), the read-back of Verify
// After Write, and Verify Radio against Worksheet against a radio whose memory
// was changed.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "link/sent_bytes.h"
#include "storage/config_file.h"
#include "storage/image_backups.h"
#include "transfer/transfer_command_fixture.h"

namespace fs = std::filesystem;

namespace {

// Reads the file unchanged, with no white space skipped. A file that cannot be opened gives an
// empty vector, which the size check or comparison in the caller then reports.
std::vector<std::uint8_t> bytes_of_file(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The command fixture is not parameterised itself, so the parameter interface is added here to run
// the same tests for several radio types.
class TransferKeeps : public TransferCommandTest, public ::testing::WithParamInterface<RadioType> {
protected:
    // The backups made so far, oldest first.
    std::vector<fs::path> backups() const
    {
        std::vector<fs::path> out;
        std::error_code ec;
        // With the error code given, a missing backup folder yields no entries instead of an
        // exception, and the caller's count of backups fails with a plain message.
        for (const auto& e : fs::directory_iterator(fs::path(dir) / backup_folder_name, ec)) {
            // The worksheet saved beside an image has the extension .dat and is not counted, so
            // one transfer adds one entry.
            if (e.path().extension() == ".img") out.push_back(e.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// One write and then one read against the same simulated radio. After each, the new .img file is
// compared with the bytes that crossed the line and the .dat file of the same name with the
// worksheet.
TEST_P(TransferKeeps, EveryTransferLeavesItsImageAndWorksheetUnderBackups)
{
    const RadioType type = GetParam();
    state.files.start_directory = dir;
    state.config = valid_configuration(type);
    set_radio_type(state, type);
    SimOptions opt;
    opt.radio = sim_radio_of(type);
    SimLink link(opt, filled_image(0));

    answer({'x'});
    write_configuration_command(context(), false, link.port);
    ASSERT_EQ(backups().size(), 1u);
    const fs::path written = backups()[0];
    EXPECT_NE(written.filename().string().find(std::string("-") + backup_type_name(type) + "-write.img"),
              std::string::npos);
    const std::vector<std::uint8_t> sent = bytes_of_file(written);
    ASSERT_EQ(sent.size(), 2048u);
    // Every byte the write put on the line is the radio's now, and the backup's.
    const MemoryBytes radio = link.sim().image().bytes;
    // A write does not have to send the full 2048 bytes. The mask marks those it sends, and the
    // rest are left out of the comparison because the radio keeps its own values there.
    const std::vector<bool> mask = bytes_a_write_sends(type, state.eeprom_image.bytes, false);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (mask[i]) {
            ASSERT_EQ(sent[i], radio[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(bytes_of_file(fs::path(written).replace_extension(".dat")), data_file_image(state.config));

    // Emptied first, so that the worksheet compared at the end must have come from the radio and
    // not from the write above.
    clear_worksheet(state);
    answer({'x', 'x'});
    read_configuration_command(context(), link.port);
    ASSERT_EQ(backups().size(), 2u);
    // Picks the file that is not the write's backup, so the test does not depend on how the two
    // names sort.
    const fs::path read = backups()[0] == written ? backups()[1] : backups()[0];
    EXPECT_NE(read.filename().string().find("-read"), std::string::npos);
    const std::vector<std::uint8_t> held = bytes_of_file(read);
    // Unlike the comparison with the radio below, this one covers the full image: the backup must
    // equal what the program holds after the read.
    EXPECT_EQ(held, std::vector<std::uint8_t>(state.eeprom_image.bytes.begin(), state.eeprom_image.bytes.end()));
    const std::vector<bool> read_mask = bytes_a_write_sends(type, state.eeprom_image.bytes, false);
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (read_mask[i]) {
            ASSERT_EQ(held[i], radio[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(bytes_of_file(fs::path(read).replace_extension(".dat")), data_file_image(state.config));
}

// Three stages on one radio: a write with its read-back, a verify that matches, and a verify after
// one byte was changed. The snapshots add up over the stages, 1, then 3, then 5, so the last box
// of each is at index 0, 2 and 4.
TEST_P(TransferKeeps, VerifyFindsTheSectionAChangedRadioDiffersIn)
{
    const RadioType type = GetParam();
    state.config = valid_configuration(type);
    set_radio_type(state, type);
    SimOptions opt;
    opt.radio = sim_radio_of(type);
    SimLink link(opt, filled_image(0));

    state.settings.verify_after_write = true;
    answer({'x'});
    write_configuration_command(context(), false, link.port);
    // A read-back that finds no difference adds no box of its own: the usual closing message is
    // the single snapshot.
    ASSERT_EQ(term.snapshots().size(), 1u);
    EXPECT_EQ(shot(0, link_top + 1, link_left + 5, 34), "Data was Transferred, Hit any key!") << whole(0);

    const RadioConfiguration worksheet = state.config;
    answer({'x', 'x'});
    verify_configuration_command(context(), link.port);
    ASSERT_EQ(term.snapshots().size(), 3u);
    EXPECT_EQ(shot(2, link_top + 1, link_left + 5, 41), "Radio matches the Worksheet, Hit any key!") << whole(2);

    // Someone changes a byte of system 3 behind the program's back.
    EepromImage changed = link.sim().image();
    const int section = 3;
    // Exclusive or with a value other than zero changes the byte whatever it held, so the test
    // needs no knowledge of the image.
    changed.section(section)[5] ^= 0x21;
    link.sim().set_image(changed);
    answer({'x', 'x'});
    verify_configuration_command(context(), link.port);
    ASSERT_EQ(term.snapshots().size(), 5u);
    const std::string text = "Verify failed: section " + std::to_string(section) + " differs";
    EXPECT_EQ(message_in(4, text.size()), text) << whole(4);
    // Verify reads the radio's data too, but must not decode it into the worksheet.
    EXPECT_TRUE(same_bytes(state.config, worksheet)) << "a verify changed the worksheet";
}

// The radio's name becomes the end of the test name, where GoogleTest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EachRadio, TransferKeeps,
                         ::testing::Values(RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c),
                         [](const auto& info) { return std::string(radio_name(info.param)); });

// A line on which, once the read-back has begun, the last data character of one
// byte comes over with its lowest bit flipped.
class GarbledReadBack : public SerialLine {
public:
    // Keeps a reference, so the wrapped line must outlive this object. Apart from receive_byte and
    // note_step, the calls are passed straight on.
    explicit GarbledReadBack(SerialLine& inner) : inner_(inner) {}
    void send_byte(std::uint8_t b) override { inner_.send_byte(b); }
    bool receive_queue_empty() override { return inner_.receive_queue_empty(); }
    int receive_byte() override
    {
        int c = inner_.receive_byte();
        // A negative result is neither counted nor changed. The count is not reset, so one
        // character is flipped in the life of the line: with taken_ at 2, the next character
        // received in the target step becomes the third.
        if (c >= 0 && in_target_ && ++taken_ == 3) c ^= 1;  // the echo, then two data characters
        return c;
    }
    void flush(int queues) override { inner_.flush(queues); }
    Ticks now() override { return inner_.now(); }
    void wait_for_input(Ticks deadline) override { inner_.wait_for_input(deadline); }
    void note_step(std::string_view step) override
    {
        // Stays set once the read-back has begun. Without it, a step of the same name during the
        // write would count as the target.
        reading_ = reading_ || step == "begin byte read";
        // Worked out anew at each step, so the target ends when the next step is noted. Steps
        // number systems from 1 and the failure message numbers sections from 0: "system 1 address
        // 5" is byte 5 of section 0.
        in_target_ = reading_ && step == "system 1 address 5";
        inner_.note_step(step);
    }

private:
    SerialLine& inner_;
    bool reading_ = false, in_target_ = false;
    int taken_ = 0;
};

// The radio stores the right bytes and the fault lies in the read-back alone. The command must
// still report a failure, because it can judge only by what it received.
TEST_F(TransferCommandTest, AWriteThatReadsBackOtherBytesIsNotReportedAsTransferred)
{
    state.config = valid_configuration(RadioType::type_b);
    set_radio_type(state, RadioType::type_b);
    state.settings.verify_after_write = true;
    SimOptions opt;
    opt.radio = SimRadio::type_bc;
    SimLink link(opt, filled_image(0));
    GarbledReadBack line(link.port);
    answer({' '});
    write_configuration_command(context(), false, line);
    ASSERT_EQ(term.snapshots().size(), 1u);
    const std::string text = "Verify failed: section 0 differs";
    EXPECT_EQ(message_in(0, text.size()), text) << whole(0);
    // Shows that the difference was made on the way back and not by the write.
    EXPECT_EQ(link.sim().image().section(0)[5], state.eeprom_image.section(0)[5]) << "the radio holds what was sent";
}

}  // namespace
