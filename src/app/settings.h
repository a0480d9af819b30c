// The program settings, file names and the few other globals every module reads:
// which radio the worksheet is for, which port the link uses, whether prompts are
// shown, and where the program's files live. They live for the whole run.
#pragma once

#include <cerrno>
#include <string>

#include "model/radio_type.h"

constexpr std::size_t max_path_text = 255;  // file names and directories hold at most 255 characters

struct ProgramSettings {
    int com_port = 0;               // 0 = COM1, 1 = COM2
    bool display_prompts = true;    // confirmation prompts shown
    bool monochrome = false;        // monochrome palette installed
    RadioType radio_type = RadioType::type_a;
    int system_count = 10;          // 10, 14 or 16; set when a radio type is chosen
    std::string data_directory;     // at most max_path_text characters
    bool eeprom_map_dump = false;   // /p: list every transferred image in EE2.dat
    bool palette_restore = false;   // /e: nothing to restore on a terminal
};

struct FileNames {
    std::string data_file = "chanwise.dat";
    std::string control_unit_file = "ctrlunit.dat";
    std::string current_file = "chanwise.dat";  // shown at the right of row 24
    std::string start_directory;                // absolute, no trailing slash unless "/"
};

inline ProgramSettings g_settings;
inline FileNames g_files;

// Set when the technician answers Abort to a disk or printer error; the file
// dialogs clear it before an existence test and look at it afterwards.
inline int g_critical_error_abort = 0;

// DOS critical-error codes (the low byte the handler is given).
enum CriticalErrorCode : int {
    crit_write_protected = 0,
    crit_drive_not_ready = 2,
    crit_write_fault = 10,
    crit_read_fault = 11,
    crit_general_failure = 12,
};

// The DOS code that fits an I/O errno. "Not found" and the like are not critical
// errors: callers test for those first and report them their own way.
inline int critical_error_code_for_errno(int err, bool writing)
{
    switch (err) {
    case EROFS: return crit_write_protected;
    case EIO: return writing ? crit_write_fault : crit_read_fault;
    case ENOSPC: return crit_write_fault;
    default: return crit_general_failure;
    }
}

// The critical-error handler shows the Retry/Abort window and returns true for
// Retry. The program installs it at start-up; until then (and in tests that do
// not install one) every critical error is an Abort.
using CriticalErrorHandler = bool (*)(int dos_code);
inline CriticalErrorHandler g_critical_error_handler = nullptr;

// Called by disk and printer code when an operation failed with errno `err`.
// Returns true when the operation should be tried again; otherwise the abort
// flag is set and the operation fails.
inline bool critical_error(int err, bool writing)
{
    bool retry = false;
    if (g_critical_error_handler) {
        retry = g_critical_error_handler(critical_error_code_for_errno(err, writing));
    }
    g_critical_error_abort = retry ? 0 : 1;
    return retry;
}
