#include "app/program.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "app/command_line.h"
#include "app/com_ports.h"
#include "app/commands.h"
#include "app/main_menu.h"
#include "app/memory_check.h"
#include "app/program_files.h"
#include "app/settings.h"
#include "app/welcome.h"
#include "model/message_data.h"
#include "model/radio_config.h"
#include "ui/form.h"
#include "ui/palette.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace {

// The working directory as an absolute path; "/" when it cannot be learned.
std::string current_directory()
{
    std::string dir;
    std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
    if (cwd) dir = cwd.get();
    if (dir.empty() || dir[0] != '/') dir = "/";
    return dir;
}

void set_form_keys()
{
    ui::FormKeys keys;  // the kit's, with the program's assignments made explicit
    keys.char_left = ui::key::ctrl_left;
    keys.char_right = ui::key::ctrl_right;
    keys.jump = ui::key::f3;
    keys.top = ui::key::f5;
    keys.bottom = ui::key::f6;
    keys.accept = ui::key::ctrl_enter;
    keys.abort = ui::key::esc;
    keys.help = ui::key::f1;
    ui::set_default_form_keys(keys);
}

// Step 8: the configuration cleared and loaded, the control unit messages likewise.
void load_worksheet()
{
    g_files.current_file = g_files.data_file;
    clear_worksheet();  // the data file name becomes "chanwise.dat"
    if (is_control_unit(g_settings.radio_type))
        clear_control_unit_messages(true);  // a unit file named on the command line stays
    load_data_file_at_startup();
    if (is_control_unit(g_settings.radio_type)) g_files.current_file = g_files.control_unit_file;
    load_control_unit_file_at_startup();
}

// Step 9: the chosen port, else the other one.
void open_serial_port()
{
    if (g_com_ports.open(g_settings.com_port) != 0) {
        g_settings.com_port = g_settings.com_port == 0 ? 1 : 0;
        g_com_ports.open(g_settings.com_port);
    }
}

void shutdown()
{
    // Handlers back: disk errors from here on fail without asking.
    g_state.disk.on_critical_error = nullptr;
    if (chdir(g_files.start_directory.c_str()) != 0) {
        // The start directory is gone; the files below are then not written.
    }
    g_com_ports.close_all();
    save_settings_file_at_exit();
    save_control_unit_file_at_exit();
    ui::shut_down();
}

}  // namespace

ProgramEnvironment terminal_environment()
{
    ProgramEnvironment env;
    env.memory_kb = available_memory_kb;
    env.wait_key_before_screen = wait_for_key_on_stdin;
    auto terminal = std::make_shared<std::unique_ptr<ui::Backend>>();
    env.open_backend = [terminal]() -> ui::Backend* {
        if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
            std::fputs(msg_needs_terminal, stderr);
            return nullptr;
        }
        std::string refusal;
        *terminal = ui::make_terminal_backend(&refusal);
        if (!*terminal) std::fputs(refusal.c_str(), stderr);
        return terminal->get();
    };
    env.close_backend = [terminal] { terminal->reset(); };
    return env;
}

int run_program(const std::vector<std::string>& args, const ProgramEnvironment& env)
{
    CommandLine line = parse_command_line(args);
    if (line.action == CommandLineAction::show_help) {
        std::fputs(help_text("chanwise").c_str(), env.out);
        return 0;
    }
    if (line.action == CommandLineAction::show_version) {
        std::fputs(version_text().c_str(), env.out);
        return 0;
    }
    if (line.action == CommandLineAction::usage_error) {
        std::fputs(line.error.c_str(), env.err);
        return exit_usage;
    }

    // 1. Memory.
    int kb = env.memory_kb ? env.memory_kb() : INT_MAX;
    if (memory_check(kb, env.out, env.wait_key_before_screen) == MemoryVerdict::too_little) return 0;

    // 2-4. Start directory, settings file, command line.
    g_files.start_directory = current_directory();
    load_settings_file_at_startup();
    apply_command_line(args, line);

    // 5. The screen, the welcome window and the palette.
    ui::Backend* backend = env.open_backend ? env.open_backend() : nullptr;
    // Without a screen the program cannot run; the message has been printed.
    if (!backend) return exit_usage;
    ui::start(*backend);
    if (g_settings.monochrome) ui::install_palette(true);
    show_welcome_screen();
    if (!g_settings.monochrome) ui::install_palette(false);

    // 6. Form keys.
    set_form_keys();

    // 7. Critical errors go to their window. The tick counter needs no handler: it
    // is read from the monotonic clock.
    ui::create_critical_error_window();
    g_state.disk.on_critical_error = ui::critical_error_prompt;

    // 8-9. The worksheet and the port.
    plug_in_commands();
    load_worksheet();
    open_serial_port();

    // 10. The main menu until Quit.
    {
        MainMenu menu;
        menu.run();
    }

    shutdown();
    if (env.close_backend) env.close_backend();
    return 0;
}
