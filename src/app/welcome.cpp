/*
 * Draws the welcome window from a table of text rows, turning each non-blank character into a
 * shade block, and holds it on the screen until a key is pressed.
 */
#include "app/welcome.h"

#include <string_view>

#include "ui/window.h"

namespace {

// Rows 3-13 of the window, drawn from column 0; every non-blank becomes the
// medium shade block.
constexpr std::string_view block_letters[] = {
    "                  RRRRRR    AAAAA   DDDDDD   IIII   OOOOOO",
    "                  RR   RR  AA   AA  DD   DD   II   OO    OO",
    "                  RRRRRR   AA   AA  DD   DD   II   OO    OO",
    "                  RR  R    AAAAAAA  DD   DD   II   OO    OO",
    "                  RR  RR   AA   AA  DDDDDD   IIII   OOOOOO",
    " ",
    " PPPPP  RRRRR   OOOOO   GGGGGG  RRRRR   AAAA   MM   MM  MM   MM EEEEE RRRRR",
    " PP  PP RR  RR OO   OO GG       RR  RR AA  AA  MMM MMM  MMM MMM EE    RR  RR",
    " PPPPP  RRRRR  OO   OO GG  GGG  RRRRR  AA  AA  MM M MM  MM M MM EEE   RRRRR",
    " PP     RR R   OO   OO GG    G  RR R   AAAAAA  MM   MM  MM   MM EE    RR R",
    " PP     RR RR   OOOOO   GGGGGG  RR RR  AA  AA  MM   MM  MM   MM EEEEE RR RR",
};

constexpr std::uint8_t shade_block = 177;

}  // namespace

std::string welcome_version_line() { return std::string("Version ") + CHANWISE_VERSION; }

void show_welcome_screen()
{
    ui::Window w = ui::create(23, 78, 1);
    ui::place(w, 1, 1);
    ui::border(w, 9, ui::Line::double_line);
    ui::write_centred(w, 1, -1, "Welcome to");
    // The eleven table lines fill rows 3 to 13, clear of the text on row 15. A line added to the
    // table needs the rows below moved.
    int row = 3;
    for (std::string_view line : block_letters) {
        // Nothing here checks the width: the longest line has 76 characters and the window 78
        // columns.
        for (std::size_t col = 0; col < line.size(); ++col) {
            if (line[col] != ' ') ui::put_char(w, row, static_cast<int>(col), -1, shade_block);
        }
        // Advances for the blank table line too, which leaves row 8 empty between the two words.
        ++row;
    }
    ui::write_centred(w, 15, -1, "Corvane & KDX Systems Radio Programmer");
    ui::write_centred(w, 18, -1, welcome_version_line());
    ui::write_centred(w, 22, -1, "Enter any key to continue...");
    ui::show(w);
    ui::wait_key();
    ui::close(w);
}
