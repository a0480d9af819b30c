// Writing the data file: a failure at any point leaves the previous file as it was.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "storage/config_test_support.h"

namespace {

// The tests save a configuration over an existing file while a write fails, the disk is full or
// write-protected, or the name is unusable, and check that the old bytes remain. DataFileWriteTest
// first writes a small radio.dat and then enlarges config, so old and new content cannot be
// confused. Faults come from half_then_full(), set as disk.write_call, and reach
// counting_handler() through the critical error hook of DataFileTest. Both functions are steered
// by counters that SetUp resets before each test. SmallDiskTest repeats the faults on a mounted
// tmpfs.
int g_handler_calls = 0;
int g_last_code = -1;
int g_retries_left = 0;

// Returning true asks for another attempt. With g_retries_left at 0 the answer is false, which the
// hook in DataFileTest records as critical_error_abort = 1.
bool counting_handler(int code)
{
    ++g_handler_calls;
    g_last_code = code;
    if (g_retries_left > 0) {
        --g_retries_left;
        return true;
    }
    return false;
}

int g_failing_writes = 0;

// Writes half of what it is given, then reports the disk full.
ssize_t half_then_full(int fd, const void* data, std::size_t size)
{
    // The counter is used up one call at a time, so after g_failing_writes calls the writes go
    // through normally and a retry can succeed. Half of the data really reaches the file, which
    // leaves a partial file to deal with.
    if (g_failing_writes > 0) {
        --g_failing_writes;
        ssize_t n = ::write(fd, data, size / 2);
        // A real error keeps its own errno and is not covered up by ENOSPC.
        if (n < 0) return n;
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

// Its SetUp calls that of DataFileTest first, because path() and the disk hook need the scratch
// directory and the hook in place. The hook looks up critical_error_handler at each error, so
// setting it afterwards still works.
class DataFileWriteTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        g_handler_calls = 0;
        g_last_code = -1;
        g_retries_left = 0;
        g_failing_writes = 0;
        critical_error_handler = counting_handler;
        target_ = path("radio.dat");
        ASSERT_TRUE(write_configuration_file(target_).ok);
        // All systems are unused at this point, so this is the 478-byte file. There was no earlier
        // file, hence no .bak yet.
        old_bytes_ = read_bytes(target_);
        // A larger configuration for the second write.
        for (int n = 0; n < max_systems; ++n) config.options.system_mode[n] = SystemMode::conventional;
    }

    std::string target_;
    Bytes old_bytes_;
};

}  // namespace

TEST_F(DataFileWriteTest, DiskFullPartWayKeepsTheOldFile)
{
    disk.write_call = half_then_full;
    g_failing_writes = 1;
    std::vector<std::string> shown;
    ConfigFileResult r = write_configuration_file(target_, [&](const char* t) { shown.push_back(t); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, cfg_msg_not_written);
    EXPECT_EQ(g_handler_calls, 1);
    EXPECT_EQ(g_last_code, crit_write_fault);
    EXPECT_EQ(critical_error_abort, 1);
    // Half of the new data was written before the fault, so the old bytes can survive only if that
    // data went somewhere other than the target.
    EXPECT_EQ(read_bytes(target_), old_bytes_);
    EXPECT_EQ(listing(), std::vector<std::string>{"radio.dat"});  // no temporary file left
    EXPECT_EQ(shown, std::vector<std::string>{cfg_msg_storing});
}

TEST_F(DataFileWriteTest, RetryWritesTheWholeFileAgain)
{
    disk.write_call = half_then_full;
    g_failing_writes = 1;
    g_retries_left = 1;
    std::vector<std::string> shown;
    ConfigFileResult r = write_configuration_file(target_, [&](const char* t) { shown.push_back(t); });
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(g_handler_calls, 1);
    // The file must equal the full image. Going on after the half already written would leave
    // those bytes twice at the front.
    EXPECT_EQ(read_bytes(target_), data_file_image(config));
    EXPECT_EQ(read_bytes(target_ + ".bak"), old_bytes_);
    std::vector<std::string> names = listing();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"radio.dat", "radio.dat.bak"}));  // no temporary file left
    // The storing message appears once, although the write ran twice.
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(DataFileWriteTest, NowhereToCreateTheFile)
{
    write_bytes("plain", Bytes{1, 2, 3});
    // The names fail in different ways: a plain file used as a directory, a missing directory, an
    // existing directory, an empty name and a name ending in a slash. The storing message must not
    // appear for these, as nothing is written.
    for (const std::string& p : {path("plain/radio.dat"), path("no/such/dir/radio.dat"), dir_, std::string(),
                                  path("new/")}) {
        bool shown = false;
        ConfigFileResult r = write_configuration_file(p, [&](const char*) { shown = true; });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, cfg_msg_cannot_open) << p;
        EXPECT_FALSE(shown);
    }
    EXPECT_EQ(g_handler_calls, 0);  // "not found" is not a disk fault
    EXPECT_EQ(read_bytes(path("plain")), (Bytes{1, 2, 3}));
}

TEST_F(DataFileWriteTest, DevicesAndPipesAreNotReplaced)
{
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
    // A pipe stands here for every special file (a device node is replaced the
    // same way, and a test must not risk one of the machine's).
    ConfigFileResult r = write_configuration_file(path("pipe"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, cfg_msg_cannot_open);
    struct stat st{};
    // stat does not open the pipe, so this check cannot block waiting for a reader.
    ASSERT_EQ(::stat(path("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(g_handler_calls, 0);
}

TEST_F(DataFileWriteTest, KeepsPermissionsAndFollowsLinks)
{
    ASSERT_EQ(::chmod(target_.c_str(), 0640), 0);
    // The link target is relative and is resolved from the directory of the link, so it names
    // target_.
    ASSERT_EQ(::symlink("radio.dat", path("link.dat").c_str()), 0);
    ASSERT_TRUE(write_configuration_file(path("link.dat")).ok);
    struct stat st{};
    // lstat looks at the link itself and shows that it was not replaced by a regular file; the
    // stat below follows it to the data file.
    ASSERT_EQ(::lstat(path("link.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(target_.c_str(), &st), 0);
    // The mask removes the file type and leaves the permission bits. A replacement file would have
    // its own mode unless 0640 was carried over.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(read_bytes(target_), data_file_image(config));
}

TEST_F(DataFileWriteTest, QuitSavesIntoTheStartDirectory)
{
    struct Case {
        std::string start;
        std::string path;
    };
    // Exactly one slash must join the parts, whether or not the start directory ends in one; the
    // root directory is the case where that slash is the whole name.
    const Case joins[] = {{"/", "/chanwise.dat"}, {"/data", "/data/chanwise.dat"}, {"/data/", "/data/chanwise.dat"}};
    for (const Case& c : joins) {
        files.start_directory = c.start;
        EXPECT_EQ(start_directory_path("chanwise.dat"), c.path);
    }
    files.start_directory = dir_ + "/";
    // The current file has another name, yet the save at exit goes to chanwise.dat.
    files.current_file = "radio.dat";
    ASSERT_TRUE(write_configuration_at_exit().ok);
    EXPECT_EQ(read_bytes(path("chanwise.dat")), data_file_image(config));
}

// A real small disk: full, then write-protected. Needs mount (root); skipped elsewhere.
class SmallDiskTest : public DataFileWriteTest {
protected:
    void SetUp() override
    {
        DataFileWriteTest::SetUp();
        mnt_ = path("mnt");
        ::mkdir(mnt_.c_str(), 0755);
        std::string cmd = "mount -t tmpfs -o size=8k tmpfs " + mnt_ + " 2>/dev/null";
        mounted_ = std::system(cmd.c_str()) == 0;
    }

    void TearDown() override
    {
        // Unmounting must come before the base TearDown, which deletes the scratch directory: a
        // directory that is still a mount point cannot be removed.
        if (mounted_) std::system(("umount " + mnt_).c_str());
        DataFileWriteTest::TearDown();
    }

    std::string mnt_;
    bool mounted_ = false;
};

TEST_F(SmallDiskTest, FullAndWriteProtectedDisksKeepTheOldFile)
{
    if (!mounted_) GTEST_SKIP() << "cannot mount a tmpfs here";
    // The small configuration needs 478 bytes. With 4 KiB pages it takes one of the two pages of
    // the disk and leaves 4096 bytes for the next write.
    RadioConfiguration small{};
    clear_configuration(small);
    std::string p = mnt_ + "/radio.dat";
    ASSERT_TRUE(write_configuration_file(small, p).ok);
    const Bytes before = read_bytes(p);

    // 16 conventional systems need 5150 bytes: more than the disk has left.
    ConfigFileResult r = write_configuration_file(p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(g_last_code, crit_write_fault);
    EXPECT_EQ(read_bytes(p), before);

    ASSERT_EQ(std::system(("mount -o remount,ro " + mnt_).c_str()), 0);
    // The first failure left its code here, so it is cleared to show that the next one is reported
    // anew.
    g_last_code = -1;
    // The small configuration would fit, so this failure comes from the write protection and not
    // from lack of space.
    r = write_configuration_file(small, p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, cfg_msg_cannot_open);
    EXPECT_EQ(g_last_code, crit_write_protected);
    EXPECT_EQ(read_bytes(p), before);
}
