// The main menu: the program's home screen and main loop. A pull-down menu bar on
// row 0 over the main window, the description of the highlighted item on row 24,
// every command run to completion inside its item's callback.
//
// The Edit pull-down changes with the radio type: "Edit Corvane UID" (types B, C
// and P), "Edit Test Channels" (the four radio models), "Edit Phone Numbers" and
// "Clear Phone Numbers" (Type P). Presence flags make every add and remove
// idempotent.
#pragma once

#include <string>

#include "model/radio_model.h"
#include "ui/menu.h"

class ComPorts;
struct Program;

// Labels the commands look at.
inline constexpr const char* label_prompted_write = "Prompted - Write Configuration to Radio/Unit";
inline constexpr const char* label_com1 = "COM1 Serial Port";
inline constexpr const char* label_com2 = "COM2 Serial Port";
inline constexpr const char* label_display_prompts = "Display Prompts";
inline constexpr const char* label_no_display_prompts = "No Display Prompts";
inline constexpr const char* label_verify_after_write = "Verify After Write";
inline constexpr const char* label_no_verify_after_write = "No Verify After Write";
inline constexpr const char* label_colour = "Color display";
inline constexpr const char* label_monochrome = "Monochrome display";

// The items of the menu; an optional Edit item that is not in the menu is no_item.
struct MainMenuItems {
    ui::MenuItem quit = ui::no_item;
    ui::MenuItem select = ui::no_item;
    ui::MenuItem type_a = ui::no_item;
    ui::MenuItem type_b = ui::no_item;
    ui::MenuItem type_c = ui::no_item;
    ui::MenuItem type_p = ui::no_item;
    ui::MenuItem kdx_unit = ui::no_item;
    ui::MenuItem corvane_unit = ui::no_item;
    ui::MenuItem edit = ui::no_item;
    ui::MenuItem edit_worksheet = ui::no_item;
    ui::MenuItem edit_uid = ui::no_item;
    ui::MenuItem clear_worksheet = ui::no_item;
    ui::MenuItem edit_test_channels = ui::no_item;
    ui::MenuItem edit_phone_numbers = ui::no_item;
    ui::MenuItem clear_phone_numbers = ui::no_item;
    ui::MenuItem radio_interface = ui::no_item;
    ui::MenuItem write_prompted = ui::no_item;
    ui::MenuItem write_fast = ui::no_item;
    ui::MenuItem read_radio = ui::no_item;
    ui::MenuItem verify_radio = ui::no_item;
    ui::MenuItem system = ui::no_item;
    ui::MenuItem copy_system = ui::no_item;
    ui::MenuItem read_system = ui::no_item;
    ui::MenuItem print_system = ui::no_item;
    ui::MenuItem delete_system = ui::no_item;
    ui::MenuItem files = ui::no_item;
    ui::MenuItem read_file = ui::no_item;
    ui::MenuItem write_file = ui::no_item;
    ui::MenuItem print_configuration = ui::no_item;
    ui::MenuItem dos_window = ui::no_item;
    ui::MenuItem export_text = ui::no_item;
    ui::MenuItem import_text = ui::no_item;
    ui::MenuItem setup = ui::no_item;
    ui::MenuItem com_port = ui::no_item;
    ui::MenuItem prompts = ui::no_item;
    ui::MenuItem colour = ui::no_item;
    ui::MenuItem serial_devices = ui::no_item;
    ui::MenuItem verify_after_write = ui::no_item;
};

class MainMenu {
public:
    // Menu construction: opens the main window with the file name row, builds the
    // whole tree with the toggles labelled from the settings, check-marks the radio
    // type, and brings the Edit items, the system count and the scan mode in step
    // with the radio type. Nothing is repainted yet. The menu works on `program`
    // and is its menu until destroyed.
    explicit MainMenu(Program& program);
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // Repaints the main screen and runs the menu until Quit ends it.
    void run();

    ui::Menu& menu() { return menu_; }
    const MainMenuItems& items() const { return items_; }

    // The Select commands: radio type flag, check mark, system count, file name,
    // scan mode, repaint and Edit items, as each radio type wants them.
    void select_radio_type(RadioType type);

    // Presence of the optional Edit items.
    bool phone_items_absent() const { return phone_items_absent_; }
    bool uid_item_absent() const { return uid_item_absent_; }
    bool test_channels_item_absent() const { return test_channels_item_absent_; }

    // The item a radio type is chosen with.
    ui::MenuItem radio_type_item(RadioType type) const;

private:
    void build();
    void bring_in_step_at_construction();
    void check_radio_type(RadioType type);
    void mark_transfer_item(ui::MenuItem item);

    // An optional Edit item, put in right after `after` or taken out; `absent`
    // says which it is.
    void add_optional_item(ui::MenuItem& item, bool& absent, ui::MenuItem after, const char* label, char hot,
                           ui::Menu::Callback command);
    void remove_optional_item(ui::MenuItem& item, bool& absent);
    // The optional Edit items the radio model offers, in, the others out.
    void show_optional_items(const RadioModel& model);
    void add_uid_item();
    void remove_uid_item();
    void add_test_channels_item();
    void remove_test_channels_item();
    void add_phone_items();
    void remove_phone_items();

    // Commands of this menu (main_menu_commands.cpp and setup_commands.cpp).
    void edit_current_worksheet();
    void edit_corvane_uid();
    void clear_worksheet_command();
    void clear_phone_numbers();
    void write_command(ui::MenuItem item);
    void read_command(ui::MenuItem item);
    void delete_system_command();
    void toggle_com_port(ui::MenuItem item);
    void toggle_prompts();
    void toggle_colour(ui::MenuItem item);
    void choose_serial_devices(ui::MenuItem item);  // app/serial_device_setup.cpp
    void toggle_verify();
    void quit(bool& end_loop);

    Program& program_;
    ui::Menu menu_;
    MainMenuItems items_;
    bool phone_items_absent_ = true;
    bool uid_item_absent_ = true;
    bool test_channels_item_absent_ = false;
    bool monochrome_at_construction_ = false;
};

// Temporary Entry to DOS: the shell named by $SHELL, out of the full screen; then
// `back_to` is selected again.
void temporary_entry_to_dos(ui::Window back_to);

// The text written when no shell is named.
inline constexpr const char* msg_no_command_interpreter = "MS-DOS file COMMAND.COM cannot be found. Hit any key!";

// "COM1 /dev/ttyUSB0, COM2 /dev/ttyS1": the description of the Setup item that
// chooses them.
std::string serial_devices_description(const ComPorts& ports);
