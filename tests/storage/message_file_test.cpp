/*
 * Checks how control unit messages are written to disk and read back, in a binary form of 2273
 * bytes and in an earlier text form that starts with a title line. The fixture holds one set of
 * messages, one image and one disk access object, and its wrappers pass these to the functions
 * under test. A typical test fills the messages, writes them, clears or changes them, reads the
 * file and compares memory. Reading the text form also fills the image. Several failure tests also
 * compare the messages with a copy taken before the call, since a refused file must not change
 * them.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <functional>

#include "codec/control_unit_image.h"
#include "model/message_data.h"
#include "storage/message_file.h"
#include "ctrlunit/test_files.h"

namespace {

// Every byte of the three blocks different, so a misplaced block shows.
void fill_pattern(ControlUnitMessages& m)
{
    auto* p = reinterpret_cast<unsigned char*>(&m);
    for (std::size_t i = 0; i < sizeof m; ++i) p[i] = static_cast<unsigned char>(i * 7 + 3);
}

class MessageFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare whole structures with memcmp, so they need to start from bytes that
        // are all known.
        std::memset(&messages, 0, sizeof messages);
        disk.on_critical_error = [this](int) {
            critical_error_abort = 1;  // no handler: every critical error is an Abort
            return false;
        };
    }

    // The message file operations on the test's message data and image.
    CuFileResult write_control_unit_file(const std::string& name)
    {
        // The leading colons are needed: without them the name would find this member function,
        // which hides the free function of the same name.
        return ::write_control_unit_file(messages, name, disk);
    }
    CuFileResult read_control_unit_file(const std::string& name, bool interactive)
    {
        return ::read_control_unit_file(messages, image, name, interactive, disk);
    }
    CuFileResult read_control_unit_system(const std::string& name, int source, int target)
    {
        return ::read_control_unit_system(messages, name, source, target, disk);
    }

    ScratchDir dir;
    ControlUnitMessages messages{};
    ControlUnitImage image{};
    DiskAccess disk;
    // A flag and not a count: the handler sets it to 1 however often it is called.
    int critical_error_abort = 0;
};

TEST_F(MessageFileTest, WrittenFileIs2273BytesAndReadsBackIdentically)
{
    fill_pattern(messages);
    ControlUnitMessages written = messages;
    std::string name = dir.file("ctrlunit.dat");
    ASSERT_TRUE(write_control_unit_file(name).ok);

    std::string bytes = read_file(name);
    ASSERT_EQ(bytes.size(), 2273u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x0A);
    // The file is one byte 0x0A, the header of 96 bytes, sixteen systems of 128 and the status
    // block of 128. Systems start at 97 and the status block at 97 + 2048 = 2145.
    EXPECT_EQ(std::memcmp(bytes.data() + 1, &written.header, 96), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 97 + 128 * 4, &written.systems[4], 128), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 2145, &written.status, 128), 0);

    // Cleared so that the comparison below can only pass with bytes that came from the file.
    std::memset(&messages, 0, sizeof messages);
    CuFileResult r = read_control_unit_file(name, true);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, nullptr);
    EXPECT_EQ(std::memcmp(&messages, &written, sizeof written), 0);
}

TEST_F(MessageFileTest, WritingOverALongerFileLeavesExactly2273Bytes)
{
    std::string name = dir.file("long.dat");
    write_file(name, std::string(5000, 'x'));
    ASSERT_TRUE(write_control_unit_file(name).ok);
    EXPECT_EQ(read_file(name).size(), 2273u);
}

TEST_F(MessageFileTest, AFailedWriteKeepsThePreviousFile)
{
    std::string name = dir.file("keep.dat");
    fill_pattern(messages);
    ASSERT_TRUE(write_control_unit_file(name).ok);
    std::string before = read_file(name);

    // A file size limit makes the write stop part-way (EFBIG), as a full disk would.
    std::memset(&messages, 0x55, sizeof messages);
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit small = old_limit;
    // Only the soft limit is lowered, to less than the 2273 bytes of a file. The hard limit stays,
    // so the old value can be set again without extra rights.
    small.rlim_cur = 1000;
    // Crossing the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the code under test can handle. The limit and then
    // the handler are put back before any check runs.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    CuFileResult r = write_control_unit_file(name);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(r.ok);
    // The result carries no text here; the failure is reported through the critical error handler
    // instead, as the flag below shows.
    EXPECT_EQ(r.message, nullptr);
    EXPECT_EQ(read_file(name), before);
    EXPECT_EQ(critical_error_abort, 1);
    // No temporary file is left behind.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(MessageFileTest, WriteIntoAMissingFolderFailsSilently)
{
    CuFileResult r = write_control_unit_file(dir.file("no/such/folder/x.dat"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, nullptr);
}

TEST_F(MessageFileTest, ShortBinaryFileFillsWhatItHolds)
{
    fill_pattern(messages);
    ControlUnitMessages before = messages;
    // The file holds the marker, the whole header and the first 10 bytes of system 1. These
    // replace what was in memory, and the bytes after them keep the pattern. A short file still
    // counts as read.
    std::string bytes(1 + 96 + 10, '\0');
    bytes[0] = 0x0A;
    bytes[1] = 6;  // turn_off_delay low byte
    write_file(dir.file("short.dat"), bytes);
    ASSERT_TRUE(read_control_unit_file(dir.file("short.dat"), true).ok);
    EXPECT_EQ(messages.header.turn_off_delay, 6);
    EXPECT_EQ(messages.systems[0].group_message[0][0], 0);
    EXPECT_EQ(std::memcmp(&messages.systems[0].group_message[0][10],
                          &before.systems[0].group_message[0][10], sizeof before - 96 - 10),
              0);
}

TEST_F(MessageFileTest, MissingFileCannotBeOpened)
{
    fill_pattern(messages);
    ControlUnitMessages before = messages;
    // The message for a missing file comes in both modes, unlike the one for a wrong type letter,
    // which is left out when interactive is false.
    for (bool interactive : {true, false}) {
        CuFileResult r = read_control_unit_file(dir.file("absent.dat"), interactive);
        EXPECT_FALSE(r.ok);
        ASSERT_NE(r.message, nullptr);
        EXPECT_STREQ(r.message, "Could not open requested file.");
    }
    EXPECT_EQ(std::memcmp(&messages, &before, sizeof before), 0);
}

// --- one system ---------------------------------------------------------------

TEST_F(MessageFileTest, OneSystemReadReplacesOnlyTheTargetSystem)
{
    fill_pattern(messages);
    ControlUnitMessages in_file = messages;
    std::string name = dir.file("one.dat");
    ASSERT_TRUE(write_control_unit_file(name).ok);

    std::memset(&messages, 0, sizeof messages);
    // Source and target count from 1, so system 3 of the file goes to index 6 in memory. The
    // expected data is zero everywhere else, which shows that the header, the status block and the
    // other systems are not touched.
    ASSERT_TRUE(read_control_unit_system(name, 3, 7).ok);
    ControlUnitMessages expected{};
    expected.systems[6] = in_file.systems[2];
    EXPECT_EQ(std::memcmp(&messages, &expected, sizeof expected), 0);
}

TEST_F(MessageFileTest, OneSystemReadFailures)
{
    std::string text_form = dir.file("text.dat");
    // The literal is split after \x01 because a hex escape takes in all hex digits that follow and
    // would swallow the slot number. The same split is used in the other text contents.
    write_file(text_form, "old\nC\x01" "0,ABCDEFGHIJnote");
    std::string truncated = dir.file("trunc.dat");
    // 403 bytes: the marker, the header, systems 1 and 2 complete and 50 bytes of system 3. Source
    // 3 therefore ends part-way and source 16 lies past the end.
    write_file(truncated, std::string(1 + 96 + 128 * 2 + 50, '\x0A'));

    struct Case {
        std::string file;
        int source;
        const char* message;
    } cases[] = {
        {text_form, 1, "Incompatible Data File for Control Unit."},
        {truncated, 3, "Failure to Read File for Control Unit."},
        {truncated, 16, "Failure to Read File for Control Unit."},
        {dir.file("absent.dat"), 1, nullptr},
    };
    fill_pattern(messages);
    ControlUnitMessages before = messages;
    for (const Case& c : cases) {
        CuFileResult r = read_control_unit_system(c.file, c.source, 1);
        EXPECT_FALSE(r.ok) << c.file;
        if (c.message) {
            ASSERT_NE(r.message, nullptr) << c.file;
            EXPECT_STREQ(r.message, c.message);
        } else {
            // A file that cannot be opened gives no message here, although reading a complete file
            // does give one.
            EXPECT_EQ(r.message, nullptr);
        }
    }
    EXPECT_EQ(std::memcmp(&messages, &before, sizeof before), 0);
    // The systems the truncated file does hold are read.
    EXPECT_TRUE(read_control_unit_system(truncated, 2, 1).ok);
}

// --- earlier text form ----------------------------------------------------------

struct TextFormCase {
    const char* name;
    std::string content;
    const char* slot_12;  // what slot 12 (system 2, group 2) ends up holding
};

class TextFormTest : public MessageFileTest {
protected:
    CuFileResult read_text(const std::string& content, bool interactive = true)
    {
        // The same file name is used for each call, so a test can read several contents one after
        // the other.
        std::string name = dir.file("text.dat");
        write_file(name, content);
        return read_control_unit_file(name, interactive);
    }
    const ControlUnitMessages& m = messages;
};

TEST_F(TextFormTest, CorvaneFileWithEmergencyBitClear)
{
    // Option 0x83: delay 3, emergency bit 4 clear, horn key off (bit 7).
    std::string content = "Control unit messages, any title line\n";
    content += "C\x83";
    content += "0,FIRE CH 1 \n";   // slot 0: system 1 group 10
    content += "1, POLICE   \n";  // slot 1: system 1 group 1 (after a blank)
    content += "  12 x,ABC.DEFGHI\n";  // slot 12: system 2 group 2, anything up to the comma
    // A text is ten characters long. A line feed after it means that another slot follows; here
    // there is none, so the rest of the file is the note.
    content += "158,LAST SLOT!";         // slot 158: system 16 group 8
    content += "The note of this unit";
    CuFileResult r = read_text(content);
    ASSERT_TRUE(r.ok);

    EXPECT_EQ(r.unit_found, RadioType::corvane_control_unit);  // the caller selects it
    EXPECT_EQ(m.header.emergency_off, 0);
    EXPECT_EQ(m.header.status_key, 0);
    EXPECT_EQ(m.header.horn_key_off, 1);
    EXPECT_EQ(m.header.turn_off_delay, 3);
    // The tens of a slot number give the system and the last digit the group, with 0 standing for
    // group 10. Slot 12 is 12 / 10 = 1 and 12 % 10 = 2, so system index 1 and group index 1; slot
    // 0 goes to group index 9.
    EXPECT_EQ(group_text(m, 0, 9), "FIRE CH 1 ");
    EXPECT_EQ(group_text(m, 0, 0), " POLICE   ");
    EXPECT_EQ(group_text(m, 1, 1), "ABC");       // the dot ends the text
    EXPECT_EQ(group_text(m, 15, 7), "LAST SLOT!");
    EXPECT_EQ(group_text(m, 0, 1), "");          // slots not in the file are dots
    EXPECT_EQ(group_text(m, 3, 10), "");
    // The text form brings no status texts, so reading it sets these defaults.
    EXPECT_EQ(status_text(m, 0), " NO STATUS");
    EXPECT_EQ(status_text(m, 4), " STATUS 4");
    std::string note = note_text(m.header);
    EXPECT_EQ(note.size(), 80u);
    EXPECT_EQ(note.substr(0, 21), "The note of this unit");
    EXPECT_EQ(note.substr(21), std::string(59, ' '));
    // The image the file was read into.
    EXPECT_EQ(image.bytes[0], 'C');
    EXPECT_EQ(image.bytes[1], 0x83);
    EXPECT_EQ(image.bytes[2], 0xFF);
    EXPECT_EQ(image.bytes[2047], 0xFF);
}

TEST_F(TextFormTest, KdxLetterAndDosLineEnds)
{
    std::string content = "title\r\nB\x01" "5,ABCDEFGHIJ\r\n6,KLMNOPQRSTnote\r\n";
    CuFileResult r = read_text(content);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.unit_found, RadioType::kdx_control_unit);
    // The option byte 0x01 has bit 4 clear, just as 0x83 in the test above, but the expected value
    // is 1 here and 0 there. Keep both cases when changing how this bit is read.
    EXPECT_EQ(m.header.emergency_off, 1);
    EXPECT_EQ(group_text(m, 0, 4), "ABCDEFGHIJ");
    EXPECT_EQ(group_text(m, 0, 5), "KLMNOPQRST");
    // The carriage return is dropped and the line feed stays in the note, followed by the blanks
    // that pad it to 80 characters.
    EXPECT_EQ(note_text(m.header).substr(0, 6), "note\n ");
}

TEST_F(TextFormTest, OnlyFiftyNineCharactersOfTheFirstLineAreDropped)
{
    // The 60th character of a long first line is taken as the type letter.
    std::string content = std::string(59, '-') + "B\x01" "3,ABCDEFGHIJ";
    ASSERT_TRUE(read_text(content).ok);
    EXPECT_EQ(group_text(m, 0, 2), "ABCDEFGHIJ");
}

TEST_F(TextFormTest, WrongLetterIsIncompatible)
{
    fill_pattern(messages);
    ControlUnitMessages before = messages;
    CuFileResult r = read_text("title\nX\x01" "0,ABCDEFGHIJ");
    EXPECT_FALSE(r.ok);
    ASSERT_NE(r.message, nullptr);
    EXPECT_STREQ(r.message, "Incompatible Data File for Control Unit.");
    // The same wrong letter with interactive false still fails, but without a message.
    r = read_text("title\nX\x01", false);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, nullptr);
    r = read_text("");
    EXPECT_FALSE(r.ok);
    EXPECT_STREQ(r.message, "Incompatible Data File for Control Unit.");
    EXPECT_EQ(std::memcmp(&messages, &before, sizeof before), 0);
    EXPECT_EQ(r.unit_found, std::nullopt);
}

TEST_F(TextFormTest, DamagedFilesNeverWriteOutsideTheSlotsNorHang)
{
    // Slots run from 0 to 159. Most cases also fill slot 159, after the bad entry where there is
    // one, to show that reading goes on past it. A minus sign makes the entry invalid, while +12
    // is taken as 12.
    const TextFormCase cases[] = {
        {"slot above 159", "t\nC\x10" "160,OUTSIDE!!!\n159,INSIDE!!!!\n", ""},
        {"huge slot", "t\nC\x10" "99999999999999999999,OUTSIDE!!!\n159,INSIDE!!!!\n", ""},
        {"negative slot", "t\nC\x10" "-1,OUTSIDE!!!\n159,INSIDE!!!!\n", ""},
        {"negative slot is not its absolute value", "t\nC\x10" "-12,OUTSIDE!!!\n159,INSIDE!!!!\n", ""},
        {"slot with a plus sign", "t\nC\x10" "+12,PLUS SIGN!\n159,INSIDE!!!!\n", "PLUS SIGN!"},
        {"no slot number", "t\nC\x10" "xx,OUTSIDE!!!\n159,INSIDE!!!!\n", ""},
        {"ends before the comma", "t\nC\x10" "159,INSIDE!!!!\n12 no comma here", ""},
        {"ends inside a text", "t\nC\x10" "159,INSIDE!!!!\n12,ABC", "ABC"},  // what the file holds is kept
        {"ends after a line feed", "t\nC\x10" "159,INSIDE!!!!\n", ""},
        {"ends after the letters", "t\nC\x10", ""},
        {"ends after the type letter", "t\nC", ""},
    };
    for (const TextFormCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases of the loop, so texts from the previous one have to
        // be cleared.
        std::memset(&messages, 0, sizeof messages);
        ASSERT_TRUE(read_text(c.content).ok);
        const bool has_slot_159 = std::string(c.content).find("159,") != std::string::npos;
        EXPECT_EQ(group_text(m, 15, 9), "");           // slot 150: group 10 of system 16
        EXPECT_EQ(group_text(m, 15, 8), has_slot_159 ? "INSIDE!!!!" : "");
        EXPECT_EQ(group_text(m, 1, 1), c.slot_12);
        EXPECT_EQ(note_text(m.header), std::string(80, ' '));  // no note read
        EXPECT_EQ(status_text(m, 0), " NO STATUS");
        // The image outside its text slots keeps its preset bytes.
        EXPECT_EQ(image.bytes[1944], 0xFF);
    }
}

}  // namespace
