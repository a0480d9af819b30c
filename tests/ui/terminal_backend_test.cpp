// The terminal backend on a real pseudo-terminal: what it draws and which keys it
// reads back. The child runs the kit; the parent plays the terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/screen.h"
#include "ui/window.h"

using namespace ui;

namespace {

struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::string seen;  // everything the child wrote to the terminal

    // Reads until `text` has been seen or the time is up.
    bool wait_for(const std::string& text, int ms = 5000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (seen.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<std::size_t>(n));
        }
        return true;
    }
    void send(const std::string& bytes) { ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    int finish()
    {
        int status = 0;
        for (int i = 0; i < 500; ++i) {
            wait_for("\x01never", 10);  // keep draining the pty
            // Once the child has let go of the pty the read fails at once, so the
            // wait above no longer takes its 10 ms: give the child time to end.
            usleep(10000);
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ::close(fd);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ::close(fd);
        return -1;
    }
};

// Starts `body` in a child on a pty of rows x cols.
template <typename Body>
Child spawn(int rows, int cols, Body body)
{
    Child c;
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    c.pid = forkpty(&c.fd, nullptr, nullptr, &ws);
    if (c.pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        std::_Exit(body());
    }
    return c;
}

// A bordered one-row window at row 3, column 4 showing `text`.
void show_boxed(Line line, const char* text)
{
    const Window w = create(1, 20, 19);
    place(w, 3, 4);
    border(w, 19, line);
    show(w);
    write(w, 0, 0, -1, text);
}

}  // namespace

TEST(TerminalBackend, DrawsCodePage437AndReadsModifiedEnter)
{
    Child c = spawn(25, 80, [] {
        auto term = make_terminal_backend();
        if (!term) return 90;
        start(*term);
        show_boxed(Line::single, "ready \xb1");
        int k0 = 0;
        for (int i = 0; i < 500 && k0 == 0; ++i) {
            k0 = poll_key();
            if (k0 == 0) usleep(10000);
        }
        const int k1 = wait_key();
        const int k2 = wait_key();
        const int k3 = wait_key();
        shut_down();
        term.reset();
        return (k1 == key::ctrl_enter ? 1 : 0) | (k2 == key::f3 ? 2 : 0) |
               (k3 == key::alt_letter('Q') ? 4 : 0) | (k0 == key::esc ? 8 : 0) | 16;
    });
    ASSERT_GT(c.pid, 0);
    ASSERT_TRUE(c.wait_for("ready \u2592")) << c.seen;
    EXPECT_NE(c.seen.find("\u250c"), std::string::npos) << "box corner drawn as Unicode";
    c.send("\x1b");  // a lone Escape, seen by a poll after the delay
    usleep(200000);
    c.send("\x1b[13;5u");
    c.send("\x1bOR");
    c.send("\x1bq");
    EXPECT_EQ(c.finish(), 31);
    // Modified keys were asked for at the start and the request withdrawn at the end.
    const std::size_t asked = c.seen.find("\x1b[>4;1m\x1b[>1u");
    const std::size_t withdrawn = c.seen.find("\x1b[<u\x1b[>4m");
    ASSERT_NE(asked, std::string::npos);
    ASSERT_NE(withdrawn, std::string::npos);
    EXPECT_LT(asked, withdrawn);
}

TEST(TerminalBackend, TheCLocaleDrawsThroughTheLineDrawingSet)
{
    Child c = spawn(25, 80, [] {
        setenv("TERM", "vt100", 1);
        setenv("LC_ALL", "C", 1);
        auto term = make_terminal_backend();
        if (!term) return 90;
        start(*term);
        show_boxed(Line::double_line, "ready \xb1\x82");
        const int k = wait_key();
        shut_down();
        term.reset();
        return k == 130 ? 1 : 2;  // Latin-1 is not the C locale: 0xE9 is no key there
    });
    ASSERT_GT(c.pid, 0);
    ASSERT_TRUE(c.wait_for("ready ")) << c.seen;
    ASSERT_TRUE(c.wait_for("?")) << c.seen;
    // vt100 shifts to the set it designated as G1 (SO), or selects it as G0.
    const std::size_t at = c.seen.find("ready ");
    const std::string shade = c.seen.substr(at, c.seen.find('?', at) - at);
    EXPECT_TRUE(shade.find("\x0e" "a") != std::string::npos || shade.find("\x1b(0a") != std::string::npos)
        << "the shade as the set's checkerboard: " << shade;
    EXPECT_NE(c.seen.find('?', at), std::string::npos) << "e acute has no form in the C locale";
    EXPECT_NE(c.seen.find("lqqq"), std::string::npos) << "the border's corner and line in it";
    EXPECT_EQ(c.seen.find("\xe2"), std::string::npos) << "no UTF-8 at all";
    c.send("\xe9x");
    EXPECT_EQ(c.finish(), 2);
}

TEST(TerminalBackend, SmallTerminalGetsAMessageUntilEnlarged)
{
    Child c = spawn(20, 60, [] {
        auto term = make_terminal_backend();
        if (!term) return 90;
        start(*term);
        const Window w = create(1, 20, 19);
        show(w);
        write(w, 0, 0, -1, "secret screen");
        const int polled = poll_key();
        const int k = wait_key();  // keys typed while too small are dropped
        shut_down();
        term.reset();
        return (polled == 0 ? 1 : 0) | (k == 'x' ? 2 : 0) | 4;
    });
    ASSERT_GT(c.pid, 0);
    ASSERT_TRUE(c.wait_for("enlarge the terminal")) << c.seen;
    // The message is longer than the 60 columns: its end wraps onto the next line.
    ASSERT_TRUE(c.wait_for("20).")) << c.seen;
    EXPECT_EQ(c.seen.find("secret"), std::string::npos);
    c.send("z");
    usleep(100000);
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ioctl(c.fd, TIOCSWINSZ, &ws);
    ASSERT_TRUE(c.wait_for("secret screen")) << c.seen;
    c.send("x");
    EXPECT_EQ(c.finish(), 7);
}
