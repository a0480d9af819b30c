// The configuration report, line by line as it goes to the printer.
#include "reports/config_report.h"

#include <string_view>

#include "reports/system_print.h"

namespace {

// The second argument must be a capital letter, since its lower-case form is computed from it: 'Y'
// is 89, and 89 - 65 + 97 gives 121, 'y'. Any other value, a zero byte included, is no match, so
// the callers print their second wording for it.
bool is_letter(char value, char upper) { return value == upper || value == upper - 'A' + 'a'; }

const char* yes_no(bool yes) { return yes ? "Yes" : "No"; }

void conventional_lines(std::ostream& out, const RadioOptions& o)
{
    print_to(out, "\r\n   Transmit Timeout = %3.1f Min.", o.transmit_timeout);
    out << "\r\n   Conventional system Transmit Disable on Busy = "
        << (is_letter(o.conv_tx_disable_on_busy, 'Y') ? " Yes" : " No");
}

// Settings outside 15 to 17 give an empty text, so the report still prints the label with nothing
// after it.
const char* kill_setting_name(int setting)
{
    switch (setting) {
    case 15: return "Kill Disallowed";
    case 16: return "Kill with Interrogate";
    case 17: return "Kill with No Interrogate";
    default: return "";
    }
}

// Shared by the Type P block and the Type B and C block, so a change here shows in the reports of
// all three; the Type A block leaves these lines out.
void corvane_lines(std::ostream& out, const RadioOptions& o)
{
    out << "\r\n   ** Corvane Radio options:";
    out << "\r\n      Scan Mode           = " << (is_letter(o.corvane_scan_mode, 'M') ? "Multiple Site" : "Single Site");
    print_to(out, "\r\n      Scan Delay Time     = %d", o.rx_scan_delay);
    out << "\r\n      Fixed revert        = " << yes_no(o.fixed_revert);
    out << "\r\n      Radio kill settings = " << kill_setting_name(o.kill_setting);
    out << "\r\n      Auto registration   = " << yes_no(o.auto_registration);
}

// The same rx_scan_delay value appears twice in this block, once here with its unit and once among
// the Corvane options without it.
void type_p_block(std::ostream& out, const RadioOptions& o)
{
    out << "\r\n   Radio Type       : Portable Type P\r\n";
    print_to(out, "\r\n   Home System      = %d", o.home_system);
    print_to(out, "\r\n   Home Group       = %d", o.home_group);
    out << "\r\n   Return option    = " << (is_letter(o.rtn_option, 'H') ? "Home system group" : "Last system group");
    print_to(out, "\r\n   Return Hang Time = %d Sec.", o.return_hang_time);
    print_to(out, "\r\n   Scan Resume Time = %d Sec.", o.tx_scan_delay);
    print_to(out, "\r\n   Scan Delay Time  = %d Sec.", o.rx_scan_delay);
    conventional_lines(out, o);
    out << "\r\n   ** KDX Radio options:";
    out << "\r\n      Scan Mode Option  = " << (is_letter(o.scan_mode, 'F') ? "Float" : "Home");
    out << "\r\n      Save Settings     = " << yes_no(is_letter(o.save_settings, 'Y'));
    out << "\r\n      Clear to Talk Tone= " << yes_no(is_letter(o.clear_to_talk_tone, 'Y'));
    corvane_lines(out, o);
    out << "\r\n      Group  Alpha Tags   = " << yes_no(o.group_alpha_tag);
    print_to(out, "\r\n      Phone System = %d", o.phone_system);
    print_to(out, "\r\n      Phone Group  = %d\r\n", o.phone_group);
}

// The type is needed only for the name in the heading; Types B and C print the same options
// otherwise.
void type_bc_block(std::ostream& out, const RadioOptions& o, RadioType type)
{
    out << "\r\n   Radio Type       : " << radio_model(type).report_name << "\r\n";
    out << "\r\n   Auxiliary Button = " << (is_letter(o.auxiliary_switch, 'S') ? "    Scan Lockout" : "    Horn Control");
    conventional_lines(out, o);
    corvane_lines(out, o);
}

// A scan mode other than F reads "Fixed" here, where the Type P block calls it "Home".
void type_a_block(std::ostream& out, const RadioOptions& o)
{
    out << "\r\n   Radio Type       : Mobile Type A\r\n";
    conventional_lines(out, o);
    out << "\r\n   Scan Mode Option   = " << (is_letter(o.scan_mode, 'F') ? "Float" : "Fixed");
    out << "\r\n   Scan Disable option= " << (o.scan_disable ? " Yes" : " No");
}

void test_channel_lines(std::ostream& out, const RadioConfiguration& config)
{
    out << "\r\n\r\n   Test Channels      Offset                          Offset\r\n";
    for (int k = 0; k < 5; ++k) {
        const TestChannel& left = config.test_channels[k];
        // Ten channels print in two columns, the second five entries on: the first row holds
        // systems 1 and 6, the last 5 and 10. Only the right-hand column ends the line.
        const TestChannel& right = config.test_channels[k + 5];
        print_to(out, "   System %2d = %3d", k + 1, left.test_channel);
        out << (left.test_offset ? "      Y       " : "      N       ");
        print_to(out, "      System %2d = %3d", k + 6, right.test_channel);
        out << (right.test_offset ? "      Y \r\n" : "      N \r\n");
    }
}

void phone_number_lines(std::ostream& out, const RadioConfiguration& config)
{
    // The rule is printed even when no number is stored; only the heading and the list depend on
    // finding one.
    out << "\r\n" << std::string(61, '_');
    bool any = false;
    for (const PhoneNumber& p : config.phone_numbers) any = any || text_length(p.phone_number) > 0;
    if (!any) return;
    out << "\r\n                       Phone Numbers"
        << "\r\n\r\n             Phone Number       Write Protected \r\n";
    for (int n = 0; n < phone_number_count; ++n) {
        const PhoneNumber& p = config.phone_numbers[n];
        std::string text = read_text(p.phone_number);
        // Empty entries are skipped but keep their place in the numbering, so numbers stored in
        // the first and third entries print as 1 and 3.
        if (text.empty()) continue;
        print_to(out, "\r\n        %d.  %s            ", n + 1, text.c_str());
        // Pads the number to 15 characters so that the write-protect letters line up: 12
        // characters get 3 spaces. The test also guards the unsigned subtraction, which would wrap
        // to a huge count for a longer text.
        if (text.size() < 15) out << std::string(15 - text.size(), ' ');
        out << flag_letter(p.write_protect);
    }
}

// The slot is used as an index without a check, so callers must keep it from 0 to max_systems - 1.
void system_heading(std::ostream& out, const RadioConfiguration& config, int slot)
{
    out << "\r\n\r\n   Mode: " << mode_short_name(config.options.system_mode[slot]);
    out << "\r\n\r\n   AlphaTag: " << read_text(config.options.system_label[slot]);
}

// Keeps the report's loops below max_systems whatever count the caller passes; a negative count
// becomes 0 and prints no system blocks.
int clamp_system_count(int count) { return count < 0 ? 0 : count > max_systems ? max_systems : count; }

}  // namespace

std::string report_date(std::time_t when)
{
    std::tm t{};
    localtime_r(&when, &t);
    char text[16];
    // tm_mon counts from 0 and tm_year from 1900, so January 2005 arrives as 0 and 105 and prints
    // as 01 and 05. The date is in local time.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", (t.tm_mon + 1) % 100, t.tm_mday % 100, t.tm_year % 100);
    return text;
}

std::string today_report_date() { return report_date(std::time(nullptr)); }

void write_printer_header(std::ostream& out, const std::string& date)
{
    out << "\r\n\r\n   Radio Programmer\r\n"
        << "   Brightwater Company\r\n"
        << "   Date: " << date << "\r\n\r\n";
}

void write_configuration_report(std::ostream& out, const RadioConfiguration& config, RadioType type,
                                int system_count, const std::string& file_name)
{
    const RadioOptions& o = config.options;
    const int systems = clamp_system_count(system_count);
    // A pass of its own, because the total is printed ahead of the system blocks. It uses the same
    // range and the same unused test as the printing loop, so the number matches the blocks that
    // follow.
    int programmed = 0;
    for (int n = 0; n < systems; ++n) {
        if (o.system_mode[n] != SystemMode::unused) ++programmed;
    }

    out << "   File Name: " << file_name << "\r\n";
    out << "   Notes: " << "   " << read_text(o.notes) << "\r\n";
    print_to(out, "\r\n   Number of Systems: %d", programmed);
    print_to(out, "\r\n   Frequency Band   : %d MHz.", o.band);

    switch (radio_model(type).option_fields) {
    case OptionFields::type_p: type_p_block(out, o); break;
    case OptionFields::type_bc: type_bc_block(out, o, type); break;
    default: type_a_block(out, o); break;
    }

    test_channel_lines(out, config);
    // Of the entries in the radio model table, only Type P has phone_items set.
    if (radio_model(type).phone_items) phone_number_lines(out, config);

    // Two systems to a page: the first block of a page starts with a form feed, the
    // second with an underline.
    bool new_page = type == RadioType::type_p;
    // With systems 1, 2 and 3 programmed, Type P prints a form feed, an underline, then a form
    // feed; the other types start with the underline, so their first system follows the options on
    // the same page.
    for (int n = 0; n < systems; ++n) {
        if (o.system_mode[n] == SystemMode::unused) continue;
        if (new_page) out << "\f";
        else out << "\r\n" << std::string(80, '_');
        print_to(out, "\r\n                                    System %d", n + 1);
        system_heading(out, config, n);
        print_system(out, config, type, n);
        // Flipped only after a block is printed; the continue above passes over it, so unused
        // slots do not upset the pairing.
        new_page = !new_page;
    }
    // Ends the last page, then pushes out whatever the stream still buffers.
    out << "\f";
    out.flush();
}

// A slot out of range writes nothing at all, not even the form feed. Unlike the full report, this
// does not skip a slot whose mode is unused.
void write_system_printout(std::ostream& out, const RadioConfiguration& config, RadioType type, int slot)
{
    if (slot < 0 || slot >= max_systems) return;
    print_to(out, "                                     System %d\r\n", slot + 1);
    system_heading(out, config, slot);
    print_system(out, config, type, slot);
    out << "\f";
    out.flush();
}

bool printer_check_and_header(Printer& printer, const std::string& date, const PrinterNotReadyPrompt& not_ready)
{
    // The prompt is asked only after a failed open, and each true answer leads to another try. An
    // empty prompt counts as giving up, which keeps the loop from spinning without anyone to ask.
    while (!printer.open()) {
        if (!not_ready || !not_ready()) return false;
    }
    // Written only once the open has succeeded; the printer is left open so that the caller can
    // print the report body after the header.
    write_printer_header(printer.stream(), date);
    return true;
}
