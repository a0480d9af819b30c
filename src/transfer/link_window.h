// The link window of the radio transfers: a 4 x 50 window in which the
// technician is asked to set up the link, the link is checked, and the
// transfer then shows its progress lines.
#pragma once

#include "link/radio_transfer.h"
#include "link/refreshing_line.h"
#include "link/serial_port.h"
#include "ui/window.h"

enum class LinkDirection { send, receive };

// Opens the link window (title by direction), shows the set-up screen when
// `prompted` ("Ensure Radio Link is set up." and a key: Escape abandons),
// writes the "Establishing Radio Link ..." line and, when `check_link`,
// performs the link check. Returns the window, cleared and left open for the
// progress lines, or ui::no_window when the transfer is abandoned: the window
// is then closed (and, for a failed link check, "No Response from Radio Link."
// has been shown and both serial queues flushed).
ui::Window open_link_window(bool prompted, LinkDirection direction, bool check_link, SerialLine& line);

// The progress lines of a whole transfer, written into the link window as the
// transfer reports its steps and brought to the screen by `shown`, the line the
// transfer runs on, while it waits. The heading lines come with the first step,
// so they appear only once the begin command (if any) has been answered.
class LinkWindowProgress : public TransferProgress {
public:
    LinkWindowProgress(ui::Window window, RadioType type, LinkDirection direction, RefreshingLine& shown)
        : window_(window), type_(type), direction_(direction), shown_(shown) {}

    void section_started(int section) override;
    void system_started(int system) override;
    void byte_started(bool radio_wide, int system, int address) override;

private:
    void heading();

    ui::Window window_;
    RadioType type_;
    LinkDirection direction_;
    RefreshingLine& shown_;
    bool heading_shown_ = false;
};
