// Setup: the serial devices behind COM1 and COM2, chosen from the devices
// present or typed, and the Verify After Write toggle; both kept in the link
// settings file beside chanwise.cfg.
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/program_object.h"
#include "link/serial_devices.h"
#include "storage/link_settings_file.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/picklist.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace {

constexpr const char* text_type_a_path = "type a path";
constexpr int list_role = 22;
constexpr std::size_t entry_width = 60;

// Gathers both ports and the verify flag into a fresh LinkSettings, whichever of them changed, so
// a setting not copied here would go out with its default. A failed write is only reported: the
// choice stays in force for this run.
void save_link_settings(const Program& program)
{
    LinkSettings s;
    s.com_device[0] = program.com_ports.chosen_device(0);
    s.com_device[1] = program.com_ports.chosen_device(1);
    s.verify_after_write = program.state.settings.verify_after_write;
    if (!write_link_settings(program.state.files.start_directory, s)) {
        ui::file_message_box("The serial port choice could not be saved in", link_settings_file_name);
    }
}

// A path typed by the technician; empty when abandoned.
std::string typed_path(const std::string& start)
{
    ui::Window w = ui::create(3, 66, list_role);
    ui::place(w, 12, 6);
    ui::border(w, list_role, ui::Line::single);
    ui::title(w, list_role, " Serial Device Path ");
    ui::show(w);
    std::string path = start;
    ui::Form f;
    // The field is given the address of path, so path has to outlive the form's run.
    f.add_field(ui::string_field(1, 1, "Device: ", 54, &path));
    const int r = f.run(w);
    ui::close(w);
    while (!path.empty() && path.back() == ' ') path.pop_back();
    // Any result but 0 discards the text. An entry of blanks alone has been trimmed to nothing by
    // now, so it too reads as abandoned.
    return r == 0 ? path : std::string();
}

// The device for one port: the devices present, then "type a path". Empty when
// the list is left with Escape.
std::string pick_device(const ComPorts& ports, int port)
{
    const std::vector<SerialDevice> present = serial_devices_present();
    ui::PickList list;
    list.row = 6;
    list.col = 8;
    list.role = list_role;
    list.border_role = list_role;
    list.title = " " + com_port_name(port) + " Serial Device ";
    for (const SerialDevice& d : present) list.items.push_back(ui::fit_name(serial_device_line(d), entry_width));
    // This entry must stay last: its index is then present.size(), and every smaller index is also
    // an index into present. With three devices, 0 to 2 are devices and 3 asks for a path.
    list.items.push_back(text_type_a_path);
    list.height = 12;
    // Stays 0 when the port's device is not among those present, for instance a typed path; the
    // list then starts on its first entry.
    int start = 0;
    for (std::size_t i = 0; i < present.size(); ++i) {
        if (present[i].path == ports.device(port)) start = static_cast<int>(i);
    }
    const ui::PickResult r = ui::run_pick_list(list, start);
    if (r.key != ui::key::enter || r.index < 0) return {};
    if (r.index < static_cast<int>(present.size())) return present[static_cast<std::size_t>(r.index)].path;
    // The form starts from the port's present device, so a small correction needs no retyping.
    return typed_path(ports.device(port));
}

}  // namespace

std::string serial_devices_description(const ComPorts& ports)
{
    return "COM1 " + ports.device(0) + ", COM2 " + ports.device(1);
}

void MainMenu::choose_serial_devices(ui::MenuItem item)
{
    ComPorts& com_ports = program_.com_ports;
    const int in_use = program_.state.settings.com_port;
    ui::PickList ports;
    ports.row = 4;
    ports.col = 40;
    ports.role = list_role;
    ports.border_role = list_role;
    ports.title = " Port ";
    for (int i = 0; i < 2; ++i) ports.items.push_back(com_port_name(i) + "  " + ui::fit_name(com_ports.device(i), 30));
    // A com_port value other than 1 starts the list on COM1.
    const ui::PickResult which = ui::run_pick_list(ports, in_use == 1 ? 1 : 0);
    if (which.key != ui::key::enter || which.index < 0) return;
    const int port = which.index;
    const std::string device = pick_device(com_ports, port);
    // Abandoning either step ends here, before the ports, the file or the menu text have changed.
    if (device.empty()) return;
    // Must come before the save, which reads the devices back from program_.com_ports.
    com_ports.choose_device(port, device);
    save_link_settings(program_);
    // The other port only records its new device; nothing is opened for it here.
    if (port == in_use) {
        // The port in use moves to its new device at once.
        com_ports.close(port);
        if (com_ports.open(port) != 0) {
            ui::message_box("The serial device could not be opened.", port_failure_line(com_ports.failure(port)));
        }
    }
    // Done even when the open failed, since the new device remains the chosen one.
    menu_.set_description(item, serial_devices_description(com_ports));
}

void MainMenu::toggle_verify()
{
    ProgramSettings& settings = program_.state.settings;
    // Flipped before the save, which takes the flag from the program state.
    settings.verify_after_write = !settings.verify_after_write;
    save_link_settings(program_);
}
