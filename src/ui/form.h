// Data-entry forms: fields laid over a window, each editing one variable in place,
// text lines, and hooks through which a screen adds its checks and keys.
//
// Building a form:
//   ui::Form f;
//   f.add_text(0, 0, 13, " F1=Help, Ctrl+Enter=Accept, ESC=Abort ");
//   f.add_field(ui::int16_field(2, 4, "Channel: ", 3, &cfg.channel));
//   f.add_field(ui::text_field(3, 4, "Label: ", 7, cfg.label, sizeof cfg.label, "!!!!!!!"));
//   f.check = [&](ui::Form&, int field) { return cfg.channel <= 920; };
//   int r = f.run(window);   // 0 accepted, non-zero aborted
//
// Field layout: the prompt is written at (row, col) and the value right after it,
// unless value_col is set. Numbers are shown right-aligned in their width, text and
// flags left-aligned; the active field is shown in the active role.
//
// Editing: entering a field loads its value into an edit line; the cursor starts at
// its first position. Text fields are typed over (Ins toggles insert mode). In a
// number field the first character typed replaces the whole value. Flag fields take
// Y/y (1) and N/n (0). Ctrl+Left/Ctrl+Right move inside the field, Home/End to its
// ends, Backspace deletes before the cursor, Del under it, Ctrl+Y empties the field.
// A character a field does not take (picture, filter, kind, width) beeps.
//
// Leaving a field (next/previous field keys, F3/F5/F6, Ctrl+Enter, go_to from a
// key hook): the edit line is parsed and stored in the variable; a number that does
// not parse or overflows its kind beeps and keeps the cursor in the field. Then
// `check` runs with the new value already stored: false restores the old value,
// beeps and keeps the cursor there. Then `field_exit` runs: false keeps the cursor
// there (no beep, the value stays; the hook shows its own message).
//
// Ctrl+Enter: the current field is left as above, then `accept_check`; true ends
// the form with 0 after `after_accept`. Escape: the edit of the current field is
// dropped (values stored earlier stay), `abort_confirm` runs (by default the
// shared abort confirmation); true ends the form with 1.
//
// The order in which a key is handled: key_source gives it; pre_key may take or
// change it; then the form's key assignments (keys); a key the form has no use for
// goes to key_hook; if that does not take it either, a beep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/window.h"

namespace ui {

enum class FieldKind {
    int16,    // std::int16_t, typed as digits with an optional leading '-'
    int32,    // std::int32_t, likewise
    uint16,   // std::uint16_t, digits only
    real,     // double, digits, one '.', optional '-'; shown with `decimals` decimals
    text,     // char buffer (zero-terminated, `text_size` bytes) or std::string
    letter,   // one char, a single character field
    flag,     // std::int16_t 0/1 shown "N"/"Y"
};

struct Field {
    FieldKind kind = FieldKind::text;
    int row = 0;
    int col = 0;
    std::string prompt;
    int width = 1;            // cells of the value; for text also the most characters
    // Text only: the most characters when more than `width`; the field then scrolls
    // sideways to keep the cursor in view. 0: `width`.
    int length = 0;
    int value_col = -1;       // -1: right after the prompt
    int decimals = 0;         // real only
    // Per position: '!' takes any character below 128 and turns letters to upper
    // case; any other picture character (or a position past its end) takes any
    // character. Empty: no picture.
    std::string picture;
    bool is_protected = false;  // the cursor passes over it
    bool jump_target = false;   // F3 goes to the next one
    int role = -1;              // value role; -1 = the form's field role
    int prompt_role = -1;       // -1 = the form's prompt role
    // Called for each typed character after the picture: may change it; false
    // refuses it with a beep.
    std::function<bool(char&)> char_filter;

    // The variable (one, by kind).
    std::int16_t* i16 = nullptr;   // int16 and flag
    std::int32_t* i32 = nullptr;
    std::uint16_t* u16 = nullptr;
    double* real = nullptr;
    char* text = nullptr;          // text (with text_size) and letter (one char)
    std::size_t text_size = 0;
    std::string* str = nullptr;    // text held in a std::string (at most max(width, length) characters)
};

Field int16_field(int row, int col, std::string prompt, int width, std::int16_t* v);
Field int32_field(int row, int col, std::string prompt, int width, std::int32_t* v);
Field uint16_field(int row, int col, std::string prompt, int width, std::uint16_t* v);
Field real_field(int row, int col, std::string prompt, int width, int decimals, double* v);
Field text_field(int row, int col, std::string prompt, int width, char* buffer,
                 std::size_t size, std::string picture = {});
Field string_field(int row, int col, std::string prompt, int width, std::string* v,
                   std::string picture = {});
Field letter_field(int row, int col, std::string prompt, char* v, std::string picture = "!");
Field flag_field(int row, int col, std::string prompt, std::int16_t* v);

struct TextLine {
    int row = 0;
    int col = 0;
    int role = -1;  // -1 = the window's role
    std::string text;
};

struct FormRoles {
    int prompt = -1;  // -1 = the window's role
    int field = -1;   // -1 = the window's role
    int active = 1;   // the field the cursor stands in
};

// The key assignments of forms. Set once at start-up (set_default_form_keys); each
// form starts with a copy, which a hook may change for the field it enters.
struct FormKeys {
    std::vector<int> next_field{key::right, key::enter, key::tab, key::down};
    std::vector<int> previous_field{key::left, key::shift_tab, key::up};
    int char_left = key::ctrl_left;
    int char_right = key::ctrl_right;
    int field_home = key::home;
    int field_end = key::end;
    int jump = key::f3;
    int top = key::f5;
    int bottom = key::f6;
    int accept = key::ctrl_enter;
    int abort = key::esc;
    int help = key::f1;
    int clear = key::clear_field;
    int insert = key::ins;
};
const FormKeys& default_form_keys();
void set_default_form_keys(const FormKeys& keys);

class Form {
public:
    Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    int add_field(Field field);  // returns its number (from 0, in order of adding)
    void add_text(int row, int col, int role, std::string text);
    int field_count() const { return static_cast<int>(fields_.size()); }
    Field& field(int i) { return fields_[static_cast<std::size_t>(i)]; }
    const Field& field(int i) const { return fields_[static_cast<std::size_t>(i)]; }

    FormRoles roles;
    FormKeys keys = default_form_keys();

    // --- hooks (all optional) ---
    // Before the fields are painted; it may go_to() the field to start in
    // (otherwise the first unprotected one).
    std::function<void(Form&)> on_start;
    std::function<void(Form&, int field)> on_field_entry;
    std::function<bool(Form&, int field)> check;               // value already stored
    std::function<bool(Form&, int field)> field_exit;          // after a passing check
    std::function<void(Form&, int field)> help;                // F1
    std::function<bool(Form&)> accept_check;                   // false refuses Ctrl+Enter
    std::function<void(Form&)> after_accept;
    std::function<bool(Form&)> abort_confirm;                  // default: abort_confirmation()
    std::function<int(Form&)> key_source;                      // default: ui::wait_key()
    std::function<bool(Form&, int& key)> pre_key;              // true: taken
    std::function<bool(Form&, int key)> key_hook;              // true: taken

    // Paints the text lines and all fields into `w`, runs the form there.
    // Returns 0 when accepted, 1 when aborted.
    int run(Window w);

    // --- for hooks, while the form runs ---
    int current_field() const { return current_; }
    // Moves to field i (the next unprotected one from i) without checking the
    // field being left; its edit is dropped. Runs on_field_entry.
    void go_to(int i);
    // Leaves the current field as a move would (store, check, field_exit) and goes
    // to field i; false (cursor stays) when the field refused.
    bool leave_to(int i);
    // Stores the edit line of the current field in its variable (no check);
    // false when it does not parse (a beep has been given).
    bool store_current();
    void set_protected(int i, bool on);
    // Repaints a field from its variable (the current field's edit line is reloaded).
    void redraw_field(int i);
    void redraw_fields();
    // Ends the form after the hook returns: accepted (0) or aborted (1), without
    // running accept_check or abort_confirm.
    void end(bool accepted);
    Window window() const { return window_; }
    // The edit line of the current field and the cursor position in it.
    const std::string& edit_text() const { return edit_; }
    int edit_pos() const { return pos_; }
    // The text a field shows for its variable.
    std::string shown_text(int i) const;

private:
    void paint_field(int i, bool active);
    void enter_field(int i);
    void load_edit();
    bool parse_edit(int i, bool store);
    void save_value(int i);
    void restore_saved(int i);
    bool leave_current();
    int next_unprotected(int from, int step) const;
    void handle_key(int k);
    bool edit_key(int k);
    void type_char(int k);
    void place_cursor();
    int max_chars(int i) const;
    int scroll_for_cursor();  // first edit character shown in the current field

    std::vector<Field> fields_;
    std::vector<TextLine> lines_;
    Window window_ = no_window;
    int current_ = -1;
    std::string edit_;        // the edit line of the current field
    std::string loaded_;      // its text when loaded from the variable
    int pos_ = 0;
    int scroll_ = 0;          // first character shown of a scrolling field's edit line
    bool insert_mode_ = false;
    bool touched_ = false;    // a key has edited or moved inside the field
    std::vector<unsigned char> saved_;  // the current field's value on entry
    std::string saved_str_;
    int result_ = -1;         // set when the form ends
};

}  // namespace ui
