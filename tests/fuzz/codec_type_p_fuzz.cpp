// The Type P image codec on an image of arbitrary bytes (codec_round_trip.h).
#include "fuzz/codec_round_trip.h"

namespace {

// What the Type P layout cannot hold:
// - mode 6 (Corvane console) has no code: such a system is stored as mode code 2
//   with an empty section and reads back as that. It is taken out as a decoder
//   leaves a system it does not read: unused, its record cleared;
// - a KDX group is stored only when its decode ID is above 0, while the decoder
//   takes any group whose bit is set, so a group read with decode ID 0 is not
//   written again (and an emergency reference to it, which the check accepts by
//   its encode ID, then names a group the radio does not hold).
void within_type_p_layout(RadioConfiguration& c)
{
    RadioConfiguration cleared{};
    clear_configuration(cleared);
    for (int n = 0; n < max_systems; ++n) {
        if (is_kdx_mode(c.options.system_mode[n]))
            for (KdxGroup& g : c.kdx[n].groups)
                if (g.decode_id <= 0) g = KdxGroup{};
        if (c.options.system_mode[n] != SystemMode::corvane_console) continue;
        c.options.system_mode[n] = SystemMode::unused;
        c.corvane[n] = cleared.corvane[n];
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    fuzz::check_codec_round_trip(in, RadioType::type_p, false, false, within_type_p_layout);
    return 0;
}
