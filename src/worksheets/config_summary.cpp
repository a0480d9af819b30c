// Painting the configuration summary.
#include "worksheets/config_summary.h"

#include "worksheets/unit_screen.h"
#include "ui/window.h"
#include "app/settings.h"

void paint_configuration_summary()
{
    ui::Window w = ui::current();
    if (w == ui::no_window) return;
    if (is_control_unit(g_settings.radio_type)) {
        paint_control_unit_summary(w, g_state);
        return;
    }
    for (const SummaryText& t :
         configuration_summary_lines(g_config, g_settings.radio_type, g_settings.system_count, g_files.current_file)) {
        ui::write(w, t.row, t.column, t.role, t.text);
    }
}
