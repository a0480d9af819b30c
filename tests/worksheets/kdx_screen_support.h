// Support for the screen tests of the system worksheets (KDX, Corvane,
// conventional) and the small worksheets: the headless kit, a fresh program state
// with a cleared configuration (its prompts shown as its settings say), the system window as the configuration worksheet opens it, and
// rows described the way the layout tables describe them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "worksheets/config_test_support.h"
#include "model/radio_config.h"
#include "state/program_state.h"
#include "ui/headless.h"
#include "ui/palette.h"
#include "ui/prompts.h"
#include "ui/window.h"
#include "checks/radio_options.h"
#include "worksheets/window_file_format.h"

namespace systest {

namespace key = ui::key;

// 80 blanks with each text laid at its column.
inline std::string row_of(std::initializer_list<std::pair<int, std::string>> parts)
{
    std::string row(80, ' ');
    for (const auto& [col, text] : parts) row.replace(static_cast<std::size_t>(col), text.size(), text);
    return row;
}

// `n` screen cells of a snapshot row (UTF-8) from column `col`.
inline std::string cells(const std::string& row, int col, int n)
{
    std::size_t i = 0;
    auto skip = [&] {
        ++i;
        while (i < row.size() && (static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) ++i;
    };
    for (int c = 0; c < col && i < row.size(); ++c) skip();
    const std::size_t start = i;
    for (int c = 0; c < n && i < row.size(); ++c) skip();
    return row.substr(start, i - start);
}

// A window file of `rows` x `cols` dots at screen row 1, column 1 with a single
// border, titled `title`.
inline std::vector<std::uint8_t> dotted_window_file(int rows, int cols, const std::string& title)
{
    winfile::WindowImage w;
    w.rows = rows;
    w.columns = cols;
    w.screen_row = 1;
    w.screen_column = 1;
    w.interior_role = 22;
    w.border = true;
    w.border_role = 22;
    w.box = {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9, 0xC3, 0xB4, 0xC5};
    w.titles[0].text = title;
    w.titles[0].role = 22;
    w.cells.assign(static_cast<std::size_t>(rows * cols), winfile::Cell{'.', 0x30});
    return winfile::write_window_file(w);
}

class SystemScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_configuration(state.config);
        ui::set_prompts_shown([this] { return state.settings.display_prompts; });
        term.set_exhausted_limit(5);
    }
    void TearDown() override { ui::set_prompts_shown(nullptr); }

    // Slot `slot` in `mode`, cleared to that mode's defaults, as the current system.
    void prepare(RadioType type, int slot, int mode, int band = 800)
    {
        set_radio_type(state, type);
        state.config.options.band = static_cast<std::int16_t>(band);
        state.config.options.system_mode[slot] = static_cast<std::int16_t>(mode);
        clear_system(state.config, slot);
        state.current_system = slot;
    }

    // The system window of the configuration worksheet (13 rows at row 12 on Type A,
    // the full screen otherwise), selected, with `edit` run in it.
    void run_in_system_window(const std::function<void()>& edit)
    {
        const bool type_a = state.settings.radio_type == RadioType::type_a;
        ui::Window w = type_a ? ui::create(13, 80, 22) : ui::create(25, 80, 22);
        ui::place(w, type_a ? 12 : 0, 0);
        ui::show(w);
        ui::select(w);
        edit();
        ui::close(w);
    }

    // The cursor's screen position when the script gets here.
    void cursor_at(int& row, int& col)
    {
        term.push_action([this, &row, &col] {
            row = term.cursor_row();
            col = term.cursor_col();
        });
    }
    void beeps_at(int& n)
    {
        term.push_action([this, &n] { n = term.beeps(); });
    }
    // Esc and Y to the abort confirmation.
    void abort_keys() { term.push_keys({key::esc, 'Y'}); }

    const ui::ScreenText& snap(std::size_t i)
    {
        static const ui::ScreenText none{};
        if (i >= term.snapshots().size()) {
            ADD_FAILURE() << "no snapshot " << i;
            return none;
        }
        return term.snapshots()[i];
    }

    ProgramState state;
    ui::HeadlessBackend term;
    ui::KitSession kit{term};
};

}  // namespace systest
