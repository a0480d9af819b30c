// Painting the configuration summary.
#include "worksheets/config_summary.h"

#include "worksheets/unit_screen.h"
#include "ui/window.h"
#include "state/program_state.h"

// Paints nothing when no window is selected. Control unit types branch off to their own painter,
// because configuration_summary_lines() gives no lines for them; the other types are written line
// by line into the selected window.
void paint_configuration_summary(const ProgramState& state)
{
    ui::Window w = ui::current();
    if (w == ui::no_window) return;
    if (is_control_unit(state.settings.radio_type)) {
        paint_control_unit_summary(w, state);
        return;
    }
    for (const SummaryText& t :
         configuration_summary_lines(state.config, state.settings.radio_type, state.settings.system_count, state.files.current_file)) {
        ui::write(w, t.row, t.column, t.role, t.text);
    }
}
