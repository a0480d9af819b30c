// The call guard type pick list of the conventional worksheet. It opens by itself
// when the cursor enters a receive or transmit type field, together with a help
// window that says how to move; while it is open Up and Down belong to the list and
// PgUp/PgDn move on the worksheet's grid instead.
//
// The full list (six types) serves the receive type on a Type P radio; every other
// type field has the short list (the first four).
#pragma once

#include <string>
#include <vector>

#include "model/radio_config.h"
#include "ui/picklist.h"
#include "ui/window.h"

constexpr int call_guard_full_count = 6;
constexpr int call_guard_short_count = 4;

// Entry texts and their codes, 0-based.
const char* call_guard_entry_text(int entry);
const char* call_guard_entry_code(int entry);
std::vector<std::string> call_guard_items(bool full);
// The entry that shows a stored code: " TCG" 1, " DCG" 2, "IDCG" 3, "EXT+" 4,
// "EXT-" 5, anything else 0 ("NONE").
int call_guard_entry_of(const char (&code)[call_guard_type_size]);

// What closing the list does to the worksheet.
enum class CallGuardMove {
    choose,          // Enter or the accept key: the chosen code goes in, the field is left as with Enter
    next_field,      // Esc, Right: left to the right unchanged
    previous_field,  // Left: left to the left unchanged
    grid_down,       // PgDn (except on group row 10)
    grid_up,         // PgUp, and PgDn on group row 10
    none,            // the key does not close the list
};
CallGuardMove call_guard_move_for_key(int key, int accept_key, int group_row);

// The two lists and the help window, built when a conventional worksheet opens.
class CallGuardPicker {
public:
    CallGuardPicker();
    ~CallGuardPicker();
    CallGuardPicker(const CallGuardPicker&) = delete;
    CallGuardPicker& operator=(const CallGuardPicker&) = delete;

    struct Result {
        CallGuardMove move = CallGuardMove::next_field;
        const char* code = nullptr;   // the chosen code when move is choose
    };
    // Shows the help window and runs the list with the entry of `current`
    // highlighted; hides the help window again.
    Result run(bool full, const char (&current)[call_guard_type_size], int accept_key, int group_row);

private:
    ui::PickList full_;
    ui::PickList short_;
    ui::Window help_ = ui::no_window;
};
