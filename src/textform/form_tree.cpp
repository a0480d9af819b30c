// Building the text form's tree of a radio configuration.
#include "textform/form_tree.h"


#include "checks/config_worksheet_checks.h"
#include "checks/conventional_worksheet_checks.h"
#include "checks/corvane_worksheet_checks.h"
#include "checks/kdx_worksheet_checks.h"
#include "checks/small_worksheet_checks.h"
#include "textform/form_fields.h"
#include "textform/form_values.h"

namespace textform {

namespace {

using Shape = FormNode::Shape;

// Starts a container node without text or problem; the caller adds its children. The path is
// passed in complete instead of being joined from parent and key, because a table row has an empty
// key and still needs a path such as systems[3].groups[2].
FormNode branch(Shape shape, std::string key, std::string path)
{
    FormNode n;
    n.shape = shape;
    n.key = std::move(key);
    n.path = std::move(path);
    return n;
}

// Joins parent and key with a point, so mode under systems[3] gets the path systems[3].mode, while
// an empty parent gives the bare key, as for radio_type. An empty problem means the value keeps to
// its rule; a value that breaks it is still carried in full.
FormNode leaf(const std::string& key, const std::string& parent, std::string text, std::string problem = {})
{
    FormNode n;
    n.key = key;
    if (!parent.empty()) {
        n.path.reserve(parent.size() + 1 + key.size());
        n.path.append(parent).append(1, '.');
    }
    n.path.append(key);
    n.text = std::move(text);
    n.problem = std::move(problem);
    return n;
}

// `number` counts from 1, so callers looping from 0 add 1 first: parent systems[3], key groups and
// number 2 give systems[3].groups[2]. An empty parent brings no point, giving phone_numbers[2].
std::string indexed(const std::string& parent, const char* key, int number)
{
    return parent + (parent.empty() ? "" : ".") + key + "[" + std::to_string(number) + "]";
}

// A field's value and the rule it must keep to.
FormNode field_leaf(const std::string& parent, const unsigned char* base, const FormField& f, int row,
                    const FieldRule& rule)
{
    // The rule is put to the stored value, not to its written text, through the reader that fits
    // the kind. A time-out is read without `row`, so the row has no effect on it. Call guard codes
    // and kill settings go through the number branch too; add_conventional and options_node then
    // set their own problem where that check is not enough.
    bool ok = true;
    if (f.kind == ValueKind::text) ok = rule_allows_text(rule, field_text(base, f, row), f.size);
    else if (f.kind == ValueKind::timeout) ok = rule_allows(rule, field_double(base, f));
    else ok = rule_allows(rule, static_cast<double>(field_number(base, f, row)));
    return leaf(f.key, parent, format_value(base, f, row), ok ? "" : rule_text(rule, f.kind == ValueKind::flag));
}

// The systems' worksheets show a subset of the full layout's fields to Type A, with
// the same rules; the fields it does not show are still stored, and checked alike.
RadioType rule_type(RadioType type) { return type == RadioType::type_a ? RadioType::type_b : type; }

// A call guard code from the pick list of its field.
std::string call_guard_problem(const char (&code)[call_guard_type_size], RadioType type, bool receive)
{
    // The pick list depends on the type and on the direction. Where the full list does not apply,
    // the message leaves out EXT+ and EXT-, so it names what can be picked for this very field.
    if (call_guard_code_offered(code, type, receive)) return "";
    return call_guard_full_list(type, receive) ? "must be NONE, TCG, DCG, IDCG, EXT+ or EXT-"
                                               : "must be NONE, TCG, DCG or IDCG";
}

// `rule_of` makes the leaf for one field of one row. It gets the row's path, numbered from 1, but
// the row index from 0, since that index goes on to the field readers and the worksheet numbering.
// A row has no key of its own because it is written as a list item.
template <typename Rule>
FormNode rows_node(const char* key, const std::string& parent, int rows, FormFieldList fields, Rule rule_of)
{
    FormNode list = branch(Shape::rows, key, parent + "." + key);
    list.children.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        FormNode row = branch(Shape::map, "", indexed(parent, key, r + 1));
        row.children.reserve(static_cast<std::size_t>(fields.count));
        for (const FormField& f : fields) row.children.push_back(rule_of(row.path, f, r));
        list.children.push_back(std::move(row));
    }
    return list;
}

// Needs `sys` to have its path already, as the child paths are built on it, and appends behind the
// mode and label put there by the caller. The order of the pushes (head fields, channels, groups)
// is the order of the keys in the export. The rule lookup gets the whole system along with the
// field number, not just the one value.
void add_kdx(FormNode& sys, const KdxSystem& s, RadioType type, int band)
{
    const unsigned char* b = bytes_of(s);
    const RadioType rt = rule_type(type);
    sys.children.reserve(sys.children.size() + static_cast<std::size_t>(kdx_head_fields().count) + 2);
    for (const FormField& f : kdx_head_fields()) {
        sys.children.push_back(field_leaf(sys.path, b, f, 0, kdx_field_rule(s, rt, band, f.worksheet_field)));
    }
    sys.children.push_back(rows_node("channels", sys.path, kdx_channel_count, kdx_channel_fields(),
                                     [&](const std::string& p, const FormField& f, int r) {
                                         // In a table, worksheet_field counts from the start of
                                         // the row, so the row's own first field number is added
                                         // to get the number the rule lookup works with; the head
                                         // fields above carry that number directly. The same `r`
                                         // picks the data, which keeps value and rule on one row.
                                         const int field = kdx_channel_row_field(r) + f.worksheet_field;
                                         return field_leaf(p, b, f, r, kdx_field_rule(s, rt, band, field));
                                     }));
    sys.children.push_back(rows_node("groups", sys.path, kdx_group_count, kdx_group_fields(),
                                     [&](const std::string& p, const FormField& f, int r) {
                                         const int field = kdx_group_row_field(r) + f.worksheet_field;
                                         return field_leaf(p, b, f, r, kdx_field_rule(s, rt, band, field));
                                     }));
}

// These rules take the band but no radio type, so nothing here goes through rule_type.
void add_corvane(FormNode& sys, const CorvaneSystem& s, int band)
{
    const unsigned char* b = bytes_of(s);
    sys.children.reserve(sys.children.size() + static_cast<std::size_t>(corvane_head_fields().count) + 1);
    for (const FormField& f : corvane_head_fields()) {
        sys.children.push_back(field_leaf(sys.path, b, f, 0, corvane_field_rule(s, band, f.worksheet_field)));
    }
    sys.children.push_back(rows_node("groups", sys.path, corvane_group_count, corvane_group_fields(),
                                     [&](const std::string& p, const FormField& f, int r) {
                                         const int field = corvane_group_row_field(r) + f.worksheet_field;
                                         return field_leaf(p, b, f, r, corvane_field_rule(s, band, field));
                                     }));
}

void add_conventional(FormNode& sys, const ConventionalSystem& s, RadioType type, int band)
{
    const unsigned char* b = bytes_of(s);
    // Two types are in play: `rt`, where Type A counts as Type B, selects the field rules, while
    // the unmapped `type` selects the call guard pick list below. Mixing them up would judge a
    // Type A radio's codes by the list of Type B.
    const RadioType rt = rule_type(type);
    sys.children.reserve(sys.children.size() + 1 + static_cast<std::size_t>(conventional_tail_fields().count));
    sys.children.push_back(rows_node("groups", sys.path, conventional_group_count, conventional_group_fields(),
                                     [&](const std::string& p, const FormField& f, int r) {
                                         const int field = conventional_group_row_field(r) + f.worksheet_field;
                                         FormNode n = field_leaf(p, b, f, r, conventional_field_rule(s, rt, band, field));
                                         // A call guard code is text, so the number check in
                                         // field_leaf says nothing about it. Its outcome is
                                         // replaced either way: an offered code clears the
                                         // problem, another code sets it. worksheet_field is the
                                         // column within the row here, which tells the receive
                                         // code from the transmit code.
                                         if (f.kind == ValueKind::call_guard) {
                                             const ConventionalGroup& g = s.groups[r];
                                             const bool receive = f.worksheet_field == conventional_item::rx_type;
                                             n.problem = call_guard_problem(receive ? g.rx_cg_type : g.tx_cg_type,
                                                                            type, receive);
                                         }
                                         return n;
                                     }));
    for (const FormField& f : conventional_tail_fields()) {
        sys.children.push_back(field_leaf(sys.path, b, f, 0, conventional_field_rule(s, rt, band, f.worksheet_field)));
    }
}

FormNode options_node(const RadioOptions& o, RadioType type)
{
    const unsigned char* b = bytes_of(o);
    FormNode node = branch(Shape::map, "options", "options");
    const OptionFieldList list = option_fields(type);
    node.children.reserve(static_cast<std::size_t>(list.count) + 1);
    for (int i = 0; i < list.count; ++i) {
        const OptionField& of = list.fields[i];
        // An option listed for a type needs an entry among the form fields, because the lookup
        // result is dereferenced directly.
        const FormField& f = option_form_field(of.id)->field;
        FormNode n = field_leaf("options", b, f, 0, option_rule(of));
        // A setting without a name would be written as a bare number. It is refused here even when
        // its option rule lets the number through, and the message lists the names to choose from.
        if (f.kind == ValueKind::kill && kill_setting_name(o.kill_setting)[0] == '\0') {
            n.problem = "must be Kill Disallowed, Kill with Interrogate or Kill with No Interrogate";
        }
        node.children.push_back(std::move(n));
    }
    node.children.push_back(field_leaf("options", b, notes_form_field(), 0, any_rule()));
    return node;
}

// Keeps stored options visible that would otherwise drop out of the export for this type. The
// comment is set even when no child follows; configuration_tree leaves out a node without
// children.
FormNode kept_options_node(const RadioOptions& o, RadioType type)
{
    const unsigned char* b = bytes_of(o);
    FormNode node = branch(Shape::map, "kept_options", "kept_options");
    node.children.reserve(static_cast<std::size_t>(option_form_field_count()));
    node.comment = std::string("Options a ") + radio_type_name(type) + " radio does not offer: kept as stored, not checked.";
    for (int i = 0; i < option_form_field_count(); ++i) {
        const OptionFormField& of = option_form_fields()[i];
        if (type_offers(type, of.id)) continue;
        node.children.push_back(field_leaf("kept_options", b, of.field, 0, any_rule()));
    }
    return node;
}

// Looks at the raw bytes of the whole table, so one nonzero byte anywhere counts as held, even
// behind the end of a text. At worst that exports a table whose rows look empty; only a table of
// nothing but zero bytes is left out.
bool phone_numbers_held(const RadioConfiguration& config)
{
    const unsigned char* b = bytes_of(config.phone_numbers);
    for (std::size_t i = 0; i < sizeof config.phone_numbers; ++i) {
        if (b[i] != 0) return true;
    }
    return false;
}

}  // namespace

// Without a default label, compilers that check enum switches can point out a type added without a
// name. The empty string is for a value outside the enum.
const char* radio_type_name(RadioType type)
{
    switch (type) {
    case RadioType::type_a: return "Type A";
    case RadioType::type_b: return "Type B";
    case RadioType::type_c: return "Type C";
    case RadioType::type_p: return "Type P";
    case RadioType::kdx_control_unit: return "KDX Control Unit";
    case RadioType::corvane_control_unit: return "Corvane Control Unit";
    }
    return "";
}

FormNode configuration_tree(const RadioConfiguration& config, RadioType type)
{
    // A band that is neither 800 nor 900 is itself refused; the fields whose rules
    // depend on the band are then held to those of 800 MHz.
    const int band = rule_allows(band_rule(), config.options.band) ? config.options.band : 800;
    const bool type_p = type == RadioType::type_p;
    // The root has neither key nor path, so its children's paths start at their own keys, and
    // write_document writes the children only.
    FormNode root = branch(Shape::map, "", "");
    root.children.reserve(6);  // radio_type, options, kept_options, test_channels, phone_numbers, systems
    root.children.push_back(leaf("radio_type", "", radio_type_name(type)));
    root.children.push_back(options_node(config.options, type));
    FormNode kept = kept_options_node(config.options, type);
    if (!kept.children.empty()) root.children.push_back(std::move(kept));

    FormNode tests = branch(Shape::rows, "test_channels", "test_channels");
    tests.children.reserve(test_channel_count);
    for (int k = 0; k < test_channel_count; ++k) {
        FormNode row = branch(Shape::map, "", indexed("", "test_channels", k + 1));
        row.children.reserve(2);
        // The base is already the single record of row k, so the field readers get row 0; passing
        // k as well would step past the record. This differs from the tables inside a system,
        // where the base stays at the system and the row moves.
        const unsigned char* b = bytes_of(config.test_channels[k]);
        const FormFieldList fields = test_channel_fields();
        row.children.push_back(field_leaf(row.path, b, fields.fields[0], 0, test_channel_rule(band)));
        row.children.push_back(field_leaf(row.path, b, fields.fields[1], 0, any_rule()));
        tests.children.push_back(std::move(row));
    }
    root.children.push_back(std::move(tests));

    // Type P gets the table even when it is blank, and with its rules. Another type gets it only
    // when something is stored; one nonzero byte then brings in all the rows, each value under
    // any_rule.
    if (type_p || phone_numbers_held(config)) {
        FormNode phones = branch(Shape::rows, "phone_numbers", "phone_numbers");
        phones.children.reserve(phone_number_count);
        if (!type_p) phones.comment = std::string("A ") + radio_type_name(type) + " radio does not use them: kept as stored, not checked.";
        for (int k = 0; k < phone_number_count; ++k) {
            const PhoneNumber& p = config.phone_numbers[k];
            FormNode row = branch(Shape::map, "", indexed("", "phone_numbers", k + 1));
            row.children.reserve(2);
            const unsigned char* b = bytes_of(p);
            const FormFieldList fields = phone_number_fields();
            row.children.push_back(field_leaf(row.path, b, fields.fields[0], 0, type_p ? phone_number_rule() : any_rule()));
            row.children.push_back(field_leaf(row.path, b, fields.fields[1], 0, type_p ? write_protect_rule(p) : any_rule()));
            phones.children.push_back(std::move(row));
        }
        root.children.push_back(std::move(phones));
    }

    FormNode systems = branch(Shape::map, "systems", "systems");
    const int count = system_count_of(type);
    systems.children.reserve(static_cast<std::size_t>(count));
    // Runs over all max_systems slots instead of stopping at `count`, so that systems in use
    // beyond it are noticed and mentioned in the comment. They get no node, so a diff does not
    // show them either. Unused slots are skipped without renumbering: with slots 0 and 2 in use,
    // the keys are 1 and 3.
    for (int n = 0; n < max_systems; ++n) {
        const int mode = config.options.system_mode[n];
        if (is_unused_mode(mode)) continue;
        if (n >= count) {
            systems.comment = "Systems beyond " + std::to_string(count) + " hold data a " + radio_type_name(type) +
                              " radio does not use; they are not written here.";
            continue;
        }
        FormNode sys = branch(Shape::map, std::to_string(n + 1), indexed("", "systems", n + 1));
        // Null means the type takes this mode. A refused mode is still written, with the refusal
        // as its problem, and its fields follow as usual.
        const char* refusal = mode_refusal(type, mode);
        sys.children.push_back(leaf("mode", sys.path, mode_list_name(mode), refusal ? refusal : ""));
        // The base passed with this field is the system's own label, so the field starts at 0. The
        // longest text is one less than the stored size, which leaves room for the end of the
        // text.
        FormField label{"system_label", ValueKind::text, 0, system_label_size, system_label_size - 1};
        sys.children.push_back(field_leaf(sys.path, bytes_of(config.options.system_label[n]), label, 0, tag_text_rule()));
        // The mode decides which array holds this system at index n; what the other arrays hold at
        // n is not written. The functions append, so mode and label have to be pushed before them
        // to come first.
        if (is_kdx_mode(mode)) add_kdx(sys, config.kdx[n], type, band);
        if (is_corvane_mode(mode)) add_corvane(sys, config.corvane[n], band);
        if (is_conventional_mode(mode)) add_conventional(sys, config.conventional[n], type, band);
        systems.children.push_back(std::move(sys));
    }
    root.children.push_back(std::move(systems));
    return root;
}

// The pointers lead into the tree, so the tree must stay alive and unchanged while `out` is in
// use. `out` is added to, not cleared. Maps and rows give no entry of their own, so an empty one
// leaves no trace.
void collect_values(const FormNode& node, std::vector<const FormNode*>& out)
{
    if (node.shape == FormNode::Shape::value) {
        out.push_back(&node);
        return;
    }
    for (const FormNode& c : node.children) collect_values(c, out);
}

}  // namespace textform
