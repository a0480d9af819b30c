/*
 * Keeps one full-screen window, whose handle lives in the program object, and repaints it on
 * demand. The other functions get the handle through a check that it still exists, so painting
 * before opening or after closing does nothing. A repaint clears first, then draws the summary,
 * then the file name row.
 */
#include "app/main_screen.h"

#include <string>

#include "app/program_object.h"

ui::Window open_main_window(Program& program)
{
    // A reference, so a newly created window is stored in the program itself.
    ui::Window& w = program.main_window;
    if (w == ui::no_window || !ui::exists(w)) {
        w = ui::create(25, 80, main_window_role);
        ui::place(w, 0, 0);
    }
    ui::show(w);
    ui::select(w);
    return w;
}

ui::Window main_window(const Program& program)
{
    return ui::exists(program.main_window) ? program.main_window : ui::no_window;
}

void close_main_window(Program& program)
{
    if (main_window(program) != ui::no_window) ui::close(program.main_window);
    program.main_window = ui::no_window;
}

void write_file_name_row(const Program& program)
{
    ui::Window w = main_window(program);
    if (w == ui::no_window) return;
    // A name longer than its 30 cells shows its end (the file's own name), marked.
    std::string name = program.state.files.current_file;
    // The mark takes one cell and 29 remain: a 40-character name loses its first 11.
    if (name.size() > 30) name = "\x1b" + name.substr(name.size() - 29);
    ui::writef(w, 24, 0, 1, "                                                 %30s                             ",
               name.c_str());
}

void refresh_main_screen(Program& program)
{
    ui::Window w = main_window(program);
    if (w == ui::no_window) return;
    ui::clear(w);
    ui::select(w);
    if (program.commands.paint_configuration_summary) {
        program.commands.paint_configuration_summary();
        // Selected again in case the summary painter left another window selected.
        ui::select(w);
    }
    write_file_name_row(program);
}
