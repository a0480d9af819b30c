// What the small dialogs of the file and system commands have in common: their
// window, a blanked row, and system number fields limited to a range.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

#include "ui/form.h"
#include "ui/window.h"

namespace file_dialog {

constexpr int window_role = 22;   // dialog windows
constexpr int border_role = 5;    // the borders (and titles) of the file dialogs
constexpr int dialog_row = 5;
constexpr int dialog_col = 5;
// Cells of the file-name and directory fields (they scroll to hold longer paths).
constexpr int path_field_width = 40;

// A dialog window of rows x cols at row 5, column 5 with a single-line border and
// an optional title, shown on top.
inline ui::Window open(int rows, int cols, std::string_view title = {})
{
    ui::Window w = ui::create(rows, cols, window_role);
    ui::place(w, dialog_row, dialog_col);
    ui::border(w, border_role, ui::Line::single);
    if (!title.empty()) ui::title(w, border_role, title);
    ui::show(w);
    return w;
}

inline void blank_row(ui::Window w, int row) { ui::fill(w, row, 0, ui::cols(w), -1, ' '); }

// Limits number fields (given by their numbers) of a form to 1..limit: a value
// outside is refused with the bell as the field is left, and Ctrl+Enter is refused
// while a field the cursor never passed through still holds one, with the cursor
// taken to it. `first` and `last` give the fields' range in the form.
inline void limit_system_numbers(ui::Form& form, int first, int last, int limit)
{
    auto in_range = [limit](const ui::Field& f) { return f.i16 && *f.i16 >= 1 && *f.i16 <= limit; };
    form.check = [=](ui::Form& f, int field) {
        return field < first || field > last || in_range(f.field(field));
    };
    form.accept_check = [=](ui::Form& f) {
        for (int i = first; i <= last; ++i) {
            if (!in_range(f.field(i))) {
                ui::beep();
                f.go_to(i);
                return false;
            }
        }
        return true;
    };
}

// Enter ends a one-field form as Ctrl+Enter does.
inline void accept_on_enter(ui::Form& form)
{
    auto& next = form.keys.next_field;
    std::erase(next, ui::key::enter);
    form.keys.accept = ui::key::enter;
    form.pre_key = [](ui::Form&, int& k) {
        if (k == ui::key::ctrl_enter) k = ui::key::enter;
        return false;
    };
}

inline std::string format(const char* fmt, int value)
{
    char text[96];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

}  // namespace file_dialog
