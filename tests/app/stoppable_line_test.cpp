// A transfer in progress when the program is asked to end: the line gives up at
// once (no time limit is waited out), nothing more goes to the radio, and the
// transfer ends by its own failure path.
#include "app/stoppable_line.h"

#include <gtest/gtest.h>

#include "link/link_harness.h"
#include "link/radio_transfer.h"

namespace {

// Asks the program to end (sets `stop`) once `after` systems have started.
class StopPartWay : public TransferProgress {
public:
    StopPartWay(int after, VirtualWire& wire, bool& stop) : after_(after), wire_(wire), stop_(stop) {}
    void system_started(int system) override
    {
        if (system == after_ && !stop_) {
            stop_ = true;
            stopped_at = wire_.now();
        }
    }
    Ticks stopped_at = 0;

private:
    int after_;
    VirtualWire& wire_;
    bool& stop_;
};

// A Types B/C image whose systems are all in use, so each carries its full bytes.
EepromImage patterned(std::uint8_t seed)
{
    EepromImage image{};
    for (std::size_t i = 0; i < image.bytes.size(); ++i) image.bytes[i] = static_cast<std::uint8_t>(seed + i);
    for (int s = 0; s < eeprom_sections; ++s) image.section(s)[0] = static_cast<std::uint8_t>(s % 7);
    return image;
}

}  // namespace

TEST(StoppableLine, ATransferStopsAtOnceWhenTheProgramIsToEnd)
{
    for (RadioType type : {RadioType::type_b, RadioType::type_c}) {
        bool stop = false;
        SimOptions opt;
        opt.radio = SimRadio::type_bc;
        const EepromImage before = patterned(1);
        SimLink link(opt, before);
        StoppableLine line(link.port, [&stop] { return stop; });
        StopPartWay progress(3, link.wire, stop);
        const int stored_before_stop_limit = 3 * 110;  // bytes of at most three systems

        TransferResult r = write_radio(line, type, patterned(7), &progress);
        EXPECT_FALSE(r.ok());
        ASSERT_TRUE(stop);
        // Ended without waiting out a time limit: less than a tick of line time.
        EXPECT_LE(link.wire.now() - progress.stopped_at, Ticks{1});
        EXPECT_LT(link.sim().stats().bytes_stored, stored_before_stop_limit);
    }
}

TEST(StoppableLine, PassesEverythingOnUntilStopped)
{
    SimOptions opt;
    opt.radio = SimRadio::type_bc;
    SimLink link(opt, patterned(1));
    StoppableLine line(link.port, [] { return false; });
    const EepromImage sent = patterned(9);
    ASSERT_TRUE(write_radio(line, RadioType::type_b, sent, nullptr).ok());
    EepromImage back{};
    ASSERT_TRUE(read_radio(line, RadioType::type_b, back, nullptr).ok());
}
