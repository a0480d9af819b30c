// The files a Quit replaces in the start directory (chanwise.dat, ctrlunit.dat,
// chanwise.cfg) and what this run knows of each: the stamp the file had when this
// run last read or wrote it. Quit names every one that is there but is not the file
// this run knows (never read, unreadable at start-up, or changed on disk since), so
// that the technician learns before it is replaced; its old contents are kept as
// NAME.bak either way.
#pragma once

#include <string>
#include <vector>

#include "storage/file_stamp.h"

enum class ExitFile { data, control_unit, settings };
inline constexpr int exit_file_count = 3;

// The file's name in the start directory.
const char* exit_file_name(ExitFile f);

struct KnownExitFile {
    FileStamp stamp;                  // as this run last read or wrote it; exists false: never
    bool unreadable_at_start = false;  // the start-up read found it and could not use it
};

struct ExitFiles {
    std::string start_directory;
    KnownExitFile files[exit_file_count];

    // The path of an exit file in the start directory.
    std::string path(ExitFile f) const;

    // After this run has read or written `path` whole: when it is one of the exit
    // files, that is now the file this run knows.
    void note_read_or_written(const std::string& path);
    // The start-up read of `path` found a file it could not use.
    void note_unreadable_at_start(const std::string& path);
};

// The stamps of the exit files now; after a command that may have written one of
// them, the ones whose stamp changed meanwhile were written by it and become the
// files this run knows.
struct ExitFileStamps {
    FileStamp stamps[exit_file_count];
};
ExitFileStamps exit_file_stamps(const ExitFiles& files);
void note_exit_files_written_since(ExitFiles& files, const ExitFileStamps& before);

// What Quit says about the exit files it is to replace: two lines for each (what is
// wrong with it, and the .bak kept), none when every one is as this run left it or
// is not there at all.
std::vector<std::string> exit_file_warnings(const ExitFiles& files);
