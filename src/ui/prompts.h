// The shared prompt windows: message box, confirmation prompt, abort confirmation,
// error beep and the critical-error window, with their texts and places.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/window.h"

namespace ui {

// Whether the confirmation prompts are shown: the kit asks `shown` each time a
// prompt would open (the program hands it its "Display Prompts" setting). Without
// one they are shown.
void set_prompts_shown(std::function<bool()> shown);
bool prompts_shown();

// The critical-error window: 5 x 53 at row 10, column 12, role 19, single border in
// role 19, hidden. Created at start-up; the message box and the critical-error
// prompt create it themselves when it is missing.
Window create_critical_error_window();
Window critical_error_window();

// Clears and shows the critical-error window, writes `text` at 1,1 and
// "Press any key to continue: " at 3,1 followed by a blank in role 5, waits for any
// key and hides the window.
void message_box(std::string_view text);

// The message box with a second line on row 2 under the text: the reason of a
// failure, cut at the box's edge.
void message_box(std::string_view text, std::string_view detail);

// The message box naming the file it is about on row 2; a name too long for the box
// shows its end after "...".
void file_message_box(std::string_view text, std::string_view file_name);

// `name` in at most `width` columns: its end after "..." when it is longer.
std::string fit_name(std::string_view name, std::size_t width);

// Yes at once when display prompts is off and `force` is false. Otherwise a 5 x 45
// window at 10,18 in role 19 (single border, role 19) with `message` at 1,1 and at
// 3,1 "Press Y to execute, N to abort: " (execute) or "Press Y or N : ", followed by
// a blank in role 5; Y/y is yes, N/n no, other keys beep. Closed before returning.
bool confirm(std::string_view message, bool force, bool execute);

// The confirmation prompt with lines of notes under the message (a file about to
// be replaced, what is not saved): the window grows by a row for each, and the
// answer line comes after them. Without notes it is confirm() itself.
bool confirm_with_notes(std::string_view message, const std::vector<std::string>& notes, bool force, bool execute);

// The abort hook of every form: yes at once when display prompts is off; otherwise
// a 3 x 46 window at 17,17 in role 19 (single border, role 19) with
// "Confirm Abort from this Task (Y/N): " at 1,5 and a blank in role 5; Y/y yes,
// N/n no, other keys beep.
bool abort_confirmation();

// The error beep of a refused value.
void error_beep();

// The message for a DOS critical-error code (its low byte); "Failed Attempt" for 13
// and above.
std::string critical_error_message(int dos_code);

// The critical-error prompt: clears and shows the critical-error window, the
// message at 1,1, "Retry or Abort (R/A): " at 3,1, waits for a key, hides the window.
// True (retry) for R/r. The program hands it to the disk and printer code as their
// critical-error handler.
bool critical_error_prompt(int dos_code);

}  // namespace ui
