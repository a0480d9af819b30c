// The printed form of a conventional system.
#include "reports/system_print.h"

// Each row is put together from pieces in the order of the heading columns, so a column that is
// added, dropped or widened in the loop needs the same change in the matching heading.
void print_conventional_system(std::ostream& out, const ConventionalSystem& s, RadioType type)
{
    const bool type_a = radio_model(type).type_a_record_layout;
    int groups = conventional_group_count;
    if (type_a) {
        out << "\r\n   GR         Off-    RX CGrd      TX CGrd   Transmit Send    Call"
            << "\r\n   No Channel set   Type  Value  Type  Value Disable  Turnoff Light Horn";
        groups = 1;
    } else {
        out << "\r\n                                 Group Information\r\n\r\n"
            << "   GR         Off-    RX CGrd      TX CGrd   Transmit Send    Talk-  Call"
            << "\r\n   No Channel set   Type  Value  Type  Value Disable Turnoff Around Light Horn";
    }
    for (int k = 0; k < groups; ++k) {
        const ConventionalGroup& g = s.groups[k];
        // Groups are stored from 0 and printed from 1: k = 0 comes out as group 1.
        print_to(out, "\r\n   %2d   %3d", k + 1, g.channel);
        out << (g.offset ? "    Y    " : "    N    ");
        print_to(out, "%s   %3d   %s   %3d      ", read_text(g.rx_cg_type).c_str(), g.rx_cg_value,
                 read_text(g.tx_cg_type).c_str(), g.tx_cg_value);
        out << (g.tx_disable ? "Y      " : "N      ") << (g.send_turnoff ? "Y       " : "N       ");
        // Only the second heading has a Talk-Around column. Printing the flag for Type A as well
        // would push call light and horn out from under their headings.
        if (!type_a) out << (g.talk_around ? "Y     " : "N     ");
        out << (g.call_light ? "Y     " : "N     ") << flag_letter(g.horn);
    }
    if (type_a) return;
    print_to(out, "\r\n\r\n   Emergency- System: %3d       Group: %3d ", s.emergency_system, s.emergency_group);
    out << "           Auto-Tx: " << flag_letter(s.emergency_auto_tx);
}
