#include "ctrlunit/message_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "app/settings.h"
#include "ctrlunit/control_unit_image.h"
#include "ctrlunit/file_reader.h"
#include "ctrlunit/message_data.h"

namespace {

// --- current binary form -------------------------------------------------------

// Reads what the file holds after its marker, up to the three blocks. Returns the
// number of bytes read, or -1 when the technician aborted a read error.
long read_blocks(FileReader& in, unsigned char* dest, long size)
{
    long n = 0;
    while (n < size) {
        int c = in.get();
        if (c < 0) break;
        dest[n++] = static_cast<unsigned char>(c);
    }
    return in.failed() ? -1 : n;
}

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
bool read_slot_number(FileReader& in, long& value)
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
void parse_text_form_records(FileReader& in, std::uint8_t* b)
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

CuFileResult read_text_form(FileReader& in, bool interactive)
{
    in.rewind_as_text();
    for (int i = 0; i < 59; ++i) {
        int c = in.get();
        if (c < 0 || c == '\n') break;
    }
    int letter = in.get();
    if (letter != 'B' && letter != 'C') {
        if (in.failed()) return {};
        return {false, interactive ? cu_msg_incompatible : nullptr};
    }
    ControlUnitImage& image = g_control_unit_image;
    prepare_text_form_image(image);
    image.bytes[cu_type_letter_at] = static_cast<std::uint8_t>(letter);
    int option = in.get();
    if (option >= 0) {
        image.bytes[cu_option_byte_at] = static_cast<std::uint8_t>(option);
        parse_text_form_records(in, image.bytes.data());
    }
    if (in.failed()) return {};
    decode_control_unit_image();
    return {true, nullptr};
}

// --- writing -------------------------------------------------------------------

bool write_all(int fd, const unsigned char* p, std::size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The file a name stands for: a symbolic link is followed, so that the link stays.
std::string resolved_target(const std::string& name)
{
    struct stat st;
    if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char buf[PATH_MAX];
        if (::realpath(name.c_str(), buf)) return buf;
    }
    return name;
}

std::string directory_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// One attempt at the whole write. Returns 0 on success, else the errno of the step
// that failed; the temporary file is gone either way.
int try_write(const std::string& target, const unsigned char* bytes, std::size_t size)
{
    std::string dir = directory_of(target);
    std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
    std::string tmp = dir + "/." + base + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return errno;

    struct stat st;
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int err = 0;
    if (::fchmod(fd, mode) != 0 || !write_all(fd, bytes, size) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmp.c_str());
        return err;
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return 0;
}

// Failures that are the file's own business rather than the disk's: no critical error.
bool is_plain_open_failure(int err)
{
    return err == ENOENT || err == ENOTDIR || err == EISDIR || err == EACCES || err == EPERM ||
           err == ENAMETOOLONG || err == ELOOP || err == EINVAL;
}

}  // namespace

CuFileResult read_control_unit_file(const std::string& file_name, bool interactive)
{
    FileReader in;
    if (!in.open(file_name)) {
        if (in.failed()) return {};
        return {false, cu_msg_cannot_open};
    }
    int marker = in.get();
    if (marker == cu_file_marker) {
        unsigned char blocks[sizeof(ControlUnitMessages)];
        long n = read_blocks(in, blocks, sizeof blocks);
        if (n < 0) return {};
        std::memcpy(&g_control_unit_messages, blocks, static_cast<std::size_t>(n));
        return {true, nullptr};
    }
    if (in.failed()) return {};
    return read_text_form(in, interactive);
}

CuFileResult write_control_unit_file(const std::string& file_name)
{
    unsigned char bytes[cu_file_size];
    bytes[0] = cu_file_marker;
    std::memcpy(bytes + 1, &g_control_unit_messages, sizeof(ControlUnitMessages));
    std::string target = resolved_target(file_name);
    for (;;) {
        int err = try_write(target, bytes, sizeof bytes);
        if (err == 0) return {true, nullptr};
        if (is_plain_open_failure(err) || !critical_error(err, true)) return {};
    }
}

CuFileResult read_control_unit_system(const std::string& file_name, int source, int target)
{
    if (source < 1 || source > cu_systems || target < 1 || target > cu_systems) return {};
    FileReader in;
    if (!in.open(file_name)) return {};
    if (in.get() != cu_file_marker) {
        if (in.failed()) return {};
        return {false, cu_msg_incompatible};
    }
    unsigned char block[sizeof(SystemMessages)];
    // A file that ends before the whole system block counts as a failed positioning:
    // the target system is left as it was rather than filled in part.
    if (!in.seek(cu_file_systems_at + 128L * (source - 1))) return {false, in.failed() ? nullptr : cu_msg_read_failure};
    long n = read_blocks(in, block, sizeof block);
    if (n < 0) return {};
    if (n != static_cast<long>(sizeof block)) return {false, cu_msg_read_failure};
    std::memcpy(&g_control_unit_messages.systems[target - 1], block, sizeof block);
    return {true, nullptr};
}

void write_control_unit_file_at_exit()
{
    const std::string& dir = g_files.start_directory;
    std::string name = dir.empty() ? "ctrlunit.dat" : (dir == "/" ? "/ctrlunit.dat" : dir + "/ctrlunit.dat");
    write_control_unit_file(name);
}
