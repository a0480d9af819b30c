/*
 * Runs the two control unit transfers over the serial line. Both commands go through the same link
 * window, which hands back an open window after a good handshake and otherwise closes it itself,
 * then move the image page by page while a progress figure is drawn. Sending encodes the message
 * data into the image first; receiving fills the image and decodes it into the message data. The
 * map dump, the transfer and the backup share that one image in the program state, so each must
 * follow the step that fills it.
 */
#include "ctrlunit/unit_transfer.h"

#include <ctime>
#include <string>
#include <vector>

#include "codec/control_unit_image.h"
#include "storage/image_backups.h"
#include "storage/message_file.h"
#include "model/message_data.h"
#include "state/command_context.h"
#include "storage/unit_eeprom_map.h"
#include "link/refreshing_line.h"
#include "link/unit_link.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace {

constexpr int link_role = 24;

void show_map_dump(const ProgramState& s)
{
    if (!s.settings.eeprom_map_dump) return;
    const auto message = write_control_unit_eeprom_map(s.unit_image, std::nullopt, eeprom_map_file_name,
                                                       s.disk.on_critical_error);
    if (message) ui::file_message_box(*message, eeprom_map_file_name);
}

// "%4d" at row 2, column 11 after each byte. The keyboard is not read during a
// transfer, so the line brings it to the screen while the transfer waits on it.
CuProgress progress_in(ui::Window w, RefreshingLine& line)
{
    // The callback holds the window by value but the line by reference, so the RefreshingLine must
    // outlive it; both commands keep theirs as a local throughout the page transfer.
    return [w, &line](int offset) {
        ui::writef(w, 2, 11, -1, "%4d", offset);
        line.changed();
    };
}

void show_screen() { ui::flush(); }

// The unit's memory as it went over the line, kept under backups/ with the
// message file it stands for.
void keep_backup(const ProgramState& s, BackupDirection direction)
{
    // Without a start directory there is nowhere to put a backup, and none is made.
    if (s.files.start_directory.empty()) return;
    const std::vector<std::uint8_t> image(s.unit_image.bytes.begin(), s.unit_image.bytes.end());
    BackupMade made;
    auto trouble = keep_image_backup(s.files.start_directory, s.settings.radio_type, direction, image, {},
                                     std::time(nullptr), &made);
    if (!trouble) {
        // The message file shares the image's path with the last four characters replaced by .dat:
        // a 20-character path keeps its first 16.
        const std::string dat = made.image_path.substr(0, made.image_path.size() - 4) + ".dat";
        if (!write_control_unit_file(s.unit_messages, dat).ok) trouble = "Cannot write the backup " + dat;
    }
    if (trouble) ui::message_box(*trouble);
}

// Ends a transfer that failed: its message, then the window closed.
void fail(ui::Window w, CuLinkResult r)
{
    if (const char* message = cu_link_message(r)) ui::message_box(message);
    ui::close(w);
}

}  // namespace

bool control_unit_link_window(bool sending, SerialLine& line, int& window)
{
    ui::Window w = ui::create(6, 54, link_role);
    ui::place(w, 8, 10);
    ui::border(w, link_role, ui::Line::double_line);
    ui::title(w, link_role,
              sending ? " Transfer Configuration to Control Unit " : " Receive Configuration From Control Unit ");
    ui::show(w);
    ui::write(w, 1, 1, -1, "Ensure Control Unit Link is set up.");
    ui::write(w, 2, 1, -1, "Set Red Button on Junction box to extended position.");
    ui::write(w, 3, 1, -1, "Cycle Power on Control Unit.");
    ui::write(w, 5, 1, -1, "Press any key to begin transfer or ESC to abort.");
    if (ui::wait_key() == ui::key::esc) {
        ui::close(w);
        return false;
    }
    ui::clear(w);
    ui::write(w, 1, 1, -1, sending ? "Establishing Link to Send   " : "Establishing Link to Receive");
    ui::flush();

    CuLinkResult r = control_unit_handshake(line);
    if (r != CuLinkResult::ok) {
        fail(w, r);
        return false;
    }
    ui::clear(w);
    // Set only on success; on the other paths the window is already closed and the caller's
    // variable is left as it was.
    window = w;
    return true;
}

void control_unit_write(const CommandContext& cx, bool /*prompted: the set-up screen is shown either way*/,
                        SerialLine& line)
{
    ProgramState& s = cx.state;
    encode_control_unit_image(s.unit_messages, s.settings.radio_type, s.unit_image);
    show_map_dump(s);

    int w = ui::no_window;
    if (!control_unit_link_window(true, line, w)) return;
    ui::write(w, 2, 2, -1, "Writing: ");
    RefreshingLine shown(line, show_screen);
    CuLinkResult r = write_control_unit_pages(shown, s.unit_image, progress_in(w, shown));
    if (r != CuLinkResult::ok) {
        fail(w, r);
        return;
    }
    ui::close(w);
    // Reached only when the page transfer reported ok, so a failed one leaves no backup.
    keep_backup(s, BackupDirection::write);
}

void control_unit_read(const CommandContext& cx, SerialLine& line)
{
    ProgramState& s = cx.state;
    s.unit_image.bytes.fill(0);
    int w = ui::no_window;
    if (!control_unit_link_window(false, line, w)) return;
    // Cleared only after the handshake: Escape or a failed handshake has returned above with the
    // message data untouched.
    clear_control_unit_messages(s);
    ui::write(w, 2, 2, -1, "Reading: ");
    RefreshingLine shown(line, show_screen);
    CuLinkResult r = read_control_unit_pages(shown, s.unit_image, progress_in(w, shown));
    if (r != CuLinkResult::ok) {
        fail(w, r);
        return;
    }
    ui::close(w);
    RadioType unit{};
    // The unit type is selected only when the image decodes. The dump and backup below run either
    // way, and the backup takes the radio type from the settings, so it has to come after this
    // step.
    if (decode_control_unit_image(s.unit_image, s.unit_messages, unit)) select_control_unit_type(cx, unit);
    show_map_dump(s);
    keep_backup(s, BackupDirection::read);
}
