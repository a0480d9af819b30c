// The files the program reads when it starts and writes when it ends: the radio
// configuration data file, the control unit message file and the settings file.
// Start-up and shutdown call these; each hands the work to the module that owns
// the file's format.
#pragma once

// Start-up: reads the data file named by the current file name into the radio
// configuration. A file that cannot be opened leaves the defaults silently; other
// failures show their message.
void load_data_file_at_startup();

// Start-up: reads the control unit message file named by the control-unit file name.
// A file that cannot be opened shows "Could not open requested file.".
void load_control_unit_file_at_startup();

// Quit: writes the radio configuration to "chanwise.dat" in the start directory. A
// failure is shown in the message box (the program still ends).
void save_data_file_at_quit();

// Shutdown: writes "ctrlunit.dat" in the start directory.
void save_control_unit_file_at_exit();

// Shutdown: writes "chanwise.cfg" in the start directory; silent on failure.
void save_settings_file_at_exit();

// Start-up: reads "chanwise.cfg" from the start directory (silent when missing).
void load_settings_file_at_startup();
