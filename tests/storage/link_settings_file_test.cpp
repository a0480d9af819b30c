// The link settings file beside chanwise.cfg: the devices behind COM1 and COM2
// and the verify switch, written and read back, and what a hand-edited one gives.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "storage/link_settings_file.h"

namespace {

TEST(LinkSettingsFile, WrittenAndReadBack)
{
    char tmpl[] = "/tmp/cw-linkcfg-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    EXPECT_EQ(read_link_settings(dir).com_device[0], "");  // missing: the defaults
    EXPECT_FALSE(read_link_settings(dir).verify_after_write);

    LinkSettings s;
    s.com_device[0] = "/dev/serial/by-id/usb-Prolific_Technology_USB-Serial-if00-port0";
    s.verify_after_write = true;
    ASSERT_TRUE(write_link_settings(dir, s));
    std::ifstream in(dir + "/chanwise-link.cfg");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "com1=/dev/serial/by-id/usb-Prolific_Technology_USB-Serial-if00-port0\ncom2=\nverify_after_write=1\n");
    const LinkSettings back = read_link_settings(dir);
    EXPECT_EQ(back.com_device[0], s.com_device[0]);
    EXPECT_EQ(back.com_device[1], "");
    EXPECT_TRUE(back.verify_after_write);
    std::filesystem::remove_all(dir);
}

TEST(LinkSettingsFile, AHandEditedFileKeepsWhatItUnderstands)
{
    const LinkSettings s = parse_link_settings("# mine\r\ncom2=/dev/ttyUSB1\r\ncolour=blue\nverify_after_write=yes\n");
    EXPECT_EQ(s.com_device[0], "");
    EXPECT_EQ(s.com_device[1], "/dev/ttyUSB1");
    EXPECT_FALSE(s.verify_after_write);
}

}  // namespace
