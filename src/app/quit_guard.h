// What keeps a run from losing work at its end: the lock on the start directory,
// whether this run may write the data files there (not while another program runs
// in that directory), what it knows of the files Quit replaces, and whether the last
// Quit's saves failed (the next Quit then offers to end without saving).
#pragma once

#include <string>
#include <vector>

#include "app/exit_files.h"
#include "storage/run_lock.h"

struct QuitGuard {
    RunLock lock;
    ExitFiles exit_files;
    bool loaded = false;              // the worksheet and messages are read: there is work to save
    bool read_only = false;           // another program runs here: no data file written at exit
    bool saves_failed = false;        // the last Quit could not save every file
    bool end_without_saving = false;  // chosen at the Quit after a failed one

    // A fresh run from `start_directory` (the lock not yet taken).
    void reset(const std::string& start_directory);
};

// The texts of Quit and of the start-up question.
inline constexpr const char* quit_message = "Exit Program and return to DOS.";
inline constexpr const char* quit_read_only_note = "Read-only: no data file is written.";
inline constexpr const char* quit_failed_note_1 = "The last Quit could not save the files;";
inline constexpr const char* quit_failed_note_2 = "Y ends the program without saving them.";
inline constexpr const char* lock_question = "Press R to go on read-only, E to end: ";

// "Chanwise is already running here (process N)."
std::string lock_held_text(int pid);
inline constexpr const char* lock_read_only_text = "Read-only, this one writes no data files at exit.";
