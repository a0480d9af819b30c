// Copy, delete and print one system: the small dialogs of the System menu that ask
// for the system numbers, and what they do to the radio configuration or, when a
// control unit type is selected, to one system's group texts. Also the repaint of
// one system's line on the main screen after a system changed.
#pragma once

#include <cstdint>
#include <ostream>

#include "state/program_state.h"
#include "ui/window.h"

inline constexpr const char* copy_title_radio = "< Copy one System Into Another System >";
inline constexpr const char* copy_title_unit = "< Copy one System Messages Into Another System >";
inline constexpr const char* copy_prompt_source = "Copy System Number:";
inline constexpr const char* copy_prompt_target = "To   System Number:";
inline constexpr const char* copy_hint = "Ctrl+Enter = Accept,  ESC to Abort";
inline constexpr const char* copy_abandoned = "Data not read.        ";
inline constexpr const char* copy_any_key = "Enter any key to continue...      ";
inline constexpr const char* copy_confirm_radio = "All data in system #%d will be lost.";
inline constexpr const char* copy_confirm_unit = "All messages in system #%d will be lost.";
inline constexpr const char* delete_prompt = "Enter System Number to Delete:";
inline constexpr const char* print_prompt = "Enter System Number to Print:";
inline constexpr const char* number_dialog_hint = "Press ESC to Abort";

// The dialogs' system numbers are kept in the state's dialog memory.

// "Copy a System From this Radio/Unit": returns the target counted from 0, or 0
// when nothing was copied.
int copy_system_dialog(ProgramState& s);

// "Delete a System" (the menu has already asked its confirmation).
void delete_system_dialog(ProgramState& s);

// "Print a System Configuration".
void print_system_dialog(ProgramState& s);

// The copy, delete and print themselves, slots counted from 0, for the selected
// radio type: a radio's system, or a control unit's group texts of one system.
// copy_system: the target's mode, label and the record of that mode from the source.
void copy_system(ProgramState& s, int source, int target);
// delete_system: the slot's defaults by its mode, then unused; a control unit's
// system texts emptied.
void delete_system(ProgramState& s, int slot);
// The one-system printout after the printer header, "\f" included.
void write_one_system_printout(std::ostream& out, const ProgramState& s, int slot);

// The control unit branch of copy and delete (group texts of one system, slots
// from 0); its printout is write_control_unit_system_printout of the reports.
void copy_control_unit_system(ProgramState& s, int source, int target);
void clear_control_unit_system(ProgramState& s, int slot);

// Rewrites the line of system `slot` (from 0) in the main screen's system list in
// window `w`: the old line cleared, "%2d- %s" with the mode's name, the label 22
// columns further right. Radio types only; nothing for a slot the list lacks.
void repaint_system_line(const ProgramState& s, ui::Window w, int slot);
