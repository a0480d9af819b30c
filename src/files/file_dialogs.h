// The file name dialogs of the Files and System menus: the read dialog (a whole
// file, or one system of it into another system number) and the write dialog.
// F2 in their file-name field opens the directory list (files/directory_list.h).
// Once accepted, the work goes to the radio configuration file, or to the control
// unit message file when a control unit type is selected.
#pragma once

#include <sys/stat.h>

#include <string>

#include "state/command_context.h"
#include "ui/window.h"

inline constexpr const char* read_confirm_text = "Any Current Data will be overwritten.";
inline constexpr const char* read_title = "< Read Radio Configuration>";
inline constexpr const char* read_one_title = "< Read One System From a File>";
inline constexpr const char* write_title = "< Write Radio Configuration >";
inline constexpr const char* filename_prompt = "Enter Filename :";
inline constexpr const char* dialog_hint = "Ctrl+Enter = Accept, F2 = Directory List, ESC to Abort.";
inline constexpr const char* read_any_key = "Enter any key to continue...                            ";
inline constexpr const char* write_any_key = "Enter any key to continue...                           ";
inline constexpr const char* write_not_stored = "Data not stored.                   ";
inline constexpr const char* write_confirm_text = "Data in file will be overwritten.";

namespace ui {
class Form;
}
class DirectoryListKeys;

// The file-name field and the key hint of the file dialogs; F2 there lists a
// directory and Esc abandons the dialog at once.
void add_name_field(ui::Form& form, std::string* name, int hint_row, DirectoryListKeys& keys);

// Blanks typed after a file name are dropped: they would name another file.
void drop_trailing_blanks(std::string& name);

// The read dialog. Returns the target system counted from 0 after a one-system
// read, else 0.
int read_file_dialog(const CommandContext& cx, bool one_system);

// The write dialog (its name field kept in the state's dialog memory).
void write_file_dialog(ProgramState& s);

// The existence test of the dialogs: true when `path` names something that exists.
// A device error on the way goes to the critical-error handler (Retry tests again;
// Abort leaves the state's abort flag set and answers false). The stat call is the
// disk access's.
bool file_exists(ProgramState& s, const std::string& path);

// A write dialog abandoned before its name was accepted: "Data not stored.", a key,
// and the dialog closed with `home` current again.
void close_not_stored(ui::Window w, ui::Window home);

// Before a write dialog writes `name`: an existing file only once "Data in file will
// be overwritten." is answered yes, and nothing after a device error the technician
// aborted. True when the write may go ahead.
bool may_write(ProgramState& s, const std::string& name);
