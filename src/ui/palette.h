// Colour roles: every window, border and text names a role 1-24; the installed
// palette maps it to a PC attribute byte. Changing the palette and calling
// ui::redraw_all() recolours everything on the screen.
#pragma once

#include <array>
#include <cstdint>

namespace ui {

constexpr int role_count = 24;
using Palette = std::array<std::uint8_t, role_count + 1>;  // index 0 unused

// The two palettes of the program (roles 20 and 21 are unused and map to 0x07).
const Palette& colour_palette();
const Palette& monochrome_palette();

// Installs a palette (the backend is told whether it is the monochrome one) and
// redraws the screen. The colour palette is in force until one is installed. On a
// backend that shows no colours (a VT terminal, NO_COLOR set) the colour palette is
// never installed: the monochrome one takes its place, so highlights stay visible.
void install_palette(const Palette& palette);
void install_palette(bool monochrome);
bool monochrome_installed();

// The attribute of a role under the installed palette; out-of-range roles give 0x07.
std::uint8_t role_attr(int role);

// A role to mark something out against `background` (a highlighted entry, the
// field being edited): `wanted`, unless the installed palette gives both the same
// attribute (as the monochrome one does for some pairs); then the first role shown
// in reverse video that differs from the background.
int marking_role(int wanted, int background);

}  // namespace ui
