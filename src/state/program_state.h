// The program's state: everything a run keeps between commands. The program (app)
// owns the one object and hands it, or the parts a command needs, to the commands;
// nothing below keeps state of its own.
#pragma once

#include <cstdint>
#include <string>

#include "checks/radio_options.h"
#include "codec/control_unit_image.h"
#include "codec/eeprom_image.h"
#include "model/message_data.h"
#include "model/program_settings.h"
#include "model/radio_config.h"
#include "storage/config_file.h"
#include "storage/disk_file.h"

// What the small dialogs of the Files and System menus show again when they open.
struct DialogMemory {
    std::string write_file_name;  // the write dialog's name field (empty at first)
    std::string text_file_name;   // the text form dialogs' name field (empty at first)
    // The copy dialog's system numbers, shared with the one-system read of a file, as
    // the dialogs show them (1 = system 1): the copy dialog opens with source 1 and
    // target 0; the read dialog with source 1 and the last target chosen.
    std::int16_t copy_source = 1;
    std::int16_t copy_target = 0;
    std::int16_t delete_print_system = 0;  // the delete and print dialogs' number
};

struct ProgramState {
    ProgramSettings settings;
    FileNames files;

    RadioConfiguration config{};       // the worksheet
    RadioConfiguration file_buffer{};  // the target of every data-file read
    EepromImage eeprom_image{};        // the image the radio transfers and the EEPROM map work on
    OptionsWorkingCopy options_copy;   // the options the configuration worksheet edits
    int current_system = 0;            // the 0-based slot a system worksheet edits

    ControlUnitMessages unit_messages{};  // all zero until first cleared or read
    ControlUnitImage unit_image{};        // the image the control unit link works on
    int remembered_system = 0;            // the unit system (0-15) the main screen shows

    DiskAccess disk;  // the critical-error handler the disk and printer code ask
    // Set when the technician answers Abort to a disk or printer error; the file
    // dialogs clear it before an existence test and look at it afterwards.
    int critical_error_abort = 0;
    DialogMemory dialogs;

    // What the data-file reads work on.
    ConfigFileTarget config_file_target()
    {
        return ConfigFileTarget{config, file_buffer, eeprom_image, settings.radio_type, files, disk};
    }
};

// The defaults of a cleared worksheet while a control unit type is selected: the
// message defaults (model/message_data.h) and the remembered system back to 1. The
// control-unit file name goes back to "ctrlunit.dat" unless keep_file_name is set
// (the start-up clearing keeps a name given on the command line).
inline void clear_control_unit_messages(ProgramState& state, bool keep_file_name = false)
{
    set_default_messages(state.unit_messages);
    if (!keep_file_name) state.files.control_unit_file = default_control_unit_file_name;
    state.remembered_system = 0;
}

// A device error of the file dialogs' own disk calls: asks the critical-error
// handler and keeps its answer in the abort flag. True for Retry.
inline bool critical_error(ProgramState& state, int err, bool writing)
{
    const bool retry = critical_error_retry(state.disk.on_critical_error, err, writing);
    state.critical_error_abort = retry ? 0 : 1;
    return retry;
}

// "Clear Worksheet" of the program's worksheet (model/radio_config.h).
inline void clear_worksheet(ProgramState& state) { clear_worksheet(state.config, state.files); }

// Selects a radio type (not a control unit): flag, system count, scan mode value.
inline void set_radio_type(ProgramState& state, RadioType type)
{
    set_radio_type(state.settings, state.config.options, type);
}
