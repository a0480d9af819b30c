// Import of EEPROM text dumps: long and short dumps, the notes line, and
// damaged files that must never crash or read past their end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "storage/eeprom_text_dump.h"
#include "codec/codec_type_a.h"
#include "codec/codec_type_bc.h"

namespace {

// Copies the full length of the string, so zero bytes inside it are kept; the test with 5000 of
// them needs this.
std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// Each byte as two characters '0' + nibble; a long dump puts the low nibble first.
std::string dump_pairs(const std::uint8_t* data, std::size_t n, bool long_dump)
{
    // The result has 2 * n characters, all from '0' to '?', since nibbles 10 to 15 run on past
    // '9'. Byte 0x6E has low nibble 14, which is '>', and high nibble '6': a long dump gets ">6",
    // a short one "6>".
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        const char low = static_cast<char>('0' + (data[i] & 0x0F));
        const char high = static_cast<char>('0' + (data[i] >> 4));
        out += long_dump ? low : high;
        out += long_dump ? high : low;
    }
    return out;
}

RadioConfiguration cleared()
{
    RadioConfiguration c{};
    clear_configuration(c);
    return c;
}

// A Types B/C image with a KDX system 1 and a conventional system 2.
EepromImage bc_image()
{
    RadioConfiguration c = cleared();
    c.options.system_mode[0] = SystemMode::kdx_standard;
    clear_system(c, 0);
    c.kdx[0].groups[0] = {4, 5, 1, 0, 0};
    c.kdx[0].channels[0].channel = 321;
    c.options.system_mode[1] = SystemMode::conventional;
    clear_system(c, 1);
    c.conventional[1].groups[0].channel = 77;
    c.options.kill_setting = 16;
    EepromImage image;
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // so a failed encoding is only recorded here and the image is returned all the same.
    EXPECT_TRUE(encode_type_bc(c, RadioType::type_c, image).ok);
    return image;
}

EepromImage a_image()
{
    RadioConfiguration c = cleared();
    c.options.system_mode[0] = SystemMode::conventional;
    clear_system(c, 0);
    c.conventional[0].groups[0].channel = 600;
    c.options.system_mode[1] = SystemMode::kdx_standard;
    clear_system(c, 1);
    c.kdx[1].channels[3].channel = 12;
    c.options.scan_mode = 'X';
    EepromImage image;
    EXPECT_TRUE(encode_type_a(c, image, false).ok);
    return image;
}

std::string long_dump_text(const EepromImage& image, const std::string& notes = "Site 4 mobiles")
{
    // Two header lines come first, the file name and the notes, then all 16 sections of 128 bytes
    // as 4096 characters.
    return "RADIO1.DAT  01/02/93\n" + notes + "\n" + dump_pairs(image.bytes.data(), image.bytes.size(), true);
}

std::string short_dump_text(const EepromImage& image)
{
    std::string text = "MOBILE.DAT\nshort one\n";
    for (int s = 1; s < 16; ++s) text += dump_pairs(image.section(s), 64, false);
    return text;
}

TEST(TextDumpDetect, DotDatFromTheThirdByteWithinTheFirst81)
{
    struct Case {
        std::string start;
        bool dump;
    };
    // The match needs capitals and the whole of ".DAT", starting at byte 2 or later and ending at
    // byte 80 or earlier. After 77 blanks it fills bytes 77 to 80 and still counts.
    const Case cases[] = {
        {"ABC.DAT\n", true},
        {"\x01\x02.DAT", true},
        {".DATfile", false},          // byte 0
        {"X.DAT", false},             // byte 1
        {std::string(77, ' ') + ".DAT", true},  // ends at byte 80
        {std::string(78, ' ') + ".DAT", false}, // would end at byte 81
        {"abc.dat", false},
        {"", false},
        {"ab.DA", false},
    };
    for (const Case& c : cases) EXPECT_EQ(looks_like_text_dump(bytes_of(c.start)), c.dump) << c.start;
}

TEST(TextDumpImport, LongDumpIsATypesBCImage)
{
    const EepromImage image = bc_image();
    RadioConfiguration config = cleared();
    write_text(config.phone_numbers[2].phone_number, "5551212");
    EepromImage target;
    // The filler shows up in the comparison if the import leaves a byte of the target unwritten.
    target.bytes.fill(0x77);
    // The image was encoded for type_c and is read here as type_b. The import still succeeds, and
    // the result carries a notice about the conversion.
    const TextDumpResult r = import_text_dump(bytes_of(long_dump_text(image)), RadioType::type_b, config, target);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(std::memcmp(target.bytes.data(), image.bytes.data(), eeprom_image_size), 0);
    EXPECT_EQ(r.notice, "Reading Duplex Radio. Converted to Standard Radio.");

    RadioConfiguration want = cleared();
    write_text(want.phone_numbers[2].phone_number, "5551212");
    // The expected configuration starts from the same phone number and is decoded straight from
    // the image. The notes are added afterwards because they come from the second line of the
    // dump.
    decode_type_bc(image, RadioType::type_b, want);
    write_text(want.options.notes, "Site 4 mobiles");
    EXPECT_EQ(std::memcmp(&config, &want, sizeof config), 0);
    // Checked one by one as well, because the comparison above would also pass if both decodings
    // had lost these values.
    EXPECT_EQ(config.kdx[0].channels[0].channel, 321);
    EXPECT_EQ(config.options.kill_setting, 16);
    EXPECT_STREQ(config.options.notes, "Site 4 mobiles");
}

TEST(TextDumpImport, ShortDumpIsATypeAImageFromSectionOne)
{
    const EepromImage image = a_image();
    const std::string text = short_dump_text(image);
    ASSERT_LT(text.size(), long_dump_size);
    RadioConfiguration config = cleared();
    EepromImage target;
    target.bytes.fill(0x77);
    // The caller passes type_c, yet the data is decoded as Type A: the length of the dump decides
    // this, not the argument.
    const TextDumpResult r = import_text_dump(bytes_of(text), RadioType::type_c, config, target);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.notice, "");
    for (int s = 0; s < 16; ++s) {
        for (int b = 0; b < 128; ++b) {
            const int want = (s >= 1 && b < 64) ? image.section(s)[b] : 0;
            ASSERT_EQ(target.section(s)[b], want) << "section " << s << " byte " << b;
        }
    }
    EXPECT_EQ(config.options.system_mode[0], SystemMode::conventional);
    EXPECT_EQ(config.conventional[0].groups[0].channel, 600);
    EXPECT_EQ(config.kdx[1].channels[3].channel, 12);
    EXPECT_EQ(config.options.scan_mode, 'X');
    EXPECT_STREQ(config.options.notes, "short one");
}

TEST(TextDumpImport, LengthOf2560IsLongAndOneLessIsShort)
{
    // Header lines, then '0' + nibble pairs; pad with '0' to the exact length.
    std::string base = "X.DAT\nnotes\n";
    // The header takes 12 characters, so 2548 zeros follow. That is 1274 pairs, fewer than a full
    // image, and the import must accept it.
    std::string text = base + std::string(long_dump_size - base.size(), '0');
    text[base.size()] = '3';  // long: first byte 0x03; short: first byte 0x30
    text[base.size() + 1] = '0';
    RadioConfiguration config = cleared();
    EepromImage target;
    ASSERT_TRUE(import_text_dump(bytes_of(text), RadioType::type_b, config, target).ok);
    EXPECT_EQ(target.section(0)[0], 0x03);
    EXPECT_EQ(target.section(1)[0], 0x00);

    // With 2559 characters the same pair is read high nibble first and lands at the start of
    // section 1. Section 0 must lose the 0x03 that the first import left in the same target.
    text.pop_back();
    ASSERT_TRUE(import_text_dump(bytes_of(text), RadioType::type_b, config, target).ok);
    EXPECT_EQ(target.section(0)[0], 0x00);
    EXPECT_EQ(target.section(1)[0], 0x30);
}

TEST(TextDumpImport, NotesLineIsCutTo70AndLinesTo176)
{
    const EepromImage image = bc_image();
    RadioConfiguration config = cleared();
    EepromImage target;
    const std::string long_notes(100, 'N');
    import_text_dump(bytes_of(long_dump_text(image, long_notes)), RadioType::type_c, config, target);
    EXPECT_EQ(std::string(config.options.notes), std::string(70, 'N'));

    // A first line of 200 characters reads as two lines: the second "line" is
    // its last 24 characters and the real notes line becomes data.
    std::string text = std::string(176, 'A') + std::string(24, 'B') + "\nnotes\n";
    // The digits bring the text to 3207 characters, so it is read as a long dump, low nibble
    // first. Only the lower four bits of a character count: 'n' gives E and 'o' gives F.
    text += std::string(3000, '1');
    import_text_dump(bytes_of(text), RadioType::type_c, config, target);
    EXPECT_EQ(std::string(config.options.notes), std::string(24, 'B'));
    EXPECT_EQ(target.section(0)[0], 0xFE);  // the pair 'n' (0x6E), 'o' (0x6F)
}

TEST(TextDumpImport, LineEndsCountAsCharactersAndCrLfIsOne)
{
    const EepromImage image = bc_image();
    std::string lf = long_dump_text(image);
    std::string crlf;
    for (char c : lf) {
        // The data characters lie between '0' and '?', so only the two header lines get a carriage
        // return. If it were kept, it would show up in the notes or shift the pairs.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    RadioConfiguration a = cleared();
    RadioConfiguration b = cleared();
    EepromImage ia, ib;
    import_text_dump(bytes_of(lf), RadioType::type_c, a, ia);
    import_text_dump(bytes_of(crlf), RadioType::type_c, b, ib);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(std::memcmp(ia.bytes.data(), ib.bytes.data(), eeprom_image_size), 0);
    EXPECT_STREQ(b.options.notes, "Site 4 mobiles");

    // A line end inside the data is one character like any other.
    std::string split = "A.DAT\nn\n" + std::string(3000, '0');
    // The header is 8 characters long, so the line feed goes in at 10, after the first pair. It
    // becomes the low nibble of the second byte, 0x0A & 0x0F = A, and the following '0' is the
    // high one.
    split.insert(8 + 2, "\n");  // third character of the data
    import_text_dump(bytes_of(split), RadioType::type_c, a, ia);
    EXPECT_EQ(ia.section(0)[0], 0x00);
    EXPECT_EQ(ia.section(0)[1], 0x0A);  // '\n' then '0'
}

TEST(TextDumpImport, CtrlZEndsTheText)
{
    // Ten characters before the Ctrl-Z fill bytes 0 to 4 with 0x11, and byte 5 would be 0x22 if
    // reading went on. Only 18 characters precede the mark, yet the data lands in section 0 as in
    // a long dump, so the length is taken from the whole file.
    std::string text = "A.DAT\nn\n" + std::string(10, '1') + "\x1A" + std::string(3000, '2');
    RadioConfiguration config = cleared();
    EepromImage target;
    ASSERT_TRUE(import_text_dump(bytes_of(text), RadioType::type_b, config, target).ok);
    EXPECT_EQ(target.section(0)[4], 0x11);
    EXPECT_EQ(target.section(0)[5], 0x00);
}

TEST(TextDumpImport, DamagedFilesEndCleanly)
{
    const EepromImage image = bc_image();
    const std::string good = long_dump_text(image);
    std::vector<std::string> damaged = {
        "",
        "A.DAT",
        "A.DAT\n",
        "A.DAT\nnotes only",
        "A.DAT\nnotes\n1",                         // half a pair
        good.substr(0, good.size() / 2),           // cut in the middle
        good + std::string(10000, '7'),            // more pairs than the image holds
        std::string(5000, '\n'),
        std::string(5000, '\0'),
    };
    for (const std::string& text : damaged) {
        RadioConfiguration config = cleared();
        EepromImage target;
        const TextDumpResult r = import_text_dump(bytes_of(text), RadioType::type_c, config, target);
        // Damage is not reported as a failure. What counts is that the decoded values stay in
        // range.
        EXPECT_TRUE(r.ok);
        for (int n = 0; n < 16; ++n) EXPECT_LE(config.options.system_mode[n], 7);
        EXPECT_LE(std::strlen(config.options.notes), 70u);
    }
    // Too many pairs: the image is full and the rest is ignored.
    RadioConfiguration config = cleared();
    EepromImage target;
    import_text_dump(bytes_of(good + std::string(10000, '7')), RadioType::type_c, config, target);
    EXPECT_EQ(std::memcmp(target.bytes.data(), image.bytes.data(), eeprom_image_size), 0);

    // Half a file: the missing sections are zero, not left from an earlier transfer.
    target.bytes.fill(0xEE);
    // 2600 characters are still a long dump. After the 36 of the header, 2564 remain, or 1282
    // bytes: sections 0 to 9 and two bytes of section 10.
    import_text_dump(bytes_of(good.substr(0, 2600)), RadioType::type_c, config, target);
    EXPECT_EQ(target.section(15)[0], 0);
}

TEST(TextDumpImport, RandomBytesNeverCrash)
{
    // The fixed seed gives the same files on each run, so a failure can be repeated. Lengths run
    // from 0 to 5999 and thus fall on both sides of the limit between short and long dumps.
    std::mt19937 rng(1234);
    for (int i = 0; i < 300; ++i) {
        std::vector<std::uint8_t> bytes(rng() % 6000);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        RadioConfiguration config = cleared();
        EepromImage target;
        import_text_dump(bytes, i % 2 ? RadioType::type_b : RadioType::type_a, config, target);
        for (int n = 0; n < 16; ++n) ASSERT_LE(config.options.system_mode[n], 7);
        ASSERT_LE(std::strlen(config.options.notes), 70u);
        ASSERT_TRUE(config.options.band == 800 || config.options.band == 900);
    }
}

TEST(TextDumpImport, FileThatCannotBeOpened)
{
    RadioConfiguration config = cleared();
    write_text(config.options.notes, "untouched");
    EepromImage target;
    const TextDumpResult r =
        import_text_dump_file("/nonexistent-dir/OLD.DAT", RadioType::type_b, config, target);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Can't open file /nonexistent-dir/OLD.DAT");
    EXPECT_STREQ(config.options.notes, "untouched");
}

TEST(TextDumpImport, FromAFileOnDisk)
{
    const std::string path = std::string(CHANWISE_BINARY_DIR) + "/text_dump_test.dat";
    const std::string text = long_dump_text(bc_image());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    // Closing flushes the data, so it has to come before the import opens the same path.
    std::fclose(f);
    RadioConfiguration config = cleared();
    EepromImage target;
    const TextDumpResult r = import_text_dump_file(path, RadioType::type_c, config, target);
    // Removed before the assertion, which would leave the test early and keep the file on disk.
    std::remove(path.c_str());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(config.kdx[0].channels[0].channel, 321);
    EXPECT_STREQ(config.options.notes, "Site 4 mobiles");
}

}  // namespace
