/*
 * Runs a data-entry form: draws prompts and values in a window, lets keys edit one field at a time
 * and writes the result into the caller's variables. Control runs from run() through handle_key to
 * the in-field edits or to leave_current, which stores the edit line and asks the hooks, and on to
 * enter_field for the next field. The current field lives in two places, the variable and edit_,
 * and they agree only after a load or a store. saved_ and loaded_ describe that one field, so
 * enter_field has to refresh them before any key reaches it. Hooks may move the cursor or end the
 * form, so current_ and result_ are tested again after the calls.
 */
#include "ui/form.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/palette.h"
#include "ui/prompts.h"

namespace ui {

namespace {

// A function-local static is built on first use, so a form constructed during static
// initialisation elsewhere still finds its keys.
FormKeys& default_keys()
{
    static FormKeys keys;
    return keys;
}

bool is_number(FieldKind k)
{
    return k == FieldKind::int16 || k == FieldKind::int32 || k == FieldKind::uint16 ||
           k == FieldKind::real;
}

bool contains(const std::vector<int>& keys, int k)
{
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

// Whole numbers: an optional '-' (when signed), then at least one digit; empty is 0.
bool parse_whole(const std::string& s, bool is_signed, long long lo, long long hi,
                 long long& out)
{
    // An emptied number field is therefore valid and stores zero instead of holding the cursor.
    if (s.empty()) {
        out = 0;
        return true;
    }
    std::size_t i = 0;
    bool neg = false;
    if (s[0] == '-') {
        if (!is_signed) return false;
        neg = true;
        i = 1;
    }
    // Refuses a lone "-", which has a sign but no digit.
    if (i >= s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        // Stopping here keeps v far below the long long limit, so the next v * 10 cannot overflow
        // however many digits follow. The bound lies outside each range that parse_edit passes in.
        if (v > 1000000000000LL) return false;
    }
    if (neg) v = -v;
    // The range is tested after the sign is applied, so with lo = -32768 the text "-32768" passes
    // while "32768" fails against hi = 32767.
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parse_real(const std::string& s, double& out)
{
    if (s.empty()) {
        out = 0.0;
        return true;
    }
    // strtod also reads words such as "inf" and "nan"; asking for at least one digit turns those
    // away, along with "-" and ".".
    bool digit = false;
    for (char c : s) digit = digit || (c >= '0' && c <= '9');
    if (!digit) return false;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // end must reach the end of the text, or "12-3" would be taken as 12.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

const FormKeys& default_form_keys() { return default_keys(); }
// Affects forms constructed later; a form that already exists keeps the copy it took in its keys
// member.
void set_default_form_keys(const FormKeys& keys) { default_keys() = keys; }

// --- field makers ---

namespace {
Field base_field(FieldKind kind, int row, int col, std::string prompt, int width)
{
    Field f;
    f.kind = kind;
    f.row = row;
    f.col = col;
    f.prompt = std::move(prompt);
    // At least one cell, so that the width - 1 in place_cursor cannot go below zero.
    f.width = std::max(1, width);
    return f;
}
}  // namespace

Field int16_field(int row, int col, std::string prompt, int width, std::int16_t* v)
{
    Field f = base_field(FieldKind::int16, row, col, std::move(prompt), width);
    f.i16 = v;
    return f;
}

Field int32_field(int row, int col, std::string prompt, int width, std::int32_t* v)
{
    Field f = base_field(FieldKind::int32, row, col, std::move(prompt), width);
    f.i32 = v;
    return f;
}

Field uint16_field(int row, int col, std::string prompt, int width, std::uint16_t* v)
{
    Field f = base_field(FieldKind::uint16, row, col, std::move(prompt), width);
    f.u16 = v;
    return f;
}

Field real_field(int row, int col, std::string prompt, int width, int decimals, double* v)
{
    Field f = base_field(FieldKind::real, row, col, std::move(prompt), width);
    f.decimals = std::clamp(decimals, 0, 9);
    f.real = v;
    return f;
}

// The buffer stays the caller's and is edited in place, so it must outlive the form. size counts
// the terminator: 8 bytes hold at most 7 characters.
Field text_field(int row, int col, std::string prompt, int width, char* buffer,
                 std::size_t size, std::string picture)
{
    Field f = base_field(FieldKind::text, row, col, std::move(prompt), width);
    f.text = buffer;
    f.text_size = size;
    f.picture = std::move(picture);
    return f;
}

Field string_field(int row, int col, std::string prompt, int width, std::string* v,
                   std::string picture)
{
    Field f = base_field(FieldKind::text, row, col, std::move(prompt), width);
    f.str = v;
    f.picture = std::move(picture);
    return f;
}

// Shares the text pointer with text fields but means exactly one char: parse_edit writes that char
// and no terminator after it.
Field letter_field(int row, int col, std::string prompt, char* v, std::string picture)
{
    Field f = base_field(FieldKind::letter, row, col, std::move(prompt), 1);
    f.text = v;
    f.text_size = 1;
    f.picture = std::move(picture);
    return f;
}

// Uses the same i16 pointer as int16 fields; the kind decides whether it is read as a number or as
// Y/N.
Field flag_field(int row, int col, std::string prompt, std::int16_t* v)
{
    Field f = base_field(FieldKind::flag, row, col, std::move(prompt), 1);
    f.i16 = v;
    return f;
}

// --- the form ---

Form::Form() = default;

// The returned number is the index that the hooks and go_to work with. Adding may reallocate
// fields_, so a reference obtained from field() does not survive it.
int Form::add_field(Field field)
{
    fields_.push_back(std::move(field));
    return field_count() - 1;
}

void Form::add_text(int row, int col, int role, std::string text)
{
    lines_.push_back(TextLine{row, col, role, std::move(text)});
}

// The most characters the edit line of field i may hold. For text it is the larger of width and
// length, cut to leave room for the terminator: width 10 in an 8-byte buffer gives 7. The result
// can be 0, in which case typing into a text field beeps.
int Form::max_chars(int i) const
{
    const Field& f = field(i);
    int n = f.kind == FieldKind::text ? std::max(f.width, f.length) : f.width;
    if (f.kind == FieldKind::text && f.text && f.text_size > 0)
        n = std::min<int>(n, static_cast<int>(f.text_size) - 1);
    if (f.kind == FieldKind::flag || f.kind == FieldKind::letter) n = 1;
    return std::max(0, n);
}

// Formats the variable, not the edit line, so for the current field it can differ from what is on
// screen. A field without a variable shows as empty.
std::string Form::shown_text(int i) const
{
    const Field& f = field(i);
    char buf[64];
    switch (f.kind) {
    case FieldKind::int16:
        if (!f.i16) return {};
        std::snprintf(buf, sizeof buf, "%d", *f.i16);
        return buf;
    case FieldKind::int32:
        if (!f.i32) return {};
        std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(*f.i32));
        return buf;
    case FieldKind::uint16:
        if (!f.u16) return {};
        std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(*f.u16));
        return buf;
    case FieldKind::real:
        if (!f.real) return {};
        std::snprintf(buf, sizeof buf, "%.*f", f.decimals, *f.real);
        return buf;
    case FieldKind::flag:
        if (!f.i16) return {};
        return *f.i16 != 0 ? "Y" : "N";
    case FieldKind::letter:
        if (!f.text || *f.text == '\0') return {};
        return std::string(1, *f.text);
    case FieldKind::text:
        if (f.str) return f.str->substr(0, static_cast<std::size_t>(max_chars(i)));
        if (f.text && f.text_size > 0) {
            std::size_t n = 0;
            while (n < f.text_size && f.text[n] != '\0') ++n;
            return std::string(f.text, std::min<std::size_t>(n, static_cast<std::size_t>(max_chars(i))));
        }
        return {};
    }
    return {};
}

// An active field is drawn from edit_ and an inactive one from its variable, so repainting a field
// as inactive makes an unstored edit disappear from the screen. Without a window nothing is drawn.
void Form::paint_field(int i, bool active)
{
    if (i < 0 || i >= field_count() || window_ == no_window) return;
    const Field& f = field(i);
    const int prole = f.prompt_role >= 0 ? f.prompt_role : roles.prompt;
    if (!f.prompt.empty()) write(window_, f.row, f.col, prole, f.prompt);
    const int vcol = f.value_col >= 0 ? f.value_col : f.col + static_cast<int>(f.prompt.size());
    // Resolves the -1 defaults in order: the field's role, the form's, then the window's.
    // marking_role gets this result, the role the field would have if it were not active.
    const int plain = f.role >= 0 ? f.role : roles.field >= 0 ? roles.field : role(window_);
    const int frole = active ? marking_role(roles.active, plain) : (f.role >= 0 ? f.role : roles.field);
    std::string text = active ? edit_ : shown_text(i);
    if (active && i == current_) text.erase(0, static_cast<std::size_t>(scroll_for_cursor()));
    if (static_cast<int>(text.size()) > f.width) text.resize(static_cast<std::size_t>(f.width));
    // The padding fills the whole width so that leftovers of a longer value are overwritten. A
    // number 42 in width 5 gets three blanks in front.
    const int pad = f.width - static_cast<int>(text.size());
    // Numbers stand right-aligned in their width, except while being edited.
    if (!active && is_number(f.kind)) text.insert(0, static_cast<std::size_t>(pad), ' ');
    else text.append(static_cast<std::size_t>(pad), ' ');
    write(window_, f.row, vcol, frole, text);
}

void Form::place_cursor()
{
    if (current_ < 0 || window_ == no_window) return;
    const Field& f = field(current_);
    const int vcol = f.value_col >= 0 ? f.value_col : f.col + static_cast<int>(f.prompt.size());
    // After the last allowed character pos_ can equal the width; the cursor then stays on the last
    // cell. With width 3 and "ABC" typed, pos_ is 3 and the offset is 2.
    set_cursor(window_, f.row, vcol + std::min(pos_ - scroll_for_cursor(), f.width - 1));
}

// Moves the visible part just far enough to show the cursor. With width 5, length 10 and pos_ 7,
// scroll_ goes from 0 to 3, so characters 3 to 7 show. paint_field and place_cursor both call it;
// a second call with the same position changes nothing, so text and cursor agree. Needs a current
// field.
int Form::scroll_for_cursor()
{
    const Field& f = field(current_);
    if (f.length <= f.width) return scroll_ = 0;
    const int len = static_cast<int>(edit_.size());
    if (pos_ < scroll_) scroll_ = pos_;
    // The cursor cell becomes the last visible one.
    if (pos_ >= scroll_ + f.width) scroll_ = pos_ - f.width + 1;
    // No blank cells at the end while characters before them are hidden.
    scroll_ = std::clamp(scroll_, 0, std::max(0, std::max(len, pos_ + 1) - f.width));
    return scroll_;
}

// Starts the edit afresh from the variable and drops what was typed. loaded_ keeps the starting
// text so that parse_edit can tell whether anything changed.
void Form::load_edit()
{
    if (current_ < 0) return;
    edit_ = shown_text(current_);
    loaded_ = edit_;
    pos_ = 0;
    scroll_ = 0;
    touched_ = false;
}

// Keeps the raw bytes of the variable, not its text, so that restore_saved gives back the exact
// value, such as all decimals of a real. There is one slot: each call replaces the value kept
// before.
void Form::save_value(int i)
{
    const Field& f = field(i);
    saved_.clear();
    saved_str_.clear();
    auto keep = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        saved_.assign(b, b + n);
    };
    switch (f.kind) {
    case FieldKind::int16:
    case FieldKind::flag:
        if (f.i16) keep(f.i16, sizeof *f.i16);
        break;
    case FieldKind::int32:
        if (f.i32) keep(f.i32, sizeof *f.i32);
        break;
    case FieldKind::uint16:
        if (f.u16) keep(f.u16, sizeof *f.u16);
        break;
    case FieldKind::real:
        if (f.real) keep(f.real, sizeof *f.real);
        break;
    case FieldKind::letter:
        if (f.text) keep(f.text, 1);
        break;
    case FieldKind::text:
        if (f.str) saved_str_ = *f.str;
        else if (f.text) keep(f.text, f.text_size);
        break;
    }
}

// Field i must be the one save_value last ran for, because the copy length comes from saved_ and
// not from the field.
void Form::restore_saved(int i)
{
    Field& f = field(i);
    void* target = nullptr;
    switch (f.kind) {
    case FieldKind::int16:
    case FieldKind::flag: target = f.i16; break;
    case FieldKind::int32: target = f.i32; break;
    case FieldKind::uint16: target = f.u16; break;
    case FieldKind::real: target = f.real; break;
    case FieldKind::letter: target = f.text; break;
    case FieldKind::text:
        if (f.str) {
            *f.str = saved_str_;
            return;
        }
        target = f.text;
        break;
    }
    // saved_ is empty when the field had no variable on entry, and then nothing is copied.
    if (target && !saved_.empty()) std::memcpy(target, saved_.data(), saved_.size());
}

// Checks the edit line of field i; with `store`, writes it to the variable.
// An edit line that still reads as loaded is not stored (the variable keeps its
// exact value, such as a real with more decimals than shown, or the bytes after
// a text's terminator).
bool Form::parse_edit(int i, bool store)
{
    Field& f = field(i);
    if (i == current_ && edit_ == loaded_) return true;
    const std::string& s = edit_;
    long long v = 0;
    switch (f.kind) {
    case FieldKind::int16:
        // Only the number kinds can refuse an edit line; flag, letter and text accept what
        // type_char let in.
        if (!parse_whole(s, true, -32768, 32767, v)) return false;
        if (store && f.i16) *f.i16 = static_cast<std::int16_t>(v);
        return true;
    case FieldKind::int32:
        if (!parse_whole(s, true, -2147483648LL, 2147483647LL, v)) return false;
        if (store && f.i32) *f.i32 = static_cast<std::int32_t>(v);
        return true;
    case FieldKind::uint16:
        if (!parse_whole(s, false, 0, 65535, v)) return false;
        if (store && f.u16) *f.u16 = static_cast<std::uint16_t>(v);
        return true;
    case FieldKind::real: {
        double d = 0;
        if (!parse_real(s, d)) return false;
        if (store && f.real) *f.real = d;
        return true;
    }
    case FieldKind::flag:
        // A flag emptied with the clear key is stored as 0 and so shows "N" again.
        if (store && f.i16) *f.i16 = (s == "Y") ? 1 : 0;
        return true;
    case FieldKind::letter:
        // An emptied letter field stores a blank, not a zero byte.
        if (store && f.text) *f.text = s.empty() ? ' ' : s[0];
        return true;
    case FieldKind::text:
        if (!store) return true;
        if (f.str) {
            *f.str = s.substr(0, static_cast<std::size_t>(max_chars(i)));
        } else if (f.text && f.text_size > 0) {
            const std::size_t n = std::min<std::size_t>(s.size(), f.text_size - 1);
            // Clearing the whole buffer first removes the tail of a longer old text and leaves the
            // terminator in place, since at most text_size - 1 bytes are copied after it.
            std::memset(f.text, 0, f.text_size);
            std::memcpy(f.text, s.data(), n);
        }
        return true;
    }
    return false;
}

bool Form::store_current()
{
    if (current_ < 0) return true;
    if (!parse_edit(current_, true)) {
        beep();
        return false;
    }
    // Once the edit line matches the stored text, leaving the field does not store it again, so a
    // value a hook puts in the variable afterwards is not overwritten.
    loaded_ = shown_text(current_);
    return true;
}

// The steps are store, check, field_exit, in that order, because the hooks read the variable and
// not the edit line. True means the field may be left, but moving is up to the caller. A number
// that does not parse keeps its edit line so that it can be corrected.
bool Form::leave_current()
{
    if (current_ < 0) return true;
    const int i = current_;
    if (!parse_edit(i, true)) {
        beep();
        return false;
    }
    if (check && !check(*this, i)) {
        restore_saved(i);
        beep();
        // The hook may itself have moved to another field, whose edit line is loaded by then;
        // reloading is right only while the cursor is still here.
        if (current_ == i) {
            load_edit();
            paint_field(i, true);
            place_cursor();
        }
        return false;
    }
    if (field_exit && !field_exit(*this, i)) {
        if (current_ == i) {
            load_edit();
            paint_field(i, true);
            place_cursor();
        }
        return false;
    }
    return true;
}

// A start outside the form gives -1 at once, so callers can pass current_ + 1 or current_ - 1
// without a range test. step must be 1 or -1; with 0 a protected field would loop forever.
int Form::next_unprotected(int from, int step) const
{
    for (int i = from; i >= 0 && i < field_count(); i += step) {
        if (!field(i).is_protected) return i;
    }
    return -1;
}

// Does no storing or checking; that is leave_current's part. With i = -1 the form is left without
// a current field.
void Form::enter_field(int i)
{
    if (current_ >= 0 && current_ < field_count()) {
        const int old = current_;
        current_ = -1;
        paint_field(old, false);
    }
    current_ = i;
    if (i < 0) return;
    // Taken before on_field_entry runs, so a value that hook writes directly is not the one
    // restored after a failed check, unless it also calls redraw_field.
    save_value(i);
    load_edit();
    insert_mode_ = false;
    paint_field(i, true);
    place_cursor();
    if (on_field_entry) on_field_entry(*this, i);
    // The entry hook may have written elsewhere or moved on with go_to, so the cursor is placed
    // again for whichever field is current now.
    if (current_ >= 0) place_cursor();
}

// Looks forward first, then back. With fields 0 to 4 and 3 and 4 protected, go_to(3) lands on 2.
// If all fields are protected, nothing happens.
void Form::go_to(int i)
{
    if (field_count() == 0) return;
    i = std::clamp(i, 0, field_count() - 1);
    int target = next_unprotected(i, 1);
    if (target < 0) target = next_unprotected(i, -1);
    if (target < 0) return;
    enter_field(target);
}

bool Form::leave_to(int i)
{
    if (i < 0 || i >= field_count()) return false;
    if (!leave_current()) return false;
    // Searched after leaving, because check or field_exit may just have changed which fields are
    // protected.
    int target = next_unprotected(i, 1);
    if (target < 0) target = next_unprotected(i, -1);
    if (target < 0) return false;
    enter_field(target);
    return true;
}

void Form::set_protected(int i, bool on)
{
    if (i >= 0 && i < field_count()) field(i).is_protected = on;
}

void Form::redraw_field(int i)
{
    if (i < 0 || i >= field_count()) return;
    if (i == current_) {
        load_edit();
        // The value now in the variable becomes the one a failed check goes back to.
        save_value(i);
        paint_field(i, true);
        place_cursor();
    } else {
        paint_field(i, false);
    }
}

void Form::redraw_fields()
{
    for (int i = 0; i < field_count(); ++i) redraw_field(i);
    // The fields after the current one were painted last: the cursor goes back.
    if (current_ >= 0) place_cursor();
}

// Only sets the result; the loop in run() sees it once the current key has been handled.
void Form::end(bool accepted) { result_ = accepted ? 0 : 1; }

// Needs a current field, which handle_key makes sure of. The caller repaints, so this changes only
// the edit state, and a refused character leaves edit_ and pos_ as they were.
void Form::type_char(int k)
{
    const int i = current_;
    Field& f = field(i);
    char c = static_cast<char>(k);
    if (f.kind == FieldKind::flag) {
        if (c == 'Y' || c == 'y') edit_ = "Y";
        else if (c == 'N' || c == 'n') edit_ = "N";
        else {
            beep();
            return;
        }
        pos_ = 0;
        touched_ = true;
        return;
    }
    if (is_number(f.kind)) {
        const bool is_signed = f.kind != FieldKind::uint16;
        // The first character typed replaces the value.
        std::string text = touched_ ? edit_ : std::string();
        const int at = touched_ ? pos_ : 0;
        const bool ok = (c >= '0' && c <= '9') ||
                        (c == '-' && is_signed && at == 0 && text.find('-') == std::string::npos) ||
                        (c == '.' && f.kind == FieldKind::real && text.find('.') == std::string::npos);
        if (!ok || static_cast<int>(text.size()) >= max_chars(i) ||
            (at == 0 && !text.empty() && text[0] == '-')) {
            beep();
            return;
        }
        text.insert(static_cast<std::size_t>(at), 1, c);
        edit_ = std::move(text);
        pos_ = at + 1;
        touched_ = true;
        return;
    }
    // Text and letter fields: the picture, then the field's own filter.
    const std::size_t p = static_cast<std::size_t>(pos_);
    if (p < f.picture.size() && f.picture[p] == '!') {
        if (static_cast<unsigned char>(c) >= 128) {
            beep();
            return;
        }
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Runs after the picture, so it sees the upper-case letter and may replace it. Number and flag
    // fields have returned above and do not consult it.
    if (f.char_filter && !f.char_filter(c)) {
        beep();
        return;
    }
    const int limit = max_chars(i);
    if (f.kind == FieldKind::letter) {
        edit_ = std::string(1, c);
        pos_ = 0;
        touched_ = true;
        return;
    }
    // pos_ never exceeds the length of the edit line, so p is a valid place to insert. At the end
    // of the text overtyping becomes appending, and only growth is tested against the limit.
    if (insert_mode_ || p >= edit_.size()) {
        if (static_cast<int>(edit_.size()) >= limit) {
            beep();
            return;
        }
        edit_.insert(p, 1, c);
    } else {
        edit_[p] = c;
    }
    pos_ = std::min(pos_ + 1, limit);
    touched_ = true;
}

// The in-field editing keys; false when `k` is not one of them.
bool Form::edit_key(int k)
{
    const int len = static_cast<int>(edit_.size());
    if (k == keys.char_left) {
        pos_ = std::max(0, pos_ - 1);
    } else if (k == keys.char_right) {
        // Stops behind the last character, or on the last cell when the field is full: "AB" in
        // width 3 allows position 2, and so does "ABC".
        pos_ = std::min({pos_ + 1, len, std::max(0, max_chars(current_) - 1)});
    } else if (k == keys.field_home) {
        pos_ = 0;
    } else if (k == keys.field_end) {
        pos_ = std::min(len, std::max(0, max_chars(current_) - 1));
    } else if (k == key::backspace) {
        if (pos_ == 0) return true;  // nothing before the cursor: the field stays as it was
        edit_.erase(static_cast<std::size_t>(pos_ - 1), 1);
        --pos_;
    } else if (k == key::del) {
        if (pos_ < len) edit_.erase(static_cast<std::size_t>(pos_), 1);
    } else if (k == keys.clear) {
        edit_.clear();
        pos_ = 0;
    } else if (k == keys.insert) {
        insert_mode_ = !insert_mode_;
    } else {
        return false;
    }
    // Moving the cursor counts as well: after Ctrl+Right a digit is inserted into the number
    // instead of replacing it.
    touched_ = true;
    return true;
}

// The order of the tests sets the priority: accept, abort and help come first, then moves between
// fields, then editing. A key assigned to two jobs does the earlier one.
void Form::handle_key(int k)
{
    if (pre_key && pre_key(*this, k)) return;
    // pre_key gets k by reference and can set it to 0 to drop the key without a beep.
    if (k == 0) return;
    if (k == keys.accept) {
        if (!leave_current()) return;
        if (current_ >= 0) {
            // The accepted value becomes the new starting point, and the reload shows it in its
            // stored form ("007" becomes "7"). The form may go on from here if accept_check
            // refuses.
            save_value(current_);
            load_edit();
            paint_field(current_, true);
            place_cursor();
        }
        if (accept_check && !accept_check(*this)) return;
        if (after_accept) after_accept(*this);
        // A hook may have called end() already; its result is kept.
        if (result_ < 0) result_ = 0;
        return;
    }
    if (k == keys.abort) {
        const bool yes = abort_confirm ? abort_confirm(*this) : abort_confirmation();
        if (yes && result_ < 0) result_ = 1;
        return;
    }
    if (k == keys.help) {
        if (help) help(*this, current_);
        else if (!(key_hook && key_hook(*this, k))) beep();
        return;
    }
    if (current_ >= 0) {
        if (contains(keys.next_field, k)) {
            const int t = next_unprotected(current_ + 1, 1);
            // On the last unprotected field there is no target: the key is used up silently and
            // the field is neither stored nor checked.
            if (t >= 0) leave_to(t);
            return;
        }
        if (contains(keys.previous_field, k)) {
            const int t = next_unprotected(current_ - 1, -1);
            if (t >= 0) leave_to(t);
            return;
        }
        if (k == keys.jump) {
            // Wraps round and tries the current field last: with 4 fields and current 2 the order
            // is 3, 0, 1, 2.
            for (int n = 1; n <= field_count(); ++n) {
                const int t = (current_ + n) % field_count();
                if (field(t).jump_target && !field(t).is_protected) {
                    leave_to(t);
                    return;
                }
            }
            beep();
            return;
        }
        if (k == keys.top || k == keys.bottom) {
            const int t = k == keys.top ? next_unprotected(0, 1)
                                        : next_unprotected(field_count() - 1, -1);
            if (t >= 0 && t != current_) leave_to(t);
            return;
        }
        if (edit_key(k)) {
            paint_field(current_, true);
            place_cursor();
            return;
        }
        if (key::is_char(k)) {
            type_char(k);
            paint_field(current_, true);
            place_cursor();
            return;
        }
    }
    // Also reached by each remaining key when the form has no current field, for example when all
    // fields are protected.
    if (key_hook && key_hook(*this, k)) return;
    beep();
}

int Form::run(Window w)
{
    window_ = w;
    // Reset before on_start, so that an end() called there counts and the key loop is skipped.
    result_ = -1;
    current_ = -1;
    select(w);
    if (on_start) on_start(*this);  // may go_to() the field to start in
    for (const TextLine& t : lines_) write(w, t.row, t.col, t.role, t.text);
    // Painted after on_start, so values that hook sets are shown. A field it chose is drawn as
    // active from its edit line.
    for (int i = 0; i < field_count(); ++i) paint_field(i, i == current_);
    cursor_on(w, true);
    if (current_ < 0) {
        const int first = next_unprotected(0, 1);
        if (first >= 0 && result_ < 0) enter_field(first);
    } else {
        place_cursor();
    }
    while (result_ < 0) {
        const int k = key_source ? key_source(*this) : wait_key();
        handle_key(k);
    }
    if (current_ >= 0) {
        const int last = current_;
        // Repainting as inactive shows the variable again, so an edit dropped by an abort does not
        // stay on screen.
        current_ = -1;
        paint_field(last, false);
        current_ = last;
    }
    cursor_on(w, false);
    const int r = result_;
    current_ = -1;
    return r;
}

}  // namespace ui
