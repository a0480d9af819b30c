// Files that are not what their framing says: every reader must take them without
// harm, and a file shorter than its own modes promise changes nothing.
#include "storage/config_test_support.h"

namespace {

// A format 22 image with KDX, conventional and Corvane records.
Bytes mixed_format22()
{
    RadioConfiguration c{};
    std::mt19937 rng(7);
    fill_random(c, rng);
    const int modes[16] = {0, 3, 4, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 2};
    for (int n = 0; n < 16; ++n) c.options.system_mode[n] = static_cast<std::int16_t>(modes[n]);
    return data_file_image(c);
}

Bytes mixed_format12()
{
    RadioConfiguration c{};
    clear_configuration(c);
    c.options.system_mode[0] = SystemMode::kdx_standard;
    c.options.system_mode[5] = SystemMode::conventional;
    c.options.system_mode[9] = SystemMode::corvane;
    Bytes b;
    put16(b, 12);
    put_block(b, c.test_channels);
    put_block(b, c.options, format12_options_size);
    put_block(b, c.phone_numbers);
    b.insert(b.end(), format12_kdx_size + format12_conventional_size + format12_corvane_size, 0x33);
    return b;
}

Bytes mixed_format13()
{
    Bytes b;
    put16(b, 13);
    b.insert(b.end(), 40, 0);
    Bytes e(412, 0);
    const int earlier[14] = {0, 2, -5, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 1};
    for (int n = 0; n < 14; ++n) put_at16(e, 32 + 2 * n, earlier[n]);
    b.insert(b.end(), e.begin(), e.end());
    b.insert(b.end(), 144, 0);
    b.insert(b.end(), 252 + 282 + 252 + 252, 0x21);
    return b;
}

}  // namespace

TEST_F(DataFileTest, ShorterThanItsFramingChangesNothing)
{
    std::mt19937 rng(99);
    fill_random(file_buffer, rng);
    const RadioConfiguration config_before = config;
    const RadioConfiguration buffer_before = file_buffer;

    for (const Bytes& whole : {mixed_format22(), mixed_format12(), mixed_format13()}) {
        // The whole file reads; one byte more after it is ignored.
        Bytes longer = whole;
        longer.push_back(0x99);
        ASSERT_TRUE(read_configuration_file(write_bytes("whole.dat", longer), true, true).ok);
        file_buffer = buffer_before;

        for (std::size_t size = 2; size < whole.size(); ++size) {
            Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            std::string p = write_bytes("cut.dat", cut);
            files.current_file = "cut.dat";
            ConfigFileResult r = read_configuration_file(p, true, false);
            ASSERT_FALSE(r.ok) << size;
            ASSERT_EQ(r.message, cfg_msg_incomplete) << size;
            ASSERT_FALSE(r.configuration_replaced);
            ASSERT_EQ(files.current_file, "chanwise.dat");
            ASSERT_TRUE(same_bytes(config, config_before)) << size;
            ASSERT_TRUE(same_bytes(file_buffer, buffer_before)) << size;
        }
    }

    // Shorter than a format word: not a data file at all.
    const Bytes whole = mixed_format22();
    for (std::size_t size : {0u, 1u}) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(read_configuration_file(write_bytes("cut.dat", cut), true, false).message, cfg_msg_incompatible);
    }
    EXPECT_TRUE(same_bytes(config, config_before));
}

TEST_F(DataFileTest, ModesOutOfRangeInFormat22)
{
    RadioConfiguration c{};
    clear_configuration(c);
    c.options.system_mode[0] = 9;       // above 7: no record
    c.options.system_mode[1] = -3;      // below 3: a KDX record
    c.options.system_mode[2] = 300;
    c.options.system_mode[3] = -32768;
    c.options.system_mode[4] = SystemMode::conventional;
    Bytes b;
    put16(b, 22);
    put_block(b, c.test_channels);
    put_block(b, c.options);
    put_block(b, c.phone_numbers);
    b.insert(b.end(), 262, 0x42);            // system 2
    b.insert(b.end(), 262, 0x43);            // system 4
    ConventionalSystem conv{};
    conv.groups[3].channel = 404;
    put_block(b, conv);                      // system 5
    ASSERT_EQ(b.size(), 478u + 262 + 262 + 292);

    ConfigFileResult r = read_configuration_file(write_bytes("modes.dat", b), true, false);
    ASSERT_TRUE(r.ok) << r.message;
    // Read by the framing the modes gave, and kept within the program's modes.
    EXPECT_EQ(config.options.system_mode[0], SystemMode::unused);
    EXPECT_EQ(config.options.system_mode[1], SystemMode::kdx_standard);
    EXPECT_EQ(config.options.system_mode[2], SystemMode::unused);
    EXPECT_EQ(config.options.system_mode[3], SystemMode::kdx_standard);
    EXPECT_EQ(config.kdx[1].home_repeater, 0x4242);
    EXPECT_EQ(config.kdx[3].home_repeater, 0x4343);
    EXPECT_EQ(config.conventional[4].groups[3].channel, 404);
}

TEST_F(DataFileTest, NegativeModesInFormat13FrameAKdxRecordAndAreUnused)
{
    Bytes b = mixed_format13();
    ConfigFileResult r = read_configuration_file(write_bytes("neg.dat", b), true, false);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(config.options.system_mode[2], SystemMode::unused);
    EXPECT_EQ(config.options.system_mode[13], SystemMode::kdx_group_scan);
    // System 14's record lies after the skipped one: 0x21 bytes from the file.
    EXPECT_EQ(config.kdx[13].home_repeater, 0x2121);

    put_at16(b, 42 + 32 + 2 * 2, -32768);
    ASSERT_TRUE(read_configuration_file(write_bytes("neg.dat", b), true, false).ok);
    EXPECT_EQ(config.options.system_mode[2], SystemMode::unused);
}

TEST_F(DataFileTest, RandomBytesNeverHurt)
{
    std::mt19937 rng(31337);
    const std::uint16_t formats[] = {22, 12, 13};
    int read_ok = 0;
    for (int round = 0; round < 1500; ++round) {
        Bytes b(rng() % 6000);
        fill_random(b.data(), b.size(), rng);
        if (b.size() >= 2 && round % 4 != 0) put_at16(b, 0, formats[round % 3]);
        const RadioConfiguration before = config;
        ConfigFileResult r = read_configuration_file(write_bytes("noise.dat", b), true, round % 2 == 0);
        if (r.ok) {
            ++read_ok;
            for (std::int16_t mode : file_buffer.options.system_mode) ASSERT_TRUE(mode >= 0 && mode <= 7);
        } else if (!r.configuration_replaced) {
            ASSERT_TRUE(same_bytes(config, before)) << round;
        }
    }
    EXPECT_GT(read_ok, 0);  // some noise frames a complete file
}

TEST_F(DataFileTest, HugeFileReadsItsFramingOnly)
{
    RadioConfiguration c{};
    clear_configuration(c);
    c.options.system_mode[0] = SystemMode::corvane;
    c.corvane[0].uid = 1234;
    Bytes b = data_file_image(c);
    b.resize(8u << 20, 0x7F);
    ASSERT_TRUE(read_configuration_file(write_bytes("huge.dat", b), true, false).ok);
    EXPECT_EQ(config.corvane[0].uid, 1234);
}
