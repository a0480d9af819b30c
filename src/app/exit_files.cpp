/*
 * Tracks the exit files by comparing the stamp remembered for each with a fresh one taken from
 * disk at the call. ExitFiles holds the remembered stamps, indexed by the ExitFile value, as is
 * the array in ExitFileStamps. A command that may write one of them is bracketed: exit_file_stamps
 * before it, note_exit_files_written_since after it.
 */
#include "app/exit_files.h"

const char* exit_file_name(ExitFile f)
{
    switch (f) {
    case ExitFile::data: return "chanwise.dat";
    case ExitFile::control_unit: return "ctrlunit.dat";
    case ExitFile::settings: return "chanwise.cfg";
    }
    return "";
}

std::string ExitFiles::path(ExitFile f) const
{
    const std::string& dir = start_directory;
    // With no start directory the bare name is used, relative to the current directory.
    if (dir.empty()) return exit_file_name(f);
    return dir.back() == '/' ? dir + exit_file_name(f) : dir + "/" + exit_file_name(f);
}

namespace {

constexpr ExitFile all_exit_files[exit_file_count] = {ExitFile::data, ExitFile::control_unit, ExitFile::settings};

}  // namespace

// Matching goes by stamp, not by path text, so another spelling of the same path is still
// recognised. A match also clears the unreadable mark.
void ExitFiles::note_read_or_written(const std::string& p)
{
    const FileStamp done = file_stamp(p);
    if (!done.exists) return;
    for (ExitFile f : all_exit_files) {
        const FileStamp now = file_stamp(path(f));
        if (now.same_file(done)) files[static_cast<int>(f)] = KnownExitFile{now, false};
    }
}

void ExitFiles::note_unreadable_at_start(const std::string& p)
{
    const FileStamp found = file_stamp(p);
    for (ExitFile f : all_exit_files) {
        // The empty stamp keeps the file from passing as known, so it is warned about until a
        // later read or write records it.
        if (file_stamp(path(f)).same_file(found)) files[static_cast<int>(f)] = KnownExitFile{{}, true};
    }
}

ExitFileStamps exit_file_stamps(const ExitFiles& files)
{
    ExitFileStamps s;
    for (ExitFile f : all_exit_files) s.stamps[static_cast<int>(f)] = file_stamp(files.path(f));
    return s;
}

void note_exit_files_written_since(ExitFiles& files, const ExitFileStamps& before)
{
    for (ExitFile f : all_exit_files) {
        const FileStamp now = file_stamp(files.path(f));
        // The whole stamp is compared, so a file rewritten in place counts as written. One that
        // has vanished keeps its old record.
        if (now.exists && !(now == before.stamps[static_cast<int>(f)])) files.files[static_cast<int>(f)] = {now, false};
    }
}

std::vector<std::string> exit_file_warnings(const ExitFiles& files)
{
    std::vector<std::string> lines;
    for (ExitFile f : all_exit_files) {
        const KnownExitFile& known = files.files[static_cast<int>(f)];
        const FileStamp now = file_stamp(files.path(f));
        // Only a plain file is replaced (anything else is refused and stays).
        if (!now.regular || (known.stamp.exists && known.stamp == now)) continue;
        const std::string name = exit_file_name(f);
        // Tested first because an unreadable file also has an empty stamp and would otherwise be
        // reported as never read.
        if (known.unreadable_at_start) lines.push_back(name + " could not be read at start-up;");
        else if (known.stamp.exists) lines.push_back(name + " has changed on disk meanwhile;");
        else lines.push_back(name + " was not read by this program;");
        lines.push_back("the old file is kept as " + name + ".bak");
    }
    return lines;
}
