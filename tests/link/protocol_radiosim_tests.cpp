// The radiosim program itself: its pty link file, its image file kept across
// runs, and its fault option. Skipped when the program has not been built.
#include <csignal>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "link/radio_transfer.h"
#include "link/link_harness.h"

// The tests run radiosim as a child process and reach it through a pty that the child links at a
// path in a directory of the test process's own. start spawns the child and waits for that link,
// stop ends it and hands back its exit status, and run_to_end serves the runs that must exit by
// themselves. The fixture tracks one child in pid, so a second start needs a stop before it, or
// the first child would not be reaped.
extern char** environ;

namespace {

std::string radiosim_path() { return std::string(CHANWISE_BINARY_DIR) + "/radiosim"; }

class RadiosimProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here still leads to TearDown; pid is then -1, so stop returns without signalling
        // anything.
        if (::access(radiosim_path().c_str(), X_OK) != 0) GTEST_SKIP() << "radiosim not built";
        dir = "/tmp/radiosim_test_" + std::to_string(::getpid());
        ::mkdir(dir.c_str(), 0700);
        image = dir + "/radio.img";
        link = dir + "/pty";
        ::unlink(image.c_str());
    }
    void TearDown() override
    {
        stop();
        ::unlink(image.c_str());
        ::unlink(link.c_str());
        ::rmdir(dir.c_str());
    }
    // Starts the program and waits for its link file.
    bool start(std::vector<std::string> args)
    {
        args.insert(args.begin(), radiosim_path());
        // The pointers refer to the strings in args, which must not change until the spawn;
        // posix_spawn needs the null at the end.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
        // Up to 100 looks, 20 ms apart, give the program about two seconds. After a timeout pid
        // stays set, so TearDown still ends the child.
        for (int i = 0; i < 100; ++i) {
            struct stat st {};
            if (::lstat(link.c_str(), &st) == 0) return true;
            ::usleep(20000);
        }
        return false;
    }
    int stop()
    {
        if (pid <= 0) return -1;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        // A child killed by the signal gives -1, so a result of 0 means the program caught SIGTERM
        // and exited normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Waits without a time limit, so the arguments must be ones that make the program exit.
    int run_to_end(std::vector<std::string> args)
    {
        args.insert(args.begin(), radiosim_path());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t p = 0;
        if (posix_spawn(&p, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
        int status = 0;
        ::waitpid(p, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string dir, image, link;
    pid_t pid = -1;
};

TEST_F(RadiosimProgram, KeepsWhatAWriteSendsInItsImageFileAndSendsItBack)
{
    ASSERT_TRUE(start({"--radio", "P", "--image", image, "--pty-link", link}));
    EepromImage sent = patterned_image(21);
    {
        SerialPort port;
        ASSERT_EQ(port.open(link), 0);
        TransferResult r = write_radio(port, RadioType::type_p, sent, nullptr);
        ASSERT_TRUE(r.ok()) << r.failure;
    }
    EXPECT_EQ(stop(), 0);
    struct stat st {};
    EXPECT_NE(::lstat(link.c_str(), &st), 0) << "the link file is removed at the end";

    // Read only after stop has reaped the child, when it can no longer be writing the file.
    std::ifstream in(image, std::ios::binary);
    EepromImage stored;
    in.read(reinterpret_cast<char*>(stored.bytes.data()), eeprom_image_size);
    ASSERT_EQ(in.gcount(), eeprom_image_size);
    EXPECT_EQ(stored.bytes, sent.bytes);

    // A new run reads the image file and sends it.
    ASSERT_TRUE(start({"--radio", "P", "--image", image, "--pty-link", link}));
    SerialPort port;
    ASSERT_EQ(port.open(link), 0);
    EepromImage back;
    TransferResult r = read_radio(port, RadioType::type_p, back, nullptr);
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(back.bytes, sent.bytes);
}

TEST_F(RadiosimProgram, CreatesABlankImageAndObeysTheFaultOption)
{
    ASSERT_TRUE(start({"--radio", "B", "--image", image, "--pty-link", link, "--fault", "wrong-ack"}));
    SerialPort port;
    ASSERT_EQ(port.open(link), 0);
    TransferResult r = write_radio(port, RadioType::type_b, patterned_image(1), nullptr);
    EXPECT_STREQ(r.failure, "No Response from Radio Link");
    // The program is still running here, so the file must have its full size before the stop.
    struct stat st {};
    ASSERT_EQ(::stat(image.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, eeprom_image_size);
}

TEST_F(RadiosimProgram, RefusesAnImageFileOfTheWrongSizeAndUnknownOptions)
{
    // Five bytes, too few for an image. A bad image file is expected to give status 1, refused
    // arguments status 2.
    std::ofstream(image) << "short";
    EXPECT_EQ(run_to_end({"--image", image}), 1);
    EXPECT_EQ(run_to_end({"--radio", "Q"}), 2);
    EXPECT_EQ(run_to_end({"--fault", "stop-after"}), 2);
    EXPECT_EQ(run_to_end({"--bogus"}), 2);
}

}  // namespace
