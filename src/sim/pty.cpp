/*
 * Creates a pseudo-terminal pair and puts its slave side in raw mode. open_pty_pair fills the
 * struct only once every step has worked, so a failure leaves it closed, with -1 for both
 * descriptors and an empty path.
 */
#include "sim/pty.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

bool make_raw_tty(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return false;
    cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // A read waits for at least one character, with no timer.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

bool open_pty_pair(PtyPair& pty)
{
    // Closes whatever pair the struct still holds, so its descriptors must be its own or -1.
    close_pty_pair(pty);
    int m = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m < 0) return false;
    if (grantpt(m) != 0 || unlockpt(m) != 0) {
        close(m);
        return false;
    }
    char name[128];
    if (ptsname_r(m, name, sizeof name) != 0) {
        close(m);
        return false;
    }
    int s = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (s < 0 || !make_raw_tty(s)) {
        if (s >= 0) close(s);
        close(m);
        return false;
    }
    pty.master = m;
    pty.slave = s;
    pty.slave_path = name;
    return true;
}

void close_pty_pair(PtyPair& pty)
{
    if (pty.slave >= 0) close(pty.slave);
    if (pty.master >= 0) close(pty.master);
    pty.master = pty.slave = -1;
    pty.slave_path.clear();
}
