// The diff of two configurations: one line per differing field.
#include <gtest/gtest.h>

#include <random>

#include "random_config.h"
#include "textform/text_form.h"

namespace {

TEST(Diff, OneLinePerDifferingFieldInDocumentOrder)
{
    // A fixed seed makes the random start the same on every run with the same library.
    std::mt19937 rng(21);
    RadioConfiguration a = random_configuration(RadioType::type_b, 800, rng);
    // Systems 2 and 7 are set after the random fill, so the expected lines do not depend on what
    // was drawn for them.
    a.options.system_mode[1] = SystemMode::kdx_standard;
    clear_system(a, 1);
    a.kdx[1].home_repeater = 3;
    a.options.system_mode[6] = SystemMode::unused;
    // The copy is taken only now, so the two sides differ just by the edits that follow.
    RadioConfiguration b = a;
    b.kdx[1].home_repeater = 5;
    b.options.band = 900;
    b.options.system_mode[6] = SystemMode::conventional;
    clear_system(b, 6);

    EXPECT_TRUE(textform::diff_configurations(a, a, RadioType::type_b).empty());
    const std::vector<std::string> lines = textform::diff_configurations(a, b, RadioType::type_b);
    // Only a lower limit, as it guards the indexes below; the last line is checked through back().
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "options.band: 800 -> 900");
    EXPECT_EQ(lines[1], "systems[2].home_repeater: 3 -> 5");
    // System 7 is new: each of its fields shows "(none)" on the old side.
    EXPECT_EQ(lines[2], "systems[7].mode: (none) -> Conventional");
    EXPECT_EQ(lines.back(), "systems[7].emergency_auto_tx: (none) -> N");
}

TEST(Diff, ControlUnitTexts)
{
    ControlUnitMessages a;
    set_default_messages(a);
    ControlUnitMessages b = a;
    // One text is enough to bring in every group of system 3. Index 1 is group 2, so its line
    // follows those of the delay and group 1.
    set_slot_text(b.systems[2].group_message[1], cu_text_size, "ENGINE 2");
    b.header.turn_off_delay = 7;
    const std::vector<std::string> lines = textform::diff_control_units(a, b, RadioType::kdx_control_unit);
    ASSERT_EQ(lines.size(), 1u + cu_groups);   // the delay, and system 3 with its 11 texts
    EXPECT_EQ(lines[0], "turn_off_delay: 10 Minutes -> Disabled");
    EXPECT_EQ(lines[2], "systems[3].groups[2]: (none) -> \"ENGINE 2\"");
}

}  // namespace
