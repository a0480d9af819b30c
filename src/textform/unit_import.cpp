// Import of the control unit's text form.
#include "textform/form_reader.h"
#include "textform/form_tree.h"
#include "textform/form_values.h"
#include "textform/text_form.h"
#include "textform/unit_form.h"

namespace textform {

namespace {

// A text of at most `chars` characters into a slot of `size` bytes.
void read_text(FormReader& r, const YAML::Node& node, const std::string& path, char* slot, std::size_t size,
               std::size_t chars)
{
    std::string text;
    if (!r.scalar(node, path, text)) return;
    // The length check counts the bytes that text_bytes gives, so it can come only after the
    // conversion has succeeded. The slot is written only when both checks pass; otherwise it keeps
    // its default.
    auto bytes = text_bytes(text);
    if (!bytes) r.problem(path, node, "must be a text of plain characters");
    else if (bytes->size() > chars) r.problem(path, node, "must be at most " + std::to_string(chars) + " characters");
    else set_slot_text(slot, size, *bytes);
}

// `first` only sets the number shown in paths; the slot index always starts at 0. With first = 1
// the item "systems[3].groups[1]" goes to slots[0]. A list shorter than `count` leaves the
// remaining slots at their defaults.
void read_texts(FormReader& r, const YAML::Node& node, const std::string& path, int first, int count,
                char (*slots)[cu_text_size])
{
    // A key without a value counts as an empty list and is no problem.
    if (node.IsNull()) return;
    if (!node.IsSequence()) {
        r.problem(path, node, "must be a list of texts");
        return;
    }
    for (std::size_t i = 0; i < node.size(); ++i) {
        const std::string item = path + "[" + std::to_string(first + static_cast<int>(i)) + "]";
        // Only the first surplus item is reported. The loop must end here, before slots[i] would
        // reach past the array.
        if (static_cast<int>(i) >= count) {
            r.problem(item, node[i], "there are only " + std::to_string(count) + " texts");
            break;
        }
        // The item's path has to be spelled as control_unit_tree spells it, because
        // import_control_unit looks up problems and lines by the tree's paths.
        r.remember(item, node[i]);
        read_text(r, node[i], item, slots[i], cu_text_size, cu_text_chars);
    }
}

// A Y/N key into a word: `yes_word` for Y, the other of 0 and 1 for N.
void read_yes_no(FormReader& r, const KeyEntry& e, std::int16_t& word, std::int16_t yes_word)
{
    std::string text;
    if (!r.scalar(e.value, e.key, text)) return;
    // Only the capital letters are taken; "y" or "Yes" is a problem and leaves the word as it was.
    if (text != "Y" && text != "N") r.problem(e.key, e.value, "must be Y or N");
    else word = static_cast<std::int16_t>(text == "Y" ? yes_word : 1 - yes_word);
}

// Takes the keys in whatever order the document has them. A missing key leaves the default in `m`;
// only radio_type is required. A problem does not end the loop, so later keys are still checked.
void read_unit(FormReader& r, const YAML::Node& root, ControlUnitMessages& m, RadioType type)
{
    bool type_seen = false;
    for (const KeyEntry& e : r.entries(root, "")) {
        ControlUnitHeader& h = m.header;
        if (e.key == "radio_type") {
            type_seen = true;
            read_radio_type(r, e.value, type);
        } else if (e.key == "note") {
            read_text(r, e.value, e.key, h.note, cu_note_size, cu_note_unit_chars);
        } else if (e.key == "turn_off_delay") {
            std::string text;
            if (!r.scalar(e.value, e.key, text)) continue;
            int code = -1;
            // The text must equal one of the exported names exactly, inner double blanks included.
            // A bare number such as 9, which the tree shows for a code out of range, matches none
            // and is refused.
            for (int c = 0; c < 8; ++c) {
                if (text == turn_off_delay_name(c)) code = c;
            }
            if (code < 0) {
                r.problem(e.key, e.value,
                          "must be 0  Minutes, 10 Minutes, 20 Minutes, 30 Minutes, 1  Hour, 2  Hours, 4  Hours or Disabled");
            } else {
                h.turn_off_delay = static_cast<std::int16_t>(code);
            }
        } else if (e.key == "horn_key") {
            // The stored word is the opposite of the key: Y stores 0 and N stores 1 - 0 = 1. The
            // emergency key works the same way, while status_key stores 1 for Y.
            read_yes_no(r, e, h.horn_key_off, 0);
        } else if (e.key == "emergency") {
            read_yes_no(r, e, h.emergency_off, 0);
        } else if (e.key == "status_key") {
            read_yes_no(r, e, h.status_key, 1);
        } else if (e.key == "systems") {
            for (const KeyEntry& s : r.entries(e.value, "systems", true)) {
                const std::string path = "systems[" + s.key + "]";
                // Systems are numbered from 1 in the document and from 0 in the array, so system 3
                // fills m.systems[2].
                auto number = whole_number(s.key, 1, cu_systems);
                if (!number) {
                    r.problem(path, s.key_node, "a control unit has systems 1 to 16");
                    continue;
                }
                for (const KeyEntry& g : r.entries(s.value, path)) {
                    if (g.key != "groups") {
                        r.problem(path + "." + g.key, g.key_node, "unknown key");
                        continue;
                    }
                    read_texts(r, g.value, path + ".groups", 1, cu_groups,
                               m.systems[*number - 1].group_message);
                }
            }
        } else if (e.key == "status_messages") {
            read_texts(r, e.value, "status_messages", 0, cu_status_texts, m.status.status_message);
        } else {
            r.problem(e.key, e.key_node, "unknown key");
        }
    }
    if (!type_seen) r.problem_at_line("radio_type", 1, "missing radio_type");
}

}  // namespace

// Checks in two passes: read_unit finds what is wrong with the form of the document, then a tree
// built from the records finds values that could be stored but are not acceptable.
ImportResult import_control_unit(const std::string& text, RadioType type, ControlUnitMessages& out)
{
    FormReader r;
    if (!is_control_unit(type)) {
        r.problem_at_line("", 0, std::string("a ") + radio_type_name(type) + " radio holds a configuration, not message data");
        return r.result();
    }
    YAML::Node root;
    if (!r.load(text, root)) return r.result();

    ControlUnitMessages m;
    // The defaults must be set before reading, since read_unit writes only the fields whose keys
    // are present.
    set_default_messages(m);
    read_unit(r, root, m, type);

    std::vector<const FormNode*> values;
    const FormNode tree = control_unit_tree(m, type);
    // The collected pointers refer to nodes inside `tree`, which must stay alive and unchanged
    // until the loop is done.
    collect_values(tree, values);
    for (const FormNode* v : values) {
        // A lower-case group text, for example, passes read_text and is caught here. A path that
        // already has a problem from the first pass gets no second message.
        if (!v->problem.empty() && !r.has_problem(v->path)) r.problem_at_line(v->path, r.line_of(v->path), v->problem);
    }
    ImportResult result = r.result();
    if (result.ok) out = m;
    return result;
}

}  // namespace textform
