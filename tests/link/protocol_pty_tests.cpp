// The same simulators on the real line: a pseudo-terminal between the program's
// serial port and the simulator's descriptor, on the PC timer. One round trip
// of each exchange; the time limits and the faults are tested on virtual time.
#include "codec/control_unit_image.h"
#include "link/link_harness.h"
#include "link/radio_transfer.h"
#include "link/unit_link.h"
#include "sim/unit_sim.h"

namespace {

class RadioOverPty : public ::testing::TestWithParam<std::pair<RadioType, SimRadio>> {};

TEST_P(RadioOverPty, WhatIsWrittenReadsBackTheSame)
{
    const auto [type, radio] = GetParam();
    SimOptions opt;
    opt.radio = radio;
    SimOnPty<RadioSim> link(opt);
    link.start();
    EepromImage sent = patterned_image(31);
    for (int s = 0; s < eeprom_sections; ++s) sent.section(s)[0] = static_cast<std::uint8_t>(s % 3 == 1 ? 7 : 1);

    ASSERT_TRUE(write_radio(link.port, type, sent, nullptr).ok());
    EepromImage back = sent;
    for (int s = 1; s <= 10; ++s) back.section(s)[5] ^= 0xFF;  // carried by every method
    ASSERT_TRUE(read_radio(link.port, type, back, nullptr).ok());
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(back.section(s)[5], sent.section(s)[5]) << "section " << s;
    EXPECT_EQ(link.sim.stats().echo_errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Radios, RadioOverPty,
                         ::testing::Values(std::pair{RadioType::type_p, SimRadio::type_p},
                                           std::pair{RadioType::type_a, SimRadio::type_a},
                                           std::pair{RadioType::type_c, SimRadio::type_bc}),
                         [](const auto& info) { return std::string(1, "PABKKC"[static_cast<int>(info.param.first)]); });

TEST(UnitOverPty, WhatIsWrittenReadsBackTheSame)
{
    UnitSimOptions opt;
    opt.unit = RadioType::corvane_control_unit;
    opt.call_interval_ms = 20;  // the handshake waits for the unit's call
    SimOnPty<ControlUnitSim> link(opt);
    link.start();
    ControlUnitImage sent;
    for (int i = 0; i < cu_image_size; ++i) sent.bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);

    ASSERT_EQ(control_unit_handshake(link.port), CuLinkResult::ok);
    ASSERT_EQ(write_control_unit_pages(link.port, sent, {}), CuLinkResult::ok);
    ControlUnitImage back;
    ASSERT_EQ(control_unit_handshake(link.port), CuLinkResult::ok);
    ASSERT_EQ(read_control_unit_pages(link.port, back, {}), CuLinkResult::ok);
    EXPECT_EQ(back.bytes, sent.bytes);
}

}  // namespace
