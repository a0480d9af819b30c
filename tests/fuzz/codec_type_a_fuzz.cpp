// The Type A image codec on an image of arbitrary bytes (codec_round_trip.h), from
// a radio of 10 or of 8 systems, with and without the group-scan conversion.
#include "fuzz/codec_round_trip.h"

namespace {

// A Type A radio stores how many systems are in use and reads that many leading
// systems back: a system in use after an unused one is not read.
void within_type_a_layout(RadioConfiguration& c)
{
    bool gap = false;
    for (std::int16_t& mode : c.options.system_mode) {
        if (gap) mode = SystemMode::unused;
        gap = gap || mode == SystemMode::unused;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::uint8_t choice = in.byte();
    fuzz::check_codec_round_trip(in, RadioType::type_a, choice & 1, choice & 2, within_type_a_layout);
    return 0;
}
