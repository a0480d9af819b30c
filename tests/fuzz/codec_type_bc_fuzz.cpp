// The Types B and C image codec on an image of arbitrary bytes (codec_round_trip.h),
// decoded for either model.
#include "fuzz/codec_round_trip.h"

namespace {

// With no system in use, a Types B/C image gives its time-out back only when it
// is a valid one (0.5 to 5.0 minutes); otherwise the decoder's default stands.
void within_type_bc_layout(RadioConfiguration& c)
{
    bool any = false;
    for (std::int16_t mode : c.options.system_mode) any = any || mode != SystemMode::unused;
    const double t = c.options.transmit_timeout;
    if (!any && !(t >= 0.5 && t < 5.5)) c.options.transmit_timeout = 3.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const RadioType type = in.byte() & 1 ? RadioType::type_c : RadioType::type_b;
    fuzz::check_codec_round_trip(in, type, false, false, within_type_bc_layout);
    return 0;
}
