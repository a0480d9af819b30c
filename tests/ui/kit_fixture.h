// A headless screen for the kit's tests: the kit runs on it for one test.
#pragma once

#include <gtest/gtest.h>

#include "ui/prompts.h"
#include "ui/headless.h"
#include "ui/palette.h"
#include "ui/window.h"

struct KitTest : ::testing::Test {
    ui::HeadlessBackend term;
    ui::KitSession session{term};

    KitTest()
    {
        ui::install_palette(false);
        ui::set_prompts_shown(nullptr);
        // A screen that asks for more keys than a test scripted ends the run with
        // "key script exhausted" (the backend's default).
    }
    ~KitTest() override { ui::set_prompts_shown(nullptr); }
};
