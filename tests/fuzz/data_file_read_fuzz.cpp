// The data file reads the program does from disk: the whole-file read (with the text
// dump import of earlier releases behind it), the read dialog's and the one-system
// read, on a file of arbitrary bytes.
//
// Properties: a read that reports failure and did not import a dump leaves the
// configuration and the file buffer as they were; a whole read makes the
// configuration the file buffer; a one-system read changes nothing but the target
// system's mode, label and the record of that mode.
#include <cstring>

#include "codec/eeprom_image.h"
#include "fuzz/fuzz_support.h"
#include "state/program_state.h"
#include "storage/config_file.h"

namespace {

// A configuration whose every byte is known, so any change shows.
void fill_pattern(RadioConfiguration& c, std::uint8_t seed)
{
    auto* p = reinterpret_cast<std::uint8_t*>(&c);
    for (std::size_t i = 0; i < sizeof c; ++i) p[i] = static_cast<std::uint8_t>(seed + i * 7);
}

const RadioType radio_types[] = {RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFile file("chanwise.dat");
    static ProgramState& state = *new ProgramState;
    fuzz::Input in(data, size);
    const int how = in.pick(3);
    state.settings.radio_type = radio_types[in.pick(4)];
    const int source = 1 + in.pick(max_systems);
    const int target = 1 + in.pick(max_systems);
    file.write(in.data(), in.size());

    fill_pattern(state.config, 0x11);
    fill_pattern(state.file_buffer, 0x5A);
    auto config_before = std::make_unique<RadioConfiguration>(state.config);
    auto buffer_before = std::make_unique<RadioConfiguration>(state.file_buffer);

    if (how == 2) {
        const SystemReadResult r = read_system_from_file(state.config_file_target(), file.path(), source, target);
        FUZZ_CHECK(!r.file.configuration_replaced);
        if (!r.file.ok) {
            FUZZ_CHECK(fuzz::same_bytes(state.config, *config_before));
            FUZZ_CHECK(fuzz::same_bytes(state.file_buffer, *buffer_before));
            return 0;
        }
        // Put the one system back as it was: nothing else may differ.
        const int t = target - 1;
        const int mode = state.config.options.system_mode[t];
        FUZZ_CHECK(mode == state.file_buffer.options.system_mode[source - 1]);
        state.config.options.system_mode[t] = config_before->options.system_mode[t];
        std::memcpy(state.config.options.system_label[t], config_before->options.system_label[t], system_label_size);
        if (is_kdx_mode(mode)) state.config.kdx[t] = config_before->kdx[t];
        if (is_conventional_mode(mode)) state.config.conventional[t] = config_before->conventional[t];
        if (is_corvane_mode(mode)) state.config.corvane[t] = config_before->corvane[t];
        FUZZ_CHECK(fuzz::same_bytes(state.config, *config_before));
        return 0;
    }

    const ConfigFileResult r =
        how == 0 ? read_configuration_file(state.config_file_target(), file.path(), true, false)
                 : read_configuration_from_dialog(state.config_file_target(), file.path());
    if (r.ok) {
        FUZZ_CHECK(r.configuration_replaced);
        if (how == 0) FUZZ_CHECK(fuzz::same_bytes(state.config, state.file_buffer));
        return 0;
    }
    FUZZ_CHECK(!r.message.empty() || r.configuration_replaced);
    FUZZ_CHECK(fuzz::same_bytes(state.file_buffer, *buffer_before));
    if (!r.configuration_replaced) FUZZ_CHECK(fuzz::same_bytes(state.config, *config_before));
    return 0;
}
