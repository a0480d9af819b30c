// What the parts of the configuration worksheet share while it is open.
#pragma once

#include "ui/form.h"
#include "worksheets/config_worksheet.h"
#include "worksheets/radio_options_form.h"

constexpr int system_field_size = 19;   // 18 characters and the terminator

struct ConfigWorksheet {
    explicit ConfigWorksheet(ProgramState& program) : state(program) {}

    ProgramState& state;           // what the worksheet and its system worksheets edit
    RadioType type = RadioType::type_a;
    int system_count = 10;
    int half = 5;                  // systems on each side of the list
    ui::Window window = ui::no_window;
    ui::Window help = ui::no_window;
    ui::Form* form = nullptr;
    const SystemWorksheetCalls* calls = nullptr;
    OptionFormState options;
    int first_system_field = 0;
    int note_field = 0;
    // The short name of each slot's mode, as the system fields show it.
    char system_text[max_systems][system_field_size] = {};

    bool is_system_field(int field) const
    {
        return field >= first_system_field && field < first_system_field + 2 * half;
    }
    // The 0-based slot a system field shows.
    int slot_of_field(int field) const
    {
        int k = field - first_system_field;
        return k % 2 == 0 ? k / 2 : k / 2 + half;
    }
};

// The mode selection of the system on system field `field`; then the system is
// edited (config_worksheet_modes.cpp).
void select_system_mode(ConfigWorksheet& ws, int field);
// Opens the system window and the worksheet of the slot's mode, then copies the
// label back and repaints the system's line.
void edit_system(ConfigWorksheet& ws, int field);
