/*
 * Puts up the window of a radio transfer and shows in it how far the transfer has come.
 * open_link_window comes first and gives either a cleared window or ui::no_window.
 * LinkWindowProgress then writes into that window: each step first makes sure the labels are
 * there, overwrites its number in place and marks the line object as changed.
 */
#include "transfer/link_window.h"

#include "link/radio_wire.h"
#include "ui/keys.h"
#include "ui/prompts.h"

namespace {

constexpr int link_role = 24;
constexpr int link_rows = 4, link_cols = 50;
constexpr int link_row = 8, link_col = 10;

constexpr const char* title_send = " Transfer Configuration to Radio  ";
constexpr const char* title_receive = " Receive Configuration From Radio ";

// Where the progress lines go.
constexpr int text_col = 5;
constexpr int field_col = 23;          // system number and byte count
// "Transfer Section # " has 19 characters from column 5, so its number starts at 24; "Receive
// Section # " is one shorter and leaves 23.
constexpr int write_section_col = 24;  // section number of the block writes

bool is_byte_radio(RadioType t) { return radio_model(t).link == LinkMethod::bytes; }

}  // namespace

// On success the caller has to close the window; when ui::no_window is returned there is nothing
// left to close.
ui::Window open_link_window(bool prompted, LinkDirection direction, bool check_link, SerialLine& line)
{
    const bool sending = direction == LinkDirection::send;
    ui::Window w = ui::create(link_rows, link_cols, link_role);
    ui::place(w, link_row, link_col);
    ui::border(w, link_role, ui::Line::double_line);
    ui::title(w, link_role, sending ? title_send : title_receive);
    ui::show(w);

    if (prompted) {
        ui::write(w, 1, 1, -1, "Ensure Radio Link is set up.");
        ui::write(w, 3, 1, -1, "Press any key to begin transfer or ESC to abort.");
        if (ui::wait_key() == ui::key::esc) {
            ui::close(w);
            return ui::no_window;
        }
    }

    ui::clear(w);
    ui::write(w, 1, 1, -1, sending ? "Establishing Radio Link to Send   " : "Establishing Radio Link to Receive");
    // link_check runs on the plain line, not on a RefreshingLine, so the text is brought to the
    // screen before it starts.
    ui::flush();

    if (check_link) {
        TransferResult r = link_check(line);
        if (!r.ok()) {
            ui::message_box(r.failure);
            ui::close(w);
            // Flushing after the message also drops bytes that came in while it was shown.
            line.flush(flush_both);
            return ui::no_window;
        }
    }
    ui::clear(w);
    return w;
}

// Works once per object, so every transfer needs its own LinkWindowProgress. A block write does
// not clear the window and relies on open_link_window having done so.
void LinkWindowProgress::heading()
{
    if (heading_shown_) return;
    heading_shown_ = true;
    const bool sending = direction_ == LinkDirection::send;
    if (is_byte_radio(type_)) {
        ui::clear(window_);
        ui::write(window_, 1, text_col, -1, sending ? "Transfer System" : "Receive System ");
        ui::write(window_, 2, text_col, -1, "Byte count     ");
    } else if (sending) {
        ui::write(window_, 1, text_col, -1, type_ == RadioType::type_p ? "Transfer Section # " : "Transfer Section ");
    } else {
        ui::clear(window_);
        ui::write(window_, 1, text_col, -1, "Receive Section # ");
    }
}

void LinkWindowProgress::section_started(int section)
{
    heading();
    if (direction_ == LinkDirection::send) {
        ui::writef(window_, 1, write_section_col, -1, "%2d", section);
    } else {
        // The trailing blanks wipe what stood to the right of the number.
        ui::writef(window_, 1, field_col, -1, "%2d         ", section);
    }
    shown_.changed();
}

void LinkWindowProgress::system_started(int system)
{
    heading();
    ui::writef(window_, 1, field_col, -1, " %2d", system);
    shown_.changed();
}

void LinkWindowProgress::byte_started(bool radio_wide, int /*system*/, int address)
{
    heading();
    const bool sending = direction_ == LinkDirection::send;
    if (radio_wide) {
        // Radio-wide bytes belong to no system, so the system number is blanked.
        ui::write(window_, 1, field_col, -1, "    ");
        // Address 100 is shown as 3. On a receive the count keeps its last value.
        if (sending) ui::writef(window_, 2, field_col, -1, " %2d", address - 97);
    } else if (sending) {
        // A send counts from 1, so address 0 shows as 1, while a receive shows the address itself.
        ui::writef(window_, 2, field_col, -1, " %2d", address + 1);
    } else {
        // The fixed part of a system (addresses 0 to 10) is shown with a
        // trailing blank, the rest without.
        ui::writef(window_, 2, field_col, -1, address <= 10 ? " %2d " : " %2d", address);
    }
    shown_.changed();
}
