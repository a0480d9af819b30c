// The directory list of the file dialogs. F2 in the file-name field asks for a
// directory, makes it the current directory of the program, and shows the plain
// files there in a pick list; the name picked with Enter goes into the file-name
// field as if it had been typed.
//
// The dialog forms take their keys from a DirectoryListKeys: it hands the keyboard's
// keys on unchanged, except F2 in field 0, and feeds the form the keys a directory
// list leads to (Home after a refused directory, the field-clear key, the chosen
// name, the key that ended the list).
#pragma once

#include "state/program_state.h"

#include <deque>
#include <string>
#include <vector>

#include "ui/form.h"

inline constexpr const char* dir_msg_no_drive = "Specified disk drive could not be found.";
inline constexpr const char* dir_msg_no_path = "Specified path name could not be found.";
inline constexpr const char* dir_msg_no_files = "Specified directory could not be found.";

inline constexpr const char* dir_prompt = "Enter Directory:";
inline constexpr const char* dir_hint_enter = "Hit Enter to list file names.";
inline constexpr const char* dir_hint_select = "Enter to select a file, ESC to Exit,";
inline constexpr const char* dir_hint_move = "Arrow key, Home, End, PgUp & PgDn to move.";
inline constexpr const char* dir_list_title = "< Directory >";

// The pick list's place and height.
constexpr int dir_list_row = 5;
constexpr int dir_list_col = 62;
constexpr int dir_list_height = 15;
// Its interior runs to the column before the screen's last (its border).
constexpr int dir_list_width = 80 - dir_list_col - 1;

// The plain files of `directory`: regular files (and links to them) whose names do
// not begin with '.', in ascending byte order, whatever their length or bytes. A
// directory that cannot be read has none.
std::vector<std::string> list_plain_files(const std::string& directory = ".");

// How a file name stands in the list, `room` cells wide: a UTF-8 name in code
// page 437 ('?' for a character it lacks, and for bytes that are not UTF-8), and a
// name too long for the room cut with an arrow in its last cell.
std::string list_entry_text(const std::string& name, std::size_t room);

enum class DirectoryChange {
    ok,
    no_drive,   // the field is empty: it names no drive or directory at all
    no_path,    // the directory could not be made the current one
};

// Makes `directory` (a path, relative to the current directory or absolute) the
// current directory. A device error goes to the state's critical-error handler first.
DirectoryChange change_to_directory(ProgramState& s, const std::string& directory);

// The key source of the read and write dialog forms; the directory list starts
// from the state's data directory and keeps the one entered there.
class DirectoryListKeys {
public:
    explicit DirectoryListKeys(ProgramState& s) : state_(s) {}

    // The next key for `form`: a key the directory list has queued, else the
    // keyboard's; F2 while field 0 is current runs the directory list first.
    int next_key(ui::Form& form);

private:
    void run_directory_list(ui::Form& form);
    // Runs the directory entry form; false when it was left with Esc.
    bool enter_directory(ui::Window w);
    void queue_name(const std::string& name);

    ProgramState& state_;
    std::deque<int> pending_;
};
