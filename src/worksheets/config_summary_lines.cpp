// The texts of the configuration summary, row by row as the screen shows them.
#include <cstdarg>
#include <cstdio>

#include "worksheets/config_summary.h"
#include "checks/radio_options.h"

namespace {

constexpr char box_horizontal = '\xC4';

// printf into a bounded buffer. A value read from a file may be anything (a huge
// time-out, a zero letter): the text is cut at the screen's width and ends at the
// first zero byte, as the screen would show it.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char text[96];
    va_list args;
    va_start(args, fmt);
    // Writes at most 95 characters and the closing zero, so an oversized value shortens the text
    // instead of overrunning the buffer.
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    return std::string(text);
}

const char* yes_no(int flag) { return flag ? "Y" : "N"; }

// Appends to the caller's vector through a reference, so that vector must outlive this object.
// Lines added here keep the default role -1, the window's.
class Lines {
public:
    explicit Lines(std::vector<SummaryText>& out) : out_(out) {}
    void text(int row, int column, std::string s) { out_.push_back({row, column, std::move(s)}); }
    // Both ends are included: columns 41 to 45 give 5 characters. A last column more than one
    // below the first would make the length negative.
    void line(int row, int first, int last) { text(row, first, std::string(last - first + 1, box_horizontal)); }

private:
    std::vector<SummaryText>& out_;
};

void type_p_lines(Lines& l, const RadioOptions& o)
{
    l.text(2, 2, format("Frequency Band 800/900MHz: %3d MHz", o.band));
    l.line(1, 41, 45);
    l.text(1, 51, "KDX Options");
    l.line(1, 66, 75);
    l.text(2, 41, format("Scan Mode(Home-H/Float-F): %c", o.scan_mode));
    l.text(3, 2, format("Return Hang Time   (1-8): %1d Sec", o.return_hang_time));
    l.text(3, 41, format("Clear-to-Talk Tone  (Y/N): %c", o.clear_to_talk_tone));
    l.text(4, 2, format("Tx Scan Delay Time (1-8): %1d Sec", o.tx_scan_delay));
    l.text(4, 41, format("Save Settings       (Y/N): %c", o.save_settings));
    l.text(5, 2, format("Rx Scan Delay Time (1-8): %1d Sec", o.rx_scan_delay));
    l.line(5, 41, 45);
    l.text(5, 48, "Corvane Options");
    l.line(5, 66, 75);
    // The %3.1f format needs a double, here and in the other two layouts.
    double timeout = o.transmit_timeout;
    l.text(6, 2, format("Transmit Timeout : %3.1f Min", timeout));
    l.text(6, 41, format("Phone System  (1-14): %d", o.phone_system));
    l.text(7, 2, format("Home System(1-14): %d", o.home_system));
    l.text(7, 41, format("Phone Group   (1-11): %d", o.phone_group));
    l.text(8, 2, format("Home Group (1-11): %d", o.home_group));
    // Options held as flags go through yes_no(); those held as a letter are printed with %c just
    // as they are stored.
    l.text(8, 41, std::string("Group AlphaTag (Y/N): ") + yes_no(o.group_alpha_tag));
    l.text(9, 2, format("RTN option (Last-L / Home-H): %c", o.rtn_option));
    l.text(9, 41, std::string("Fixed Revert   (Y/N): ") + yes_no(o.fixed_revert));
    l.text(10, 2, format("Conv Tx Disable on Busy(Y/N): %c", o.conv_tx_disable_on_busy));
    l.text(10, 41, format("Scan Mode (M-Multi/S-Single Site): %c", o.corvane_scan_mode));
    l.text(11, 41, std::string("Kill Setting: ") + kill_setting_name(o.kill_setting));
    l.text(12, 41, std::string("Auto Registration (Y/N): ") + yes_no(o.auto_registration));
    l.text(13, 41, std::string("System Access Queuing (Y/N): ") + yes_no(o.access_queuing));
}

// The options end on row 12 and the system list starts on row 14, so a line added here must not go
// below row 13 without moving first_list_row().
void type_bc_lines(Lines& l, const RadioOptions& o)
{
    l.text(2, 4, format("Frequency Band of Radio 800/900 MHz: %3d MHz", o.band));
    l.text(3, 4, format("Auxiliary Switch (S-Scan Lockout / H-Horn Alert) : %c", o.auxiliary_switch));
    double timeout = o.transmit_timeout;
    l.text(4, 4, format("Transmit Timeout (0.5 - 5.0) : %3.1f Min", timeout));
    l.text(5, 4, format("Conv Tx Disable on Busy (Y/N) : %c", o.conv_tx_disable_on_busy));
    l.line(6, 4, 20);
    l.text(6, 23, "Corvane Options");
    l.line(6, 41, 55);
    l.text(7, 4, std::string("Fixed Revert (Y/N) : ") + yes_no(o.fixed_revert));
    l.text(8, 4, format("Scan Mode  (M-Multi / S-Single Site) : %c", o.corvane_scan_mode));
    l.text(9, 4, format("Scan Delay Time (1-8): %1d Sec", o.rx_scan_delay));
    l.text(10, 4, std::string("Radio Kill Setting : ") + kill_setting_name(o.kill_setting));
    l.text(11, 4, std::string("Auto Registration (Y/N): ") + yes_no(o.auto_registration));
    l.text(12, 4, std::string("System Access Queuing (Y/N): ") + yes_no(o.access_queuing));
}

void type_a_lines(Lines& l, const RadioOptions& o)
{
    l.text(2, 2, format("Frequency Band of Radio 800/900 MHz: %3d MHz", o.band));
    l.text(3, 2, std::string("Scan Disable (Y/N): ") + yes_no(o.scan_disable));
    l.text(3, 42, format("Scan Mode (Fixed-X/Float-F) : %c", o.scan_mode));
    double timeout = o.transmit_timeout;
    l.text(4, 2, format("Transmit Timeout  : %3.1f Min", timeout));
    l.text(4, 42, format("Conv Tx Disable on Busy(Y/N): %c", o.conv_tx_disable_on_busy));
}

// Each list starts two rows below the last option line of its layout, leaving one row blank. The
// result -1 means the type has no summary, and both callers test for it.
int first_list_row(RadioType type)
{
    switch (radio_model(type).option_fields) {
    case OptionFields::type_a: return 6;
    case OptionFields::type_p: return 15;
    case OptionFields::type_bc: return 14;
    case OptionFields::none: break;
    }
    return -1;
}

}  // namespace

bool system_line_position(RadioType type, int system_count, int slot, int& row, int& column)
{
    int first = first_list_row(type);
    if (first < 0 || system_count < 2 || system_count > max_systems) return false;
    // The list has two columns of equal height. With 4 systems on a type_a radio half is 2: slot 1
    // goes to row 7, column 1, and slot 3 to row 6 + 3 - 2 = 7, column 41. On false, row and
    // column are left untouched.
    int half = system_count / 2;
    if (slot < 0 || slot >= 2 * half) return false;
    row = first + (slot < half ? slot : slot - half);
    column = slot < half ? 1 : 41;
    return true;
}

// Slots count from 0 but are shown from 1, so slot 0 reads " 1- " and then the mode name.
std::string system_line_text(int slot, int mode) { return format("%2d- %s", slot + 1, mode_short_name(mode)); }

std::string system_line_blank(int slot) { return format("%2d-                                    ", slot + 1); }

std::string file_name_line(const std::string& file_name)
{
    char text[160];
    // The 30 is a minimum width, so a longer name grows to the right. The cut at 80 leaves room
    // for 80 - 49 = 31 characters: a name of 40 loses its last 9.
    std::snprintf(text, sizeof text, "                                                 %30s                             ",
                  file_name.c_str());
    std::string line(text);
    if (line.size() > 80) line.resize(80);
    return line;
}

std::vector<SummaryText> configuration_summary_lines(const RadioConfiguration& config, RadioType type,
                                                     int system_count, const std::string& file_name)
{
    std::vector<SummaryText> out;
    // Types without option fields leave here with an empty list, so the default case below is
    // reached only for type_bc.
    if (first_list_row(type) < 0) return out;
    Lines l(out);
    const RadioOptions& o = config.options;
    switch (radio_model(type).option_fields) {
    case OptionFields::type_p: type_p_lines(l, o); break;
    case OptionFields::type_a: type_a_lines(l, o); break;
    default: type_bc_lines(l, o); break;
    }

    // Tries every possible slot and lets system_line_position() reject those not on the list, so
    // the layout rule stays in one place.
    for (int slot = 0; slot < max_systems; ++slot) {
        int row = 0, column = 0;
        if (!system_line_position(type, system_count, slot, row, column)) continue;
        l.text(row, column, system_line_text(slot, o.system_mode[slot]));
        // The label starts 22 columns after the number, at column 23 or 63.
        l.text(row, column + 22, read_text(o.system_label[slot]));
    }

    l.text(23, 1, "Notes:");
    l.text(23, 8, read_text(o.notes, notes_max_chars));
    // Added directly because it needs role 1, while Lines::text() always leaves the window's role.
    out.push_back({24, 0, file_name_line(file_name), 1});
    return out;
}
