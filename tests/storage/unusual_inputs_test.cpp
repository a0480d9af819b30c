// A pipe, a device or a directory where a data file is expected: refused at once as
// a file that cannot be opened, never waited on (a FIFO without a writer would hang
// a plain open for ever; the alarm turns such a hang into a failure).
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "storage/config_test_support.h"
#include "storage/eeprom_map.h"
#include "storage/eeprom_text_dump.h"
#include "storage/message_file.h"

namespace {

class SpecialFilesTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        ::alarm(20);
    }
    void TearDown() override
    {
        ::alarm(0);
        DataFileTest::TearDown();
    }

    // `name` made a special file of the kind named.
    std::string make_special(const std::string& kind, const std::string& name) const
    {
        const std::string p = path(name);
        int made = -1;
        if (kind == "pipe") made = ::mkfifo(p.c_str(), 0644);
        if (kind == "directory") made = ::mkdir(p.c_str(), 0755);
        if (kind == "device") made = ::symlink("/dev/zero", p.c_str());
        EXPECT_EQ(made, 0) << kind;
        return p;
    }
};

}  // namespace

TEST_F(SpecialFilesTest, EveryReaderRefusesThemAtOnce)
{
    ControlUnitMessages messages{};
    ControlUnitImage unit_image{};
    struct Reader {
        const char* what;
        std::function<bool(const std::string&)> reads;  // true when it took the file as readable
    };
    const Reader readers[] = {
        {"data file", [this](const std::string& p) { return read_configuration_file(p, true, false).ok; }},
        {"one system of a data file",
         [this](const std::string& p) { return read_system_from_file(p, 1, 2).file.ok; }},
        {"control unit file", [&](const std::string& p) {
             return read_control_unit_file(messages, unit_image, p, true, disk).ok;
         }},
        {"control unit system", [&](const std::string& p) {
             return read_control_unit_system(messages, p, 1, 2, disk).ok;
         }},
        {"text dump", [this](const std::string& p) {
             return import_text_dump_file(p, RadioType::type_b, config, eeprom_image).ok;
         }},
        {"file head", [this](const std::string& p) {
             std::vector<std::uint8_t> bytes;
             return read_file_head(p, 100, bytes, {}, disk) == DiskStatus::ok;
         }},
        {"stdio stream", [](const std::string& p) {
             std::FILE* f = open_regular_file(p);
             if (f) std::fclose(f);
             return f != nullptr;
         }},
    };
    const RadioConfiguration before = config;
    for (const char* kind : {"pipe", "directory", "device"}) {
        int n = 0;
        for (const Reader& r : readers) {
            const std::string p = make_special(kind, std::string(kind) + std::to_string(n++));
            EXPECT_FALSE(r.reads(p)) << r.what << " read a " << kind;
        }
    }
    EXPECT_TRUE(same_bytes(config, before));
    EXPECT_EQ(critical_error_abort, 0);  // refused as unreadable, not as a disk fault
}

TEST_F(SpecialFilesTest, TheEepromMapIsNotWrittenIntoThem)
{
    for (const char* kind : {"pipe", "directory"}) {
        const std::string p = make_special(kind, std::string("EE2-") + kind);
        EXPECT_EQ(write_eeprom_map_file("map\n", p), std::string(eeprom_map_open_failed)) << kind;
    }
    EXPECT_EQ(write_eeprom_map_file("map\n", path("EE2.dat")), std::nullopt);
    EXPECT_EQ(read_bytes(path("EE2.dat")), (Bytes{'m', 'a', 'p', '\n'}));
}
