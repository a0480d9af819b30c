// The data file parser on arbitrary bytes (formats 22, 12 and 13 and anything else).
//
// Properties: a parse that succeeds leaves every system mode within 0-7, and the
// format 22 image of what it read parses back to the same image (so writing what was
// read and reading it again gives the configuration back).
#include <vector>

#include "fuzz/fuzz_support.h"
#include "storage/config_file.h"
#include "storage/eeprom_text_dump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto buffer = fuzz::fresh<RadioConfiguration>();
    const ParseOutcome outcome = parse_data_file(data, size, *buffer);
    if (outcome == ParseOutcome::other_format) {
        looks_like_text_dump({data, size});
        return 0;
    }
    if (outcome != ParseOutcome::ok) return 0;

    for (std::int16_t mode : buffer->options.system_mode) FUZZ_CHECK(mode >= 0 && mode <= SystemMode::unused);

    const std::vector<std::uint8_t> image = data_file_image(*buffer);
    auto again = fuzz::fresh<RadioConfiguration>();
    FUZZ_CHECK(parse_data_file(image.data(), image.size(), *again) == ParseOutcome::ok);
    FUZZ_CHECK(data_file_image(*again) == image);
    return 0;
}
