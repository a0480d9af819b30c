// The printed form of a KDX system.
#include "reports/system_print.h"

// Settings come first, then the channels four to a line, then the groups two to a line. `mode`
// changes only the label of one line, while `type` decides which lines appear at all.
void print_kdx_system(std::ostream& out, const KdxSystem& s, int mode, RadioType type)
{
    const bool type_a = radio_model(type).type_a_record_layout;

    print_to(out, "\r\n   Home Repeater: %2d       Area:   %d     Scan Weighting : %d",
             s.home_repeater, s.area, s.scan_weighting);
    print_to(out, "\r\n\r\n   Rptr Interconnect - Start Id: %3d     Stop Id: %3d",
             s.interconnect_start_id, s.interconnect_stop_id);
    // Both branches print the same pair of fields, inhibit_start_id and inhibit_stop_id. Only the
    // name of the range differs for a console system, so a change to one format belongs in the
    // other too.
    if (mode == SystemMode::kdx_console) {
        print_to(out, "\r\n   Block Transmit    - Start Id: %3d     Stop Id: %3d",
                 s.inhibit_start_id, s.inhibit_stop_id);
    } else {
        print_to(out, "\r\n   Transmit Inhibit  - Start Id: %3d     Stop Id: %3d",
                 s.inhibit_start_id, s.inhibit_stop_id);
    }
    if (!type_a) {
        print_to(out, "\r\n   Block Decode      - Start Id: %3d     Stop Id: %3d",
                 s.block_decode_start_id, s.block_decode_stop_id);
        print_to(out, "\r\n   Emergency         - System  :  %2d     Group  :  %2d",
                 s.emergency_system, s.emergency_group);
        out << "   Auto-Tx: " << flag_letter(s.emergency_auto_tx);
    }
    print_to(out, "\r\n   Fixed Priority 1  - Group Id: %3d     ", s.priority1_id);
    out << "Call Light: " << flag_letter(s.priority1_call_light) << "\tHorn: " << flag_letter(s.priority1_horn);
    print_to(out, "\r\n   Fixed Priority 2  - Group Id: %3d     ", s.priority2_id);
    out << "Call Light: " << flag_letter(s.priority2_call_light) << "\tHorn: " << flag_letter(s.priority2_horn);
    out << "\r\n\r\n";

    if (type_a) {
        // This is the same groups[0] that the table at the end would show as GR 1. It is printed
        // here because a Type A report returns before that table.
        const KdxGroup& g = s.groups[0];
        print_to(out, "   Encode: %3d           Decode: %3d     ", g.encode_id, g.decode_id);
        out << "Call Light: " << flag_letter(g.call_light) << "\tHorn: " << flag_letter(g.horn) << "\r\n\r\n";
    }

    out << "                               Channel Information\r\n"
        << "   No. CHN Ofst RIC   No. CHN Ofst RIC   No. CHN Ofst RIC   No. CHN Ofst RIC\r\n";
    for (int k = 0; k < kdx_channel_count; ++k) {
        const KdxChannel& c = s.channels[k];
        // One channel takes 10 characters here and 9 for the two flags, 19 in all, which is the
        // width of each of the four repeated heading parts.
        print_to(out, "   %2d  %3d", k + 1, c.channel);
        out << (c.offset ? "   Y  " : "   N  ") << (c.ric ? " Y " : " N ");
        // The line ends after every fourth channel: k = 3 is channel 4, k = 7 is channel 8.
        if (k % 4 == 3) out << "\r\n";
    }
    if (type_a) return;

    out << "\r\n                              Group Information \r\n"
        << "   GR Encode Decode Trnspnd Call Horn      GR Encode Decode Trnspnd Call Horn\r\n";
    for (int g = 0; g < kdx_group_count; ++g) {
        const KdxGroup& grp = s.groups[g];
        print_to(out, "   %2d   %3d    %3d     ", g + 1, grp.encode_id, grp.decode_id);
        out << (grp.transpond ? "Y     " : "N     ") << (grp.call_light ? "Y    " : "N    ")
            << flag_letter(grp.horn);
        // An even index is the left half of a line and an odd one ends it, so g = 0 and g = 1
        // print as groups 1 and 2 on the first line.
        out << (g % 2 == 0 ? "    " : "\r\n");
    }
}
