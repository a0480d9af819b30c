// The data file: format 22 written and read, the framing by the file's own modes,
// the file buffer between reads, formats 12 and 13, the one-system read, the
// rx_scan_delay rule and the outcomes of files that are not data files.
#include "storage/config_test_support.h"

namespace {

// The tests make data files through the writer or byte by byte, read them back through the
// DataFileTest wrappers and compare the resulting configuration byte for byte. A read passes from
// the file into file_buffer and from there into config, so some tests plant values in file_buffer,
// or read another file first, to see what an earlier format leaves standing. The system modes
// stored in the file decide which records follow its fixed blocks; record_size() gives the length
// expected for one mode. Reads that cannot open or recognise a file are checked for their message,
// the current file name and an unchanged config.
std::size_t record_size(int mode)
{
    // The bounds are tested in ascending order, so each test needs only its upper limit. Mode 7,
    // an unused system, drops through to 0 because it has no record in the file. A negative mode
    // would count as KDX here; mixed_modes holds none.
    if (mode < 3) return sizeof(KdxSystem);
    if (mode == 3) return sizeof(ConventionalSystem);
    if (mode <= 6) return sizeof(CorvaneSystem);
    return 0;
}

// Each mode from 0 to 7 stands here twice, out of order, so records of different lengths follow
// one another and unused systems (8 and 12) lie between used ones.
constexpr int mixed_modes[max_systems] = {0, 1, 2, 3, 4, 5, 6, 7, 3, 0, 6, 7, 1, 4, 2, 5};

// Compares the fixed blocks in full, but for each system only the record its mode selects. The
// other records are not stored in the file, so after a read they may differ without anything being
// wrong.
void expect_in_use_records_equal(const RadioConfiguration& a, const RadioConfiguration& b)
{
    EXPECT_TRUE(same_bytes(a.test_channels, b.test_channels));
    EXPECT_TRUE(same_bytes(a.options, b.options));
    EXPECT_TRUE(same_bytes(a.phone_numbers, b.phone_numbers));
    for (int n = 0; n < max_systems; ++n) {
        // The mode is taken from a alone. If b had other modes, the comparison of the options
        // above would already have failed.
        int mode = a.options.system_mode[n];
        if (is_kdx_mode(mode)) {
            EXPECT_TRUE(same_bytes(a.kdx[n], b.kdx[n])) << n;
        } else if (is_conventional_mode(mode)) {
            EXPECT_TRUE(same_bytes(a.conventional[n], b.conventional[n])) << n;
        } else if (is_corvane_mode(mode)) {
            EXPECT_TRUE(same_bytes(a.corvane[n], b.corvane[n])) << n;
        }
    }
}

}  // namespace

TEST_F(DataFileTest, AllUnusedIs478Bytes)
{
    std::string p = path("empty.dat");
    ASSERT_TRUE(write_configuration_file(p).ok);
    Bytes b = read_bytes(p);
    // This must be an ASSERT: the memcmp calls below would run past the end of a shorter vector.
    ASSERT_EQ(b.size(), 478u);
    // The format number is a 16-bit word with the low byte first, so 22 is stored as 22, 0.
    EXPECT_EQ(b[0], 22);
    EXPECT_EQ(b[1], 0);
    // The fixed blocks follow the format word without gaps: test channels at 2, options at 2 + 40
    // = 42, phone numbers at 42 + 292 = 334, and the end at 334 + 144 = 478. With no system in
    // use, no record follows.
    EXPECT_EQ(std::memcmp(b.data() + 2, config.test_channels, 40), 0);
    EXPECT_EQ(std::memcmp(b.data() + 42, &config.options, 292), 0);
    EXPECT_EQ(std::memcmp(b.data() + 334, config.phone_numbers, 144), 0);
}

TEST_F(DataFileTest, RoundTripIsByteIdenticalInEveryInUseRecord)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(2222);
    fill_random(config, rng);  // reserved bytes and bytes after terminators included
    // The modes are set after the random fill, which overwrites the options block they lie in.
    // Random 16-bit modes would seldom select a record.
    for (int n = 0; n < max_systems; ++n) config.options.system_mode[n] = static_cast<std::int16_t>(mixed_modes[n]);
    const RadioConfiguration saved = config;

    std::string p = path("mixed.dat");
    ASSERT_TRUE(write_configuration_file(p).ok);
    std::size_t expected = 478;
    // The expected length is the fixed part plus six KDX, two conventional and six Corvane
    // records; the two systems with mode 7 add nothing.
    for (int mode : mixed_modes) expected += record_size(mode);
    Bytes first = read_bytes(p);
    EXPECT_EQ(first.size(), expected);

    // With config cleared and file_buffer full of other random bytes, the saved values can come
    // back only from the file. A field the read skipped would show up as a difference.
    clear_configuration(config);
    fill_random(file_buffer, rng);
    ConfigFileResult r = read_configuration_file(p, true, false);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.configuration_replaced);
    expect_in_use_records_equal(saved, config);

    // Written again, the file is the same file.
    ASSERT_TRUE(write_configuration_file(path("again.dat")).ok);
    EXPECT_EQ(read_bytes(path("again.dat")), first);
}

TEST_F(DataFileTest, RecordSizesComeFromTheFilesOwnModes)
{
    RadioConfiguration file{};
    clear_configuration(file);
    // Only systems 1 and 5 are in use in this file, so the conventional record must directly
    // follow the KDX record; systems 2 to 4 take no space.
    file.options.system_mode[0] = SystemMode::kdx_standard;
    file.options.system_mode[4] = SystemMode::conventional;
    Bytes b;
    put16(b, 22);
    put_block(b, file.test_channels);
    put_block(b, file.options);
    put_block(b, file.phone_numbers);
    // This is the whole KDX record of system 1, 262 bytes of 0x11. The conventional record
    // therefore starts at 478 + 262 = 740, and a wrong length for system 1 would shift what is
    // read into system 5.
    b.insert(b.end(), 262, 0x11);
    ConventionalSystem conv{};
    // One value sits in the first group and one in the reserved bytes, so both ends of the framing
    // are checked and not just the start of the record.
    conv.groups[0].channel = 77;
    conv.reserved[5] = 0x5A;
    put_block(b, conv);
    std::string p = write_bytes("sys5.dat", b);

    // The configuration in memory holds other modes; they do not matter.
    config.options.system_mode[0] = SystemMode::corvane;
    ASSERT_TRUE(read_configuration_file(p, true, false).ok);
    EXPECT_EQ(config.options.system_mode[4], SystemMode::conventional);
    EXPECT_EQ(config.conventional[4].groups[0].channel, 77);
    EXPECT_EQ(config.conventional[4].reserved[5], 0x5A);
    // Two filler bytes of 0x11 make the 16-bit value 0x1111, which shows that system 1 was read as
    // KDX although config held Corvane for it.
    EXPECT_EQ(config.kdx[0].home_repeater, 0x1111);
}

// The first read leaves format 22 values in file_buffer, and the second read lays the shorter
// format 12 blocks over their beginnings. Bytes past the end of each shorter block must survive
// and reach config, so both reads have to run in this order on the same buffer.
TEST_F(DataFileTest, Format12KeepsTheTailsOfTheEarlierRead)
{
    // A format 22 file first: KDX emergency fields, reserved bytes, the end of the notes area.
    config.options.system_mode[0] = SystemMode::kdx_standard;
    config.options.system_mode[1] = SystemMode::conventional;
    config.options.system_mode[2] = SystemMode::corvane;
    KdxSystem& k = config.kdx[0];
    k.emergency_auto_tx = 1;
    k.emergency_system = 5;
    k.emergency_group = 2;
    // Each record type gets its own range of values, and each byte its own number, so a tail that
    // came from the wrong record or was shifted would be noticed: byte 5 of the KDX tail is 0xA0 +
    // 5 = 0xA5.
    for (int i = 0; i < 6; ++i) k.reserved[i] = static_cast<std::uint8_t>(0xA0 + i);
    for (int i = 0; i < 6; ++i) config.conventional[1].reserved[i] = static_cast<std::uint8_t>(0xB0 + i);
    for (int i = 0; i < 6; ++i) config.corvane[2].reserved[i] = static_cast<std::uint8_t>(0xC0 + i);
    // Bytes 76 to 79 of the notes lie beyond the format 12 options block, while the start of the
    // notes lies within it. The result is a mixture: the new text in front and WXYZ still behind
    // it.
    std::memcpy(config.options.notes + 76, "WXYZ", 4);
    std::string p22 = path("new.dat");
    ASSERT_TRUE(write_configuration_file(p22).ok);
    ASSERT_TRUE(read_configuration_from_dialog(p22).ok);

    // Then a format 12 file with shorter blocks and other values.
    RadioConfiguration old{};
    clear_configuration(old);
    // The modes differ from the first file but stay within the same record type, so each format 12
    // record lands on the record whose tail is to be kept.
    old.options.system_mode[0] = SystemMode::kdx_group_scan;
    old.options.system_mode[1] = SystemMode::conventional;
    old.options.system_mode[2] = SystemMode::corvane_scan;
    write_text(old.options.notes, "OLD FILE");
    old.test_channels[0].test_channel = 333;
    old.kdx[0].home_repeater = 9;
    // The last group of the record is used on purpose: its value arrives only if the shorter block
    // still reaches that far.
    old.kdx[0].groups[9].transpond = 1;
    old.conventional[1].groups[9].send_turnoff = 1;
    old.corvane[2].groups[10].horn = 1;
    Bytes b;
    put16(b, 12);
    put_block(b, old.test_channels);
    put_block(b, old.options, format12_options_size);
    put_block(b, old.phone_numbers);
    put_block(b, old.kdx[0], format12_kdx_size);
    put_block(b, old.conventional[1], format12_conventional_size);
    put_block(b, old.corvane[2], format12_corvane_size);
    std::string p12 = write_bytes("old.dat", b);

    ConfigFileResult r = read_configuration_from_dialog(p12);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(config.options.system_mode[0], SystemMode::kdx_group_scan);
    EXPECT_EQ(read_text(config.options.notes), "OLD FILE");
    EXPECT_EQ(std::memcmp(config.options.notes + 76, "WXYZ", 4), 0);
    EXPECT_EQ(config.test_channels[0].test_channel, 333);
    EXPECT_EQ(config.kdx[0].home_repeater, 9);
    EXPECT_EQ(config.kdx[0].groups[9].transpond, 1);
    EXPECT_EQ(config.kdx[0].emergency_auto_tx, 1);
    EXPECT_EQ(config.kdx[0].emergency_system, 5);
    EXPECT_EQ(config.kdx[0].emergency_group, 2);
    EXPECT_EQ(config.kdx[0].reserved[5], 0xA5);
    EXPECT_EQ(config.conventional[1].groups[9].send_turnoff, 1);
    EXPECT_EQ(config.conventional[1].reserved[0], 0xB0);
    EXPECT_EQ(config.corvane[2].groups[10].horn, 1);
    EXPECT_EQ(config.corvane[2].reserved[3], 0xC3);
}

namespace {

// A format 13 file: band 900 and the other taken-over options, earlier modes
// 0, 1, 2, -1, 5, 2 for systems 1-6 and 9 for the rest.
struct Format13Fixture {
    Bytes bytes;
    // The 250 bytes put into the file for systems 1 and 2 are kept here so that the test can
    // compare them with the records it read.
    std::uint8_t kdx1[250];
    std::uint8_t kdx2[250];
};

// Builds the file in stream order: format word 2, test channels 40, options 412 and phone numbers
// 144, together 598 bytes, then the system records. Each record starts with two extra bytes, so a
// KDX record takes 252 bytes and a conventional one 2 + 10 * 28 = 282.
Format13Fixture format13_fixture()
{
    Format13Fixture f;
    Bytes& b = f.bytes;
    put16(b, 13);
    // Channels run 11, 22 up to 110 and offsets alternate 0 and 1, so index 4 gives channel 55 and
    // index 5 gives offset 1 in the checks.
    for (int k = 0; k < 10; ++k) {
        put16(b, 11 * (k + 1));
        put16(b, k % 2);
    }
    // In this options block single settings lie below byte 32, fourteen modes at 32 to 59,
    // fourteen labels of 8 bytes at 60 to 171, and the notes from 172. Bytes that are not set stay
    // zero.
    Bytes e(412, 0);
    put_at16(e, 0, 900);
    put_at16(e, 2, 4);
    put_at16(e, 4, 5);
    put_at16(e, 6, 6);
    e[8] = 'H';
    e[10] = 'L';
    put_at16(e, 12, 2);
    put_at16(e, 14, 3);
    e[16] = 'N';
    e[18] = 'N';
    e[20] = 'Y';
    e[22] = 'N';
    double timeout = 1.5;
    std::memcpy(e.data() + 24, &timeout, 8);
    // The -1 and the 5 both end as unused systems but are framed differently: -1 is followed by a
    // KDX-sized record that must be skipped, 5 by no record at all.
    const int earlier[14] = {0, 1, 2, -1, 5, 2, 9, 9, 9, 9, 9, 9, 9, 9};
    for (int n = 0; n < 14; ++n) put_at16(e, 32 + 2 * n, earlier[n]);
    std::memcpy(e.data() + 60 + 0 * 8, "ALPHA", 6);
    std::memcpy(e.data() + 60 + 1 * 8, "ABCDEFGH", 8);  // no terminator
    std::memcpy(e.data() + 60 + 2 * 8, "CONV3", 6);
    // One hundred characters are stored without a terminator, more than the notes take over: the
    // test expects exactly 70 back.
    std::memset(e.data() + 172, 'N', 100);
    b.insert(b.end(), e.begin(), e.end());
    PhoneNumber phones[8]{};
    write_text(phones[0].phone_number, "911");
    phones[0].write_protect = 1;
    put_block(b, phones);

    // The two patterns differ, so swapped records would be noticed; values above 255 wrap, which
    // does no harm here.
    for (int i = 0; i < 250; ++i) f.kdx1[i] = static_cast<std::uint8_t>(i * 7);
    for (int i = 0; i < 250; ++i) f.kdx2[i] = static_cast<std::uint8_t>(i * 13 + 1);
    // These two lead bytes are not part of the record. If they were copied, the record would begin
    // with 0xEE and be shifted by two.
    b.push_back(0xEE);
    b.push_back(0xEE);
    b.insert(b.end(), f.kdx1, f.kdx1 + 250);
    b.push_back(0xEE);
    b.push_back(0xEE);
    b.insert(b.end(), f.kdx2, f.kdx2 + 250);
    // System 3: earlier conventional record.
    b.push_back(0xEE);
    b.push_back(0xEE);
    // A group is four 16-bit words, two 5-byte texts and five 16-bit words: 8 + 10 + 10 = 28
    // bytes. Channel and tx disable change with g, so groups read out of step would not match.
    for (int g = 0; g < 10; ++g) {
        put16(b, 100 + g);
        put16(b, 1);
        put16(b, 12);
        put16(b, 23);
        const char rx[5] = {' ', 'T', 'C', 'G', 0};
        const char tx[5] = {' ', 'D', 'C', 'G', 0};
        b.insert(b.end(), rx, rx + 5);
        b.insert(b.end(), tx, tx + 5);
        put16(b, 1);   // call light
        put16(b, 0);   // horn
        put16(b, 1);   // talk-around
        put16(b, g);   // tx disable
        put16(b, 1);   // send turnoff
    }
    // System 4: a negative earlier mode frames a KDX record.
    b.insert(b.end(), 252, 0xAB);
    // System 6: earlier conventional record.
    b.push_back(0);
    b.push_back(0);
    for (int g = 0; g < 10; ++g) {
        // The texts lie behind the four leading words, at 8 and at 13. "EXT+" in the last group is
        // found only if system 4 was skipped by its full 252 bytes and system 5 by none.
        Bytes row(28, 0);
        std::memcpy(row.data() + 8, "NONE", 5);
        std::memcpy(row.data() + 13, "EXT+", 5);
        b.insert(b.end(), row.begin(), row.end());
    }
    return f;
}

}  // namespace

TEST_F(DataFileTest, Format13IsConverted)
{
    Format13Fixture f = format13_fixture();
    // The fixed part is followed by the records of systems 1, 2, 3, 4 and 6. A mistake in the
    // fixture stops the test here and is not mistaken for a conversion error.
    ASSERT_EQ(f.bytes.size(), 598u + 252 + 252 + 282 + 252 + 282);
    std::string p = write_bytes("early.dat", f.bytes);

    // What format 13 does not set keeps what the buffer held.
    file_buffer.options.kill_setting = 17;
    file_buffer.options.corvane_scan_mode = 'M';
    file_buffer.options.auxiliary_switch = 'H';
    file_buffer.kdx[0].emergency_system = 3;
    file_buffer.kdx[3].home_repeater = 21;
    file_buffer.conventional[2].emergency_system = 9;
    file_buffer.conventional[2].reserved[0] = 0x44;

    ConfigFileResult r = read_configuration_file(p, true, false);
    ASSERT_TRUE(r.ok) << r.message;
    const RadioOptions& o = config.options;
    EXPECT_EQ(o.band, 900);
    EXPECT_EQ(o.return_hang_time, 4);
    EXPECT_EQ(o.tx_scan_delay, 5);
    EXPECT_EQ(o.rx_scan_delay, 6);
    EXPECT_EQ(o.scan_mode, 'H');
    EXPECT_EQ(o.rtn_option, 'L');
    EXPECT_EQ(o.home_system, 2);
    EXPECT_EQ(o.home_group, 3);
    EXPECT_EQ(o.save_settings, 'N');
    EXPECT_EQ(o.conv_tx_disable_on_busy, 'N');
    EXPECT_EQ(o.reserved_option, 'Y');
    EXPECT_EQ(o.clear_to_talk_tone, 'N');
    const double timeout = o.transmit_timeout;  // packed: no reference to it
    EXPECT_EQ(timeout, 1.5);
    // The buffer held 'H', so the conversion sets this option itself; the two options checked next
    // keep what the buffer held.
    EXPECT_EQ(o.auxiliary_switch, 'S');
    EXPECT_EQ(o.kill_setting, 17);
    EXPECT_EQ(o.corvane_scan_mode, 'M');
    EXPECT_EQ(read_text(o.notes), std::string(70, 'N'));

    // Earlier modes 0 and 1 stay, 2 becomes 3 (conventional), and -1, 5 and 9 become 7 (unused).
    // Systems 15 and 16 have no entry in a format 13 file and end as unused too.
    const int modes[16] = {0, 1, 3, 7, 7, 3, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int n = 0; n < 16; ++n) EXPECT_EQ(o.system_mode[n], modes[n]) << "system " << n + 1;
    EXPECT_EQ(read_text(o.system_label[0]), "ALPHA");
    // The stored label fills its 8 bytes, so the last character gives way to the terminator and
    // seven remain.
    EXPECT_EQ(read_text(o.system_label[1]), "ABCDEFG");
    EXPECT_EQ(read_text(o.system_label[2]), "CONV3");

    EXPECT_EQ(config.test_channels[4].test_channel, 55);
    EXPECT_EQ(config.test_channels[5].test_offset, 1);
    EXPECT_EQ(read_text(config.phone_numbers[0].phone_number), "911");
    EXPECT_EQ(config.phone_numbers[0].write_protect, 1);

    // The first 250 bytes come from the file, while emergency_system lies behind them and keeps
    // the 3 planted in the buffer.
    EXPECT_EQ(std::memcmp(&config.kdx[0], f.kdx1, 250), 0);
    EXPECT_EQ(config.kdx[0].emergency_system, 3);
    EXPECT_EQ(std::memcmp(&config.kdx[1], f.kdx2, 250), 0);
    EXPECT_EQ(config.kdx[3].home_repeater, 21);  // the negative mode's record is not taken

    const ConventionalSystem& c = config.conventional[2];
    // Unlike the KDX record, a converted conventional record has its emergency_system reset: the 9
    // in the buffer becomes 0, while the reserved byte stays.
    EXPECT_EQ(c.emergency_system, 0);
    EXPECT_EQ(c.reserved[0], 0x44);
    for (int g = 0; g < 10; ++g) {
        EXPECT_EQ(c.groups[g].channel, 100 + g);
        EXPECT_EQ(c.groups[g].offset, 1);
        EXPECT_EQ(c.groups[g].rx_cg_value, 12);
        EXPECT_EQ(c.groups[g].tx_cg_value, 23);
        EXPECT_EQ(read_text(c.groups[g].rx_cg_type), " TCG");
        EXPECT_EQ(read_text(c.groups[g].tx_cg_type), " DCG");
        EXPECT_EQ(c.groups[g].call_light, 1);
        EXPECT_EQ(c.groups[g].horn, 0);
        EXPECT_EQ(c.groups[g].talk_around, 1);
        EXPECT_EQ(c.groups[g].tx_disable, g);
        EXPECT_EQ(c.groups[g].send_turnoff, 1);
    }
    EXPECT_EQ(read_text(config.conventional[5].groups[9].tx_cg_type), "EXT+");
}

TEST_F(DataFileTest, ReadOneSystemChangesOnlyTheTarget)
{
    std::mt19937 rng(5);
    RadioConfiguration file{};
    fill_random(file, rng);
    for (int n = 0; n < max_systems; ++n) file.options.system_mode[n] = static_cast<std::int16_t>(mixed_modes[n]);
    write_text(file.options.system_label[8], "CONV9");
    write_text(file.options.system_label[7], "GONE");
    ASSERT_TRUE(write_configuration_file(file, path("source.dat")).ok);

    fill_random(config, rng);
    for (int n = 0; n < max_systems; ++n) config.options.system_mode[n] = SystemMode::kdx_standard;
    // A copy of the whole configuration is changed step by step exactly as each read should change
    // config. Comparing all bytes then reveals a write to any other system or option.
    RadioConfiguration expected = config;

    // System 9 (conventional) into system 12.
    SystemReadResult r = read_system_from_file(path("source.dat"), 9, 12);
    ASSERT_TRUE(r.file.ok) << r.file.message;
    // Systems are numbered from 1 in the call, but the result holds an array index: system 12
    // gives 11.
    EXPECT_EQ(r.target_index, 11);
    expected.options.system_mode[11] = SystemMode::conventional;
    std::memcpy(expected.options.system_label[11], file.options.system_label[8], system_label_size);
    expected.conventional[11] = file.conventional[8];
    EXPECT_TRUE(same_bytes(config, expected));

    // An unused source makes the target unused and brings its label.
    r = read_system_from_file(path("source.dat"), 8, 3);
    ASSERT_TRUE(r.file.ok);
    EXPECT_EQ(r.target_index, 2);
    // Only mode and label are expected to change. The old KDX record of system 3 stays in memory,
    // since an unused source has no record to bring.
    expected.options.system_mode[2] = SystemMode::unused;
    std::memcpy(expected.options.system_label[2], file.options.system_label[7], system_label_size);
    EXPECT_TRUE(same_bytes(config, expected));

    // Source and target are each tried just below and just above the valid range of 1 to 16. The
    // index is 0 on failure, which is also the index of system 1, so ok has to be looked at first.
    for (auto [s, t] : {std::pair{0, 3}, {17, 3}, {3, 0}, {3, 17}}) {
        r = read_system_from_file(path("source.dat"), s, t);
        EXPECT_FALSE(r.file.ok);
        EXPECT_EQ(r.target_index, 0);
    }
    EXPECT_TRUE(same_bytes(config, expected));

    files.current_file = "source.dat";
    r = read_system_from_file(path("missing.dat"), 1, 1);
    EXPECT_FALSE(r.file.ok);
    EXPECT_EQ(r.file.message, cfg_msg_cannot_open);
    // A failed open puts the default name in place of the current file, even when just one system
    // was asked for.
    EXPECT_EQ(files.current_file, "chanwise.dat");
    EXPECT_TRUE(same_bytes(config, expected));
}

TEST_F(DataFileTest, RxScanDelayRuleOfTheReadDialog)
{
    // Values from 1 to 8 pass through the dialog read unchanged; 0, 9 and -1 lie outside and
    // become 3.
    const std::pair<int, int> cases[] = {{0, 3}, {9, 3}, {-1, 3}, {1, 1}, {8, 8}, {5, 5}};
    for (auto [stored, read] : cases) {
        RadioConfiguration file{};
        clear_configuration(file);
        file.options.rx_scan_delay = static_cast<std::int16_t>(stored);
        ASSERT_TRUE(write_configuration_file(file, path("delay.dat")).ok);
        ASSERT_TRUE(read_configuration_from_dialog(path("delay.dat")).ok);
        EXPECT_EQ(config.options.rx_scan_delay, read) << stored;

        // The start-up read takes the file as it is.
        files.current_file = path("delay.dat");
        ASSERT_TRUE(read_configuration_at_startup().ok);
        EXPECT_EQ(config.options.rx_scan_delay, stored);
    }
}

TEST_F(DataFileTest, FilesThatCannotBeRead)
{
    ::mkdir(path("folder.dat").c_str(), 0755);
    const RadioConfiguration before = config;
    // A missing file, a directory and a device must give the same result. A directory or /dev/null
    // can be opened for reading on Linux, so a successful open is not enough to accept a file.
    for (const std::string& name : {path("missing.dat"), path("folder.dat"), std::string("/dev/null")}) {
        files.current_file = "OTHER.DAT";
        ConfigFileResult r = read_configuration_file(name, true, false);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, cfg_msg_cannot_open) << name;
        EXPECT_EQ(files.current_file, "chanwise.dat");
        EXPECT_TRUE(same_bytes(config, before));
    }

    // At start-up a missing file is no news.
    files.current_file = path("missing.dat");
    ConfigFileResult r = read_configuration_at_startup();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(files.current_file, path("missing.dat"));
    EXPECT_TRUE(same_bytes(config, before));
}

TEST_F(DataFileTest, OtherFormatWordsAreIncompatible)
{
    const RadioConfiguration before = config;
    // The cases are an empty file, half a format word, format 21, the word 0xFFFF, and 0x0116. The
    // last has 22 in its low byte, so a check of that byte alone would take it for format 22.
    for (Bytes b : {Bytes{}, Bytes{22}, Bytes{21, 0, 1, 2, 3}, Bytes(600, 0xFF), Bytes{0x16, 0x01, 0, 0}}) {
        files.current_file = "OTHER.DAT";
        ConfigFileResult r = read_configuration_file(write_bytes("other.dat", b), true, false);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, cfg_msg_incompatible) << b.size();
        EXPECT_EQ(files.current_file, "chanwise.dat");
        EXPECT_TRUE(same_bytes(config, before));
    }
}

TEST_F(DataFileTest, TextDumps)
{
    std::string text = "CHANWISE DUMP OF TEST.DAT\r\nFLEET NOTES\r\n";
    // The 600 pairs of digits stand for 600 zero bytes of dump data.
    for (int i = 0; i < 600; ++i) text += "00";
    Bytes b(text.begin(), text.end());
    std::string p = write_bytes("dump.dat", b);
    settings.radio_type = RadioType::type_a;

    // Asked for one system.
    files.current_file = "dump.dat";
    const RadioConfiguration before = config;
    SystemReadResult one = read_system_from_file(p, 1, 1);
    EXPECT_FALSE(one.file.ok);
    EXPECT_EQ(one.file.message, cfg_msg_convert_first);
    // A refused dump leaves the current file name alone, unlike a file that cannot be opened.
    EXPECT_EQ(files.current_file, "dump.dat");
    EXPECT_TRUE(same_bytes(config, before));

    // Whole file: the dump replaces the configuration, and the caller is told
    // "failure" so that it copies nothing more.
    ConfigFileResult r = read_configuration_from_dialog(p);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.configuration_replaced);
    EXPECT_EQ(read_text(config.options.notes), "FLEET NOTES");

    // The mark must lie within the first 81 bytes.
    std::string late = std::string(81, 'x') + ".DAT\r\n";
    r = read_configuration_file(write_bytes("late.dat", Bytes(late.begin(), late.end())), true, false);
    EXPECT_EQ(r.message, cfg_msg_incompatible);
    EXPECT_FALSE(r.configuration_replaced);
}
