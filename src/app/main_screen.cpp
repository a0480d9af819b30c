#include "app/main_screen.h"

#include "app/commands.h"
#include "app/settings.h"

#include <string>

namespace {
ui::Window g_main_window = ui::no_window;
}

ui::Window open_main_window()
{
    if (g_main_window == ui::no_window || !ui::exists(g_main_window)) {
        g_main_window = ui::create(25, 80, main_window_role);
        ui::place(g_main_window, 0, 0);
    }
    ui::show(g_main_window);
    ui::select(g_main_window);
    return g_main_window;
}

ui::Window main_window() { return ui::exists(g_main_window) ? g_main_window : ui::no_window; }

void close_main_window()
{
    if (main_window() != ui::no_window) ui::close(g_main_window);
    g_main_window = ui::no_window;
}

void write_file_name_row()
{
    ui::Window w = main_window();
    if (w == ui::no_window) return;
    // A name longer than its 30 cells shows its end (the file's own name), marked.
    std::string name = g_files.current_file;
    if (name.size() > 30) name = "\x1b" + name.substr(name.size() - 29);
    ui::writef(w, 24, 0, 1, "                                                 %30s                             ",
               name.c_str());
}

void refresh_main_screen()
{
    ui::Window w = main_window();
    if (w == ui::no_window) return;
    ui::clear(w);
    ui::select(w);
    if (g_menu_commands.paint_configuration_summary) {
        g_menu_commands.paint_configuration_summary();
        ui::select(w);
    }
    write_file_name_row();
}
