// The files the program reads when it starts and writes when it ends: the radio
// configuration data file, the control unit message file and the settings file.
// Start-up and Quit call these; each hands the work to the module that owns the
// file's format, shows its message with the file's name, and tells the Quit guard
// (app/quit_guard.h) which files this run has read and written.
#pragma once

#include <string>
#include <vector>

struct Program;

// Start-up: reads the data file named by the current file name into the radio
// configuration. A missing chanwise.dat leaves the defaults silently; a file named
// on the command line that cannot be opened, and every other failure, shows its
// message with the file's name.
void load_data_file_at_startup(Program& program);

// Start-up: reads the control unit message file named by the control-unit file name.
// A file that cannot be opened shows "Could not open requested file." and its name.
void load_control_unit_file_at_startup(Program& program);

// Start-up: reads "chanwise.cfg" from the start directory (silent when missing).
void load_settings_file_at_startup(Program& program);

// Quit: writes chanwise.dat, ctrlunit.dat and chanwise.cfg in the start directory,
// each replacing its old file (kept as NAME.bak). Every file that could not be
// written is shown in the message box with its path; true when all three were.
bool save_files_at_quit(Program& program);

// The same without a word on the screen (the program ends on a signal and the
// terminal may be gone): the message and path of each failure, empty when all were
// written.
std::vector<std::string> save_files_quietly(Program& program);
