// The serial device as a technician meets it, over real pseudo-terminals: why an
// open fails, the lock that keeps a second program off the port, and a line
// that hangs up and comes back at the same name.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/com_ports.h"
#include "link/device_port.h"
#include "link/link_harness.h"
#include "link/port_lock.h"
#include "link/port_open_failure.h"
#include "link/radio_transfer.h"
#include "link/radio_wire.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
public:
    // The process id and the test's name together make the folder's name, so test programs running
    // at the same time keep apart. A leftover of the same name is removed first, so a test starts
    // with an empty folder.
    ScratchFolder()
    {
        // googletest gives null here when no test is running, so a ScratchFolder has to be made
        // inside a test or as a fixture member, not as a global.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = (fs::temp_directory_path() / ("cw_ports_" + std::to_string(::getpid()) + "_" + info->name())).string();
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    std::string path;
};

// A file that can't be opened reads as an empty string instead of failing here, so a missing lock
// shows up in the caller's comparison.
std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the caller goes on. Older contents are replaced.
void write_file(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A process id that names no process: a child that has ended and been reaped.
pid_t ended_process()
{
    // Reaping is what frees the id: until waitpid returns, the ended child is still a zombie and
    // its id still counts as a process.
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

// Runs `child` in a second process and returns what it wrote to its pipe.
template <class F>
std::string in_second_program(F child)
{
    // The child leaves through _exit, so it runs no destructors of the test's objects and no
    // googletest reporting. Its one way to report is the string sent down the pipe, and the parent
    // makes the checks.
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string out = child();
        (void)!::write(fds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[512];
    // read returns 0 only when no write end is left open, which is why the parent has closed its
    // own copy by now. Reading comes before waitpid, because a child with more output than the
    // pipe holds would otherwise block for good.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

// A pty to lock, and a lock folder of the test's own.
class LockedPty : public ::testing::Test {
protected:
    // The lock's path is worked out here, but a port uses it only after set_lock_folders has been
    // given the same folder, so each test makes that call before it opens the port.
    void SetUp() override
    {
        ASSERT_TRUE(open_pty_pair(pty));
        lock = locks.path + "/" + lock_file_name(pty.slave_path);
    }
    void TearDown() override { close_pty_pair(pty); }
    // Writes the same layout the port writes: the id right-aligned in ten characters, then a
    // newline. Process 4321 gives six spaces, 4321 and the newline, 11 characters in all.
    void write_lock(pid_t pid)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
        write_file(lock, text);
    }
    ScratchFolder locks;
    PtyPair pty;
    std::string lock;
};

TEST(PortLock, NamesTheLockAfterTheDeviceTheNameResolvesTo)
{
    ScratchFolder dir;
    PtyPair pty;
    ASSERT_TRUE(open_pty_pair(pty));
    const std::string link = dir.path + "/usb-Prolific_Cable-if00-port0";
    ASSERT_EQ(::symlink(pty.slave_path.c_str(), link.c_str()), 0);
    // For /dev/pts/7 this leaves 7, and the lock is LCK..pts_7: the slash inside the device's name
    // turns into an underscore. The link must give the same name, or two programs using different
    // names for one device would not see each other's lock.
    const std::string pts = pty.slave_path.substr(std::string("/dev/pts/").size());
    EXPECT_EQ(lock_file_name(pty.slave_path), "LCK..pts_" + pts);
    EXPECT_EQ(lock_file_name(link), "LCK..pts_" + pts);
    EXPECT_EQ(lock_file_name("/dev/ttyUSB0"), "LCK..ttyUSB0");  // absent: the name as given
    close_pty_pair(pty);
}

TEST(PortLock, HoldsThePidAsTenCharactersAndANewlineInTheRunLockFolderUntilClosed)
{
    PtyPair pty;
    ASSERT_TRUE(open_pty_pair(pty));
    // No lock folders are set, unlike in the other tests, so this one checks the default folder
    // and needs /run/lock to be writable.
    DevicePort port;
    ASSERT_FALSE(port.open(pty.slave_path).failed());
    const std::string lock = "/run/lock/" + lock_file_name(pty.slave_path);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%10d\n", static_cast<int>(::getpid()));
    EXPECT_EQ(file_text(lock), expected);
    EXPECT_EQ(file_text(lock).size(), 11u);
    port.close();
    EXPECT_FALSE(fs::exists(lock));
    close_pty_pair(pty);
}

TEST_F(LockedPty, ASecondProgramIsRefusedWithTheHoldersPid)
{
    DevicePort port;
    port.set_lock_folders({locks.path});
    ASSERT_FALSE(port.open(pty.slave_path).failed());

    // The second program has to be a real process, since the holder is told by its process id. Its
    // answer is four fields joined by bars: the problem's number, the holder's id, the long text
    // and the one-line text.
    const std::string said = in_second_program([&] {
        DevicePort other;
        other.set_lock_folders({locks.path});
        PortOpenFailure f = other.open(pty.slave_path);
        return std::to_string(static_cast<int>(f.problem)) + "|" + std::to_string(f.holder) + "|" +
               port_failure_text(f) + "|" + port_failure_line(f);
    });
    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(said.substr(0, said.find('|')), std::to_string(static_cast<int>(PortProblem::in_use)));
    // The bars on both sides make the whole field match, so holder 123 is not taken for 1234.
    EXPECT_NE(said.find("|" + pid + "|"), std::string::npos) << said;
    EXPECT_NE(said.find("Cannot open serial port " + pty.slave_path + ": in use by another program (pid " + pid + ")"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(": in use by pid " + pid), std::string::npos) << said;

    // Released, the port is the other program's to take.
    port.close();
    const std::string later = in_second_program([&] {
        DevicePort other;
        other.set_lock_folders({locks.path});
        return std::string(other.open(pty.slave_path).failed() ? "refused" : "opened");
    });
    EXPECT_EQ(later, "opened");
}

TEST_F(LockedPty, AStaleLockIsTakenOverAndALockOfALiveProcessIsNot)
{
    // The lock names a process that is gone, so the open must succeed and put this process's id in
    // the file. std::stoi skips the padding in front of the number.
    write_lock(ended_process());
    DevicePort port;
    port.set_lock_folders({locks.path});
    EXPECT_FALSE(port.open(pty.slave_path).failed());
    EXPECT_EQ(std::stoi(file_text(lock)), ::getpid());
    port.close();

    // The parent process is certainly another one and still running while it waits for the tests,
    // so its id stands for a live holder without starting a second program.
    write_lock(::getppid());
    PortOpenFailure f = port.open(pty.slave_path);
    EXPECT_EQ(f.problem, PortProblem::in_use);
    EXPECT_EQ(f.holder, ::getppid());
    EXPECT_EQ(std::stoi(file_text(lock)), ::getppid());  // left alone
}

TEST_F(LockedPty, AProgramThatEndsThroughExitLeavesNoLock)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        // The pointer is static and the object is never deleted, so no destructor can remove the
        // lock; only something run by std::exit can. The child ends with 3 if the open failed or
        // no lock appeared, and otherwise goes through std::exit(0). The fixture is not destroyed
        // by that, so the folder is still there for the parent's checks.
        static DevicePort* port = new DevicePort;  // never closed nor destroyed
        port->set_lock_folders({locks.path});
        ::_exit(port->open(pty.slave_path).failed() || !fs::exists(lock) ? 3 : (std::exit(0), 0));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 0 also proves that the lock existed before the exit; without that, its absence below
    // would prove nothing.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(lock));
}

TEST(PortOpenFailure, EachFailureNamesTheDeviceAndAReasonToActOn)
{
    ScratchFolder dir;
    const std::string file = dir.path + "/radio.dat";
    write_file(file, "not a port");
    struct Case {
        std::string device;
        PortProblem problem;
        std::string words;
    };
    // An absent name, a plain file, a folder, and a character device that is no terminal. The last
    // one can be opened, so a successful open alone must not count as a serial port.
    const Case cases[] = {
        {dir.path + "/ttyUSB7", PortProblem::no_device, "no such device"},
        {file, PortProblem::not_serial, "not a serial device"},
        {dir.path, PortProblem::not_serial, "not a serial device"},
        {"/dev/null", PortProblem::not_serial, "not a serial device"},
    };
    for (const Case& c : cases) {
        DevicePort port;
        port.set_lock_folders({dir.path});
        PortOpenFailure f = port.open(c.device);
        EXPECT_EQ(f.problem, c.problem) << c.device;
        EXPECT_FALSE(port.is_open());
        const std::string text = port_failure_text(f);
        // rfind with position 0 looks only at the start, so this means "begins with". The long
        // text gives the full path, while the short line below gives just the last part of it.
        EXPECT_EQ(text.rfind("Cannot open serial port " + c.device + ": " + c.words, 0), 0u) << text;
        const std::string name = fs::path(c.device).filename().string();
        EXPECT_EQ(port_failure_line(f).rfind(name + ": " + c.words, 0), 0u) << port_failure_line(f);
    }
    // Nothing was left locked by the failed opens.
    for (const auto& e : fs::directory_iterator(dir.path)) EXPECT_NE(e.path().filename().string().rfind("LCK..", 0), 0u);
}

TEST(PortOpenFailure, TheWordsTellWhatToDo)
{
    // The fields are the device, the problem, the errno value and the holder's process id. Built
    // by hand, the failures need no device and no special rights.
    PortOpenFailure missing{"/dev/ttyUSB0", PortProblem::no_device, ENOENT, 0};
    EXPECT_NE(port_failure_text(missing).find("Is the programming cable plugged in?"), std::string::npos);
    EXPECT_NE(port_failure_text(missing).find("`chanwise-cli ports`"), std::string::npos);

    PortOpenFailure denied{"/dev/ttyUSB0", port_problem_for(EACCES), EACCES, 0};
    EXPECT_EQ(denied.problem, PortProblem::permission);
    const std::string text = port_failure_text(denied);
    EXPECT_EQ(text.rfind("Cannot open serial port /dev/ttyUSB0: permission denied.", 0), 0u);
    EXPECT_NE(text.find("    sudo usermod -aG dialout $USER\n"), std::string::npos);
    EXPECT_NE(text.find("log out and in again"), std::string::npos);
    EXPECT_EQ(port_failure_line(denied), "ttyUSB0: permission denied - join dialout");

    // With holder 0 no process id is known, so the line says "another program" where a known
    // holder would be named by its id.
    PortOpenFailure busy{"/dev/ttyS0", port_problem_for(EBUSY), EBUSY, 0};
    EXPECT_EQ(port_failure_line(busy), "ttyS0: in use by another program");
    // EIO has no advice of its own, so the system's text for the error is shown.
    PortOpenFailure odd{"/dev/ttyS0", port_problem_for(EIO), EIO, 0};
    EXPECT_EQ(port_failure_line(odd), "ttyS0: Input/output error");
}

SimOptions type_a_radio()
{
    SimOptions o;
    o.radio = SimRadio::type_a;
    return o;
}

// A simulated Type A radio behind a pty, reached through a stable name (as
// /dev/serial/by-id gives one) that can be pointed at a new pty.
class RadioBehindName {
public:
    // The old name is unlinked first because symlink fails on a name that exists. The thread
    // starts last, when the port it serves is ready, and it keeps a pointer to this object, so the
    // object must stay where it is.
    RadioBehindName(const std::string& name, const EepromImage& memory) : sim(type_a_radio())
    {
        sim.set_image(memory);
        EXPECT_TRUE(open_pty_pair(pty));
        ::unlink(name.c_str());
        EXPECT_EQ(::symlink(pty.slave_path.c_str(), name.c_str()), 0);
        device = std::make_unique<FdSimPort>(pty.master);
        thread = std::thread([this] { sim.serve(*device); });
    }
    ~RadioBehindName() { hang_up(); }
    // The cable pulled out: the radio's side closes.
    void hang_up()
    {
        // An empty device means already hung up, so the destructor may call this again after a
        // test has done so. The order matters: stop lets serve return, join waits for it, and only
        // then can the port the thread was using be destroyed and the pty closed.
        if (!device) return;
        device->stop();
        thread.join();
        device.reset();
        close_pty_pair(pty);
    }
    RadioSim sim;
    PtyPair pty;
    std::unique_ptr<FdSimPort> device;
    std::thread thread;
};

TEST(DevicePort, ALineThatHangsUpEndsTheTransferAndTheNextOneFindsTheDeviceAgain)
{
    ScratchFolder dir;
    const std::string name = dir.path + "/usb-Cable_0001-if00-port0";
    // Port 0 is COM1 and takes its device from this variable, which holds the stable name and not
    // the pty's own path.
    setenv("CHANWISE_COM1", name.c_str(), 1);
    ComPorts ports;
    ports.set_lock_folders({dir.path});

    auto radio = std::make_unique<RadioBehindName>(name, patterned_image(3));
    ASSERT_EQ(ports.open(0), 0);
    EepromImage got;
    EXPECT_TRUE(read_radio(ports.transfer_line(0), RadioType::type_a, got, nullptr).ok());
    EXPECT_EQ(got.section(1)[5], patterned_image(3).section(1)[5]);

    radio->hang_up();
    // This asks for line, not transfer_line, so the transfer runs on the line that has hung up. It
    // must end with the no-response text.
    TransferResult lost = read_radio(ports.line(0), RadioType::type_a, got, nullptr);
    EXPECT_STREQ(lost.failure, text_no_response_dot);

    // Plugged in again: a new pty behind the same name.
    radio = std::make_unique<RadioBehindName>(name, patterned_image(9));
    // transfer_line must follow the name to the new pty without a call to open. The data compared
    // comes from pattern 9, so an answer left over from the first radio would not do.
    EXPECT_TRUE(read_radio(ports.transfer_line(0), RadioType::type_a, got, nullptr).ok());
    EXPECT_EQ(got.section(1)[5], patterned_image(9).section(1)[5]);
    EXPECT_EQ(ports.device(0), name);
    ports.close_all();
    unsetenv("CHANWISE_COM1");
}

TEST(ComPorts, TheChosenDeviceStandsForThePortUnlessTheEnvironmentNamesOne)
{
    unsetenv("CHANWISE_COM2");
    ComPorts ports;
    // The order of choice, weakest first: the built-in name, the chosen device, the environment
    // variable. Each step below adds a stronger one and expects it to win.
    EXPECT_EQ(ports.device(1), "/dev/ttyS1");
    ports.choose_device(1, "/dev/serial/by-id/usb-Cable-if00-port0");
    EXPECT_EQ(ports.device(1), "/dev/serial/by-id/usb-Cable-if00-port0");
    setenv("CHANWISE_COM2", "/dev/ttyUSB3", 1);
    EXPECT_EQ(ports.device(1), "/dev/ttyUSB3");
    unsetenv("CHANWISE_COM2");
    // A port number out of range gives an empty name.
    EXPECT_EQ(ports.device(7), "");
}

TEST(ComPorts, AFailedOpenIsKeptInWordsOnceEach)
{
    ScratchFolder dir;
    const std::string missing = dir.path + "/ttyUSB0";
    setenv("CHANWISE_COM1", missing.c_str(), 1);
    ComPorts ports;
    ports.set_lock_folders({dir.path});
    // open returns 0 or the errno value. The second failure is returned again but not listed
    // again, so failures_seen stays at one entry.
    EXPECT_EQ(ports.open(0), ENOENT);
    EXPECT_EQ(ports.open(0), ENOENT);
    EXPECT_EQ(ports.failure(0).problem, PortProblem::no_device);
    EXPECT_EQ(ports.failure(0).device, missing);
    ASSERT_EQ(ports.failures_seen().size(), 1u);
    EXPECT_EQ(ports.failures_seen()[0].rfind("Cannot open serial port " + missing + ": no such device.", 0), 0u);
    unsetenv("CHANWISE_COM1");
}

}  // namespace
