/*
 * Fills a stamp from one stat call; any failure leaves the defaults, with exists false.
 */
#include "storage/file_stamp.h"

#include <sys/stat.h>

FileStamp file_stamp(const std::string& path)
{
    struct stat st{};
    FileStamp s;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.regular = S_ISREG(st.st_mode);
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    // Widened before the multiplication, so the product is computed in 64 bits.
    s.changed_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}
