// Import of a radio configuration's text form: reading the document into a cleared
// configuration, then the checks of the worksheets and the encoder.
#include <cstring>

#include "checks/config_worksheet_checks.h"
#include "checks/conventional_worksheet_checks.h"
#include "checks/corvane_worksheet_checks.h"
#include "checks/kdx_worksheet_checks.h"
#include "codec/eeprom_checks.h"
#include "textform/form_fields.h"
#include "textform/form_reader.h"
#include "textform/form_tree.h"
#include "textform/form_values.h"
#include "textform/text_form.h"

namespace textform {

namespace {

// Matches the key text exactly against one field table. Null means the table has no such key,
// which the callers turn into an "unknown key" problem or a try at the row lists. The pointer goes
// into a static table, so it outlives the call.
const FormField* find_field(FormFieldList fields, const std::string& key)
{
    for (const FormField& f : fields) {
        if (key == f.key) return &f;
    }
    return nullptr;
}

// Two steps can fail, and each leaves a problem under the same path: scalar() reports a list, a
// map or a missing value itself, while parse_value() hands back a text that is reported here. When
// scalar() refuses, the record is not touched. The row counts from 0 and matters only for fields
// with a stride.
void read_value(FormReader& r, const KeyEntry& e, const std::string& path, unsigned char* base, const FormField& f,
                int row = 0, bool number_kill = false)
{
    std::string text;
    if (!r.scalar(e.value, path, text)) return;
    if (auto problem = parse_value(text, base, f, row, number_kill)) r.problem(path, e.value, *problem);
}

// Serves both option blocks. The kept flag turns the test of type_offers() round, so that an
// option is accepted in just one of the two blocks for a given radio type.
void read_options(FormReader& r, const YAML::Node& node, RadioOptions& o, RadioType type, bool kept)
{
    const std::string path = kept ? "kept_options" : "options";
    for (const KeyEntry& e : r.entries(node, path)) {
        const std::string child = path + "." + e.key;
        // The notes have no OptionId, so type_offers() could not judge them and they are read
        // before the table search. Under kept_options they fall through to "unknown key", as the
        // table does not list them.
        if (!kept && e.key == notes_form_field().key) {
            read_value(r, e, child, bytes_of(o), notes_form_field());
            continue;
        }
        const OptionFormField* found = nullptr;
        for (int i = 0; i < option_form_field_count(); ++i) {
            // The search goes by the written key and not by the OptionId name, because the two
            // differ for kill_option, which is written kill_setting.
            if (e.key == option_form_fields()[i].field.key) found = &option_form_fields()[i];
        }
        if (!found) {
            r.problem(child, e.key_node, "unknown key");
        } else if (type_offers(type, found->id) == kept) {
            r.problem(child, e.key_node,
                      kept ? std::string("is an option of a ") + radio_type_name(type) + " radio: set it under options"
                           : std::string("a ") + radio_type_name(type) + " radio has no such option");
        } else {
            // Row 0 is spelled out only to reach the last parameter: the kill setting is parsed
            // with number_kill on for kept_options and off for options.
            read_value(r, e, child, bytes_of(o), found->field, 0, kept);
        }
    }
}

// A list of rows, each a map of the fields of one row.
void read_rows(FormReader& r, const YAML::Node& node, const std::string& path, int max_rows, unsigned char* base,
               FormFieldList fields, const char* what)
{
    // A key with nothing after it counts as an empty list, so the rows keep the values they had
    // before.
    if (node.IsNull()) return;
    if (!node.IsSequence()) {
        r.problem(path, node, "must be a list");
        return;
    }
    for (std::size_t i = 0; i < node.size(); ++i) {
        // Paths count rows from 1 while the record counts from 0: the third list item is reported
        // as [3] and stored with row 2.
        const std::string row_path = path + "[" + std::to_string(i + 1) + "]";
        // Tested before anything of the row is read, since the row number becomes an offset into
        // an array of max_rows. Reading stops at the first row too many, so a list of 25 for 20
        // channel slots gives one problem, at [21].
        if (static_cast<int>(i) >= max_rows) {
            r.problem(row_path, node[i], "there are only " + std::to_string(max_rows) + " " + what);
            break;
        }
        // entries() remembers the lines of keys only. Remembering the list item too lets a later
        // message about a field the row leaves out point at the row.
        r.remember(row_path, node[i]);
        for (const KeyEntry& e : r.entries(node[i], row_path)) {
            const std::string child = row_path + "." + e.key;
            if (const FormField* f = find_field(fields, e.key)) read_value(r, e, child, base, *f, static_cast<int>(i));
            else r.problem(child, e.key_node, "unknown key");
        }
    }
}

// The position in the mode list is the number stored in system_mode, so the loop index is the
// result. The name must match exactly; -1 means no mode has it.
int mode_by_name(const std::string& name)
{
    for (int mode = 0; mode < system_mode_count; ++mode) {
        if (name == mode_list_name(mode)) return mode;
    }
    return -1;
}

// Reads one system in two passes over its keys. The mode comes first, wherever it stands in the
// map, because it decides which record is filled and which keys are allowed. Without a valid mode
// the other keys are not looked at, so they add no follow-on problems.
void read_system(FormReader& r, const KeyEntry& entry, const std::string& path, RadioConfiguration& config, int n)
{
    // Called once and kept for both passes, as a second call would report duplicate keys again.
    // mode_entry points into this vector.
    const std::vector<KeyEntry> keys = r.entries(entry.value, path);
    const KeyEntry* mode_entry = nullptr;
    for (const KeyEntry& e : keys) {
        if (e.key == "mode") mode_entry = &e;
    }
    if (!mode_entry) {
        // There is no mode value to point at, so the problem takes the line of the system's own
        // key.
        r.problem(path, entry.key_node, "missing mode");
        return;
    }
    std::string name;
    if (!r.scalar(mode_entry->value, path + ".mode", name)) return;
    const int mode = mode_by_name(name);
    if (mode < 0) {
        r.problem(path + ".mode", mode_entry->value,
                  "must be KDX - Standard, KDX - Group Scan, KDX - Console, Conventional, Corvane, "
                  "Corvane - Scan or Corvane Console");
        return;
    }
    config.options.system_mode[n] = static_cast<std::int16_t>(mode);
    // Has to come before the second pass, which writes over what this sets. Keys the document
    // leaves out keep the values set here.
    clear_system(config, n);

    unsigned char* base = nullptr;
    FormFieldList head{nullptr, 0};
    // The comma joins both assignments under one if, so base and head change together. When no
    // family matches, base stays null and the tests below send each key other than mode to the
    // "unknown key" branch.
    if (is_kdx_mode(mode)) base = bytes_of(config.kdx[n]), head = kdx_head_fields();
    if (is_corvane_mode(mode)) base = bytes_of(config.corvane[n]), head = corvane_head_fields();
    if (is_conventional_mode(mode)) base = bytes_of(config.conventional[n]), head = conventional_tail_fields();

    for (const KeyEntry& e : keys) {
        const std::string child = path + "." + e.key;
        if (e.key == "mode") continue;
        if (e.key == "system_label" && base) {
            // The label lies in the options block and not in the system record, so it has no entry
            // in the head tables. This field describes it with offset 0 from the label of slot n,
            // and takes one character less than the buffer holds.
            FormField label{"system_label", ValueKind::text, 0, system_label_size, system_label_size - 1};
            read_value(r, e, child, bytes_of(config.options.system_label[n]), label);
        } else if (const FormField* f = base ? find_field(head, e.key) : nullptr) {
            read_value(r, e, child, base, *f);
        } else if (e.key == "channels" && is_kdx_mode(mode)) {
            read_rows(r, e.value, child, kdx_channel_count, base, kdx_channel_fields(), "channel slots");
        } else if (e.key == "groups" && is_kdx_mode(mode)) {
            // The key groups is shared by the three families, each with its own row count and row
            // table, so the mode must pick the branch.
            read_rows(r, e.value, child, kdx_group_count, base, kdx_group_fields(), "groups");
        } else if (e.key == "groups" && is_corvane_mode(mode)) {
            read_rows(r, e.value, child, corvane_group_count, base, corvane_group_fields(), "groups");
        } else if (e.key == "groups" && is_conventional_mode(mode)) {
            read_rows(r, e.value, child, conventional_group_count, base, conventional_group_fields(), "groups");
        } else {
            r.problem(child, e.key_node, std::string("unknown key for a ") + mode_list_name(mode) + " system");
        }
    }
}

void read_systems(FormReader& r, const YAML::Node& node, RadioConfiguration& config, RadioType type)
{
    const int count = system_count_of(type);
    // The indexed form gives paths such as systems[2], the same shape system_path() builds, so
    // that later checks find the lines remembered here.
    for (const KeyEntry& e : r.entries(node, "systems", true)) {
        const std::string path = "systems[" + e.key + "]";
        auto number = whole_number(e.key, 1, count);
        // The key is the system number as text, from 1 to the count for this radio type. A number
        // outside that range is refused before it can become an index; key 3 fills slot 2.
        if (!number) {
            r.problem(path, e.key_node, std::string("a ") + radio_type_name(type) + " radio has systems 1 to " +
                                            std::to_string(count));
            continue;
        }
        read_system(r, e, path, config, static_cast<int>(*number) - 1);
    }
}

// Gathers the top-level nodes first and then reads them in a fixed order, so the order of keys in
// the document does not matter. That order counts for the band and the test channels.
void read_configuration(FormReader& r, const YAML::Node& root, RadioConfiguration& config, RadioType type)
{
    std::map<std::string, YAML::Node> top;
    for (const KeyEntry& e : r.entries(root, "")) {
        if (e.key == "radio_type" || e.key == "options" || e.key == "kept_options" || e.key == "test_channels" ||
            e.key == "phone_numbers" || e.key == "systems") {
            top[e.key] = e.value;
        } else {
            r.problem(e.key, e.key_node, "unknown key");
        }
    }
    if (!top.count("radio_type")) r.problem_at_line("radio_type", 1, "missing radio_type");
    else read_radio_type(r, top["radio_type"], type);

    if (top.count("options")) read_options(r, top["options"], config.options, type, false);
    if (top.count("kept_options")) read_options(r, top["kept_options"], config.options, type, true);
    // Needs the band from the options, and has to run before test_channels is read, or it would
    // overwrite the document's rows.
    if (config.options.band != 800) reset_test_channels(config, config.options.band);
    if (top.count("test_channels")) {
        read_rows(r, top["test_channels"], "test_channels", test_channel_count, bytes_of(config.test_channels),
                  test_channel_fields(), "test channels");
    }
    if (top.count("phone_numbers")) {
        read_rows(r, top["phone_numbers"], "phone_numbers", phone_number_count, bytes_of(config.phone_numbers),
                  phone_number_fields(), "phone numbers");
    }
    if (top.count("systems")) read_systems(r, top["systems"], config, type);
}

// ---------------------------------------------------------------------------
// Where the acceptance and encoder checks point.

std::string system_path(int slot) { return "systems[" + std::to_string(slot + 1) + "]"; }

// Turns a worksheet field number into the path of its key. The numbers depend on the layout, so
// kdx_field_ref() first maps them to an item that does not.
std::string kdx_path(int slot, bool type_a, int field)
{
    const std::string sys = system_path(slot);
    const KdxFieldRef ref = kdx_field_ref(type_a, field);
    if (ref.item == KdxItem::none) return sys;
    if (ref.item == KdxItem::label) return sys + ".system_label";
    const int item = static_cast<int>(ref.item);
    const int channel = static_cast<int>(KdxItem::channel), group = static_cast<int>(KdxItem::group_encode);
    // The higher range is tested first, as group items would also pass the channel test. The
    // distance from the first item of a range is the index into its table, so the tables must list
    // their fields in the order of KdxItem.
    if (item >= group) {
        return sys + ".groups[" + std::to_string(ref.index + 1) + "]." + kdx_group_fields().fields[item - group].key;
    }
    if (item >= channel) {
        return sys + ".channels[" + std::to_string(ref.index + 1) + "]." +
               kdx_channel_fields().fields[item - channel].key;
    }
    for (const FormField& f : kdx_head_fields()) {
        // The table holds numbers of the full layout while field may belong to the type A layout,
        // so the comparison is made on items and not on numbers.
        if (kdx_field_ref(false, f.worksheet_field).item == ref.item) return sys + "." + f.key;
    }
    return sys;
}

std::string corvane_path(int slot, int field)
{
    const std::string sys = system_path(slot);
    if (field >= corvane_field::first_group) {
        // Group fields are numbered in blocks of per_group. For first_group + per_group + 2 the
        // quotient is 1 and the remainder 2, which gives groups[2].decode_id.
        const int g = (field - corvane_field::first_group) / corvane_field::per_group;
        const int item = (field - corvane_field::first_group) % corvane_field::per_group;
        return sys + ".groups[" + std::to_string(g + 1) + "]." + corvane_group_fields().fields[item].key;
    }
    for (const FormField& f : corvane_head_fields()) {
        if (f.worksheet_field == field) return sys + "." + f.key;
    }
    return sys;
}

std::string conventional_path(int slot, int field)
{
    const std::string sys = system_path(slot);
    int group = 0, item = 0;
    // The group comes back counted from 1 and goes into the path as it is, while the item counts
    // from 0 and indexes the table.
    if (conventional_grid_field(field, group, item)) {
        return sys + ".groups[" + std::to_string(group) + "]." + conventional_group_fields().fields[item].key;
    }
    for (const FormField& f : conventional_tail_fields()) {
        if (f.worksheet_field == field) return sys + "." + f.key;
    }
    return sys;
}

// The system a configuration-wide message names ("... in system 3."), or -1.
int system_in_message(const std::string& message)
{
    // Leaving out the first letter matches both "System" and "system".
    if (message.find("ystem") == std::string::npos) return -1;
    // Takes the last run of digits. For "in system 12." end stops on the 2, start moves back to
    // the 1, and the result is slot 11.
    const std::size_t end = message.find_last_of("0123456789");
    if (end == std::string::npos) return -1;
    std::size_t start = end;
    while (start > 0 && message[start - 1] >= '0' && message[start - 1] <= '9') --start;
    return std::stoi(message.substr(start, end - start + 1)) - 1;
}

// A configuration-wide or encoder message: the system it names, else the key it is about.
std::string message_path(const std::string& message)
{
    struct Known {
        const char* message;
        const char* path;
    };
    // Compared as whole texts, so these must stay letter for letter what the checks return. A text
    // that no longer matches falls through to the system number or to plain "systems".
    static const Known known[] = {
        {"Invalid Test Channel Data.", "test_channels"},
        {"Phone System must be a Corvane System.", "options.phone_system"},
        {"Invalid Corvane Phone Group.", "options.phone_group"},
        {"Invalid Home System/Group.", "options.home_system"},
        {"Home System is not programmed.", "options.home_system"},
        {"Home Group is not programmed.", "options.home_group"},
    };
    for (const Known& k : known) {
        if (message == k.message) return k.path;
    }
    const int slot = system_in_message(message);
    // Covers both a message without a number, where slot is -1, and a number beyond the last slot.
    if (slot < 0 || slot >= max_systems) return "systems";
    std::string path = system_path(slot);
    if (message.find("Emergency") != std::string::npos) path += ".emergency_system";
    return path;
}

// Runs three stages, and each later one starts only if nothing has been reported so far: the
// worksheet check of each system, the configuration-wide check, then the encoder checks. The first
// stage still goes through all systems, so several can be reported together.
void acceptance_checks(FormReader& r, const RadioConfiguration& config, RadioType type)
{
    const int count = system_count_of(type);
    // The path may name a key the document left out; line_of() then gives the line of the nearest
    // enclosing key that was read.
    auto report = [&](const std::string& path, const std::string& message) {
        r.problem_at_line(path, r.line_of(path), message);
    };
    for (int n = 0; n < count; ++n) {
        const int mode = config.options.system_mode[n];
        AcceptFailure f;
        std::string path;
        if (is_kdx_mode(mode)) {
            f = kdx_acceptance_checks(config.kdx[n], type);
            path = kdx_path(n, kdx_type_a_layout(type), f.field);
        } else if (is_corvane_mode(mode)) {
            f = corvane_acceptance_checks(config.corvane[n]);
            path = corvane_path(n, f.field);
        } else if (is_conventional_mode(mode)) {
            f = conventional_acceptance_check(config.conventional[n]);
            path = conventional_path(n, f.field);
        }
        if (f.failed) report(path, f.message);
    }
    if (!r.problems().empty()) return;

    const AcceptFailure f = configuration_acceptance_checks(config, config.options, type, count, ChannelChecks{});
    if (f.failed) report(message_path(f.message), f.message);
    if (!r.problems().empty()) return;

    for (const CheckFailure& c : all_check_failures(config, type)) {
        // Here the system counts from 1, and a value of 0 or less means the failure belongs to no
        // single system, so its text decides the path.
        std::string path = c.system > 0 ? system_path(c.system - 1) : message_path(c.message);
        if (c.system > 0 && c.message.find("Emergency") != std::string::npos) path += ".emergency_system";
        report(path, c.message);
    }
}

}  // namespace

// Reads into a local configuration and copies it to out only when no problem was reported, so a
// failed import leaves the caller's configuration as it was.
ImportResult import_configuration(const std::string& text, RadioType type, RadioConfiguration& out)
{
    FormReader r;
    if (is_control_unit(type)) {
        r.problem_at_line("", 0, std::string("a ") + radio_type_name(type) + " holds message data, not a radio configuration");
        return r.result();
    }
    YAML::Node root;
    if (!r.load(text, root)) return r.result();

    RadioConfiguration config{};
    clear_configuration(config);
    read_configuration(r, root, config, type);

    // Every field against the rule of its worksheet field; a value that could not
    // be read at all has already been reported.
    const FormNode tree = configuration_tree(config, type);
    // These point into tree, which therefore has to live as long as the loop below.
    std::vector<const FormNode*> values;
    collect_values(tree, values);
    // A system of a mode the radio type does not have is told once, by its mode.
    std::string refused_system;
    for (const FormNode* v : values) {
        // One problem per path is enough: a value already refused while reading would otherwise be
        // judged again by whatever the field holds now.
        if (v->problem.empty() || r.has_problem(v->path)) continue;
        // Holds the prefix of the refused system, so its remaining values are skipped. This relies
        // on the mode coming before the system's other values in the collected order.
        if (!refused_system.empty() && v->path.rfind(refused_system, 0) == 0) continue;
        r.problem_at_line(v->path, r.line_of(v->path), v->problem);
        // Start of a possible ".mode" ending. For "systems[3].mode" the size is 15, so this is 10,
        // and the prefix kept below is the first 11 characters, "systems[3].". Shorter paths give
        // 0 to keep the subtraction from wrapping.
        const std::size_t mode_key = v->path.size() >= 5 ? v->path.size() - 5 : 0;
        if (v->path.rfind("systems[", 0) == 0 && v->path.compare(mode_key, 5, ".mode") == 0) {
            refused_system = v->path.substr(0, mode_key + 1);
        }
    }
    // These checks compare values with each other, so they wait until each value has been read and
    // has passed its own rule.
    if (r.problems().empty()) acceptance_checks(r, config, type);

    ImportResult result = r.result();
    if (result.ok) out = config;
    return result;
}

}  // namespace textform
