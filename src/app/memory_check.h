// The memory check of start-up: the program wants 400 KB and will not run below 300.
// The size is the available memory the system reports (sysinfo); on any machine
// of today it passes. Tests hand in their own size.
#pragma once

#include <cstdio>
#include <functional>

// Available memory in kilobytes, capped at the largest int.
int available_memory_kb();

enum class MemoryVerdict {
    enough,    // 400 KB or more
    warned,    // 300-399 KB: warning shown, a key waited for, then on
    too_little // below 300 KB: message shown, the program ends with exit code 0
};

// Prints the message for `kb` on `out` and, for a warning, calls `wait_key`.
MemoryVerdict memory_check(int kb, std::FILE* out, const std::function<void()>& wait_key);

// Waits for one key on standard input before the screen is set up: one byte in
// raw mode when it is a terminal, one byte (or the end of input) otherwise.
void wait_for_key_on_stdin();
