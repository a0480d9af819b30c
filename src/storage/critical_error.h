// Critical errors: the disk and printer failures that are not the program's own to
// report ("not found" and the like are). The program hands the disk and printer
// code a handler that asks the technician "Retry or Abort"; without one every
// critical error is an Abort.
#pragma once

#include <cerrno>
#include <functional>

// DOS critical-error codes (the low byte the handler is given).
enum CriticalErrorCode : int {
    crit_write_protected = 0,
    crit_drive_not_ready = 2,
    crit_write_fault = 10,
    crit_read_fault = 11,
    crit_general_failure = 12,
};

// The DOS code that fits an I/O errno.
inline int critical_error_code_for_errno(int err, bool writing)
{
    switch (err) {
    case EROFS: return crit_write_protected;
    case EIO: return writing ? crit_write_fault : crit_read_fault;
    case ENOSPC: return crit_write_fault;
    default: return crit_general_failure;
    }
}

// Shows the Retry/Abort question for a DOS code; true for Retry.
using CriticalErrorHandler = std::function<bool(int dos_code)>;

// Called when an operation failed with errno `err`: true when it should be tried
// again (the handler answered Retry), false for Abort.
inline bool critical_error_retry(const CriticalErrorHandler& handler, int err, bool writing)
{
    return handler && handler(critical_error_code_for_errno(err, writing));
}
