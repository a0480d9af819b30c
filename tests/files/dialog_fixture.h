// Shared set-up of the dialog and system command tests: the kit on a headless
// screen with a main window under the dialogs, a fresh program state (its prompts
// shown as its settings say), and a scratch directory that is the current
// directory while the test runs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/message_data.h"
#include "storage/config_file.h"
#include "files/file_dialogs.h"
#include "files/system_commands.h"
#include "model/radio_config.h"
#include "state/program_state.h"
#include "ui/headless.h"
#include "ui/keys.h"
#include "ui/palette.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace fs = std::filesystem;

struct DialogTest : ::testing::Test {
    ProgramState state;
    ui::HeadlessBackend term;
    ui::KitSession session{term};
    ui::Window main_window = ui::no_window;
    fs::path old_cwd;
    fs::path dir;

    DialogTest()
    {
        ui::install_palette(false);
        // A script that runs out leaves a dialog waiting for ever: show where.
        term.set_exhausted_limit(1);
        term.set_exhausted_handler([this] {
            std::fprintf(stderr, "key script exhausted; the screen:\n%s\n", term.dump().c_str());
            std::abort();
        });

        old_cwd = fs::current_path();
        char name[] = "/tmp/cw-dialogs.XXXXXX";
        dir = ::mkdtemp(name);
        fs::current_path(dir);

        state.files.start_directory = dir.string();
        clear_configuration(state.config);
        select_type(RadioType::type_b);
        ui::set_prompts_shown([this] { return state.settings.display_prompts; });

        main_window = ui::create(25, 80, 17);
        ui::show(main_window);
        ui::select(main_window);
    }

    ~DialogTest() override
    {
        std::error_code ec;
        fs::current_path(old_cwd, ec);
        fs::remove_all(dir, ec);
        ui::set_prompts_shown(nullptr);
    }

    void select_type(RadioType t)
    {
        state.settings.radio_type = t;
        if (!is_control_unit(t)) state.settings.system_count = system_count_of(t);
    }

    // Screen text of dialog row r, column c (the dialogs stand at row 5, column 5).
    std::string dialog_text(const ui::ScreenText& s, int r, int c, int n) const
    {
        return utf8_cut(s[static_cast<std::size_t>(5 + r)], 5 + c, n);
    }
    std::string dialog_now(int r, int c, int n) const { return term.text_at(5 + r, 5 + c, n); }

    // n characters of a UTF-8 row from character `col` (box lines are several bytes).
    static std::string utf8_cut(const std::string& row, int col, int n)
    {
        std::size_t at = 0;
        int k = 0;
        auto next = [&](std::size_t i) {
            ++i;
            while (i < row.size() && (static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) ++i;
            return i;
        };
        while (at < row.size() && k < col) at = next(at), ++k;
        std::size_t end = at;
        for (int i = 0; i < n && end < row.size(); ++i) end = next(end);
        return row.substr(at, end - at);
    }

    static bool screen_has(const ui::ScreenText& s, const std::string& text)
    {
        for (const std::string& row : s) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    }

    void type(const std::string& text) { term.type_text(text); }
    void keys(std::initializer_list<int> ks) { term.push_keys(ks); }

    static std::vector<std::uint8_t> file_bytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write_bytes(const fs::path& p, const std::string& bytes)
    {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
};
