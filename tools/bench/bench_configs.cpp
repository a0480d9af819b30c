/*
 * Builds fixed, fully populated test data in memory and, on request, saves it as one data file per
 * benchmarked type. full_configuration starts from a cleared radio configuration, gives each
 * system a mode in rotation and passes it to the fill function for that mode. full_unit_messages
 * does the same job for control units by writing group texts over the defaults. write_bench_files
 * picks one of the two builders for each entry of bench_types and stops at the first file it
 * cannot write.
 */
#include "bench_configs.h"

#include <cstdio>

#include "model/text_field.h"
#include "storage/config_file.h"
#include "storage/message_file.h"

namespace {

void fill_kdx(KdxSystem& k, int n)
{
    // Gives 1 for an even index and 2 for an odd one. When KDX systems fall on indexes 0, 3 and 6
    // they get 1, 2 and 1; when they fall on 0, 2 and 4 they all get 1.
    k.home_repeater = static_cast<std::int16_t>(1 + n % 2);
    k.scan_weighting = 2;
    k.channels[0].channel = 301;
    k.channels[1].channel = 455;
    k.channels[1].offset = 1;
    for (int g = 0; g < 2; ++g) {
        k.groups[g].decode_id = static_cast<std::int16_t>(10 + g);
        k.groups[g].encode_id = static_cast<std::int16_t>(20 + g);
        k.groups[g].call_light = 1;
    }
}

void fill_conventional(ConventionalSystem& s)
{
    ConventionalGroup& g = s.groups[0];
    g.channel = 612;
    g.rx_cg_value = 67;
    write_text(g.rx_cg_type, cg_tone);
    g.horn = 1;
}

void fill_corvane(CorvaneSystem& v, int n)
{
    v.groups[0].decode_id = 100;
    v.groups[0].encode_id = 101;
    v.home_repeater = 7;
    // The index keeps the uid different in each Corvane system: index 2 gets 4002, index 5 gets
    // 4005.
    v.uid = static_cast<std::int16_t>(4000 + n);
    v.status_channel = 800;
    v.home_channel = 801;
    v.site_id = 9;
}

}  // namespace

RadioConfiguration full_configuration(RadioType type)
{
    RadioConfiguration c{};
    clear_configuration(c);
    apply_scan_mode_rule(c.options, type);
    c.options.home_system = 1;
    c.options.home_group = 1;
    c.options.transmit_timeout = 2.5;
    const int families = type == RadioType::type_a ? 2 : 3;  // Type A takes no Corvane system
    for (int n = 0; n < system_count_of(type); ++n) {
        char label[32];
        std::snprintf(label, sizeof label, "SYSTEM %d", n + 1);
        write_text(c.options.system_label[n], label);
        // With three families, indexes 0 to 3 become KDX, conventional, Corvane and KDX again.
        // With two, index 2 is already KDX again and the default case is not reached.
        switch (n % families) {
        case 0:
            // The mode is stored before clear_system and the fill comes last, so the filled values
            // are the ones that remain.
            c.options.system_mode[n] = SystemMode::kdx_standard;
            clear_system(c, n);
            fill_kdx(c.kdx[n], n);
            break;
        case 1:
            c.options.system_mode[n] = SystemMode::conventional;
            clear_system(c, n);
            fill_conventional(c.conventional[n]);
            break;
        default:
            c.options.system_mode[n] = SystemMode::corvane;
            clear_system(c, n);
            fill_corvane(c.corvane[n], n);
            break;
        }
    }
    return c;
}

ControlUnitMessages full_unit_messages()
{
    ControlUnitMessages m{};
    // The defaults go in first; the loop and the note below then replace only the group messages
    // and header.note.
    set_default_messages(m);
    for (int s = 0; s < cu_systems; ++s) {
        for (int g = 0; g < cu_groups; ++g) {
            char text[32];
            std::snprintf(text, sizeof text, "GROUP %d-%d", s + 1, g + 1);
            set_slot_text(m.systems[s].group_message[g], cu_text_size, text);
        }
    }
    set_slot_text(m.header.note, cu_note_size, "FLEET UNITS, EVERY GROUP NAMED");
    return m;
}

bool write_bench_files(const std::string& dir, std::string& error)
{
    for (const BenchType& t : bench_types) {
        const std::string path = dir + "/" + t.cli_name + ".dat";
        if (t.control_unit) {
            // The messages do not depend on the type, so kdx-unit.dat and corvane-unit.dat are
            // written from the same content.
            if (!write_control_unit_file(full_unit_messages(), path).ok) {
                error = "cannot write " + path;
                return false;
            }
        } else {
            const ConfigFileResult r = write_configuration_file(full_configuration(t.type), path);
            if (!r.ok) {
                error = "cannot write " + path + ": " + r.message;
                return false;
            }
        }
    }
    return true;
}
