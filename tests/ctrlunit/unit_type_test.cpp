// A control unit image or an earlier-form unit file names its unit type; the
// program selects it as the Select menu does.
#include <gtest/gtest.h>

#include <cstring>

#include "app/settings.h"
#include "codec/control_unit_image.h"
#include "model/message_data.h"

namespace {

TEST(UnitType, DecodeOfTheImageSelectsTheUnitType)
{
    g_control_unit_type_selector = nullptr;
    ControlUnitMessages m{};
    std::memset(&m, 0, sizeof m);
    g_settings.radio_type = RadioType::kdx_control_unit;
    g_files.control_unit_file = "UNIT7.DAT";
    g_files.current_file = "chanwise.dat";
    encode_control_unit_image(m, RadioType::corvane_control_unit, g_control_unit_image);
    ASSERT_TRUE(decode_control_unit_image());
    EXPECT_EQ(g_settings.radio_type, RadioType::corvane_control_unit);
    EXPECT_EQ(g_files.current_file, "UNIT7.DAT");
}

}  // namespace
