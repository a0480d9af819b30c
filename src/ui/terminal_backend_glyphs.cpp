#include "ui/terminal_backend_glyphs.h"

#include <climits>
#include <cstdlib>

#include "ui/screen.h"

namespace ui {

namespace {

// The alternate-set character a line-drawing or symbol cell is drawn with; 0 for
// the others. Double lines become single ones: the set has no double lines.
chtype acs_glyph(std::uint8_t ch)
{
    switch (ch) {
    case 196: case 205: return ACS_HLINE;
    case 179: case 186: return ACS_VLINE;
    case 218: case 201: case 213: case 214: return ACS_ULCORNER;
    case 191: case 187: case 184: case 183: return ACS_URCORNER;
    case 192: case 200: case 212: case 211: return ACS_LLCORNER;
    case 217: case 188: case 190: case 189: return ACS_LRCORNER;
    case 195: case 204: case 198: case 199: return ACS_LTEE;
    case 180: case 185: case 181: case 182: return ACS_RTEE;
    case 194: case 203: case 209: case 210: return ACS_TTEE;
    case 193: case 202: case 207: case 208: return ACS_BTEE;
    case 197: case 206: case 215: case 216: return ACS_PLUS;
    case 176: case 177: case 178: return ACS_CKBOARD;
    case 219: case 220: case 221: case 222: case 223: return ACS_BLOCK;
    case 24: case 30: return ACS_UARROW;
    case 25: case 31: return ACS_DARROW;
    case 26: case 16: return ACS_RARROW;
    case 27: case 17: return ACS_LARROW;
    case 7: case 249: case 250: case 254: return ACS_BULLET;
    case 248: return ACS_DEGREE;
    case 241: return ACS_PLMINUS;
    case 242: return ACS_GEQUAL;
    case 243: return ACS_LEQUAL;
    case 227: return ACS_PI;
    case 156: return ACS_STERLING;
    default: return 0;
    }
}

}  // namespace

chtype narrow_glyph(std::uint8_t ch)
{
    if (ch == 0) return ' ';
    if (ch >= 32 && ch < 127) return ch;
    if (const chtype acs = acs_glyph(ch)) return acs;
    // The locale's own byte for the character, when it has one in a single byte.
    char mb[MB_LEN_MAX];
    std::wctomb(nullptr, 0);
    const int n = std::wctomb(mb, static_cast<wchar_t>(cp437_to_unicode(ch)));
    if (n == 1) return static_cast<unsigned char>(mb[0]);
    return '?';
}

}  // namespace ui
