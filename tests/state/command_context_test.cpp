// A control unit image or an earlier-form unit file names its unit type; the
// command selects it through the menu's selector, or itself when there is none.
#include "state/command_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(CommandContext, DecodedUnitTypeIsSelectedWithoutAMenu)
{
    auto state = std::make_unique<ProgramState>();
    state->settings.radio_type = RadioType::kdx_control_unit;
    state->files.control_unit_file = "UNIT7.DAT";
    state->files.current_file = "chanwise.dat";
    const CommandContext cx{*state, {}, {}};
    ControlUnitMessages m{};
    encode_control_unit_image(m, RadioType::corvane_control_unit, state->unit_image);
    RadioType unit{};
    ASSERT_TRUE(decode_control_unit_image(state->unit_image, state->unit_messages, unit));
    select_control_unit_type(cx, unit);
    EXPECT_EQ(state->settings.radio_type, RadioType::corvane_control_unit);
    EXPECT_EQ(state->files.current_file, "UNIT7.DAT");
}

TEST(CommandContext, TheMenusSelectorChoosesWhenThereIsOne)
{
    auto state = std::make_unique<ProgramState>();
    state->settings.radio_type = RadioType::kdx_control_unit;
    std::vector<RadioType> chosen;
    const CommandContext cx{*state, {}, [&](RadioType t) { chosen.push_back(t); }};
    select_control_unit_type(cx, RadioType::corvane_control_unit);
    EXPECT_EQ(chosen, std::vector<RadioType>{RadioType::corvane_control_unit});
    EXPECT_EQ(state->settings.radio_type, RadioType::kdx_control_unit);  // the menu's to change
}

}  // namespace
