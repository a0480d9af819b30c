// Writes the seed corpora of the fuzz targets into <dir>/<target>/ from the
// program's own writers: data files of formats 22, 12 and 13, text dumps, message
// files in both forms, settings files, command lines, a help file, window files,
// terminal input and encoded images of every radio type and control unit.
//
//   fuzz_seeds tests/fuzz/corpus
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codec/control_unit_image.h"
#include "codec/eeprom_codec.h"
#include "model/message_data.h"
#include "model/radio_config.h"
#include "model/text_field.h"
#include "sim/radio_sim.h"
#include "sim/unit_sim.h"
#include "sim/virtual_wire.h"
#include "link/radio_transfer.h"
#include "link/unit_link.h"
#include "fuzz/link_images.h"
#include "textform/text_form.h"
#include "storage/config_file.h"
#include "storage/message_file.h"
#include "worksheets/window_file_format.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Set once by main before the first seed is written. Every path that put builds starts from it, so
// no seed function may run earlier.
std::filesystem::path g_root;

// Writes one seed as <root>/<target>/<name>. The target's name is its directory, and missing
// parent directories are made on the way. A seed of the same name is replaced, so two seeds of one
// target need different names; seeds that are no longer produced stay on disk until somebody
// removes them.
void put(const std::string& target, const std::string& name, const Bytes& bytes)
{
    std::filesystem::create_directories(g_root / target);
    // Binary mode keeps 0x0A and 0x1A bytes exactly as given, which the image and file seeds
    // depend on.
    std::ofstream out(g_root / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Takes the string by its length, so embedded NULs are kept and no terminator is added.
Bytes text(const std::string& s) { return {s.begin(), s.end()}; }

// Puts the choice bytes a target consumes first ahead of the payload. Their number and order must
// follow that target's reads: the message file target, for one, takes three choices before the
// file's own bytes. One byte too many or too few shifts the whole payload.
Bytes prefixed(std::initializer_list<std::uint8_t> choices, const Bytes& rest)
{
    Bytes b(choices);
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

// Low byte first, whatever the host's order: 300 (0x012C) becomes 2C 01.
void put16(Bytes& b, int v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Appends the object's memory as it lies, so the seed follows the struct's layout and the host's
// byte order. A smaller size keeps only the leading part, which is how the shorter blocks of the
// earlier formats are made; size must not exceed sizeof(T), or the copy reads past the object.
template <typename T>
void put_block(Bytes& b, const T& block, std::size_t size = sizeof(T))
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&block);
    b.insert(b.end(), p, p + size);
}

// A configuration with a system of each family that every radio type accepts.
RadioConfiguration sample_configuration(bool with_corvane)
{
    RadioConfiguration c{};
    clear_configuration(c);
    c.options.home_system = 1;
    c.options.home_group = 1;
    write_text(c.options.notes, "BENCH RADIO 7");
    // The family arrays are indexed by system number and are not packed: the first system uses
    // kdx[0], the second conventional[1] and the third corvane[2]. Code that picks blocks out of
    // this sample relies on those indexes.
    c.options.system_mode[0] = SystemMode::kdx_group_scan;
    clear_system(c, 0);
    c.kdx[0].groups[0] = {1, 2, 0, 0, 0};
    c.kdx[0].channels[0].channel = 44;
    write_text(c.options.system_label[0], "NORTH");
    c.options.system_mode[1] = SystemMode::conventional;
    clear_system(c, 1);
    c.conventional[1].groups[0].channel = 300;
    if (with_corvane) {
        c.options.system_mode[2] = SystemMode::corvane_scan;
        clear_system(c, 2);
        CorvaneSystem& v = c.corvane[2];
        v.groups[0] = {1, 1, 2, 1, 0};
        v.home_repeater = 3;
        v.uid = 17;
        v.site_id = 9;
        v.home_channel = 101;
        v.status_channel = 102;
    }
    return c;
}

// Format 12: the same blocks as format 22, shorter.
Bytes format12_file(const RadioConfiguration& c)
{
    // Systems follow one another in number order with no index between them; only the mode in the
    // options block tells which kind of block comes next. A system whose mode is in none of the
    // three families adds nothing. The sample therefore gives one KDX, one conventional and one
    // Corvane block.
    Bytes b;
    put16(b, data_file_format_12);
    put_block(b, c.test_channels);
    put_block(b, c.options, format12_options_size);
    put_block(b, c.phone_numbers);
    for (int n = 0; n < max_systems; ++n) {
        int mode = c.options.system_mode[n];
        if (is_kdx_mode(mode)) put_block(b, c.kdx[n], format12_kdx_size);
        else if (is_conventional_mode(mode)) put_block(b, c.conventional[n], format12_conventional_size);
        else if (is_corvane_mode(mode)) put_block(b, c.corvane[n], format12_corvane_size);
    }
    return b;
}

// Format 13: 14 systems, earlier modes 0-1 KDX, 2 conventional, others unused.
Bytes format13_file(const RadioConfiguration& c)
{
    Bytes b;
    put16(b, data_file_format_13);
    put_block(b, c.test_channels);
    // The options block is built byte by byte at fixed offsets instead of being cut from today's
    // struct. Bytes not set below stay zero.
    Bytes options(format13_options_size, 0);
    // 800 is 0x0320, so the two bytes are 20 03, low byte first.
    options[0] = 800 & 0xFF;
    options[1] = 800 >> 8;
    options[6] = 3;
    const int early_modes[format13_systems] = {0, 2, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    // Each mode takes two bytes from offset 32, the high one left zero. The fourteenth is at 58
    // and 59, so the label at 60 follows directly.
    for (int n = 0; n < format13_systems; ++n) options[32 + 2 * n] = static_cast<std::uint8_t>(early_modes[n]);
    std::memcpy(&options[60], "OLD SITE", 8);
    std::memcpy(&options[172], "FORMAT 13 NOTES", 15);
    b.insert(b.end(), options.begin(), options.end());
    put_block(b, c.phone_numbers);
    // The blocks must agree with the modes written above. Systems 1 and 3 (modes 0 and 1) both get
    // the sample's only KDX block, system 2 gets its conventional groups, and the systems with
    // mode 9 get nothing.
    for (int n = 0; n < format13_systems; ++n) {
        if (early_modes[n] <= 1) {
            put16(b, 0);
            put_block(b, c.kdx[0], format12_kdx_size);
        } else if (early_modes[n] == 2) {
            // These two bytes are part of format13_conventional_size, hence the size less 2 for
            // the groups that follow.
            put16(b, 0);
            put_block(b, c.conventional[1].groups, format13_conventional_size - 2);
        }
    }
    return b;
}

// An EEPROM text dump of an earlier release: two header lines, then each byte as
// two characters '@' + nibble (a long dump puts the low nibble first).
Bytes text_dump(const EepromImage& image, bool long_dump)
{
    std::string s = "RADIO.DAT  12/24/26\r\nDUMP NOTES\r\n";
    // A long dump holds every section in full. A short one leaves out section 0 and holds the
    // first half of each other section.
    const int first = long_dump ? 0 : 1;
    const int per_section = long_dump ? eeprom_section_size : eeprom_section_size / 2;
    for (int sec = first; sec < eeprom_sections; ++sec) {
        for (int i = 0; i < per_section; ++i) {
            const std::uint8_t v = image.section(sec)[i];
            // A nibble becomes a character from '@' (0) to 'O' (15). The byte 0x4B gives 'D' for
            // its high nibble and 'K' for its low one: "DK" in a short dump, "KD" in a long one.
            const char lo = static_cast<char>('@' + (v & 0x0F)), hi = static_cast<char>('@' + (v >> 4));
            s += long_dump ? std::string{lo, hi} : std::string{hi, lo};
        }
    }
    return text(s);
}

// Encodes the sample for one radio type, leaving the Corvane system out for Type A. A third test
// channel whose number is 0, as in the default argument, leaves the sample's own in place. If the
// encoder refuses, the message goes to stderr and the image is returned as it stands.
EepromImage encoded(RadioType type, TestChannel third_test_channel = {})
{
    RadioConfiguration c = sample_configuration(type != RadioType::type_a);
    if (third_test_channel.test_channel != 0) c.test_channels[2] = third_test_channel;
    EepromImage image{};
    EncodeResult r = encode_eeprom(c, type, image);
    if (!r.ok) std::fprintf(stderr, "seed for type %d not encoded: %s\n", static_cast<int>(type), r.message.c_str());
    return image;
}

Bytes image_bytes(const EepromImage& image) { return {image.bytes.begin(), image.bytes.end()}; }

void data_file_seeds()
{
    const RadioConfiguration c = sample_configuration(true);
    RadioConfiguration cleared{};
    clear_configuration(cleared);
    const Bytes f22 = data_file_image(c);
    const Bytes f12 = format12_file(c);
    const Bytes f13 = format13_file(c);
    const Bytes empty22 = data_file_image(cleared);
    const Bytes dump = text_dump(encoded(RadioType::type_a), false);
    put("data_file", "format22", f22);
    put("data_file", "format12", f12);
    put("data_file", "format13", f13);
    // Ten bytes off the end make a file that stops inside its last block.
    put("data_file", "format22_short", Bytes(f22.begin(), f22.end() - 10));
    put("data_file_read", "format22_whole", prefixed({0, 2, 0, 0}, f22));
    put("data_file_read", "format13_dialog", prefixed({1, 1, 0, 0}, f13));
    put("data_file_read", "format12_system", prefixed({2, 3, 1, 5}, f12));
    put("data_file_read", "cleared", prefixed({0, 0, 0, 0}, empty22));
    put("data_file_read", "dump_short", prefixed({0, 1, 0, 0}, dump));
    // The choice is an index into the text dump target's table of radio types: 1 is Type A, which
    // goes with the short form, and 2 is Type B, which goes with the long one.
    put("text_dump", "short", prefixed({1}, dump));
    put("text_dump", "long", prefixed({2}, text_dump(encoded(RadioType::type_b), true)));
}

void message_file_seeds()
{
    ControlUnitMessages m{};
    m.header.turn_off_delay = 3;
    m.header.status_key = 1;
    std::memcpy(m.header.note, "DISPATCH", 8);
    // Message texts are fixed fields of ten characters, padded with spaces and copied without a
    // terminator. A new text must be padded to the full ten.
    std::memcpy(m.systems[0].group_message[0], "FIRE ONE  ", 10);
    std::memcpy(m.systems[2].group_message[10], "ALL CALL  ", 10);
    std::memcpy(m.status.status_message[1], "EN ROUTE  ", 10);
    // The binary form is the marker byte followed by the message struct's memory.
    Bytes binary{cu_file_marker};
    put_block(binary, m);
    put("message_file", "binary", prefixed({0, 0, 0}, binary));
    // Mode 2 is the one-system read. The target adds 1 to the other two choices, so 0 and 4 stand
    // for source system 1 and target system 5.
    put("message_file", "binary_system", prefixed({2, 0, 4}, binary));
    put("message_file", "binary_short", prefixed({1, 0, 0}, Bytes(binary.begin(), binary.begin() + 300)));
    // The literal is split after \x13 because a hex escape takes in every hex digit that follows:
    // joined up, the 0 of "0,FIRE ONE" would become part of the escape.
    const std::string text_form = "Control unit messages, earlier release\r\nC\x13"
                                  "0,FIRE ONE  \r\n1,FIRE TWO  \r\n10,EMS       \r\n159,LAST      \r\n"
                                  "XTHE NOTE OF THE UNIT\r\n\x1a";
    put("message_file", "text_form", prefixed({0, 0, 0}, text(text_form)));

    ControlUnitImage image{};
    encode_control_unit_image(m, RadioType::corvane_control_unit, image);
    put("control_unit_image", "corvane", Bytes(image.bytes.begin(), image.bytes.end()));
    encode_control_unit_image(m, RadioType::kdx_control_unit, image);
    put("control_unit_image", "kdx", Bytes(image.bytes.begin(), image.bytes.end()));
}

void codec_seeds()
{
    // The Type P target takes the bare image. The other two take a choice byte first, and for the
    // shared B and C target 0 goes with a Type B image and 1 with a Type C one.
    put("codec_type_p", "sample", image_bytes(encoded(RadioType::type_p)));
    put("codec_type_a", "sample", prefixed({0}, image_bytes(encoded(RadioType::type_a))));
    put("codec_type_a", "eight", prefixed({3}, image_bytes(encoded(RadioType::type_a))));
    put("codec_type_bc", "type_b", prefixed({0}, image_bytes(encoded(RadioType::type_b))));
    put("codec_type_bc", "type_c", prefixed({1}, image_bytes(encoded(RadioType::type_c))));
    // Test channels whose code has a zero remainder byte, once read back as none.
    put("codec_type_a", "test_channel_17_offset", prefixed({0}, image_bytes(encoded(RadioType::type_a, {17, 1}))));
    put("codec_type_bc", "test_channel_81_offset", prefixed({0}, image_bytes(encoded(RadioType::type_b, {81, 1}))));
}

void small_text_seeds()
{
    put("settings_file", "colour_type_b", text("0122/home/tech/radios"));
    put("settings_file", "com2_mono", text("1014"));
    put("settings_file", "spaces", text("01\t3  dir with space\r\n"));
    // The strings with NULs inside are given an explicit length, since a std::string made from the
    // literal alone would end at its first NUL, here before the first character. Change the length
    // together with the text.
    put("command_line", "file_and_switches", text(std::string("\0radio.dat\0/n\0/c2\0/p\0/L", 24)));
    put("command_line", "path_first", text(std::string("\1/home/me/unit.dat\0/h\0/e\0/c", 27)));
    put("command_line", "help", text(std::string("\0--version\0--help", 17)));
    // The label and its NUL are the first four bytes, and the help file starts right after them.
    // The label names the second record, so the lookup has to pass over the first.
    put("help_text", "second_record", text(std::string("MHZ\0", 4) +
                                               "General\r\nArrow keys move.\r\n\r\nMHZ\r\nBand: 800 or 900.\r\n"
                                               "Second line.\r\n\r\nTx Time\nTime-out.\n\x1a"));
    put("help_text", "no_blank_end", text(std::string("Last\0", 5) + "Last\nonly line"));
    // The leading zero means no taught sequences. Near the end a lone Escape is followed by FF 50,
    // a wait of 80 ms; that is longer than the target's 40 ms Escape delay, so the Escape is
    // settled before the x arrives.
    put("key_parser", "keys", text(std::string("\0abc\x1b[A\x1bOP\x1b[13;5u\x1b[27;5;13~\xc3\xa9\x1b\xff\x50x\r\n\x7f", 37)));
    put("key_parser", "taught", text(std::string("\x01\x02\x1bZ\x01\x3b\x1bZ\x1b[[B\x1b[1;5C\xff\x01\x1bq", 20)));
}

void window_file_seeds()
{
    winfile::WindowImage w;
    w.rows = 3;
    w.columns = 12;
    w.screen_row = 5;
    w.screen_column = 10;
    w.interior_role = 3;
    w.border = true;
    const std::uint8_t box[winfile::box_count] = {0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC, 0xCC, 0xB9, 0xCE};
    std::memcpy(w.box.data(), box, sizeof box);
    w.border_role = 4;
    w.titles[0] = {"INFO", 2, 5};
    w.titles[1] = {"F1", 1, 6};
    w.cursor_shown = true;
    w.cursor_row = 1;
    w.cursor_column = 2;
    // One cell for each position, 3 rows by 12 columns. The count must be changed with the rows
    // and columns.
    w.cells.resize(36);
    for (std::size_t i = 0; i < w.cells.size(); ++i) w.cells[i] = {static_cast<std::uint8_t>('A' + i % 26), 0x1F};
    put("window_file", "bordered", winfile::write_window_file(w));
    w.border = false;
    w.show = false;
    w.rows = 1;
    w.columns = 80;
    w.screen_row = 24;
    w.screen_column = 0;
    w.titles = {};
    // Again rows times columns, now 1 by 80.
    w.cells.assign(80, winfile::Cell{});
    put("window_file", "bottom_row", winfile::write_window_file(w));
}

// The far end's side of a conversation, as the link target replays it: what the
// simulator sent before the PC's first character and after each one.
class RecordingPort : public SimPort {
public:
    explicit RecordingPort(SimPort& inner) : inner_(inner) {}
    // A result of 0 or more is a character from the PC and opens a new piece; a negative one is no
    // character and opens none. A character the simulator doesn't answer leaves an empty piece
    // behind, which keeps the later answers lined up with the characters that caused them.
    int get(int timeout_ms) override
    {
        const int c = inner_.get(timeout_ms);
        if (c >= 0) pieces.emplace_back();
        return c;
    }
    void send(std::uint8_t c) override
    {
        pieces.back().push_back(c);
        inner_.send(c);
    }
    void stop() override { inner_.stop(); }
    bool stopped() const override { return inner_.stopped(); }

    // Starts with one empty piece, so send has a piece to add to before the first character
    // arrives. That piece is what the scripted line says on construction.
    std::vector<Bytes> pieces{1};

private:
    SimPort& inner_;
};

// What `sim` sends while the PC side runs `exchange` on an in-memory line.
template <class Sim, class Exchange>
std::vector<Bytes> record(Sim& sim, Exchange exchange)
{
    // Declared before the wire because the device's callback writes to it by reference, so it has
    // to outlive the wire.
    std::vector<Bytes> pieces;
    VirtualWire wire(9600);
    wire.play([&](SimPort& port) {
        RecordingPort rec(port);
        sim.serve(rec);
        // Copied only once serve has returned. That is why the caller stops the device before it
        // hands the pieces back.
        pieces = rec.pieces;
    });
    exchange(wire.pc());
    wire.stop_device();
    return pieces;
}

// Packs a conversation in the form the link target's say_next_piece unpacks: a length, then that
// many bytes, where 255 means that the piece goes on. A piece of 300 bytes becomes 255 with 255
// bytes, then 45 with 45 bytes.
Bytes link_script(int operation, int type_index, const std::vector<Bytes>& pieces)
{
    Bytes script{static_cast<std::uint8_t>(operation), static_cast<std::uint8_t>(type_index)};
    for (const Bytes& piece : pieces) {
        std::size_t at = 0;
        for (;;) {
            const std::size_t n = std::min<std::size_t>(piece.size() - at, 255);
            script.push_back(static_cast<std::uint8_t>(n));
            script.insert(script.end(), piece.begin() + static_cast<long>(at), piece.begin() + static_cast<long>(at + n));
            at += n;
            // A piece of exactly 255 bytes still needs a closing length of 0, or the next piece
            // would be joined to it. An empty piece is a single 0.
            if (n != 255) break;
        }
    }
    return script;
}

void link_seeds()
{
    // type_index is the position in the link target's own table of radio types and must follow
    // that table's order.
    const struct {
        const char* name;
        int type_index;
        RadioType type;
        SimRadio sim;
    } radios[] = {
        {"type_p", 0, RadioType::type_p, SimRadio::type_p},
        {"type_a", 1, RadioType::type_a, SimRadio::type_a},
        {"type_b", 2, RadioType::type_b, SimRadio::type_bc},
    };
    for (const auto& r : radios) {
        for (int operation = 0; operation < 2; ++operation) {
            // A read and a write of each method, small as seeds go.
            if ((r.type == RadioType::type_p && operation == 0) || (r.type == RadioType::type_a && operation == 1))
                continue;
            SimOptions options;
            options.radio = r.sim;
            RadioSim sim(options);
            sim.set_image(encoded(r.type));
            const std::vector<Bytes> pieces = record(sim, [&](SerialLine& line) {
                EepromImage image{};
                // The same fill as the link target uses, so on replay the PC sends the bytes the
                // simulator was answering when it was recorded.
                fuzz::fill_link_image(image);
                TransferResult t = operation == 0 ? read_radio(line, r.type, image, nullptr)
                                                  : write_radio(line, r.type, image, nullptr);
                if (!t.ok()) std::fprintf(stderr, "link seed %s: %s\n", r.name, t.failure);
            });
            put("link", std::string(operation == 0 ? "read_" : "write_") + r.name, link_script(operation, r.type_index, pieces));
        }
    }
    for (int operation = 2; operation < 4; ++operation) {
        UnitSimOptions options;
        options.unit = RadioType::corvane_control_unit;
        ControlUnitSim sim(options);
        const std::vector<Bytes> pieces = record(sim, [&](SerialLine& line) {
            ControlUnitImage image{};
            fuzz::fill_link_image(image);
            CuLinkResult t = control_unit_handshake(line);
            if (t == CuLinkResult::ok)
                t = operation == 2 ? read_control_unit_pages(line, image, {}) : write_control_unit_pages(line, image, {});
            if (t != CuLinkResult::ok) std::fprintf(stderr, "link seed unit: %d\n", static_cast<int>(t));
        });
        // The type byte is 0 because the target ignores the radio type for the unit operations,
        // but it must still be there to be read.
        put("link", operation == 2 ? "unit_read" : "unit_write", link_script(operation, 0, pieces));
    }
}

// Text form documents as the program exports them, one per radio type and unit.
void textform_seeds()
{
    const struct {
        const char* name;
        int choice;
        RadioType type;
    } radios[] = {{"type_p", 0, RadioType::type_p}, {"type_a", 1, RadioType::type_a}};
    for (const auto& r : radios) {
        // As the worksheets would accept it.
        RadioConfiguration c = sample_configuration(false);
        // Turns the sample's group scan system into a standard one, with the home repeater and
        // scan weighting set to go with it.
        c.options.system_mode[0] = SystemMode::kdx_standard;
        c.kdx[0].home_repeater = 1;
        c.kdx[0].scan_weighting = 1;
        put("textform", r.name, prefixed({static_cast<std::uint8_t>(r.choice)}, text(textform::export_configuration(c, r.type))));
    }
    ControlUnitMessages m{};
    set_default_messages(m);
    std::memcpy(m.systems[1].group_message[0], "FIRE ONE  ", 10);
    put("textform", "corvane_unit", prefixed({5}, text(textform::export_control_unit(m, RadioType::corvane_control_unit))));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    // Has to come before the seed functions, which take no directory of their own. They don't
    // depend on one another, so their order is free.
    g_root = argv[1];
    data_file_seeds();
    message_file_seeds();
    codec_seeds();
    small_text_seeds();
    window_file_seeds();
    link_seeds();
    textform_seeds();
    return 0;
}
