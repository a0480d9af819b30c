/*
 * Runs a simulator on a serial device or a new pseudo-terminal until it is stopped. play_on_line
 * loads the image, opens the line, wraps its descriptor in a port and blocks in serve. A signal
 * reaches that port through g_running, and once serve returns the line is closed and the link
 * removed.
 */
#include "sim_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "sim/fd_sim_port.h"
#include "sim/pty.h"

namespace {

SimPort* g_running = nullptr;  // the port a signal stops

void on_signal(int)
{
    if (g_running) g_running->stop();
}

}  // namespace

int play_on_line(SimEngineBase& sim, const std::string& device, const std::string& pty_link,
                 const std::string& what, int baud)
{
    std::string error;
    if (!sim.load_image(error)) {
        std::fprintf(stderr, "radiosim: %s\n", error.c_str());
        return 1;
    }

    PtyPair pty;
    int fd = -1;
    std::string where;
    if (!device.empty()) {
        fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 || !make_raw_tty(fd)) {
            std::fprintf(stderr, "radiosim: cannot open %s: %s\n", device.c_str(), std::strerror(errno));
            return 1;
        }
        where = device;
    } else {
        if (!open_pty_pair(pty)) {
            std::fprintf(stderr, "radiosim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
            return 1;
        }
        fd = pty.master;
        where = pty.slave_path;
        // symlink fails if the name already exists, so a link left from an earlier run is removed
        // first.
        if (!pty_link.empty()) {
            ::unlink(pty_link.c_str());
            if (::symlink(pty.slave_path.c_str(), pty_link.c_str()) != 0) {
                std::fprintf(stderr, "radiosim: cannot link %s: %s\n", pty_link.c_str(), std::strerror(errno));
                return 1;
            }
        }
    }

    FdSimPort port(fd, baud);
    // Set before the handlers are installed, so a signal they catch finds the port.
    g_running = &port;
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::printf("radiosim: %s on %s\n", what.c_str(), where.c_str());
    // serve blocks, and piped output is buffered, so without the flush a waiting script would not
    // see the line's path.
    std::fflush(stdout);
    sim.serve(port);

    g_running = nullptr;
    if (device.empty()) {
        if (!pty_link.empty()) ::unlink(pty_link.c_str());
        close_pty_pair(pty);
    } else {
        ::close(fd);
    }
    return 0;
}
