// Backups of transferred images: their names, their contents and how many are kept.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "storage/image_backups.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a folder of its own, so the file counts and name lists hold only what that test
// has made.
class ImageBackups : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place with a unique ending, so it needs a writable
        // array and not a string literal.
        char tmpl[] = "/tmp/cw-backups-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(fs::path(dir) / "backups")) out.push_back(e.path().filename().string());
        // A directory iterator gives entries in no fixed order; sorting makes the list comparable
        // and, as the names begin with the date, puts the oldest first.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string dir;
};

// Takes calendar values as written; tm counts years from 1900 and months from 0. The -1 lets
// mktime find out whether summer time applies, so the local hour in the file names matches the one
// given here in any zone.
std::time_t at(int year, int mon, int day, int h, int m, int s)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = mon - 1;
    tm.tm_mday = day;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TEST_F(ImageBackups, AnImageAndItsDataFileUnderTheTimeTypeAndDirection)
{
    const std::vector<std::uint8_t> image(2048, 0x3C), data{22, 0, 1, 2};
    BackupMade made;
    EXPECT_FALSE(keep_image_backup(dir, RadioType::type_b, BackupDirection::read, image, data,
                                   at(2026, 12, 24, 9, 5, 7), &made));
    EXPECT_EQ(names(), (std::vector<std::string>{"20261224-090507-typeB-read.dat", "20261224-090507-typeB-read.img"}));
    std::ifstream in(made.image_path, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), image);

    // A second in the same second does not overwrite the first.
    EXPECT_FALSE(keep_image_backup(dir, RadioType::kdx_control_unit, BackupDirection::write, image, {},
                                   at(2026, 12, 24, 9, 5, 7), &made));
    EXPECT_FALSE(keep_image_backup(dir, RadioType::kdx_control_unit, BackupDirection::write, image, {},
                                   at(2026, 12, 24, 9, 5, 7), &made));
    EXPECT_EQ(fs::path(made.image_path).filename(), "20261224-090507-kdx-unit-write-2.img");
}

TEST_F(ImageBackups, TheNewestAreKept)
{
    const std::vector<std::uint8_t> image(2048, 1), data{22, 0};
    // Seven backups of two files each with a limit of 5 leave ten files. The limit counts backups,
    // not files, and the first two days go.
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(keep_image_backup(dir, RadioType::type_a, BackupDirection::write, image, data,
                                       at(2026, 1, 1 + i, 12, 0, 0), nullptr, 5));
    }
    const std::vector<std::string> left = names();
    ASSERT_EQ(left.size(), 10u);
    EXPECT_EQ(left.front(), "20260103-120000-typeA-write.dat");
    EXPECT_EQ(left.back(), "20260107-120000-typeA-write.img");
}

TEST_F(ImageBackups, AFolderThatCannotBeMadeIsSaid)
{
    // A plain file already has the name of the backup folder, so the folder cannot be created.
    std::ofstream(dir + "/backups") << "a file in the way";
    auto trouble = keep_image_backup(dir, RadioType::type_a, BackupDirection::read, std::vector<std::uint8_t>(2048),
                                     {}, at(2026, 1, 1, 0, 0, 0));
    ASSERT_TRUE(trouble);
    EXPECT_EQ(*trouble, "Cannot make the backup folder " + dir + "/backups");
}

}  // namespace
