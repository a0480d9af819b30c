#include "cli/field_differences.h"

#include "cli/memory_decode.h"
#include "cli/memory_link.h"
#include "textform/text_form.h"

std::vector<std::string> field_differences(RadioType type, const MemoryImage& sent, const MemoryImage& held,
                                           bool eight_systems)
{
    // Only the bytes a write sends count: elsewhere the radio's image is taken
    // to hold what was sent.
    const std::vector<bool> mask = bytes_a_write_sends(type, sent, eight_systems);
    MemoryImage compared = sent;
    for (int i = 0; i < memory_image_size; ++i) {
        if (mask[i]) compared[i] = held[i];
    }
    auto a = cleared_worksheet(type);
    auto b = cleared_worksheet(type);
    decode_memory(sent, eight_systems, *a);
    decode_memory(compared, eight_systems, *b);
    if (is_control_unit(type)) return textform::diff_control_units(a->messages, b->messages, type);
    return textform::diff_configurations(a->config, b->config, type);
}
