// The link's handling of what a radio or a control unit sends, on an in-memory line
// on virtual time: the PC runs a whole radio read or write (every radio type) or a
// control unit handshake and page read or write, while the far end answers each
// character the PC sends with the next piece of the input (no thread: the line's
// far end is told what to say).
//
// Input: the operation (radio read, radio write, unit read, unit write), the radio
// type, then the pieces the far end sends: a length and that many bytes, where a
// length of 255 goes on with the next length. The first piece is said before the
// PC sends anything, each further one as the PC sends a character. (The seeds are
// conversations of the simulators, recorded so.)
//
// Properties: the exchange ends (every wait has a deadline, and virtual time
// reaches it); the images are filled within their 2048 bytes (heap blocks of their
// own size); every failure carries its message (a refused unit handshake is told
// by the caller).
#include <vector>

#include "codec/control_unit_image.h"
#include "codec/eeprom_image.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/link_images.h"
#include "link/radio_transfer.h"
#include "link/unit_link.h"
#include "sim/virtual_wire.h"

namespace {

const RadioType radio_types[] = {RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c};

// The PC's end of the in-memory line, with the far end answering from the script:
// the line's own queues, timing and clock, and the next piece said into it each
// time the PC sends a character (the far end answers as the character leaves).
class ScriptedLine : public SerialLine {
public:
    ScriptedLine(VirtualWire& wire, const std::vector<std::uint8_t>& script)
        : wire_(wire), in_(script.data(), script.size())
    {
        say_next_piece();
    }

    void send_byte(std::uint8_t b) override
    {
        wire_.pc().send_byte(b);
        wire_.pc_sent();  // taken off the line: nobody is there to read it
        say_next_piece();
    }
    bool receive_queue_empty() override { return wire_.pc().receive_queue_empty(); }
    int receive_byte() override { return wire_.pc().receive_byte(); }
    void flush(int queues) override { wire_.pc().flush(queues); }
    Ticks now() override { return wire_.pc().now(); }
    void wait_for_input(Ticks deadline) override { wire_.pc().wait_for_input(deadline); }

private:
    void say_next_piece()
    {
        std::vector<std::uint8_t> piece;
        for (;;) {
            const int n = in_.byte();
            for (int i = 0; i < n && in_.size() > 0; ++i) piece.push_back(in_.byte());
            if (n != 255 || in_.size() == 0) break;
        }
        if (!piece.empty()) wire_.device_says(piece);
    }

    VirtualWire& wire_;
    fuzz::Input in_;
};

void run(int operation, RadioType type, const std::vector<std::uint8_t>& script)
{
    VirtualWire wire(9600);
    ScriptedLine line(wire, script);
    switch (operation) {
    case 0:
    case 1: {
        auto image = fuzz::fresh<EepromImage>();
        fuzz::fill_link_image(*image);
        const TransferResult r = operation == 0 ? read_radio(line, type, *image, nullptr)
                                                : write_radio(line, type, *image, nullptr);
        if (!r.ok()) FUZZ_CHECK(r.failure[0] != '\0');
        break;
    }
    default: {
        auto image = fuzz::fresh<ControlUnitImage>();
        fuzz::fill_link_image(*image);
        CuLinkResult r = control_unit_handshake(line);
        if (r == CuLinkResult::ok)
            r = operation == 2 ? read_control_unit_pages(line, *image, {}) : write_control_unit_pages(line, *image, {});
        // A refused handshake is shown by the caller in its own words.
        if (r != CuLinkResult::ok && r != CuLinkResult::handshake_refused)
            FUZZ_CHECK(cu_link_message(r) != nullptr && cu_link_message(r)[0] != '\0');
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const int operation = in.pick(4);
    const RadioType type = radio_types[in.pick(4)];
    const std::vector<std::uint8_t> script(in.data(), in.data() + in.size());

    run(operation, type, script);
    return 0;
}
