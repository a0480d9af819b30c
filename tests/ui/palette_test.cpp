// The palettes on screens with and without colours, and the role that marks a
// highlight out under either.
#include <gtest/gtest.h>

#include "ui/headless.h"
#include "ui/palette.h"
#include "ui/window.h"

using namespace ui;

namespace {

// A screen that shows no colours, as a VT100 or NO_COLOR gives.
struct NoColourBackend : HeadlessBackend {
    bool colour_capable() const override { return false; }
};

TEST(Palette, WithoutColoursTheMonochromePaletteTakesTheColourOnesPlace)
{
    NoColourBackend term;
    KitSession session{term};
    install_palette(false);
    EXPECT_TRUE(monochrome_installed());
    EXPECT_EQ(role_attr(9), monochrome_palette()[9]);
    install_palette(true);
    EXPECT_TRUE(monochrome_installed());
}

TEST(Palette, WithColoursEachPaletteIsAsAsked)
{
    HeadlessBackend term;
    KitSession session{term};
    install_palette(false);
    EXPECT_FALSE(monochrome_installed());
    EXPECT_EQ(role_attr(9), colour_palette()[9]);
    install_palette(true);
    EXPECT_TRUE(monochrome_installed());
    install_palette(false);
}

TEST(Palette, MarkingRoleStandsOutUnderEitherPalette)
{
    HeadlessBackend term;
    KitSession session{term};
    install_palette(false);
    // In colour the field being edited (role 1) differs from a worksheet (22).
    EXPECT_EQ(marking_role(1, 22), 1);
    EXPECT_EQ(marking_role(9, 22), 9);
    install_palette(true);
    // In monochrome both are normal video: a reverse-video role is taken instead.
    const int r = marking_role(1, 22);
    EXPECT_NE(role_attr(r), role_attr(22));
    EXPECT_EQ(role_attr(r), 0x70);
    EXPECT_EQ(marking_role(9, 22), 9) << "already reverse against normal";
    install_palette(false);
}

}  // namespace
