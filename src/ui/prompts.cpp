/*
 * Opens the prompt windows, waits for an answer and takes them down again before returning. The
 * message boxes and the critical-error prompt share one window, which is created on demand,
 * cleared before each use and hidden afterwards; the confirmations create and close their own. A
 * stored callback decides whether the confirmations appear at all, and the yes/no ones share one
 * key loop.
 */
#include "ui/prompts.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// A function-local static is built on first use, so the setter also works during the start-up of
// other static objects.
std::function<bool()>& prompts_source()
{
    static std::function<bool()> shown;
    return shown;
}

}  // namespace

void set_prompts_shown(std::function<bool()> shown) { prompts_source() = std::move(shown); }

bool prompts_shown()
{
    const std::function<bool()>& shown = prompts_source();
    return !shown || shown();
}

namespace {

// Kept between uses. Its users hide it rather than close it, and exists() is checked before the
// handle is reused.
Window crit_window = no_window;

constexpr int prompt_role = 19;
constexpr int answer_role = 5;

// Writes `prompt` at row, col and the answer blank after it.
void write_prompt(Window w, int row, int col, std::string_view prompt)
{
    write(w, row, col, -1, prompt);
    put_char(w, -1, -1, answer_role, ' ');
}

// Waits for Y/y (true) or N/n (false); every other key beeps.
bool yes_or_no()
{
    for (;;) {
        const int k = wait_key();
        if (k == 'Y' || k == 'y') return true;
        if (k == 'N' || k == 'n') return false;
        beep();
    }
}

// Columns of text the message box holds between its borders after column 1.
constexpr std::size_t message_box_text_width = 51;

void show_message_box(std::string_view text, std::string_view detail)
{
    const Window w = create_critical_error_window();
    clear(w);
    show(w);
    write(w, 1, 1, -1, text);
    // Only the detail is cut here; `text` is written as given, so callers must keep it within the
    // box.
    if (!detail.empty()) write(w, 2, 1, -1, detail.substr(0, message_box_text_width));
    write_prompt(w, 3, 1, "Press any key to continue: ");
    wait_key();
    hide(w);
}

}  // namespace

Window create_critical_error_window()
{
    if (exists(crit_window)) return crit_window;
    crit_window = create(5, 53, prompt_role);
    place(crit_window, 10, 12);
    border(crit_window, prompt_role, Line::single);
    return crit_window;
}

Window critical_error_window()
{
    return exists(crit_window) ? crit_window : no_window;
}

void message_box(std::string_view text) { show_message_box(text, {}); }

void message_box(std::string_view text, std::string_view detail) { show_message_box(text, detail); }

void file_message_box(std::string_view text, std::string_view file_name)
{
    // Shortened beforehand so that the end of the name survives; the cut in show_message_box()
    // would keep its beginning.
    show_message_box(text, fit_name(file_name, message_box_text_width));
}

// "long_report.txt" in 10 columns becomes "...ort.txt": three dots and the last 7 characters.
std::string fit_name(std::string_view name, std::size_t width)
{
    if (name.size() <= width) return std::string(name);
    // No room for the dots and a character of the name, so the bare end is returned. This also
    // keeps the unsigned width - 3 below from wrapping round.
    if (width <= 3) return std::string(name.substr(name.size() - width));
    return "..." + std::string(name.substr(name.size() - (width - 3)));
}

bool confirm(std::string_view message, bool force, bool execute)
{
    // Returning true here means the caller goes ahead unasked; pass `force` for a question that
    // must be put regardless of the setting.
    if (!prompts_shown() && !force) return true;
    const Window w = create(5, 45, prompt_role);
    place(w, 10, 18);
    border(w, prompt_role, Line::single);
    show(w);
    write(w, 1, 1, -1, message);
    write_prompt(w, 3, 1, execute ? "Press Y to execute, N to abort: " : "Press Y or N : ");
    const bool yes = yes_or_no();
    close(w);
    return yes;
}

bool confirm_with_notes(std::string_view message, const std::vector<std::string>& notes, bool force, bool execute)
{
    if (notes.empty()) return confirm(message, force, execute);
    if (!prompts_shown() && !force) return true;
    constexpr int width = 45;
    const int count = static_cast<int>(notes.size());
    const Window w = create(5 + count, width, prompt_role);
    // Moves up one row for every two notes to stay roughly centred: 4 notes give 9 rows starting
    // at row 8. It never starts above row 1, which leaves row 0 for the border.
    place(w, std::max(1, 10 - count / 2), 18);
    border(w, prompt_role, Line::single);
    show(w);
    write(w, 1, 1, -1, message);
    for (int i = 0; i < count; ++i) write(w, 2 + i, 1, -1, std::string_view(notes[i]).substr(0, width - 2));
    // Notes fill rows 2 to count + 1 and row count + 2 stays blank, as row 2 does in confirm().
    write_prompt(w, 3 + count, 1, execute ? "Press Y to execute, N to abort: " : "Press Y or N : ");
    const bool yes = yes_or_no();
    close(w);
    return yes;
}

bool abort_confirmation()
{
    if (!prompts_shown()) return true;
    const Window w = create(3, 46, prompt_role);
    place(w, 17, 17);
    border(w, prompt_role, Line::single);
    show(w);
    write_prompt(w, 1, 5, "Confirm Abort from this Task (Y/N): ");
    const bool yes = yes_or_no();
    close(w);
    return yes;
}

void error_beep() { beep(); }

std::string critical_error_message(int dos_code)
{
    static const char* const messages[] = {
        "Attempt to write to a write-protected disk",
        "Unknown Unit",
        "Drive Not Ready",
        "Unknown Command",
        "CRC error in data",
        "Bad drive-request data",
        "Seek error",
        "Unknown media type",
        "Sector not found",
        "Printer out of paper",
        "Write Fault",
        "Read fault",
        "General failure",
    };
    // Only the low byte counts: 0x1302 gives 2, "Drive Not Ready". The mask also keeps a negative
    // code from indexing before the table.
    const int code = dos_code & 0xFF;
    if (code >= 13) return "Failed Attempt";
    return messages[code];
}

bool critical_error_prompt(int dos_code)
{
    // With the kit not started nobody can be asked, so the answer is abort.
    if (!started()) return false;
    const Window w = create_critical_error_window();
    clear(w);
    show(w);
    write(w, 1, 1, -1, critical_error_message(dos_code));
    write(w, 3, 1, -1, "Retry or Abort (R/A): ");
    const int k = wait_key();
    hide(w);
    // Any key but R or r aborts, without a beep or a second chance, unlike the yes/no prompts.
    return k == 'R' || k == 'r';
}

}  // namespace ui
