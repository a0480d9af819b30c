#include "storage/message_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "codec/control_unit_image.h"
#include "model/message_data.h"
#include "model/program_settings.h"
#include "storage/disk_file.h"

namespace {

// Reads a file's bytes as MS-DOS text files read: CR LF comes as LF, and Ctrl+Z
// ends the file. get() gives -1 at the end.
class TextCursor {
public:
    explicit TextCursor(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    int get()
    {
        if (pushed_ >= 0) {
            int c = pushed_;
            pushed_ = -1;
            return c;
        }
        if (at_ >= bytes_.size() || bytes_[at_] == 0x1A) return -1;
        int c = bytes_[at_++];
        if (c == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n') c = bytes_[at_++];
        return c;
    }
    void unget(int c)
    {
        if (c >= 0) pushed_ = c;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
    int pushed_ = -1;
};

// A text-form file is a few kilobytes; more than this is not read.
constexpr std::size_t text_form_limit = 1 << 20;

// --- earlier text form ---------------------------------------------------------

// Prepares the image as a control unit would hold it before the texts are filled in.
void prepare_text_form_image(ControlUnitImage& image)
{
    std::uint8_t* b = image.bytes.data();
    std::memset(b, 0xFF, cu_groups_at);
    std::memset(b + cu_groups_at, '.', cu_note_at - cu_groups_at);
    std::memset(b + cu_note_at, ' ', cu_group11_at - cu_note_at);
    std::memset(b + cu_group11_at, '.', cu_status_at - cu_group11_at);
    std::memcpy(b + cu_status_slot_at(0), " NO STATUS", 10);
    for (int k = 1; k < cu_status_texts; ++k) {
        std::memcpy(b + cu_status_slot_at(k), " STATUS ", 8);
        b[cu_status_slot_at(k) + 8] = static_cast<std::uint8_t>('0' + k);
        b[cu_status_slot_at(k) + 9] = '\0';  // the text's terminator fills the slot
    }
    std::memset(b + cu_tail_at, 0xFF, cu_image_size - cu_tail_at);
}

bool is_white(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A decimal number after optional white space and sign. False when no digit comes;
// the character that is not part of the number stays unread. Large values saturate.
bool read_slot_number(TextCursor& in, long& value)
{
    int c = in.get();
    while (is_white(c)) c = in.get();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = in.get();
    }
    if (c < '0' || c > '9') {
        in.unget(c);
        return false;
    }
    long v = 0;
    while (c >= '0' && c <= '9') {
        if (v < 100000) v = v * 10 + (c - '0');
        c = in.get();
    }
    in.unget(c);
    value = negative ? -v : v;
    return true;
}

constexpr int text_form_slots = (cu_note_at - cu_groups_at) / 10;  // 160

// The records and the note of a text-form file, after its letter and option character.
// A record whose slot number is missing or outside 0 to 159 is read and dropped; the
// end of the file ends the records wherever it comes.
void parse_text_form_records(TextCursor& in, std::uint8_t* b)
{
    for (;;) {
        long slot = -1;
        bool valid = read_slot_number(in, slot) && slot >= 0 && slot < text_form_slots;
        int c;
        do c = in.get();
        while (c != ',' && c >= 0);
        if (c < 0) return;
        for (int i = 0; i < 10; ++i) {
            c = in.get();
            if (c < 0) return;
            if (valid) b[cu_groups_at + 10 * slot + i] = static_cast<std::uint8_t>(c);
        }
        c = in.get();
        if (c < 0) return;
        if (c != '\n') {
            b[cu_note_at] = static_cast<std::uint8_t>(c);
            break;
        }
    }
    for (int i = 1; i < cu_note_unit_chars; ++i) {
        int c = in.get();
        if (c < 0) return;
        b[cu_note_at + i] = static_cast<std::uint8_t>(c);
    }
}

CuFileResult read_text_form(ControlUnitMessages& messages, ControlUnitImage& image,
                            const std::vector<std::uint8_t>& bytes, bool interactive)
{
    TextCursor in(bytes);
    for (int i = 0; i < 59; ++i) {
        int c = in.get();
        if (c < 0 || c == '\n') break;
    }
    int letter = in.get();
    if (letter != 'B' && letter != 'C') return {false, interactive ? cu_msg_incompatible : nullptr};

    prepare_text_form_image(image);
    image.bytes[cu_type_letter_at] = static_cast<std::uint8_t>(letter);
    int option = in.get();
    if (option >= 0) {
        image.bytes[cu_option_byte_at] = static_cast<std::uint8_t>(option);
        parse_text_form_records(in, image.bytes.data());
    }
    RadioType unit{};
    if (!decode_control_unit_image(image, messages, unit)) return {true, nullptr};
    return {true, nullptr, unit};
}

}  // namespace

CuFileResult read_control_unit_file(ControlUnitMessages& messages, ControlUnitImage& image,
                                    const std::string& file_name, bool interactive, const DiskAccess& disk)
{
    std::vector<std::uint8_t> bytes;
    DiskStatus status = read_file_head(file_name, text_form_limit, bytes, {}, disk);
    if (status == DiskStatus::cannot_open) return {false, cu_msg_cannot_open};
    if (status != DiskStatus::ok) return {};  // a disk error the technician aborted
    if (!bytes.empty() && bytes[0] == cu_file_marker) {
        std::size_t n = std::min(bytes.size() - 1, sizeof(ControlUnitMessages));
        std::memcpy(&messages, bytes.data() + 1, n);
        return {true, nullptr};
    }
    return read_text_form(messages, image, bytes, interactive);
}

CuFileResult write_control_unit_file(const ControlUnitMessages& messages, const std::string& file_name,
                                     const DiskAccess& disk)
{
    std::vector<std::uint8_t> bytes(cu_file_size);
    bytes[0] = cu_file_marker;
    std::memcpy(bytes.data() + 1, &messages, sizeof(ControlUnitMessages));
    return {write_file_replacing(file_name, bytes, {}, disk) == DiskStatus::ok, nullptr};
}

CuFileResult read_control_unit_system(ControlUnitMessages& messages, const std::string& file_name, int source,
                                      int target, const DiskAccess& disk)
{
    if (source < 1 || source > cu_systems || target < 1 || target > cu_systems) return {};
    std::vector<std::uint8_t> bytes;
    if (read_file_head(file_name, cu_file_size, bytes, {}, disk) != DiskStatus::ok) return {};
    if (bytes.empty() || bytes[0] != cu_file_marker) return {false, cu_msg_incompatible};
    // A file that ends before the whole system block counts as a failed positioning:
    // the target system is left as it was rather than filled in part.
    std::size_t at = static_cast<std::size_t>(cu_file_systems_at + 128L * (source - 1));
    if (bytes.size() < at + sizeof(SystemMessages)) return {false, cu_msg_read_failure};
    std::memcpy(&messages.systems[target - 1], bytes.data() + at, sizeof(SystemMessages));
    return {true, nullptr};
}

void write_control_unit_file_at_exit(const ControlUnitMessages& messages, const std::string& start_directory,
                                     const DiskAccess& disk)
{
    write_control_unit_file(messages, in_start_directory(start_directory, default_control_unit_file_name), disk);
}
