/*
 * Builds the main menu and keeps its items, check marks and labels in step with the program's
 * settings. The constructor opens the window, adds the items and adjusts them to the current radio
 * type; run() then paints the screen and hands control to ui::Menu. A chosen item comes back
 * through its callback, which either runs an entry of the command table or calls a member
 * function. The item handles in items_ and the absent flags are the shared state: they tell later
 * calls where to insert, what to remove and what to check.
 */
#include "app/main_menu.h"

#include <functional>
#include <utility>

#include "app/commands.h"
#include "app/main_screen.h"
#include "app/program_object.h"
#include "model/radio_config.h"
#include "ui/keys.h"

namespace {

using ui::key::alt_letter;
using Callback = ui::Menu::Callback;

// A callback that runs a command of the table (nothing while it is empty) and,
// when `refresh` is set, repaints the main screen afterwards.
Callback table_command(Program& program, std::function<void()> MainMenuCommands::*entry, bool refresh)
{
    // The callback keeps the pointer to the table's member, not a copy of the function, so an
    // entry filled in after the menu is built still takes effect. The program is held by reference
    // and must outlive the menu. With refresh set, the repaint happens even when the entry is
    // empty.
    return [&program, entry, refresh](ui::Menu&, ui::MenuItem, bool&) {
        const std::function<void()>& f = program.commands.*entry;
        if (f) f();
        if (refresh) refresh_main_screen(program);
    };
}

}  // namespace

// The settings must be final before construction, since build() picks its labels from them. The
// menu registers itself last: until then select_control_unit_type finds no menu and sets the state
// directly instead of using a half-built one.
MainMenu::MainMenu(Program& program) : program_(program)
{
    open_main_window(program_);
    write_file_name_row(program_);
    build();
    bring_in_step_at_construction();
    program_.menu = this;
}

MainMenu::~MainMenu()
{
    // The test keeps an old menu from unregistering a newer one that has taken its place.
    if (program_.menu == this) program_.menu = nullptr;
}

void MainMenu::build()
{
    ui::Menu& m = menu_;
    MainMenuItems& it = items_;
    const ProgramSettings& settings = program_.state.settings;
    m.set_roles(ui::MenuRoles{});
    m.set_help([](ui::Menu&, ui::MenuItem) {});  // F1 is the help key; the menu has no help text

    // Of the callbacks added here, this alone passes its bool on, so choosing another item cannot
    // set it.
    it.quit = m.add(ui::no_item, "Quit", "Quit and Exit to DOS", 'Q', alt_letter('Q'),
                    [this](ui::Menu&, ui::MenuItem, bool& end) { quit(end); });

    it.select = m.add(ui::no_item, "Select", "Select type of Radio", 'l', alt_letter('L'));
    // Makes one callback for each radio type. The type is captured by value because the parameter
    // is gone by the time the item is chosen.
    auto select_type = [this](RadioType t) {
        return [this, t](ui::Menu&, ui::MenuItem, bool&) { select_radio_type(t); };
    };
    it.type_a = m.add(it.select, "Mobile   - Type A", "", 'M', alt_letter('M'), select_type(RadioType::type_a));
    it.type_b = m.add(it.select, "Mobile   - Type B", "", 'o', alt_letter('O'), select_type(RadioType::type_b));
    it.type_c = m.add(it.select, "Mobile   - Type C", "", 'b', alt_letter('O'), select_type(RadioType::type_c));
    it.type_p = m.add(it.select, "Portable - Type P", "", 'P', alt_letter('P'), select_type(RadioType::type_p));
    it.kdx_unit = m.add(it.select, "KDX Control Unit", "KDX Compatible Control Unit", 'L', alt_letter('L'),
                        select_type(RadioType::kdx_control_unit));
    it.corvane_unit = m.add(it.select, "Corvane Control Unit", "Corvane Compatible Control Unit", 'N',
                            alt_letter('N'), select_type(RadioType::corvane_control_unit));

    it.edit = m.add(ui::no_item, " Edit", "Edit Radio Parameters and Test Channels", 'E', alt_letter('E'));
    // The UID and phone number items are not added here; show_optional_items inserts them when the
    // model has them.
    it.edit_worksheet = m.add(it.edit, "Edit Current Worksheet", "Edit radio options and systems", 'E', 0,
                              [this](ui::Menu&, ui::MenuItem, bool&) { edit_current_worksheet(); });
    it.clear_worksheet = m.add(it.edit, "Clear Worksheet", "Clear all systems and set default options", 'W', 0,
                               [this](ui::Menu&, ui::MenuItem, bool&) { clear_worksheet_command(); });
    it.edit_test_channels = m.add(it.edit, "Edit Test Channels", "", 'T', 0,
                                  table_command(program_, &MainMenuCommands::edit_test_channels, false));
    // The item was added directly rather than through add_test_channels_item, so its flag is
    // cleared by hand. Were it still set, show_optional_items would insert a second copy.
    test_channels_item_absent_ = false;

    it.radio_interface = m.add(ui::no_item, " Radio Interface", "Read and Write to the EEPROM map", 'R',
                               alt_letter('R'));
    // Both write items share this callback, and the item passed on tells write_command which one
    // was chosen.
    auto write = [this](ui::Menu&, ui::MenuItem item, bool&) { write_command(item); };
    it.write_prompted = m.add(it.radio_interface, label_prompted_write,
                              "Display help screens before writing to the EEPROM", 'P', 0, write);
    it.write_fast = m.add(it.radio_interface, "Fast - Write Configuration to Radio/Unit",
                          "Write to the EEPROM without help", 'F', 0, write);
    it.read_radio = m.add(it.radio_interface, "Read Configuration from Radio/Unit",
                          "Read an EEPROM map from radio/unit", 'R', 0,
                          [this](ui::Menu&, ui::MenuItem item, bool&) { read_command(item); });
    it.verify_radio = m.add(it.radio_interface, "Verify Radio against Worksheet",
                            "Compare the radio's EEPROM with the worksheet", 'V', 0,
                            table_command(program_, &MainMenuCommands::verify_configuration, false));

    it.system = m.add(ui::no_item, " System", "Copy, Print or Delete a System", 'S', alt_letter('S'));
    // Copying or reading a system asks for a repaint afterwards, so that the main screen shows the
    // result; printing does not.
    it.copy_system = m.add(it.system, "Copy a System From this Radio/Unit", "Copy a system into another", 'C', 0,
                           table_command(program_, &MainMenuCommands::copy_system, true));
    it.read_system = m.add(it.system, "Read a System From a Stored File", "Copy a stored system into another", 'R',
                           0, table_command(program_, &MainMenuCommands::read_system_from_file, true));
    it.print_system = m.add(it.system, "Print a System Configuration", "", 'P', 0,
                            table_command(program_, &MainMenuCommands::print_system, false));
    it.delete_system = m.add(it.system, "Delete a System", "Change a system to be unused", 'D', 0,
                             [this](ui::Menu&, ui::MenuItem, bool&) { delete_system_command(); });

    it.files = m.add(ui::no_item, " Files", "Write or Read Data to a file", 'F', alt_letter('F'));
    it.read_file = m.add(it.files, "Read Configuration From File", "Read in a stored data file", 'R', 0,
                         table_command(program_, &MainMenuCommands::read_configuration_from_file, true));
    it.write_file = m.add(it.files, "Write Configuration to File", "Save the current buffer to a data file", 'W', 0,
                          table_command(program_, &MainMenuCommands::write_configuration_to_file, false));
    it.print_configuration = m.add(it.files, "Print Current Configuration", "Send current buffer to the printer",
                                   'P', 0, table_command(program_, &MainMenuCommands::print_current_configuration, false));
    it.dos_window = m.add(it.files, "Temporary Entry to DOS", "Open a window to DOS", 'T', 0,
                          [this](ui::Menu&, ui::MenuItem, bool&) { temporary_entry_to_dos(main_window(program_)); });
    it.export_text = m.add(it.files, "Export Configuration as Text", "Save the current buffer as a readable text file",
                           'E', 0, table_command(program_, &MainMenuCommands::export_configuration_as_text, false));
    it.import_text = m.add(it.files, "Import Configuration from Text", "Read a text file into the current buffer", 'I',
                           0, table_command(program_, &MainMenuCommands::import_configuration_from_text, true));

    it.setup = m.add(ui::no_item, " Setup", "Setup options", 't', alt_letter('T'));
    // Each toggle starts with the state in force as its primary label and the other
    // state as its alternate; choosing it flips the label before the command runs.
    bool com2 = settings.com_port == 1;
    // The port number counts from zero, so 1 is COM2. Any other value, even one that names no
    // port, starts the item as COM1.
    it.com_port = m.add(it.setup, com2 ? label_com2 : label_com1, "Toggle COM1/COM2 serial communication port", 'S',
                        0, [this](ui::Menu&, ui::MenuItem item, bool&) { toggle_com_port(item); });
    m.set_alternate(it.com_port, com2 ? label_com1 : label_com2, 'M');
    bool prompts = settings.display_prompts;
    it.prompts = m.add(it.setup, prompts ? label_display_prompts : label_no_display_prompts,
                       "Confirmation Message Control", 'P', 0,
                       [this](ui::Menu&, ui::MenuItem, bool&) { toggle_prompts(); });
    m.set_alternate(it.prompts, prompts ? label_no_display_prompts : label_display_prompts, 'P');
    // Kept as a member because it settles which of the two labels is the primary one: a start in
    // monochrome makes "monochrome" primary and "colour" the alternate.
    monochrome_at_construction_ = settings.monochrome;
    it.colour = m.add(it.setup, monochrome_at_construction_ ? label_monochrome : label_colour,
                      "Enter to toggle Color/Monochrome display", 'C', 0,
                      [this](ui::Menu&, ui::MenuItem item, bool&) { toggle_colour(item); });
    m.set_alternate(it.colour, monochrome_at_construction_ ? label_colour : label_monochrome, 'M');
    // The description is worked out once here from the ports as they are now.
    it.serial_devices = m.add(it.setup, "Serial Port Devices", serial_devices_description(program_.com_ports), 'D', 0,
                              [this](ui::Menu&, ui::MenuItem item, bool&) { choose_serial_devices(item); });
    const bool verify = settings.verify_after_write;
    it.verify_after_write = m.add(it.setup, verify ? label_verify_after_write : label_no_verify_after_write,
                                  "Read the radio back after a write and compare", 'V', 0,
                                  [this](ui::Menu&, ui::MenuItem, bool&) { toggle_verify(); });
    m.set_alternate(it.verify_after_write, verify ? label_no_verify_after_write : label_verify_after_write, 'V');

    check_radio_type(settings.radio_type);
    // The prompted write starts out as the marked transfer item.
    mark_transfer_item(it.write_prompted);
}

// Does the part of a radio type's selection that construction needs, without changing the current
// file name or repainting, which run() does. It must follow build(), because the optional items
// are placed relative to items added there.
void MainMenu::bring_in_step_at_construction()
{
    ProgramState& s = program_.state;
    RadioType t = s.settings.radio_type;
    // Set for control units too, whereas select_radio_type leaves the count alone for them.
    s.settings.system_count = system_count_of(t);
    if (t == RadioType::type_p) apply_scan_mode_rule(s.config.options, t);  // "X" becomes "H"
    show_optional_items(radio_model(t));
}

void MainMenu::run()
{
    refresh_main_screen(program_);
    menu_.run();
}

ui::MenuItem MainMenu::radio_type_item(RadioType type) const
{
    // The enum value is the index, so type_p must be 0, type_a 1 and type_c 5. A new radio type
    // needs an entry at its own position, or the lookup runs past the end.
    const ui::MenuItem items[] = {items_.type_p, items_.type_a, items_.type_b,
                                  items_.kdx_unit, items_.corvane_unit, items_.type_c};
    return items[static_cast<int>(type)];  // in the order of the radio model table
}

void MainMenu::check_radio_type(RadioType type)
{
    // Goes through all six items so that the previous mark is cleared as the new one is set. The
    // order of this list does not matter.
    for (ui::MenuItem i : {items_.type_a, items_.type_b, items_.type_c, items_.type_p, items_.kdx_unit,
                           items_.corvane_unit})
        menu_.check(i, i == radio_type_item(type));
}

void MainMenu::mark_transfer_item(ui::MenuItem item)
{
    // The three items act as one group with a single mark. An item from outside the group would
    // clear all three.
    for (ui::MenuItem i : {items_.write_prompted, items_.write_fast, items_.read_radio}) menu_.check(i, i == item);
}

// Also reached from commands, through select_control_unit_type, when a control unit type is found
// in loaded data. In both branches the type and the current file name are set before the refresh,
// so the repaint works from the new values.
void MainMenu::select_radio_type(RadioType type)
{
    ProgramState& s = program_.state;
    check_radio_type(type);
    if (is_control_unit(type)) {
        // A control unit keeps the system count of the radio chosen before it.
        s.settings.radio_type = type;
        // The window may be null, in which case there is nothing to clear.
        if (ui::Window w = main_window(program_)) ui::clear(w);
        show_optional_items(radio_model(type));
        s.files.current_file = s.files.control_unit_file;
        refresh_main_screen(program_);
        return;
    }
    set_radio_type(s, type);  // flag, system count, scan mode value
    s.files.current_file = s.files.data_file;
    refresh_main_screen(program_);
    show_optional_items(radio_model(type));
}

// ---------------------------------------------------------------------------
// The optional Edit items, each at its fixed place.

void MainMenu::show_optional_items(const RadioModel& model)
{
    // The phone items go first and come back last because their place depends on the test channels
    // item. The full order is Edit Current Worksheet, Edit Corvane UID, Clear Worksheet, Edit Test
    // Channels, Edit Phone Numbers, Clear Phone Numbers. Items already in the right state are left
    // alone, so choosing the same type twice changes nothing.
    if (!model.phone_items) remove_phone_items();
    if (model.unit_ids_item) add_uid_item();
    else remove_uid_item();
    if (model.test_channels_item) add_test_channels_item();
    else remove_test_channels_item();
    if (model.phone_items) add_phone_items();  // after the test channels item
}

void MainMenu::add_optional_item(ui::MenuItem& item, bool& absent, ui::MenuItem after, const char* label,
                                 char hot, Callback command)
{
    // The flag decides, not the handle. When the item is already there, the command passed in is
    // simply dropped.
    if (!absent) return;
    // Each insertion yields a new handle, which must replace the old one or a later removal would
    // miss the item.
    item = menu_.insert_after(after, label, "", hot, 0, std::move(command));
    absent = false;
}

void MainMenu::remove_optional_item(ui::MenuItem& item, bool& absent)
{
    if (absent) return;
    // Removal needs the old handle, so it comes before the reset to no_item.
    menu_.remove(item);
    item = ui::no_item;
    absent = true;
}

void MainMenu::add_uid_item()
{
    // The anchor is a permanent item, so its handle is valid whichever optional items are present.
    add_optional_item(items_.edit_uid, uid_item_absent_, items_.edit_worksheet, "Edit Corvane UID", 'U',
                      [this](ui::Menu&, ui::MenuItem, bool&) { edit_corvane_uid(); });
}

void MainMenu::remove_uid_item() { remove_optional_item(items_.edit_uid, uid_item_absent_); }

void MainMenu::add_test_channels_item()
{
    // Repeats the label, hot key and command given in build(). A change to one must be made to the
    // other, or the item would differ after a radio type without test channels had been selected.
    add_optional_item(items_.edit_test_channels, test_channels_item_absent_, items_.clear_worksheet,
                      "Edit Test Channels", 'T', table_command(program_, &MainMenuCommands::edit_test_channels, false));
}

void MainMenu::remove_test_channels_item()
{
    remove_optional_item(items_.edit_test_channels, test_channels_item_absent_);
}

void MainMenu::add_phone_items()
{
    // One flag covers both phone items, so they must be inserted and removed as a pair.
    if (!phone_items_absent_) return;
    // Right after "Edit Test Channels", which every radio with phone numbers has.
    ui::MenuItem after = test_channels_item_absent_ ? items_.clear_worksheet : items_.edit_test_channels;
    items_.edit_phone_numbers = menu_.insert_after(after, "Edit Phone Numbers", "", 'P', 0,
                                                   table_command(program_, &MainMenuCommands::edit_phone_numbers, false));
    // Anchored on the handle just returned, which puts Clear directly below Edit.
    items_.clear_phone_numbers = menu_.insert_after(items_.edit_phone_numbers, "Clear Phone Numbers", "", 'C', 0,
                                                    [this](ui::Menu&, ui::MenuItem, bool&) { clear_phone_numbers(); });
    phone_items_absent_ = false;
}

void MainMenu::remove_phone_items()
{
    if (phone_items_absent_) return;
    menu_.remove(items_.edit_phone_numbers);
    menu_.remove(items_.clear_phone_numbers);
    // Both handles are reset so that neither refers to a removed item; add_phone_items fills them
    // again.
    items_.edit_phone_numbers = ui::no_item;
    items_.clear_phone_numbers = ui::no_item;
    phone_items_absent_ = true;
}
