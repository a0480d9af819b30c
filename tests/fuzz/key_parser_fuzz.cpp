// The terminal key parser on arbitrary bytes from the terminal, with a few
// sequences taught as terminfo teaches them and time passing between bytes.
//
// Input: a count (0-2) of taught sequences, each a length (1-6), its bytes and a
// key; then the stream, where 0xFF N lets N milliseconds pass (0xFF 0 is the byte
// 0xFF itself) and every other byte is fed.
//
// Properties: every key given is a character (1-255) or a scan code (a multiple of
// 256 below 65536); once the Escape delay has passed with no more bytes, nothing is
// left pending.
#include <string>

#include "fuzz/fuzz_support.h"
#include "ui/key_parser.h"
#include "ui/keys.h"

namespace {

constexpr int esc_delay_ms = 40;

bool is_key_code(int k) { return (k >= 1 && k <= 255) || (k >= 256 && k < 65536 && k % 256 == 0); }

void drain(ui::KeyParser& parser, std::int64_t now)
{
    for (int k = parser.take(now); k != 0; k = parser.take(now)) FUZZ_CHECK(is_key_code(k));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    ui::KeyParser parser(esc_delay_ms);
    parser.add_sequence("\x1bOP", ui::key::f1);
    parser.add_sequence("\x1b[2~", ui::key::ins);
    const int taught = in.pick(3);
    for (int t = 0; t < taught; ++t) {
        const int length = 1 + in.pick(6);
        std::string seq;
        for (int i = 0; i < length; ++i) seq.push_back(static_cast<char>(in.byte()));
        const int key = in.byte() % 2 ? ui::key::scan(in.byte()) : in.byte();
        if (is_key_code(key)) parser.add_sequence(seq, key);
    }

    std::int64_t now = 1000;
    while (in.size() > 0) {
        const std::uint8_t b = in.byte();
        if (b == 0xFF && in.size() > 0) {
            const std::uint8_t wait = in.byte();
            if (wait != 0) {
                now += wait;
                drain(parser, now);
                continue;
            }
        }
        parser.feed(b, now);
        drain(parser, now);
    }
    if (parser.pending()) {
        now = parser.deadline();
        drain(parser, now);
    }
    FUZZ_CHECK(!parser.pending());
    return 0;
}
