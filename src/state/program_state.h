// The program's state: everything a run keeps between commands. The program (app)
// owns the one object and hands it, or the parts a command needs, to the commands;
// nothing below keeps state of its own.
#pragma once

#include "checks/radio_options.h"
#include "codec/control_unit_image.h"
#include "codec/eeprom_image.h"
#include "model/message_data.h"
#include "model/program_settings.h"
#include "model/radio_config.h"
#include "storage/config_file.h"
#include "storage/disk_file.h"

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

// "Clear Worksheet" of the program's worksheet (model/radio_config.h).
inline void clear_worksheet(ProgramState& state) { clear_worksheet(state.config, state.files); }

// Selects a radio type (not a control unit): flag, system count, scan mode value.
inline void set_radio_type(ProgramState& state, RadioType type)
{
    set_radio_type(state.settings, state.config.options, type);
}
