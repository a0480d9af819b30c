/*
 * Turns an EEPROM image into a text listing and writes it to disk. write_radio_eeprom_map copies
 * the system modes, has radio_eeprom_map_text build the whole text in memory and passes it to
 * write_eeprom_map_file. That method calls write_whole_file, which answers with 0 or an errno, and
 * repeats the call only when a disk fault is met with a retry. Because the text is finished before
 * the file is opened, a retry writes the same text from its start.
 */
#include "storage/eeprom_map.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "codec/eeprom_image.h"
#include "model/radio_config.h"

namespace {

constexpr std::size_t map_section_size = 128;

// snprintf returns the length the full text would have had, so the count is capped at the 95
// characters the buffer holds; a negative result appends nothing.
template <typename... Args>
void append_format(std::string& out, const char* format, Args... args)
{
    char buffer[96];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    if (n > 0) out.append(buffer, std::min(static_cast<std::size_t>(n), sizeof buffer - 1));
}

}  // namespace

std::string eeprom_map_date(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[16];
    // tm_mon counts from 0 and tm_year from 1900, so December 2026 is 11 and 126 and prints as 12
    // and 26.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", (local.tm_mon + 1) % 100,
                  local.tm_mday % 100, local.tm_year % 100);
    return buffer;
}

std::string eeprom_map_header(const std::string& date, const char* title)
{
    return "        Brightwater Company-- Date: " + date + "\n        " + title + "\n";
}

std::string radio_eeprom_map_text(std::span<const std::uint8_t> image, RadioType type,
                                  const std::array<int, 16>& system_modes, const std::string& date)
{
    std::string out = eeprom_map_header(date, "Radio EEPROM map");
    const bool type_p = type == RadioType::type_p;
    // Rounds up so that a short last section is listed: 300 bytes give 427 / 128 = 3 sections. An
    // empty image gives none, and the text is the header alone.
    const std::size_t sections = (image.size() + map_section_size - 1) / map_section_size;
    for (std::size_t i = 0; i < sections; ++i) {
        const int number = static_cast<int>(type_p ? i : i + 1);
        const bool radio_wide = type_p && (i == 0 || i == 15);
        // Guards the index into system_modes: section 0 of a Type P image has number 0, and an
        // image of more than 16 sections goes past 16.
        const bool has_mode = number >= 1 && number <= 16;
        if (!radio_wide && has_mode && system_modes[number - 1] == 7) {
            append_format(out, "\n      System number = %3d is unused system.\n", number);
            continue;
        }
        append_format(out, "\n\n      System number = %3d\n", number);
        const std::size_t start = i * map_section_size;
        for (std::size_t j = 0; j < map_section_size && start + j < image.size(); ++j) {
            if (j % 5 == 0) out += "\n       ";
            const int value = image[start + j];
            append_format(out, "%3d=%3d %3x |", static_cast<int>(j), value, value);
        }
        // Breaks follow even indexes, so section 0 ends the first page and 1 and 2 share the next;
        // an unused section has already left through continue and adds none.
        if (i % 2 == 0) out += '\f';
    }
    return out;
}

namespace {

// Disk faults (not a missing directory or a refused permission) go to the
// critical-error prompt first, as every disk operation of the program does.
bool is_disk_fault(int err) { return err == EROFS || err == EIO || err == ENOSPC; }

// Returns 0 on success, else the errno of the failure.
int write_whole_file(const std::string& text, const std::string& path)
{
    // Opened without blocking: a FIFO named EE2.dat with no reader must not hang
    // the transfer. Anything but a regular file is refused.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return errno ? errno : EIO;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // EISDIR is not a disk fault, so the caller gives up without a prompt.
        return EISDIR;
    }
    // The file is emptied only after fstat has shown a regular file, which is why open is called
    // without O_TRUNC.
    if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        int err = errno;
        ::close(fd);
        return err ? err : EIO;
    }
    // Cleared so that a failure that sets no errno ends up as EIO and not as a stale value.
    errno = 0;
    std::FILE* f = ::fdopen(fd, "w");
    if (!f) {
        int err = errno;
        ::close(fd);
        return err ? err : EIO;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    int err = ok ? 0 : errno;
    // fclose flushes buffered text, so a full disk may show only here. It also runs after a short
    // fwrite, to release the descriptor, but the first error is kept.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    return ok ? 0 : (err ? err : EIO);
}

}  // namespace

std::optional<std::string> write_eeprom_map_file(const std::string& text, const std::string& path,
                                                 const CriticalErrorHandler& on_critical_error)
{
    for (;;) {
        const int err = write_whole_file(text, path);
        if (err == 0) return std::nullopt;
        if (!is_disk_fault(err) || !critical_error_retry(on_critical_error, err, true)) {
            return std::string(eeprom_map_open_failed);
        }
    }
}

std::optional<std::string> write_radio_eeprom_map(const EepromImage& image, RadioType type,
                                                  const RadioOptions& options, std::optional<std::string> date,
                                                  const std::string& path,
                                                  const CriticalErrorHandler& on_critical_error)
{
    std::array<int, 16> modes{};
    for (int n = 0; n < 16; ++n) modes[n] = options.system_mode[n];
    const std::string text =
        radio_eeprom_map_text(image.bytes, type, modes, date ? *date : eeprom_map_date(std::time(nullptr)));
    return write_eeprom_map_file(text, path, on_critical_error);
}
