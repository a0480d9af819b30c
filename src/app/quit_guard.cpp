/*
 * Puts a run's exit guard back to its starting state and words the notice that another process
 * holds the directory, naming its pid only when positive.
 */
#include "app/quit_guard.h"

void QuitGuard::reset(const std::string& start_directory)
{
    lock.release();
    exit_files = ExitFiles{};
    exit_files.start_directory = start_directory;
    loaded = false;
    read_only = false;
    saves_failed = false;
    end_without_saving = false;
}

std::string lock_held_text(int pid)
{
    if (pid <= 0) return "Chanwise is already running here.";
    return "Chanwise is already running here (process " + std::to_string(pid) + ").";
}
