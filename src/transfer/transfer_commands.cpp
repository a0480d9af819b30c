#include "transfer/transfer_commands.h"

#include <ctime>
#include <optional>
#include <string>

#include "ctrlunit/unit_transfer.h"
#include "link/refreshing_line.h"
#include "link/sent_bytes.h"
#include "storage/image_backups.h"
#include "storage/config_file.h"
#include "storage/eeprom_map.h"
#include "codec/band_constants.h"
#include "codec/eeprom_codec.h"
#include "codec/eeprom_image.h"
#include "state/command_context.h"
#include "transfer/link_window.h"
#include "link/radio_transfer.h"
#include "model/radio_config.h"
#include "ui/keys.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace {

constexpr const char* text_config_lost = "Current Radio Configuration Will Be Lost.";
constexpr const char* text_invalid_types = "Error--Invalid radio types have been specified.";
constexpr const char* text_transferred = "Data was Transferred, Hit any key!";
constexpr const char* text_received = "Data was Received, Hit any key!";
constexpr const char* text_translating = "Translating Data...";
constexpr const char* text_verified = "Radio matches the Worksheet, Hit any key!";
constexpr const char* text_verify_radios_only = "Only a radio can be verified against the worksheet.";

constexpr int done_col = 5;
constexpr int type_a_systems = 10;

bool is_byte_radio(RadioType t) { return radio_model(t).link == LinkMethod::bytes; }

bool check_radio_type(const ProgramState& s)
{
    CheckResult r = radio_type_check(s.config, s.settings.radio_type, s.settings.system_count);
    if (!r.ok) ui::message_box(r.message);
    return r.ok;
}

// The listing of the image in EE2.dat, when the switch asks for it. A file
// that cannot be written is reported; the transfer goes on.
void dump_eeprom_map(const ProgramState& s)
{
    if (!s.settings.eeprom_map_dump) return;
    const std::optional<std::string> message = write_radio_eeprom_map(
        s.eeprom_image, s.settings.radio_type, s.config.options, std::nullopt, eeprom_map_file_name,
        s.disk.on_critical_error);
    if (message) ui::file_message_box(*message, eeprom_map_file_name);
}

// The last line of a transfer that went through: the text, a key, the window
// closed.
void finish(ui::Window w, const char* text)
{
    ui::write(w, 1, done_col, -1, text);
    ui::wait_key();
    ui::close(w);
}

// A failed transfer: its message (with the reason the port could not be
// opened under it, when it could not), then the window closed.
void fail(const CommandContext& cx, ui::Window w, const std::string& message, SerialLine* flush_line = nullptr)
{
    if (cx.port_trouble.empty()) {
        ui::message_box(message);
    } else {
        ui::message_box(message, cx.port_trouble);
    }
    ui::close(w);
    if (flush_line) flush_line->flush(flush_both);
}

// The image that went over the line, kept under backups/ with the worksheet
// it stands for. A backup that cannot be written is reported; nothing else
// changes.
void keep_backup(const CommandContext& cx, RadioType type, BackupDirection direction)
{
    const ProgramState& s = cx.state;
    if (s.files.start_directory.empty()) return;
    const std::vector<std::uint8_t> image(s.eeprom_image.bytes.begin(), s.eeprom_image.bytes.end());
    const auto trouble = keep_image_backup(s.files.start_directory, type, direction, image,
                                           data_file_image(s.config), std::time(nullptr));
    if (trouble) ui::message_box(*trouble);
}

// Reads the radio back after a write (or for the verify command) and compares
// every byte a write of `sent` sends. Nothing on a match; otherwise the text
// to show.
std::optional<std::string> verify_radio(ui::Window w, RadioType type, const EepromImage& sent, bool eight_systems,
                                        SerialLine& line)
{
    ui::clear(w);
    RefreshingLine shown(line, [] { ui::flush(); });
    LinkWindowProgress progress(w, type, LinkDirection::receive, shown);
    EepromImage held;
    TransferResult r = radio_model(type).link_check_before_read ? read_radio(shown, type, held, &progress)
                                                                 : receive_image(shown, type, held, &progress);
    if (!r.ok()) return std::string(r.failure);
    const std::vector<MemoryDifference> d =
        compare_sent_bytes(type, sent.bytes, held.bytes, eight_systems || r.eight_systems);
    if (!d.empty()) return verify_failed_text(type, d.front());
    return std::nullopt;
}

// The Type A question about systems in KDX group scan mode, which the radio
// does not have. Asked whatever the display prompts setting; true for Y.
bool ask_group_scan_conversion()
{
    ui::Window w = ui::create(6, 50, 19);
    ui::place(w, 10, 16);
    ui::border(w, 19, ui::Line::single);
    ui::show(w);
    ui::write(w, 0, 1, -1, "Radio contains system(s) defined as KDX - Scan.");
    ui::write(w, 2, 1, -1, "Would you like to convert to KDX - Standard?");
    ui::write(w, 5, 1, -1, "Press Y or N : ");
    bool yes = false;
    for (;;) {
        const int k = ui::wait_key();
        if (k == 'Y' || k == 'y') {
            yes = true;
            break;
        }
        if (k == 'N' || k == 'n') break;
        ui::beep();
    }
    ui::close(w);
    return yes;
}

// The checks, the confirmation and the encoding that come before any link
// traffic of a write. False when the write ends here.
bool prepare_write(const CommandContext& cx, bool prompted, RadioType type)
{
    ProgramState& s = cx.state;
    bool convert_group_scan = false;
    if (type == RadioType::type_a) {
        bool group_scan = false;
        for (int n = 0; n < type_a_systems; ++n) {
            const int mode = s.config.options.system_mode[n];
            if (mode == SystemMode::kdx_console) {
                ui::message_box(text_invalid_types);
                return false;
            }
            group_scan = group_scan || mode == SystemMode::kdx_group_scan;
        }
        if (group_scan) {
            if (!ask_group_scan_conversion()) return false;
            convert_group_scan = true;
        }
    }

    if (prompted && !ui::confirm(text_config_lost, false, true)) return false;

    s.eeprom_image.bytes.fill(0);
    EncodeResult encoded = encode_eeprom(s.config, type, s.eeprom_image, convert_group_scan);
    if (!encoded.ok) ui::message_box(encoded.message);
    // The conversion stays in the configuration for the systems the encoder
    // passed, even when a later check failed: the summary must show it.
    if (convert_group_scan) refresh_main_screen(cx);
    if (!encoded.ok) return false;

    dump_eeprom_map(s);
    return true;
}

void write_radio_configuration(const CommandContext& cx, bool prompted, RadioType type, SerialLine& line)
{
    if (!prepare_write(cx, prompted, type)) return;

    ui::Window w = open_link_window(prompted, LinkDirection::send, true, line);
    if (w == ui::no_window) return;

    RefreshingLine shown(line, [] { ui::flush(); });
    LinkWindowProgress progress(w, type, LinkDirection::send, shown);
    TransferResult r = send_image(shown, type, cx.state.eeprom_image, &progress);
    if (!r.ok()) {
        fail(cx, w, r.failure);
        return;
    }
    keep_backup(cx, type, BackupDirection::write);
    if (cx.state.settings.verify_after_write) {
        if (auto failed = verify_radio(w, type, cx.state.eeprom_image, r.eight_systems, line)) {
            fail(cx, w, *failed);
            return;
        }
        ui::clear(w);
    }
    if (is_byte_radio(type)) ui::clear(w);
    finish(w, text_transferred);
}

void read_radio_configuration(const CommandContext& cx, RadioType type, SerialLine& line)
{
    ProgramState& s = cx.state;
    // Types B/C radios send only the bytes they use: the rest stays 0. The
    // block radios' reads leave the sections they do not send as they were.
    if (is_byte_radio(type)) s.eeprom_image.bytes.fill(0);

    ui::Window w = open_link_window(true, LinkDirection::receive, radio_model(type).link_check_before_read, line);
    if (w == ui::no_window) return;

    RefreshingLine shown(line, [] { ui::flush(); });
    LinkWindowProgress progress(w, type, LinkDirection::receive, shown);
    TransferResult r = receive_image(shown, type, s.eeprom_image, &progress);
    if (!r.ok()) {
        // The block reads flush both queues; the byte read leaves them.
        fail(cx, w, r.failure, is_byte_radio(type) ? nullptr : &line);
        return;
    }

    if (is_byte_radio(type)) {
        ui::clear(w);
        ui::write(w, 1, done_col, -1, text_translating);
        ui::flush();
        dump_eeprom_map(s);
    } else {
        dump_eeprom_map(s);
        ui::clear(w);
    }
    DecodeResult decoded = decode_eeprom(s.eeprom_image, type, s.config, r.eight_systems);
    s.files.data_file = default_data_file_name;  // as "Clear Worksheet" does
    if (!decoded.notice.empty()) ui::message_box(decoded.notice);
    keep_backup(cx, type, BackupDirection::read);
    finish(w, text_received);
}

}  // namespace

void write_configuration_command(const CommandContext& cx, bool prompted, SerialLine& line)
{
    const RadioType type = cx.state.settings.radio_type;
    if (is_control_unit(type)) {
        control_unit_write(cx, prompted, line);
        return;
    }
    if (!check_radio_type(cx.state)) return;
    write_radio_configuration(cx, prompted, type, line);
}

void read_configuration_command(const CommandContext& cx, SerialLine& line)
{
    const RadioType type = cx.state.settings.radio_type;
    if (is_control_unit(type)) {
        control_unit_read(cx, line);
    } else {
        read_radio_configuration(cx, type, line);
    }
    refresh_main_screen(cx);
}

void verify_configuration_command(const CommandContext& cx, SerialLine& line)
{
    const ProgramState& s = cx.state;
    const RadioType type = s.settings.radio_type;
    if (is_control_unit(type)) {
        ui::message_box(text_verify_radios_only);
        return;
    }
    if (!check_radio_type(s)) return;
    RadioConfiguration worksheet = s.config;  // the encoder's conversions must not reach the worksheet
    EepromImage sent;
    EncodeResult encoded = encode_eeprom(worksheet, type, sent, false);
    if (!encoded.ok) {
        ui::message_box(encoded.message);
        return;
    }
    ui::Window w = open_link_window(true, LinkDirection::receive, radio_model(type).link_check_before_read, line);
    if (w == ui::no_window) return;
    // The link window has made the link check; the read-back begins after it.
    ui::clear(w);
    RefreshingLine shown(line, [] { ui::flush(); });
    LinkWindowProgress progress(w, type, LinkDirection::receive, shown);
    EepromImage held;
    TransferResult r = receive_image(shown, type, held, &progress);
    if (!r.ok()) {
        fail(cx, w, r.failure, is_byte_radio(type) ? nullptr : &line);
        return;
    }
    const std::vector<MemoryDifference> d = compare_sent_bytes(type, sent.bytes, held.bytes, r.eight_systems);
    if (!d.empty()) {
        fail(cx, w, verify_failed_text(type, d.front()));
        return;
    }
    ui::clear(w);
    finish(w, text_verified);
}
