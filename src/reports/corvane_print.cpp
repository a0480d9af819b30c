// The printed form of a Corvane system.
#include "reports/system_print.h"

// The group table lies on its side: the heading numbers the groups 1 to 11 across, and each loop
// further down writes one property of all groups as a row. Cells are six characters wide to match
// the heading, so a new row must keep that width.
void print_corvane_system(std::ostream& out, const CorvaneSystem& s)
{
    // print_to is variadic and does not convert its arguments to fit the format, so the cast is
    // what makes the key match %ld.
    print_to(out, "\r\n   Home Rptr : %3d           Key     : %5ld             UID: %4d\r\n",
             s.home_repeater, static_cast<long>(s.key), s.uid);
    print_to(out, "   FCC Status: %3d           Site ID : %3d\r\n", s.status_channel, s.site_id);
    print_to(out, "   FCC Home  : %3d           Offset (-12.5 KHz): ", s.home_channel);
    out << (s.offset ? "Yes\r\n" : "No\r\n");

    print_to(out, "\r\n   Emergency        - System  : %3d        Group  : %3d ",
             s.emergency_system, s.emergency_group);
    out << "        Auto-Tx: " << flag_letter(s.emergency_auto_tx);
    print_to(out, "\r\n   Transmit Inhibit - Start Id: %3d        Stop Id: %3d",
             s.inhibit_start_id, s.inhibit_stop_id);
    print_to(out, "\r\n   Block Decode     - Start Id: %3d        Stop Id: %3d",
             s.block_decode_start_id, s.block_decode_stop_id);
    print_to(out, "\r\n   Fixed Priority 1 - Group Id: %3d  ", s.priority1_id);
    out << "\t   Call Light: " << flag_letter(s.priority1_call_light) << "\tHorn: " << flag_letter(s.priority1_horn);
    print_to(out, "\r\n   Fixed Priority 2 - Group Id: %3d  ", s.priority2_id);
    out << "\t   Call Light: " << flag_letter(s.priority2_call_light) << "\tHorn: " << flag_letter(s.priority2_horn);

    out << "\r\n\r\n                                  Group Information\r\n"
        << "        Group     1     2     3     4     5     6     7     8     9    10    11\r\n";
    out << "\r\n    AlphaTag  ";
    // A tag is right-aligned in five characters. A longer one is not cut but shifts the rest of
    // its row to the right.
    for (const auto& tag : s.group_alpha_tags) print_to(out, " %5s", read_text(tag).c_str());
    out << "\r\n    Encode Id";
    for (const CorvaneGroup& g : s.groups) print_to(out, "   %3d", g.encode_id);
    out << "\r\n    Decode Id";
    for (const CorvaneGroup& g : s.groups) print_to(out, "   %3d", g.decode_id);
    out << "\r\n    Priority ";
    for (const CorvaneGroup& g : s.groups) print_to(out, "     %1d", g.priority);
    out << "\r\n    Call Light";
    // This label is one character longer than "Encode Id", so its first cell is one shorter: 14 +
    // 5 and 13 + 6 both end in column 19, under the 1 of the heading.
    for (int g = 0; g < corvane_group_count; ++g) {
        out << (g == 0 ? "    " : "     ") << flag_letter(s.groups[g].call_light);
    }
    out << "\r\n    Horn     ";
    for (const CorvaneGroup& g : s.groups) out << "     " << flag_letter(g.horn);
    out << "\r\n    GID Legend: 0 - Unused,  1-225 - Normal,  236 - Auxiliary,  237 - Telephone";
}
