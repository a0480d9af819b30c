// The link settings, kept in a file of their own beside chanwise.cfg (which
// keeps its own format): the serial device chosen for COM1 and COM2, by its
// /dev/serial/by-id name where it has one so it is found again after
// re-plugging, and whether a write is verified. Lines of "key=value":
//
//   com1=/dev/serial/by-id/usb-Prolific_Technology_USB-Serial-if00-port0
//   com2=
//   verify_after_write=0
//
// Unknown keys are ignored; a missing file leaves the defaults.
#pragma once

#include <string>

inline constexpr const char* link_settings_file_name = "chanwise-link.cfg";

struct LinkSettings {
    std::string com_device[2];       // empty: the default device (/dev/ttyS0, /dev/ttyS1)
    bool verify_after_write = false;
};

LinkSettings parse_link_settings(const std::string& text);
std::string format_link_settings(const LinkSettings& s);

// Reads `folder`/chanwise-link.cfg; the defaults when it is missing or unreadable.
LinkSettings read_link_settings(const std::string& folder);
// Replaces it (the previous one kept as .bak). False when it cannot be written.
bool write_link_settings(const std::string& folder, const LinkSettings& s);
