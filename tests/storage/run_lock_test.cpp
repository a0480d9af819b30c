// The start directory's run lock: taken when free or stale, refused while another
// program holds it, and named by the holder's process id.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/config_test_support.h"
#include "storage/run_lock.h"

namespace {

class RunLockTest : public DataFileTest {
protected:
    // Gives the lock file's text as stored, so a test can compare it with the process id and the
    // newline after it.
    std::string lock_text() const
    {
        Bytes b = read_bytes(path(run_lock_file_name));
        return std::string(b.begin(), b.end());
    }
};

}  // namespace

TEST_F(RunLockTest, FreeOrStaleLocksAreTaken)
{
    struct Case {
        const char* what;
        const char* left_behind;  // nullptr: no lock file
    };
    const Case cases[] = {
        {"no lock file", nullptr},
        {"a file left by a program that was killed", "999999\n"},
        {"a file naming this very process, not locked", ""},
        {"an empty or damaged file", "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null left_behind writes nothing; otherwise strlen keeps the terminating zero out of
        // the file.
        if (c.left_behind) write_bytes(run_lock_file_name, Bytes(c.left_behind, c.left_behind + std::strlen(c.left_behind)));
        RunLock lock;
        EXPECT_EQ(lock.take(dir_), RunLockOutcome::taken);
        EXPECT_EQ(lock.holder(), ::getpid());
        EXPECT_EQ(lock_text(), std::to_string(::getpid()) + "\n");
        lock.release();
        // The cases share one directory, so release must remove the file, or it would still lie
        // there when the next case starts.
        EXPECT_FALSE(std::filesystem::exists(path(run_lock_file_name)));
    }
}

TEST_F(RunLockTest, ASecondProgramLearnsWhoHoldsIt)
{
    // The pipe is made before the fork so that both processes share it; the parent's read waits
    // until the child has tried the lock.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t first = ::fork();
    if (first == 0) {
        RunLock lock;
        char ok = lock.take(dir_) == RunLockOutcome::taken ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        ::pause();  // runs until killed
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    RunLock second;
    EXPECT_EQ(second.take(dir_), RunLockOutcome::held);
    // fork gave the parent the child's process id, so the holder can be checked against it
    // exactly.
    EXPECT_EQ(second.holder(), first);
    EXPECT_FALSE(second.held());

    // The first one killed: its file stays behind, but nobody holds it any more.
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_TRUE(std::filesystem::exists(path(run_lock_file_name)));
    // The same object that was refused tries again, so a refusal must leave it fit for another
    // take.
    EXPECT_EQ(second.take(dir_), RunLockOutcome::taken);
    EXPECT_EQ(lock_text(), std::to_string(::getpid()) + "\n");
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(RunLockTest, NoLockWhereNoFileCanBeMade)
{
    RunLock lock;
    // The parent folders do not exist, so no lock file can be created there.
    EXPECT_EQ(lock.take(path("no/such/folder")), RunLockOutcome::unavailable);
    EXPECT_FALSE(lock.held());
}
