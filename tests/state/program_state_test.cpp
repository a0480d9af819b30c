#include "state/program_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Every byte of the three blocks different, so a block left uncleared shows.
void fill_pattern(ControlUnitMessages& m)
{
    auto* p = reinterpret_cast<unsigned char*>(&m);
    for (std::size_t i = 0; i < sizeof m; ++i) p[i] = static_cast<unsigned char>(i * 7 + 3);
}

TEST(ProgramState, DefaultsOfAClearedControlUnitWorksheet)
{
    auto owned = std::make_unique<ProgramState>();
    ProgramState& state = *owned;
    state.files.control_unit_file = "UNITS.DAT";
    state.remembered_system = 5;
    fill_pattern(state.unit_messages);
    clear_control_unit_messages(state);
    const ControlUnitMessages& m = state.unit_messages;
    EXPECT_EQ(m.header.turn_off_delay, 1);
    EXPECT_EQ(m.header.emergency_off, 1);
    EXPECT_EQ(m.header.horn_key_off, 0);
    EXPECT_EQ(m.header.status_key, 0);
    EXPECT_EQ(note_text(m.header), "");
    EXPECT_EQ(group_text(m, 15, 10), "");
    EXPECT_EQ(status_text(m, 0), " NO STATUS");
    EXPECT_EQ(status_text(m, 1), " STATUS 1");
    EXPECT_EQ(status_text(m, 7), " STATUS 7");
    EXPECT_EQ(state.files.control_unit_file, "ctrlunit.dat");
    EXPECT_EQ(state.remembered_system, 0);

    state.files.control_unit_file = "UNITS.DAT";
    clear_control_unit_messages(state, true);
    EXPECT_EQ(state.files.control_unit_file, "UNITS.DAT");
}

}  // namespace
