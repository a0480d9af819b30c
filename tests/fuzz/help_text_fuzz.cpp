// The HELP.TXT lookup: a label (the input up to its first NUL) looked up in a help
// file of arbitrary bytes (the rest).
//
// Properties: a text found is at most 1024 characters; a lookup never reads past the
// file; looking up the same label twice gives the same answer.
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "worksheets/help_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFile file("HELP.TXT");
    const void* nul = std::memchr(data, 0, size);
    const std::size_t label_size = nul ? static_cast<const std::uint8_t*>(nul) - data : 0;
    const std::string label(reinterpret_cast<const char*>(data), label_size);
    const std::size_t skip = nul ? label_size + 1 : 0;
    file.write(data + skip, size - skip);

    const std::optional<std::string> text = help_lookup_in(file.path(), label);
    if (text) FUZZ_CHECK(text->size() <= help_text_limit);
    FUZZ_CHECK(help_lookup_in(file.path(), label) == text);
    return 0;
}
