#include "cli/field_differences.h"

#include <cstring>

#include "cli/memory_decode.h"
#include "cli/memory_link.h"

namespace {

template <typename T>
bool same(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

std::string system_text(int n) { return "system " + std::to_string(n + 1); }

void radio_differences(const RadioConfiguration& a, const RadioConfiguration& b, int systems,
                       std::vector<std::string>& out)
{
    RadioOptions oa = a.options, ob = b.options;
    std::memset(oa.system_mode, 0, sizeof oa.system_mode);
    std::memset(ob.system_mode, 0, sizeof ob.system_mode);
    std::memset(oa.system_label, 0, sizeof oa.system_label);
    std::memset(ob.system_label, 0, sizeof ob.system_label);
    if (!same(oa, ob)) out.push_back("radio options differ");
    if (!same(a.test_channels, b.test_channels)) out.push_back("test channels differ");
    if (!same(a.phone_numbers, b.phone_numbers)) out.push_back("phone numbers differ");
    for (int n = 0; n < systems; ++n) {
        const int mode = a.options.system_mode[n];
        if (mode != b.options.system_mode[n]) {
            out.push_back(system_text(n) + ": mode differs");
            continue;
        }
        if (std::memcmp(a.options.system_label[n], b.options.system_label[n], system_label_size) != 0) {
            out.push_back(system_text(n) + ": label differs");
        }
        if (is_kdx_mode(mode) && !same(a.kdx[n], b.kdx[n])) out.push_back(system_text(n) + ": KDX record differs");
        if (is_conventional_mode(mode) && !same(a.conventional[n], b.conventional[n])) {
            out.push_back(system_text(n) + ": conventional record differs");
        }
        if (is_corvane_mode(mode) && !same(a.corvane[n], b.corvane[n])) {
            out.push_back(system_text(n) + ": Corvane record differs");
        }
    }
}

void unit_differences(const ControlUnitMessages& a, const ControlUnitMessages& b, std::vector<std::string>& out)
{
    if (!same(a.header, b.header)) out.push_back("unit settings differ");
    for (int s = 0; s < cu_systems; ++s) {
        for (int g = 0; g < cu_groups; ++g) {
            if (group_text(a, s, g) != group_text(b, s, g)) {
                out.push_back(system_text(s) + " group " + std::to_string(g + 1) + ": text differs");
            }
        }
    }
    for (int k = 0; k < cu_status_texts; ++k) {
        if (status_text(a, k) != status_text(b, k)) out.push_back("status " + std::to_string(k) + ": text differs");
    }
}

}  // namespace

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
    std::vector<std::string> out;
    if (is_control_unit(type)) {
        unit_differences(a->messages, b->messages, out);
    } else {
        radio_differences(a->config, b->config, system_count_of(type), out);
    }
    return out;
}
