// A fixture for the program's screens: a fresh temporary start directory (the
// working directory during the test), a program of its own (its prompts shown as
// its settings say), COM1 and COM2 naming devices that do not exist, and the
// headless screen.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_object.h"
#include "model/message_data.h"
#include "model/radio_config.h"
#include "ui/headless.h"
#include "ui/menu.h"
#include "ui/palette.h"
#include "ui/prompts.h"

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_configuration(state.config);
        ui::set_prompts_shown([this] { return state.settings.display_prompts; });

        char tmpl[] = "/tmp/cw_app_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        old_cwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        state.files.start_directory = dir_;
        program.quit_guard.reset(dir_);
        setenv("CHANWISE_COM1", (dir_ + "/no-com1").c_str(), 1);
        setenv("CHANWISE_COM2", (dir_ + "/no-com2").c_str(), 1);

        term.set_exhausted_limit(1);
        term.set_exhausted_handler([this] {
            std::fprintf(stderr, "key script exhausted; the screen was:\n%s\n", term.dump().c_str());
            std::abort();
        });
    }

    void TearDown() override
    {
        session_.reset();
        program.com_ports.close_all();
        ui::set_prompts_shown(nullptr);
        std::filesystem::current_path(old_cwd_);
        std::filesystem::remove_all(dir_);
        unsetenv("CHANWISE_COM1");
        unsetenv("CHANWISE_COM2");
    }

    // Starts the kit on the headless screen (the program does it itself).
    void start_screen()
    {
        session_ = std::make_unique<ui::KitSession>(term);
        ui::install_palette(false);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    void write_file(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    std::string read_file(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    bool file_exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    static std::vector<std::string> labels(const ui::Menu& menu, ui::MenuItem parent)
    {
        std::vector<std::string> out;
        for (ui::MenuItem i : menu.items(parent)) out.push_back(menu.label(i));
        return out;
    }

    // `n` screen cells from column `col` of a snapshot row (UTF-8, one code point a cell).
    static std::string cells(const std::string& row, int col, int n)
    {
        std::string out;
        int cell = 0;
        for (std::size_t i = 0; i < row.size();) {
            std::size_t len = 1;
            unsigned char b = static_cast<unsigned char>(row[i]);
            if (b >= 0xF0) len = 4; else if (b >= 0xE0) len = 3; else if (b >= 0xC0) len = 2;
            if (cell >= col && cell < col + n) out += row.substr(i, len);
            i += len;
            ++cell;
        }
        return out;
    }

    // The screen rows of a snapshot without trailing blanks.
    static std::string trimmed(std::string s)
    {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    Program program;
    ProgramState& state = program.state;
    ui::HeadlessBackend term;
    std::string dir_;

private:
    std::unique_ptr<ui::KitSession> session_;
    std::filesystem::path old_cwd_;
};
