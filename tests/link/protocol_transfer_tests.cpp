// Whole transfers against the simulated radio of each type: what arrives in
// the radio on a write, what arrives in the PC's image on a read, the order of
// progress reports, and a clean exchange (every echo and checksum right).
#include <tuple>

#include "link/radio_transfer.h"
#include "link/link_harness.h"

namespace {

// Whole writes and reads run against a simulated radio on virtual time, and the images are then
// compared byte by byte. Where a test must show that a byte was left alone, the receiving side is
// filled beforehand: 0xEE in the radio before a write, 0xCC in the PC's image before a read.
// byte_write_carries and byte_read_takes say which bytes a byte radio exchanges, and the recorder
// keeps the progress calls in order for comparison with an expected list. Images and counters are
// fetched through link.sim(), which lets the simulator finish with what was sent first.
struct Recorder : TransferProgress {
    void section_started(int s) override { sections.push_back(s); }
    void system_started(int s) override { systems.push_back(s); }
    void byte_started(bool radio_wide, int system, int address) override
    {
        bytes.emplace_back(radio_wide, system, address);
    }
    std::vector<int> sections, systems;
    std::vector<std::tuple<bool, int, int>> bytes;
};

// Both ends are included: range(1, 10) holds ten numbers. A last below first gives an empty list.
std::vector<int> range(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

// Byte-radio images mark some systems unused (mode 7 in byte 0).
EepromImage byte_radio_image(int seed)
{
    EepromImage img = patterned_image(seed);
    // Sections 1, 4, 7, 10 and 13 get 7. The others get s % 7, which stays within 0 to 6 and so
    // cannot mark a system unused by accident: section 8 gets 1.
    for (int s = 0; s < eeprom_sections; ++s) img.section(s)[0] = static_cast<std::uint8_t>(s % 3 == 1 ? 7 : s % 7);
    return img;
}

// Types B and C share one simulated radio. The default would also take a control unit, which these
// tests do not pass.
SimRadio sim_radio_for(RadioType t)
{
    switch (t) {
    case RadioType::type_p: return SimRadio::type_p;
    case RadioType::type_a: return SimRadio::type_a;
    default: return SimRadio::type_bc;
    }
}

// The bytes of section s a byte-radio write carries.
bool byte_write_carries(const EepromImage& sent, int s, int a)
{
    // These radio-wide bytes of the first two sections go out whatever byte 0 says. Byte 98 also
    // belongs to the range of a used system, so for a used section 0 it is sent twice.
    if ((s == 0 || s == 1) && a >= 98 && a <= 108) return true;
    return a <= (sent.section(s)[0] == 7 ? 10 : 98);
}

// The same rule for a read, with two differences: the radio's byte 0 decides, not the PC's, and a
// used system is read up to byte 104 instead of 98.
bool byte_read_takes(const EepromImage& radio, int s, int a)
{
    if ((s == 0 || s == 1) && a >= 98 && a <= 108) return true;
    return a <= (radio.section(s)[0] == 7 ? 10 : 104);
}

class TransferEachType : public ::testing::TestWithParam<RadioType> {};

// Every byte of the radio is checked, so a byte stored in the wrong place fails as surely as one
// that is missing.
TEST_P(TransferEachType, WriteStoresWhatTheMethodCarries)
{
    const RadioType type = GetParam();
    const EepromImage before = filled_image(0xEE);
    const EepromImage sent = type == RadioType::type_b || type == RadioType::type_c ? byte_radio_image(5)
                                                                                      : patterned_image(5);
    SimOptions opt;
    opt.radio = sim_radio_for(type);
    SimLink link(opt, before);
    Recorder rec;
    TransferResult r = write_radio(link.port, type, sent, &rec);
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_FALSE(r.eight_systems);

    const EepromImage got = link.sim().image();
    for (int s = 0; s < eeprom_sections; ++s) {
        for (int a = 0; a < eeprom_section_size; ++a) {
            // Type A carries sections 1 to 10, eight blocks of eight bytes each, hence bytes 0 to
            // 63.
            bool carried = type == RadioType::type_p   ? true
                           : type == RadioType::type_a ? (s >= 1 && s <= 10 && a < 64)
                                                       : byte_write_carries(sent, s, a);
            ASSERT_EQ(got.section(s)[a], carried ? sent.section(s)[a] : 0xEE) << "section " << s << " byte " << a;
        }
    }
    SimStats st = link.sim().stats();
    EXPECT_EQ(st.link_checks, 1);
    EXPECT_EQ(st.blocks_rejected, 0);
    if (type == RadioType::type_p) {
        EXPECT_EQ(rec.sections, range(0, 15));
    }
    if (type == RadioType::type_a) {
        EXPECT_EQ(rec.sections, range(1, 10));
    }
    if (type == RadioType::type_b || type == RadioType::type_c) {
        EXPECT_EQ(rec.systems, range(1, 16));
        // The radio-wide bytes of systems 1 and 2 come first, then each system's own from byte 0.
        // System numbers start at 1, so system sys lies in section sys - 1.
        std::vector<std::tuple<bool, int, int>> order;
        for (int sys = 1; sys <= 2; ++sys)
            for (int a = 98; a <= 108; ++a) order.emplace_back(true, sys, a);
        for (int sys = 1; sys <= 16; ++sys)
            for (int a = 0; a <= (sent.section(sys - 1)[0] == 7 ? 10 : 98); ++a) order.emplace_back(false, sys, a);
        EXPECT_EQ(rec.bytes, order);
        // Repeated bytes count each time: 22 radio-wide, 5 unused systems of 11 and 11 used ones
        // of 99 make 1166.
        EXPECT_EQ(st.bytes_stored, static_cast<int>(order.size()));
    }
}

// What the method does not carry differs by type: a Type A read leaves the PC's bytes at 0xCC,
// while a byte radio's read leaves 0, because it clears the image beforehand.
TEST_P(TransferEachType, ReadFillsWhatTheMethodCarriesAndNothingElse)
{
    const RadioType type = GetParam();
    const bool byte_radio = type == RadioType::type_b || type == RadioType::type_c;
    const EepromImage radio = byte_radio ? byte_radio_image(9) : patterned_image(9);
    SimOptions opt;
    opt.radio = sim_radio_for(type);
    SimLink link(opt, radio);
    EepromImage img = filled_image(0xCC);
    Recorder rec;
    TransferResult r = read_radio(link.port, type, img, &rec);
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_FALSE(r.eight_systems);

    for (int s = 0; s < eeprom_sections; ++s) {
        for (int a = 0; a < eeprom_section_size; ++a) {
            std::uint8_t want = 0;
            if (type == RadioType::type_p) want = radio.section(s)[a];
            else if (type == RadioType::type_a) want = (s >= 1 && s <= 10 && a < 64) ? radio.section(s)[a] : 0xCC;
            else want = byte_read_takes(radio, s, a) ? radio.section(s)[a] : 0;  // cleared first
            ASSERT_EQ(img.section(s)[a], want) << "section " << s << " byte " << a;
        }
    }
    SimStats st = link.sim().stats();
    EXPECT_EQ(st.echo_errors, 0);
    EXPECT_EQ(st.checksum_errors, 0);
    // A Type P read goes straight to its block requests; the other reads begin with one link
    // check.
    EXPECT_EQ(st.link_checks, type == RadioType::type_p ? 0 : 1);
    if (type == RadioType::type_p) {
        EXPECT_EQ(rec.sections, range(0, 15));
    }
    if (type == RadioType::type_a) {
        EXPECT_EQ(rec.sections, range(1, 10));
    }
    if (byte_radio) {
        EXPECT_EQ(rec.systems, range(1, 16));
        std::vector<std::tuple<bool, int, int>> order;
        for (int sys = 1; sys <= 2; ++sys)
            for (int a = 98; a <= 108; ++a) order.emplace_back(true, sys, a);
        for (int sys = 1; sys <= 16; ++sys)
            for (int a = 0; a <= (radio.section(sys - 1)[0] == 7 ? 10 : 104); ++a) order.emplace_back(false, sys, a);
        EXPECT_EQ(rec.bytes, order);
    }
}

// Only bytes carried in both directions can be compared. For a used system past the first two that
// means bytes 0 to 98, since the write stops before the read does.
TEST_P(TransferEachType, WhatIsWrittenReadsBackTheSame)
{
    const RadioType type = GetParam();
    const EepromImage sent = type == RadioType::type_b || type == RadioType::type_c ? byte_radio_image(77)
                                                                                      : patterned_image(77);
    SimOptions opt;
    opt.radio = sim_radio_for(type);
    SimLink link(opt, EepromImage{});
    ASSERT_TRUE(write_radio(link.port, type, sent, nullptr).ok());
    EepromImage back;
    ASSERT_TRUE(read_radio(link.port, type, back, nullptr).ok());
    for (int s = 0; s < eeprom_sections; ++s) {
        for (int a = 0; a < eeprom_section_size; ++a) {
            // The read rule may be asked of the sent image because byte 0 is carried by the write,
            // so the radio holds the same mode when it is read.
            bool both = type == RadioType::type_p   ? true
                        : type == RadioType::type_a ? (s >= 1 && s <= 10 && a < 64)
                                                    : byte_write_carries(sent, s, a) && byte_read_takes(sent, s, a);
            if (both) {
                ASSERT_EQ(back.section(s)[a], sent.section(s)[a]) << "section " << s << " byte " << a;
            }
        }
    }
}

// The enum's value picks the letter, so the string must follow the enum's order. The chosen
// letters must differ, as gtest wants unique test names.
INSTANTIATE_TEST_SUITE_P(Radios, TransferEachType,
                         ::testing::Values(RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c),
                         [](const auto& info) { return std::string(1, "PABKKC"[static_cast<int>(info.param)]); });

TEST(TransferTypeA, EightSystemRadioRejectsSectionNineAndTheWriteSucceeds)
{
    SimOptions opt;
    opt.radio = SimRadio::type_a8;
    SimLink link(opt, filled_image(0xEE));
    const EepromImage sent = patterned_image(3);
    Recorder rec;
    TransferResult r = write_radio(link.port, RadioType::type_a, sent, &rec);
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(r.eight_systems);
    // Section 9 is reported as started before its first block is refused; section 10 is not
    // reached.
    EXPECT_EQ(rec.sections, range(1, 9));
    SimStats st = link.sim().stats();
    // Eight sections of eight blocks.
    EXPECT_EQ(st.blocks_stored, 64);
    EXPECT_EQ(st.blocks_rejected, 1);  // block 0 of section 9 ended it
    const EepromImage got = link.sim().image();
    // Byte 5 lies in block 0, the very block that was refused in section 9, so storing it despite
    // the refusal would show here.
    for (int s = 1; s <= 10; ++s) {
        EXPECT_EQ(got.section(s)[5], s <= 8 ? sent.section(s)[5] : 0xEE) << s;
    }
}

// The missing sections end the read as a success with eight_systems set, and the PC's sections 9
// and 10 keep what they held.
TEST(TransferTypeA, EightSystemRadioReadSucceedsAndKeepsSectionsNineAndTen)
{
    SimOptions opt;
    opt.radio = SimRadio::type_a8;
    const EepromImage radio = patterned_image(4);
    SimLink link(opt, radio);
    EepromImage img = filled_image(0xCC);
    TransferResult r = read_radio(link.port, RadioType::type_a, img, nullptr);
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(r.eight_systems);
    for (int s = 1; s <= 10; ++s) {
        for (int a = 0; a < 64; ++a) {
            ASSERT_EQ(img.section(s)[a], s <= 8 ? radio.section(s)[a] : 0xCC) << s << " " << a;
        }
    }
}

TEST(TransferTypeP, ReadSendsNoLinkCheckAndFlushesFirst)
{
    SimOptions opt;
    opt.radio = SimRadio::type_p;
    SimLink link(opt, patterned_image(1));
    RecordingLine line(link.port);
    EepromImage img;
    ASSERT_TRUE(read_radio(line, RadioType::type_p, img, nullptr).ok());
    ASSERT_FALSE(line.sent.empty());
    // The Type P block request. Anything sent ahead of it, such as a link check, would be the
    // first character instead.
    EXPECT_EQ(line.sent.front(), 0x52);
    // Exactly one flush, of the receive queue alone; a successful read does not flush both.
    EXPECT_EQ(line.flushes, std::vector<int>{flush_receive});
}

TEST(TransferTypeP, RequestIsRepeatedUntilTheRadioAnswersWithTheMarker)
{
    SimOptions opt;
    opt.radio = SimRadio::type_p;
    opt.fault = SimFault::late_answer;
    opt.fault_arg = 3;
    SimLink link(opt, patterned_image(2));
    EepromImage img;
    ASSERT_TRUE(read_radio(link.port, RadioType::type_p, img, nullptr).ok());
    // Three requests pass without the marker and the fourth gets it, so the count is fault_arg +
    // 1.
    EXPECT_EQ(link.sim().stats().requests, 4);
    EXPECT_EQ(img.bytes, patterned_image(2).bytes);
}

TEST(TransferTypeBC, ReadClearsTheImageFirst)
{
    SimOptions opt;
    opt.radio = SimRadio::type_bc;
    EepromImage radio;
    // With 7 in byte 0 the read takes bytes 0 to 10, plus 98 to 108 in the first two sections.
    for (int s = 0; s < eeprom_sections; ++s) radio.section(s)[0] = 7;  // every system unused
    SimLink link(opt, radio);
    EepromImage img = filled_image(0xCC);
    ASSERT_TRUE(read_radio(link.port, RadioType::type_b, img, nullptr).ok());
    for (int s = 0; s < eeprom_sections; ++s) {
        EXPECT_EQ(img.section(s)[0], 7);
        // Byte 11 is the first one not taken and 127 lies beyond the radio-wide bytes, so only the
        // clearing can have replaced their 0xCC.
        EXPECT_EQ(img.section(s)[11], 0) << s;
        EXPECT_EQ(img.section(s)[127], 0) << s;
    }
}

}  // namespace
