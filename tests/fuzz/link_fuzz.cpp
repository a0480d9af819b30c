// The link's handling of what a radio or a control unit sends, on an in-memory line
// on virtual time: the PC runs a whole radio read or write (every radio type) or a
// control unit handshake and page read or write, while the far end answers each
// character the PC sends with the next piece of the input.
//
// Input: the operation (radio read, radio write, unit read, unit write), the radio
// type, then the pieces the far end sends: a length and that many bytes, where a
// length of 255 goes on with the next length. The first piece is sent before the
// PC sends anything. (The seeds are conversations of the simulators, recorded so.)
//
// Properties: the exchange ends (every wait has a deadline, and virtual time
// reaches it); the images are filled within their 2048 bytes (heap blocks of their
// own size); every failure carries its message; the same input gives the same
// result and the same characters from the PC.
#include <cstring>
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

// Plays the far end: the next piece of the script after every character the PC
// sends, which it keeps in `received`.
void answer(SimPort& port, const std::vector<std::uint8_t>& script, std::vector<std::uint8_t>& received)
{
    fuzz::Input in(script.data(), script.size());
    auto send_piece = [&] {
        for (;;) {
            const int n = in.byte();
            for (int i = 0; i < n && in.size() > 0; ++i) port.send(in.byte());
            if (n != 255 || in.size() == 0) break;
        }
    };
    send_piece();
    for (int c = port.get(-1); c >= 0; c = port.get(-1)) {
        received.push_back(static_cast<std::uint8_t>(c));
        send_piece();
    }
}

struct Outcome {
    int result = 0;                  // the failure text's address, or the unit link result
    std::vector<std::uint8_t> sent;  // every character the PC sent
};

Outcome run(int operation, RadioType type, const std::vector<std::uint8_t>& script)
{
    Outcome out;
    VirtualWire wire(9600);
    wire.play([&script, &out](SimPort& port) { answer(port, script, out.sent); });
    SerialLine& line = wire.pc();
    switch (operation) {
    case 0:
    case 1: {
        auto image = fuzz::fresh<EepromImage>();
        fuzz::fill_link_image(*image);
        const TransferResult r = operation == 0 ? read_radio(line, type, *image, nullptr)
                                                : write_radio(line, type, *image, nullptr);
        if (!r.ok()) FUZZ_CHECK(r.failure[0] != '\0');
        out.result = r.ok() ? 0 : static_cast<int>(std::strlen(r.failure)) + 1;
        break;
    }
    default: {
        auto image = fuzz::fresh<ControlUnitImage>();
        fuzz::fill_link_image(*image);
        CuLinkResult r = control_unit_handshake(line);
        if (r == CuLinkResult::ok)
            r = operation == 2 ? read_control_unit_pages(line, *image, {}) : write_control_unit_pages(line, *image, {});
        if (r != CuLinkResult::ok) FUZZ_CHECK(cu_link_message(r) == nullptr || cu_link_message(r)[0] != '\0');
        out.result = static_cast<int>(r);
        break;
    }
    }
    wire.stop_device();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const int operation = in.pick(4);
    const RadioType type = radio_types[in.pick(4)];
    const std::vector<std::uint8_t> script(in.data(), in.data() + in.size());

    const Outcome first = run(operation, type, script);
    const Outcome again = run(operation, type, script);
    FUZZ_CHECK(first.result == again.result);
    FUZZ_CHECK(first.sent == again.sent);
    return 0;
}
