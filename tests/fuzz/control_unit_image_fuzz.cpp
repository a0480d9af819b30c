// The control unit image codec on a 2048-byte image of arbitrary bytes.
//
// Properties: the decoder reads the image and writes the message data only (heap
// blocks of their own size); an image whose type letter is neither 'B' nor 'C' sets
// the two key words and nothing else; message data decoded from an image encode to
// an image that decodes to data which encode to the very same image again, of the
// same unit type (the unit keeps its texts as 10 characters and group 11 only on
// the Corvane unit, so the first pass may settle the data).
#include <algorithm>
#include <cstring>

#include "codec/control_unit_image.h"
#include "fuzz/fuzz_support.h"
#include "model/message_data.h"
#include "model/radio_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto image = fuzz::fresh<ControlUnitImage>();
    std::memcpy(image->bytes.data(), data, std::min<std::size_t>(size, cu_image_size));

    auto messages = fuzz::fresh<ControlUnitMessages>();
    std::memset(messages.get(), 0x3C, sizeof *messages);
    auto before = std::make_unique<ControlUnitMessages>(*messages);
    RadioType unit = RadioType::type_a;
    if (!decode_control_unit_image(*image, *messages, unit)) {
        before->header.emergency_off = messages->header.emergency_off;
        before->header.status_key = messages->header.status_key;
        FUZZ_CHECK(fuzz::same_bytes(*messages, *before));
        return 0;
    }
    FUZZ_CHECK(is_control_unit(unit));

    auto encoded = fuzz::fresh<ControlUnitImage>();
    encode_control_unit_image(*messages, unit, *encoded);
    auto settled = std::make_unique<ControlUnitMessages>(*messages);
    RadioType settled_unit = RadioType::type_a;
    FUZZ_CHECK(decode_control_unit_image(*encoded, *settled, settled_unit));
    FUZZ_CHECK(settled_unit == unit);

    auto encoded_again = fuzz::fresh<ControlUnitImage>();
    encode_control_unit_image(*settled, unit, *encoded_again);
    FUZZ_CHECK(fuzz::same_bytes(*encoded_again, *encoded));
    auto round = std::make_unique<ControlUnitMessages>(*settled);
    RadioType round_unit = RadioType::type_a;
    FUZZ_CHECK(decode_control_unit_image(*encoded_again, *round, round_unit));
    FUZZ_CHECK(round_unit == unit);
    FUZZ_CHECK(fuzz::same_bytes(*round, *settled));
    return 0;
}
