/*
 * Measures free memory, judges a given size against the 300 and 400 KB limits, and waits for a key
 * without the screen library. The measurement and the wait are handed to the check from outside,
 * so it works with any size and any way of waiting.
 */
#include "app/memory_check.h"

#include <sys/sysinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

int available_memory_kb()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return INT_MAX;  // unknown: do not stand in the way
    unsigned long long bytes = static_cast<unsigned long long>(info.freeram) + info.bufferram;
    // The counts are in units of mem_unit bytes, zero taken as 1. With 1200 units of 4096 bytes
    // the result is 4800 KB. The 64-bit type keeps the product from overflowing a 32-bit long.
    bytes *= info.mem_unit ? info.mem_unit : 1;
    unsigned long long kb = bytes / 1024;
    return kb > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(kb);
}

MemoryVerdict memory_check(int kb, std::FILE* out, const std::function<void()>& wait_key)
{
    if (kb < 300) {
        std::fprintf(out, "\nThis machine has %dk of memory, 400k is required to run the programmer Chanwise.exe\n.", kb);
        std::fflush(out);
        return MemoryVerdict::too_little;
    }
    if (kb < 400) {
        std::fprintf(out, "\nWarning--This machine has %dk of memory. 400k is required to run\n", kb);
        std::fputs("the programmer Chanwise.exe. The system will lock when the program runs out of memory.\n", out);
        std::fputs("Press any key!", out);
        // The prompt has no newline, so without the flush it could stay in the buffer during the
        // wait.
        std::fflush(out);
        if (wait_key) wait_key();
        return MemoryVerdict::warned;
    }
    return MemoryVerdict::enough;
}

void wait_for_key_on_stdin()
{
    unsigned char c;
    if (!isatty(STDIN_FILENO)) {
        // Only an interrupted read is repeated; end of input returns 0 and ends the wait.
        while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) {
        }
        return;
    }
    termios saved {};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) {
    }
    // Done before the saved mode returns, so leftover bytes do not reach the next reader.
    tcflush(STDIN_FILENO, TCIFLUSH);  // the rest of a multi-byte key
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}
