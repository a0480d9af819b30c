// The import of the EEPROM text dumps of earlier releases, long (Types B/C) and
// short (Type A), on arbitrary bytes.
//
// Properties: the import works on the image and the configuration it is given and
// nothing beyond them (both are heap blocks of their own size, so AddressSanitizer
// sees a stray byte); the notes it takes are at most 70 characters; importing the
// same bytes twice gives the same image and configuration.
#include "fuzz/fuzz_support.h"
#include "model/text_field.h"
#include "storage/eeprom_text_dump.h"

namespace {
const RadioType radio_types[] = {RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const RadioType type = radio_types[in.pick(4)];
    std::span<const std::uint8_t> bytes(in.data(), in.size());

    auto config = fuzz::fresh<RadioConfiguration>();
    auto image = fuzz::fresh<EepromImage>();
    const TextDumpResult r = import_text_dump(bytes, type, *config, *image);
    FUZZ_CHECK(r.ok);
    FUZZ_CHECK(read_text(config->options.notes).size() <= static_cast<std::size_t>(notes_max_chars));

    auto config2 = fuzz::fresh<RadioConfiguration>();
    auto image2 = fuzz::fresh<EepromImage>();
    const TextDumpResult r2 = import_text_dump(bytes, type, *config2, *image2);
    FUZZ_CHECK(r2.notice == r.notice);
    FUZZ_CHECK(fuzz::same_bytes(*image, *image2));
    FUZZ_CHECK(fuzz::same_bytes(*config, *config2));
    return 0;
}
