#include "app/program.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/main_menu.h"
#include "app/memory_check.h"
#include "app/program_files.h"
#include "app/program_object.h"
#include "app/stop_signals.h"
#include "app/welcome.h"
#include "link/line_trace.h"
#include "storage/link_settings_file.h"
#include "model/message_data.h"
#include "model/radio_config.h"
#include "ui/form.h"
#include "ui/keys.h"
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
void load_worksheet(Program& program)
{
    ProgramState& state = program.state;
    state.files.current_file = state.files.data_file;
    clear_worksheet(state);  // the data file name becomes "chanwise.dat"
    if (is_control_unit(state.settings.radio_type))
        clear_control_unit_messages(state, true);  // a unit file named on the command line stays
    load_data_file_at_startup(program);
    if (is_control_unit(state.settings.radio_type)) state.files.current_file = state.files.control_unit_file;
    load_control_unit_file_at_startup(program);
}

// The devices chosen for COM1 and COM2 and the verify switch, from their own
// file beside chanwise.cfg; the trace of the line when $CHANWISE_TRACE names one.
void load_link_settings(Program& program)
{
    const LinkSettings s = read_link_settings(program.state.files.start_directory);
    program.com_ports.choose_device(0, s.com_device[0]);
    program.com_ports.choose_device(1, s.com_device[1]);
    program.state.settings.verify_after_write = s.verify_after_write;
    program.trace = trace_from_environment(program.trace_trouble);
    program.com_ports.set_trace(program.trace.get());
}

// Once the screen is gone: why a port could not be opened (each reason once)
// and a trace file that could not be written, where the technician can read them.
void report_link_troubles(const Program& program, std::FILE* err)
{
    for (const std::string& text : program.com_ports.failures_seen()) std::fputs(text.c_str(), err);
    if (!program.trace_trouble.empty()) std::fprintf(err, "%s\n", program.trace_trouble.c_str());
}

// Step 9: the chosen port, else the other one.
void open_serial_port(Program& program)
{
    int& port = program.state.settings.com_port;
    if (program.com_ports.open(port) != 0) {
        port = port == 0 ? 1 : 0;
        program.com_ports.open(port);
    }
}

// Quit has written the files; what is left is to put the machine back.
void shutdown(Program& program)
{
    // Handlers back: disk errors from here on fail without asking.
    program.state.disk.on_critical_error = nullptr;
    if (chdir(program.state.files.start_directory.c_str()) != 0) {
        // The start directory is gone.
    }
    program.com_ports.close_all();
    program.com_ports.set_trace(nullptr);
    program.trace.reset();
    ui::shut_down();
    program.quit_guard.lock.release();
}

// Another program runs in the start directory: asks whether to go on read-only
// (true) or to end. A window of 6 x 56 at row 9, column 12, role 19.
bool go_on_read_only(pid_t holder)
{
    const ui::Window w = ui::create(6, 56, 19);
    ui::place(w, 9, 12);
    ui::border(w, 19, ui::Line::single);
    ui::show(w);
    ui::write(w, 1, 1, -1, lock_held_text(holder));
    ui::write(w, 2, 1, -1, lock_read_only_text);
    ui::write(w, 4, 1, -1, lock_question);
    ui::put_char(w, -1, -1, 5, ' ');
    for (;;) {
        const int k = ui::wait_key();
        if (k == 'R' || k == 'r') {
            ui::close(w);
            return true;
        }
        if (k == 'E' || k == 'e' || k == ui::key::esc) {
            ui::close(w);
            return false;
        }
        ui::beep();
    }
}

// SIGHUP or SIGTERM: what a confirmed Quit does, without a question (there may be
// no terminal to ask on): a transfer has already ended (the serial line gives up),
// the files are saved with their backups, the port and the terminal put back; then
// the status 128 + signal. What could not be saved is said on standard error.
[[noreturn]] void end_on_signal(Program& program, int sig)
{
    ui::set_key_wait_check(nullptr);
    program.state.disk.on_critical_error = nullptr;  // no Retry/Abort question now
    for (int port : {0, 1}) program.com_ports.line(port).flush(flush_both);
    // Before the worksheet is read there is nothing of this run's to save, and
    // the defaults must not go over the files.
    std::vector<std::string> failures;
    if (program.quit_guard.loaded && !program.quit_guard.read_only) failures = save_files_quietly(program);
    shutdown(program);
    const ProgramEnvironment* env = program.environment;
    if (env && env->close_backend) env->close_backend();
    std::FILE* err = env ? env->err : stderr;
    for (const std::string& f : failures) std::fprintf(err, "chanwise: %s\n", f.c_str());
    report_link_troubles(program, err);
    restore_stop_signals();
    std::exit(128 + sig);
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

int run_program(Program& program, const std::vector<std::string>& args, const ProgramEnvironment& env)
{
    ProgramState& state = program.state;
    QuitGuard& guard = program.quit_guard;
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

    // 2-4. Start directory, settings file, command line. The start directory is
    // this run's from now on: its lock is taken, and SIGHUP and SIGTERM end the run
    // as Quit does (noted before the screen library could install its own).
    state.files.start_directory = current_directory();
    guard.reset(state.files.start_directory);
    const RunLockOutcome lock = guard.lock.take(state.files.start_directory);
    clear_stop_signal();
    install_stop_signals();
    load_settings_file_at_startup(program);
    apply_command_line(state, args, line);

    // 5. The screen, the welcome window and the palette.
    ui::Backend* backend = env.open_backend ? env.open_backend() : nullptr;
    // Without a screen the program cannot run; the message has been printed.
    if (!backend) {
        guard.lock.release();
        restore_stop_signals();
        return exit_usage;
    }
    ui::start(*backend);
    program.environment = &env;
    // The key wait notices a signal that asks the program to end.
    ui::set_key_wait_check([&program] {
        if (int sig = stop_signal_pending()) end_on_signal(program, sig);
    });
    // The screen kit shows its prompts as the settings say.
    ui::set_prompts_shown([&state] { return state.settings.display_prompts; });
    if (state.settings.monochrome) ui::install_palette(true);
    show_welcome_screen();
    if (!state.settings.monochrome) ui::install_palette(false);

    // Another program in this directory: read-only, or the end (nothing written).
    if (lock == RunLockOutcome::held) {
        if (!go_on_read_only(guard.lock.holder())) {
            ui::shut_down();
            if (env.close_backend) env.close_backend();
            program.environment = nullptr;
            ui::set_prompts_shown(nullptr);
            restore_stop_signals();
            return 0;
        }
        guard.read_only = true;
    }

    // 6. Form keys.
    set_form_keys();

    // 7. Critical errors go to their window. The tick counter needs no handler: it
    // is read from the monotonic clock.
    ui::create_critical_error_window();
    state.disk.on_critical_error = ui::critical_error_prompt;

    // 8-9. The worksheet and the port.
    plug_in_commands(program);
    load_worksheet(program);
    guard.loaded = true;
    load_link_settings(program);
    open_serial_port(program);

    // 10. The main menu until Quit.
    {
        MainMenu menu(program);
        menu.run();
    }

    shutdown(program);
    if (env.close_backend) env.close_backend();
    program.environment = nullptr;
    ui::set_prompts_shown(nullptr);
    restore_stop_signals();
    report_link_troubles(program, env.err);
    return 0;
}
