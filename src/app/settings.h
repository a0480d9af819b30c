// TRANSITIONAL: the program state as globals, for the modules above the core that
// do not take it as a parameter yet. The core (model, codec, checks, link,
// storage, reports) never includes this header.
#pragma once

#include <cassert>

#include "state/program_state.h"
#include "ui/prompts.h"

// An inline variable is one object for the whole program, so every source file including this
// header shares this state. It has to stay above the references that bind to its members.
inline ProgramState g_state;

// These names are references, not copies. Assigning to one, as in g_config = other, overwrites
// that part of g_state and never makes the name refer to something else.
inline ProgramSettings& g_settings = g_state.settings;
inline FileNames& g_files = g_state.files;
inline RadioConfiguration& g_config = g_state.config;
inline int& g_current_system = g_state.current_system;
inline RadioConfiguration& g_file_buffer = g_state.file_buffer;
inline EepromImage& g_eeprom_image = g_state.eeprom_image;
inline ControlUnitMessages& g_control_unit_messages = g_state.unit_messages;
inline ControlUnitImage& g_control_unit_image = g_state.unit_image;
inline int& g_remembered_system = g_state.remembered_system;
// The options and the kill index are two parts of the same options_copy, which the wrappers below
// pass on whole.
inline RadioOptions& g_options_copy = g_state.options_copy.options;
inline int& g_kill_option_index = g_state.options_copy.kill_index;

// Each wrapper bears the name of the core function it calls. The arguments select the overload
// that takes the state, so the call does not come back to the wrapper.
inline void take_options_copy() { take_options_copy(g_state.options_copy, g_state.config.options); }
inline void drop_options_copy() { drop_options_copy(g_state.options_copy); }
inline int worksheet_band() { return worksheet_band(g_state.options_copy, g_state.config.options); }

// Slots count from 0, so system 1 on the screen is n = 0. The assert disappears in a build with
// NDEBUG, so the caller must keep n in range. The result is a reference and can be written
// through.
inline KdxSystem& kdx_system(int n) { assert(n >= 0 && n < max_systems); return g_config.kdx[n]; }
inline ConventionalSystem& conventional_system(int n) { assert(n >= 0 && n < max_systems); return g_config.conventional[n]; }
inline CorvaneSystem& corvane_system(int n) { assert(n >= 0 && n < max_systems); return g_config.corvane[n]; }
// The mode of slot n tells which of the kdx, conventional and corvane entries with the same index
// is the one in use.
inline std::int16_t& system_mode(int n) { assert(n >= 0 && n < max_systems); return g_config.options.system_mode[n]; }
inline SystemLabel& system_label(int n) { assert(n >= 0 && n < max_systems); return g_config.options.system_label[n]; }

inline void clear_worksheet() { clear_worksheet(g_state); }
inline void clear_system(int n) { clear_system(g_config, n); }
inline void reset_test_channels(int band) { reset_test_channels(g_config, band); }
inline void set_radio_type(RadioType type) { set_radio_type(g_state, type); }
inline void clear_control_unit_messages(bool keep_file_name = false) { clear_control_unit_messages(g_state, keep_file_name); }
inline CheckResult radio_type_check() { return radio_type_check(g_config, g_settings.radio_type, g_settings.system_count); }
inline bool is_corvane_unit() { return is_corvane_unit(g_settings.radio_type); }
inline int control_unit_group_count() { return control_unit_group_count(g_settings.radio_type); }

inline int& g_critical_error_abort = g_state.critical_error_abort;
inline bool critical_error(int err, bool writing) { return critical_error(g_state, err, writing); }
inline std::string& g_write_file_name = g_state.dialogs.write_file_name;
inline std::string& g_text_file_name = g_state.dialogs.text_file_name;
inline std::int16_t& g_copy_source = g_state.dialogs.copy_source;
inline std::int16_t& g_copy_target = g_state.dialogs.copy_target;
inline std::int16_t& g_delete_print_system = g_state.dialogs.delete_print_system;
inline FileStatCall& g_file_stat_call = g_state.disk.stat_call;

// A control unit type found in an image or a file is selected as the Select menu
// does it; the menu installs the selector while it runs.
using ControlUnitTypeSelector = void (*)(RadioType unit);
inline ControlUnitTypeSelector g_control_unit_type_selector = nullptr;
// An installed selector does the whole job and nothing is set here afterwards. Without one, only
// the radio type and the current file name are changed.
inline void select_control_unit_type(RadioType unit)
{
    if (g_control_unit_type_selector) {
        g_control_unit_type_selector(unit);
        return;
    }
    g_settings.radio_type = unit;
    // The current file follows the type, so that it names the control unit file and not the one
    // used before.
    g_files.current_file = g_files.control_unit_file;
}
inline bool decode_control_unit_image()
{
    // The type is decoded into a local and selected only after success, so a failed decode leaves
    // the selected radio type alone.
    RadioType unit{};
    if (!decode_control_unit_image(g_control_unit_image, g_control_unit_messages, unit)) return false;
    select_control_unit_type(unit);
    return true;
}

// The screen kit shows its prompts as the settings say.
inline const bool g_prompts_follow_settings =
    (ui::set_prompts_shown([] { return g_state.settings.display_prompts; }), true);
