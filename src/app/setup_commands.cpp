// The Setup toggles, the DOS window and Quit.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_menu.h"
#include "app/main_screen.h"
#include "app/program_files.h"
#include "app/program_object.h"
#include "ui/palette.h"
#include "ui/prompts.h"

void MainMenu::toggle_com_port(ui::MenuItem item)
{
    ProgramSettings& settings = program_.state.settings;
    ComPorts& ports = program_.com_ports;
    if (settings.com_port != 0 && settings.com_port != 1) settings.com_port = 0;
    int old_port = settings.com_port;
    int new_port = old_port == 0 ? 1 : 0;
    ports.close(old_port);
    if (ports.open(new_port) == 0) {
        settings.com_port = new_port;
        return;
    }
    // The Part's text, and under it the device and why it would not open.
    ui::message_box(new_port == 1 ? "Failed to setup COM2 serial port. COM1 is selected"
                                  : "Failed to setup COM1 serial port. COM2 is selected",
                    port_failure_line(ports.failure(new_port)));
    settings.com_port = old_port;
    menu_.flip(item);      // back to the label of the port in use
    ports.open(old_port);  // as before; its result is not examined
}

void MainMenu::toggle_prompts()
{
    ProgramSettings& settings = program_.state.settings;
    settings.display_prompts = !settings.display_prompts;
}

void MainMenu::toggle_colour(ui::MenuItem item)
{
    // The label now shown names the display wanted.
    ui::install_palette(menu_.label(item) == label_monochrome);
    program_.state.settings.monochrome = !program_.state.settings.monochrome;
    ui::redraw_all();
}

void MainMenu::quit(bool& end_loop)
{
    QuitGuard& guard = program_.quit_guard;
    if (guard.saves_failed) {
        // The work may have been written elsewhere since; ending now loses nothing
        // more than the technician has chosen to.
        if (!ui::confirm_with_notes(quit_message, {quit_failed_note_1, quit_failed_note_2}, true, false)) return;
        guard.end_without_saving = true;
    } else {
        // What the prompt must say is asked even with display prompts off.
        const std::vector<std::string> notes =
            guard.read_only ? std::vector<std::string>{quit_read_only_note} : exit_file_warnings(guard.exit_files);
        if (!ui::confirm_with_notes(quit_message, notes, !notes.empty(), false)) return;
        if (!guard.read_only && !save_files_at_quit(program_)) {
            // Back to the menu: the worksheet can still be written elsewhere.
            guard.saves_failed = true;
            return;
        }
    }
    close_main_window(program_);
    end_loop = true;
}

// ---------------------------------------------------------------------------
namespace {

// The shell to run: $SHELL when it names a program that can be run.
std::string command_interpreter()
{
    const char* shell = std::getenv("SHELL");
    if (!shell || !*shell) return {};
    if (access(shell, X_OK) != 0) return {};
    return shell;
}

// Runs the shell on the terminal and waits until it ends. The program itself does
// not react to Ctrl+C or Ctrl+\ meanwhile; the shell does.
void run_shell(const std::string& shell)
{
    struct sigaction ignore {}, old_int {}, old_quit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    pid_t pid = fork();
    if (pid == 0) {
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
}

}  // namespace

void temporary_entry_to_dos(ui::Window back_to)
{
    static constexpr const char* header = "< DOS Window - Type EXIT to quit >";
    ui::Window top = ui::create(1, 80, 1);
    ui::place(top, 0, 0);
    ui::write(top, 0, 0, -1, header);
    ui::show(top);
    ui::Window body = ui::create(24, 80, 18);
    ui::place(body, 1, 0);
    ui::show(body);
    ui::select(body);
    ui::cursor_on(body, true);

    std::string shell = command_interpreter();
    if (!shell.empty()) {
        ui::suspend_screen();
        std::printf("%s\n", header);
        std::fflush(stdout);
        run_shell(shell);
        ui::resume_screen();
    } else {
        ui::write(body, 0, 0, -1, msg_no_command_interpreter);
        ui::wait_key();
    }

    ui::close(body);
    ui::close(top, back_to);
}
