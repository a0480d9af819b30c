// The control unit message file (ctrlunit.dat) on arbitrary bytes: the current
// binary form, the earlier text form, and the one-system read.
//
// Properties: a read that fails leaves the message data as it was; a one-system read
// changes the target system's texts only; message data read from a file writes
// back as a file that reads to the same data.
#include <cstring>
#include <vector>

#include "codec/control_unit_image.h"
#include "fuzz/fuzz_support.h"
#include "model/message_data.h"
#include "storage/disk_file.h"
#include "storage/message_file.h"

namespace {

// The message data and image the reads work on.
ControlUnitMessages& messages()
{
    static ControlUnitMessages& m = *new ControlUnitMessages;
    return m;
}
ControlUnitImage& unit_image()
{
    static ControlUnitImage& image = *new ControlUnitImage;
    return image;
}

void fill_pattern(ControlUnitMessages& m)
{
    auto* p = reinterpret_cast<std::uint8_t*>(&m);
    for (std::size_t i = 0; i < sizeof m; ++i) p[i] = static_cast<std::uint8_t>(i * 7 + 3);
}

// Writes the message data out and reads it back: it must come back unchanged.
void check_write_and_read_back(const fuzz::ScratchFile& copy)
{
    auto read = std::make_unique<ControlUnitMessages>(messages());
    FUZZ_CHECK(write_control_unit_file(messages(), copy.path()).ok);
    std::vector<std::uint8_t> bytes;
    FUZZ_CHECK(read_file_head(copy.path(), 1 << 16, bytes) == DiskStatus::ok);
    FUZZ_CHECK(bytes.size() == static_cast<std::size_t>(cu_file_size) && bytes[0] == cu_file_marker);
    std::memset(&messages(), 0, sizeof messages());
    FUZZ_CHECK(read_control_unit_file(messages(), unit_image(), copy.path(), true).ok);
    FUZZ_CHECK(fuzz::same_bytes(messages(), *read));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFile file("ctrlunit.dat");
    static const fuzz::ScratchFile copy("ctrlunit.dat");
    fuzz::Input in(data, size);
    const int how = in.pick(3);
    const int source = 1 + in.pick(cu_systems);
    const int target = 1 + in.pick(cu_systems);
    file.write(in.data(), in.size());

    fill_pattern(messages());
    auto before = std::make_unique<ControlUnitMessages>(messages());

    if (how == 2) {
        const CuFileResult r = read_control_unit_system(messages(), file.path(), source, target);
        if (!r.ok) {
            FUZZ_CHECK(fuzz::same_bytes(messages(), *before));
            return 0;
        }
        const std::size_t at = cu_file_systems_at + 128u * (source - 1);
        FUZZ_CHECK(in.size() >= at + sizeof(SystemMessages));
        FUZZ_CHECK(std::memcmp(&messages().systems[target - 1], in.data() + at,
                               sizeof(SystemMessages)) == 0);
        before->systems[target - 1] = messages().systems[target - 1];
        FUZZ_CHECK(fuzz::same_bytes(messages(), *before));
        return 0;
    }

    const CuFileResult r = read_control_unit_file(messages(), unit_image(), file.path(), how == 0);
    if (!r.ok) {
        FUZZ_CHECK(fuzz::same_bytes(messages(), *before));
        return 0;
    }
    check_write_and_read_back(copy);
    return 0;
}
