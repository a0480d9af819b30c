// The settings file chanwise.cfg on arbitrary bytes, read from disk as at start-up.
//
// Properties: reading the file from disk gives what parsing its bytes gives; the
// settings it leaves write out as a file that reads back to the same settings.
#include <string>

#include "app/settings_file.h"
#include "fuzz/fuzz_support.h"

namespace {

bool same_settings(const ProgramSettings& a, const ProgramSettings& b)
{
    return a.com_port == b.com_port && a.display_prompts == b.display_prompts && a.monochrome == b.monochrome &&
           a.radio_type == b.radio_type && a.system_count == b.system_count && a.data_directory == b.data_directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFile file("chanwise.cfg");
    file.write(data, size);
    ProgramState state;
    state.files.start_directory = "/srv/radios";

    apply_settings_file(state, parse_settings_file(std::string(reinterpret_cast<const char*>(data), size)));
    const ProgramSettings parsed = state.settings;
    FUZZ_CHECK(parsed.data_directory.size() <= max_path_text);

    state.settings = ProgramSettings{};
    FUZZ_CHECK(read_settings_file(state, file.path()));
    FUZZ_CHECK(same_settings(state.settings, parsed));

    FUZZ_CHECK(write_settings_file(state.settings, file.path()));
    state.settings = ProgramSettings{};
    state.settings.com_port = 1 - parsed.com_port;
    state.settings.display_prompts = !parsed.display_prompts;
    state.settings.monochrome = !parsed.monochrome;
    FUZZ_CHECK(read_settings_file(state, file.path()));
    FUZZ_CHECK(same_settings(state.settings, parsed));
    return 0;
}
