// The byte layout of the data file: the format 22 image, and the parsing of
// formats 22 and 12 (same order, format 12 with shorter blocks) and the framing of
// format 13, whose conversion is in legacy_formats.cpp.
#include <cstddef>
#include <cstring>

#include "storage/config_file.h"
#include "storage/le_bytes.h"

// A format 12 record is the leading part of today's: the KDX record without the
// emergency fields, the others without their reserved bytes.
static_assert(format12_kdx_size == offsetof(KdxSystem, emergency_auto_tx));
static_assert(format12_conventional_size == offsetof(ConventionalSystem, reserved));
static_assert(format12_corvane_size == offsetof(CorvaneSystem, reserved));
static_assert(format12_options_size <= offsetof(RadioOptions, notes) + notes_size - 4);
static_assert(format13_conventional_size == 2 + sizeof(ConventionalGroup) * conventional_group_count);
static_assert(format13_kdx_size == 2 + format12_kdx_size);
static_assert(file_header_size == 2 + sizeof(RadioConfiguration::test_channels) + sizeof(RadioOptions) +
                                      sizeof(RadioConfiguration::phone_numbers));

namespace {

// Consecutive blocks of a file image; a block is taken only when all of it is there.
class BlockReader {
public:
    BlockReader(const std::uint8_t* data, std::size_t size, std::size_t pos) : data_(data), size_(size), pos_(pos) {}

    bool take(void* dest, std::size_t n)
    {
        if (pos_ > size_ || size_ - pos_ < n) return false;
        std::memcpy(dest, data_ + pos_, n);
        pos_ += n;
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_;
};

template <typename T>
void append(std::vector<std::uint8_t>& out, const T& block)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&block);
    out.insert(out.end(), p, p + sizeof block);
}

// A mode outside 0-7 is kept by no table of the program: a negative one framed a
// KDX record (mode below 3), one above 7 framed nothing, and so they read.
void bring_modes_into_range(RadioOptions& options)
{
    for (std::int16_t& mode : options.system_mode) {
        if (mode < 0) mode = SystemMode::kdx_standard;
        if (mode > SystemMode::unused) mode = SystemMode::unused;
    }
}

// Formats 22 and 12: blocks in the same order, each system's record by the mode the
// file's own options block gives it.
ParseOutcome parse_format22_or_12(const std::uint8_t* data, std::size_t size, bool format12,
                                  RadioConfiguration& buffer)
{
    BlockReader in(data, size, 2);
    if (!in.take(buffer.test_channels, sizeof buffer.test_channels)) return ParseOutcome::incomplete;
    if (!in.take(&buffer.options, format12 ? format12_options_size : sizeof buffer.options)) {
        return ParseOutcome::incomplete;
    }
    if (!in.take(buffer.phone_numbers, sizeof buffer.phone_numbers)) return ParseOutcome::incomplete;
    for (int n = 0; n < max_systems; ++n) {
        int mode = buffer.options.system_mode[n];
        bool whole = true;
        if (mode < SystemMode::conventional) {
            whole = in.take(&buffer.kdx[n], format12 ? format12_kdx_size : sizeof(KdxSystem));
        } else if (is_conventional_mode(mode)) {
            whole = in.take(&buffer.conventional[n],
                            format12 ? format12_conventional_size : sizeof(ConventionalSystem));
        } else if (is_corvane_mode(mode)) {
            whole = in.take(&buffer.corvane[n], format12 ? format12_corvane_size : sizeof(CorvaneSystem));
        }
        if (!whole) return ParseOutcome::incomplete;
    }
    bring_modes_into_range(buffer.options);
    return ParseOutcome::ok;
}

// The length a format 13 file needs for the earlier modes it holds.
std::size_t format13_length(const std::uint8_t* data)
{
    const std::uint8_t* options = data + 42;
    std::size_t need = 2 + 40 + format13_options_size + 144;
    for (int n = 0; n < format13_systems; ++n) {
        int earlier = le16(options + 32 + 2 * n);
        if (earlier <= 1) need += format13_kdx_size;  // negative values frame a KDX record too
        else if (earlier == 2) need += format13_conventional_size;
    }
    return need;
}

}  // namespace

std::vector<std::uint8_t> data_file_image(const RadioConfiguration& config)
{
    std::vector<std::uint8_t> out;
    out.reserve(file_header_size + max_systems * sizeof(ConventionalSystem));
    put_le16(out, data_file_format);
    append(out, config.test_channels);
    append(out, config.options);
    append(out, config.phone_numbers);
    for (int n = 0; n < max_systems; ++n) {
        int mode = config.options.system_mode[n];
        if (mode < SystemMode::conventional) append(out, config.kdx[n]);
        else if (is_conventional_mode(mode)) append(out, config.conventional[n]);
        else if (is_corvane_mode(mode)) append(out, config.corvane[n]);
    }
    return out;
}

ParseOutcome parse_data_file(const std::uint8_t* data, std::size_t size, RadioConfiguration& buffer)
{
    if (size < 2) return ParseOutcome::other_format;
    switch (le16(data)) {
    case data_file_format:
        return parse_format22_or_12(data, size, false, buffer);
    case data_file_format_12:
        return parse_format22_or_12(data, size, true, buffer);
    case data_file_format_13:
        if (size < 2 + 40 + format13_options_size + 144 || size < format13_length(data)) {
            return ParseOutcome::incomplete;
        }
        convert_format13(data, size, buffer);
        return ParseOutcome::ok;
    default:
        return ParseOutcome::other_format;
    }
}
