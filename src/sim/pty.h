// A pseudo-terminal pair: the simulator keeps the master side and the program
// (or a test) opens the slave path as its serial port.
#pragma once

#include <string>

struct PtyPair {
    int master = -1;
    int slave = -1;          // kept open so the master never sees a hang-up while the program reopens the port
    std::string slave_path;  // e.g. /dev/pts/7
};

// Opens a new pair, both sides raw (no echo, no line editing). False on failure.
bool open_pty_pair(PtyPair& pty);
void close_pty_pair(PtyPair& pty);

// Puts an open tty descriptor in raw 9600 8N1 mode without flow control.
bool make_raw_tty(int fd);
