// Replacing a file: the previous contents are kept as NAME.bak, and a program killed
// at any step of the write leaves the file whole, old or new, never a mix.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "storage/config_test_support.h"

namespace {

// Small writes, so that the file's bytes take several steps.
ssize_t in_small_pieces(int fd, const void* data, std::size_t size)
{
    return ::write(fd, data, std::min<std::size_t>(size, 100));
}

int g_steps_left = 0;

// A file system without hard links: the backup is copied instead.
int no_hard_links(const char*, const char*)
{
    errno = EPERM;
    return -1;
}

void kill_at_step()
{
    if (--g_steps_left == 0) ::raise(SIGKILL);
}

Bytes pattern(std::size_t size, std::uint8_t seed)
{
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

class ReplaceFileTest : public DataFileTest {
protected:
    bool exists(const std::string& name) const { return ::access(path(name).c_str(), F_OK) == 0; }

    std::vector<std::string> sorted_listing() const
    {
        std::vector<std::string> names = listing();
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs the replacing write in a child that kills itself with SIGKILL after
    // `step` steps; true when it was killed, false when it got to the end first.
    bool write_killed_at(const std::string& target, const Bytes& bytes, int step, bool hard_links)
    {
        pid_t pid = ::fork();
        if (pid == 0) {
            DiskAccess pieces;
            pieces.write_call = in_small_pieces;
            pieces.step_hook = kill_at_step;
            if (!hard_links) pieces.link_call = no_hard_links;
            g_steps_left = step;
            DiskStatus s = write_file_replacing(target, bytes, {}, pieces);
            ::_exit(s == DiskStatus::ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        return false;
    }
};

}  // namespace

TEST_F(ReplaceFileTest, PreviousContentsBecomeTheBackupOneGenerationDeep)
{
    const std::string target = path("chanwise.dat");
    const Bytes first = pattern(300, 1), second = pattern(500, 2), third = pattern(200, 3);
    ASSERT_EQ(write_file_replacing(target, first), DiskStatus::ok);
    EXPECT_EQ(sorted_listing(), std::vector<std::string>{"chanwise.dat"});  // nothing to keep yet

    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    ASSERT_EQ(write_file_replacing(target, second), DiskStatus::ok);
    EXPECT_EQ(read_bytes(target), second);
    EXPECT_EQ(read_bytes(target + ".bak"), first);

    ASSERT_EQ(write_file_replacing(target, third), DiskStatus::ok);
    EXPECT_EQ(read_bytes(target), third);
    EXPECT_EQ(read_bytes(target + ".bak"), second);
    EXPECT_EQ(sorted_listing(), (std::vector<std::string>{"chanwise.dat", "chanwise.dat.bak"}));
    struct stat st{};
    ASSERT_EQ(::stat((target + ".bak").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);  // the backup is the old file, modes and all
}

TEST_F(ReplaceFileTest, ABackupThatCannotBeMadeStopsTheWrite)
{
    const std::string target = path("chanwise.dat");
    const Bytes old = pattern(300, 1);
    ASSERT_EQ(write_file_replacing(target, old), DiskStatus::ok);
    ASSERT_EQ(::mkdir((target + ".bak").c_str(), 0755), 0);  // a directory where the backup goes
    EXPECT_EQ(write_file_replacing(target, pattern(400, 2)), DiskStatus::failed);
    EXPECT_EQ(read_bytes(target), old);
    EXPECT_EQ(sorted_listing(), (std::vector<std::string>{"chanwise.dat", "chanwise.dat.bak"}));
}

// Killed after every step in turn: the file is the old or the new one, whole, and the
// backup the older backup or the old file; once the new file is in place the old one
// is the backup.
TEST_F(ReplaceFileTest, KilledAtEveryStepLeavesOldOrNewWhole)
{
    struct Case {
        const char* what;
        bool old_file;
        bool old_backup;
        bool hard_links;
        int steps;  // steps of the whole write
    };
    // The temporary file, each of the 8 pieces of 100 bytes, the flush and the final
    // rename; for an old file the backup's link and rename, or where there are no
    // hard links its copy: a temporary file, 5 pieces, the flush and the rename.
    const Case cases[] = {
        {"a file and an older backup", true, true, true, 13},
        {"a file without a backup", true, false, true, 13},
        {"no file yet", false, false, true, 11},
        {"a file and an older backup, no hard links", true, true, false, 19},
        {"a file without a backup, no hard links", true, false, false, 19},
    };
    const Bytes older = pattern(150, 9), old = pattern(478, 1), fresh = pattern(770, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = path("chanwise.dat"), backup = target + ".bak";
        int steps = 0;
        for (int k = 1;; ++k) {
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directory(dir_);
            if (c.old_file) write_bytes("chanwise.dat", old);
            if (c.old_backup) write_bytes("chanwise.dat.bak", older);

            const bool killed = write_killed_at(target, fresh, k, c.hard_links);
            SCOPED_TRACE("killed after step " + std::to_string(k));
            const bool has_backup = exists("chanwise.dat.bak");
            if (!killed) {
                EXPECT_EQ(read_bytes(target), fresh);
                if (c.old_file) {
                    EXPECT_EQ(read_bytes(backup), old);
                } else {
                    EXPECT_FALSE(has_backup);
                }
                steps = k - 1;
                break;
            }
            if (!exists("chanwise.dat")) {
                EXPECT_FALSE(c.old_file);
            } else if (read_bytes(target) == fresh) {
                if (c.old_file) {
                    EXPECT_EQ(read_bytes(backup), old);
                }
            } else {
                EXPECT_TRUE(c.old_file);
                EXPECT_EQ(read_bytes(target), old);
                if (has_backup) {
                    const Bytes b = read_bytes(backup);
                    EXPECT_TRUE(b == old || (c.old_backup && b == older));
                } else {
                    EXPECT_FALSE(c.old_backup);
                }
            }
            ASSERT_LT(k, 100) << "the write never ends";
        }
        EXPECT_EQ(steps, c.steps);
    }
}
