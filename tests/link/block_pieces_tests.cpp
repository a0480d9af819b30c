// A block read whatever pieces the radio's characters come in: one for each
// echo, a few at a time, or the whole block at once ahead of every echo (a
// serial port then hands the program several waiting characters in one read).
// The PC takes and answers each character in turn all the same: the same bytes
// in the image, the same characters back, and a missing character given up 36
// ticks after the last one came. On virtual time, so the ticks are exact.
#include "link/block_link.h"
#include "link/link_harness.h"
#include "link/radio_wire.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Type P, section 3 block 5, holding 0x0F, 0x1E, 0x2D, ... 0xF0.
constexpr int section = 3, block = 5;

Bytes block_bytes()
{
    Bytes b;
    for (int i = 0; i < block_size(BlockRadio::type_p); ++i) b.push_back(static_cast<std::uint8_t>((i << 4) | (15 - i)));
    return b;
}

// The radio's 34 characters: the data, then its checksum.
Bytes radio_chars()
{
    const Bytes data = block_bytes();
    Bytes out;
    for (std::uint8_t v : data) {
        out.push_back(high_char(v));
        out.push_back(low_char(v));
    }
    const std::uint8_t sum = block_checksum(section, block, data.data(), static_cast<int>(data.size()));
    out.push_back(high_char(sum));
    out.push_back(low_char(sum));
    return out;
}

// The PC's line, noting the tick at which each character was taken.
class TakingLine : public SerialLine {
public:
    explicit TakingLine(SerialLine& line) : line_(line) {}
    void send_byte(std::uint8_t b) override { line_.send_byte(b); }
    bool receive_queue_empty() override { return line_.receive_queue_empty(); }
    int receive_byte() override
    {
        taken_at.push_back(line_.now());
        return line_.receive_byte();
    }
    void flush(int queues) override { line_.flush(queues); }
    Ticks now() override { return line_.now(); }
    void wait_for_input(Ticks deadline) override { line_.wait_for_input(deadline); }

    std::vector<Ticks> taken_at;

private:
    SerialLine& line_;
};

struct Pieces {
    const char* name;
    std::size_t piece;  // characters the radio sends before it takes their echoes
    std::size_t sent;   // of the 34 (fewer: the rest never comes)
};

class BlockInPieces : public ::testing::TestWithParam<Pieces> {};

TEST_P(BlockInPieces, IsTakenAndAnsweredCharacterByCharacter)
{
    const Pieces p = GetParam();
    const Bytes all = radio_chars();
    const Bytes says(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(p.sent));
    Bytes answers;
    VirtualWire wire(9600);
    wire.play([&](SimPort& radio) {
        for (std::size_t i = 0; i < says.size(); i += p.piece) {
            const std::size_t end = std::min(says.size(), i + p.piece);
            for (std::size_t k = i; k < end; ++k) radio.send(says[k]);
            for (std::size_t k = i; k < end; ++k) {
                const int c = radio.get(5000);
                if (c < 0) return;
                answers.push_back(static_cast<std::uint8_t>(c));
            }
        }
        for (int c = radio.get(5000); c >= 0; c = radio.get(5000)) answers.push_back(static_cast<std::uint8_t>(c));
    });
    TakingLine line(wire.pc());
    EepromImage img;
    bool flag = false;
    const BlockDataResult r = read_block_data(line, BlockRadio::type_p, img, section, block, flag);
    const Ticks ended = line.now();
    line.wait_for_input(ended + 1);  // the PC's last character reaches the radio
    wire.stop_device();

    // Each character is taken on its own and answered: the data echoed, the
    // radio's checksum characters with the PC's own, which are the same for a
    // block that came in whole (also when the last one did not come).
    ASSERT_EQ(line.taken_at.size(), says.size());
    EXPECT_EQ(answers, all);
    const Bytes data = block_bytes();
    EXPECT_TRUE(std::equal(data.begin(), data.end(), img.section(section) + block * block_size(BlockRadio::type_p)));
    if (p.sent == all.size()) {
        EXPECT_EQ(r, BlockDataResult::received);
        EXPECT_FALSE(flag);
    } else {
        // The missing character is given up 36 ticks after the last one came,
        // however the block came in.
        EXPECT_EQ(r, BlockDataResult::timed_out);
        EXPECT_TRUE(flag);
        EXPECT_EQ(ended - line.taken_at.back(), ticks_2s);
    }
}

INSTANTIATE_TEST_SUITE_P(Radio, BlockInPieces,
                         ::testing::Values(Pieces{"OneForEachEcho", 1, 34}, Pieces{"FiveAtATime", 5, 34},
                                           Pieces{"AllAtOnce", 34, 34}, Pieces{"OneForEachEchoLastLost", 1, 33},
                                           Pieces{"FiveAtATimeLastLost", 5, 33}, Pieces{"AllAtOnceLastLost", 33, 33}),
                         [](const ::testing::TestParamInfo<Pieces>& i) { return std::string(i.param.name); });

}  // namespace
