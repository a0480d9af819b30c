/*
 * Maps role numbers to PC attribute bytes through the palette held in the shared kit state.
 * install_palette() stores the palette and the monochrome flag there, tells the backend, then
 * redraws; role_attr() and marking_role() read the stored palette at each call.
 */
#include "ui/palette.h"

#include "ui/kit_state.h"

namespace ui {

namespace {

constexpr Palette colour_table = {
    0x07,                                            // (no role 0)
    0x71, 0x31, 0x20, 0x12, 0x4F, 0x50, 0x70, 0x60,  // 1-8
    0x17, 0x13, 0x02, 0x21, 0x74, 0x05, 0x07, 0x06,  // 9-16
    0x1F, 0x0E, 0x4E, 0x07, 0x07, 0x30, 0x34, 0x03,  // 17-24 (20, 21 unused)
};

constexpr Palette monochrome_table = {
    0x07,
    0x07, 0x0F, 0x07, 0x0F, 0x70, 0x07, 0x0F, 0x70,  // 1-8
    0x70, 0x07, 0x70, 0x07, 0x0F, 0x0F, 0x70, 0x07,  // 9-16
    0x0F, 0x07, 0x70, 0x07, 0x07, 0x07, 0x07, 0x07,  // 17-24
};

}  // namespace

const Palette& colour_palette() { return colour_table; }
const Palette& monochrome_palette() { return monochrome_table; }

void install_palette(const Palette& palette)
{
    auto& k = detail::kit();
    const bool no_colours = k.backend && !k.backend->colour_capable();
    // Compared by value, so a copy of the colour table is replaced too; a custom palette is
    // installed even where no colours show.
    k.palette = no_colours && palette == colour_table ? monochrome_table : palette;
    k.monochrome = (k.palette == monochrome_table);
    if (k.backend) k.backend->set_monochrome(k.monochrome);
    redraw_all();
}

void install_palette(bool monochrome)
{
    install_palette(monochrome ? monochrome_table : colour_table);
}

bool monochrome_installed() { return detail::kit().monochrome; }

std::uint8_t role_attr(int role)
{
    if (role < 1 || role > role_count) return 0x07;
    return detail::kit().palette[static_cast<std::size_t>(role)];
}

int marking_role(int wanted, int background)
{
    const std::uint8_t behind = role_attr(background);
    if (role_attr(wanted) != behind) return wanted;
    // With the monochrome table, role 1 wanted on role 22 gives 0x07 twice; role 5 (0x70) is the
    // first to qualify. If none does, `wanted` comes back unchanged.
    for (int r = 1; r <= role_count; ++r) {
        const std::uint8_t a = role_attr(r);
        if ((a & 0x70) != 0 && a != behind) return r;
    }
    return wanted;
}

}  // namespace ui
