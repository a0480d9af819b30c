// Building the text form's tree of the control-unit message data.
#include <cstring>

#include "textform/form_tree.h"
#include "textform/form_values.h"
#include "textform/unit_form.h"

namespace textform {

namespace {

using Shape = FormNode::Shape;

// Makes a leaf node. An empty `problem` means the value is acceptable, and list items pass an
// empty key because their position identifies them.
FormNode value(const std::string& key, const std::string& path, std::string text, std::string problem = {})
{
    FormNode n;
    n.key = key;
    n.path = path;
    n.text = std::move(text);
    n.problem = std::move(problem);
    return n;
}

// Stops at the terminator or after `chars` characters, so a completely filled slot is not read
// beyond its text. Only the letters a to z are refused; an empty text passes.
std::string text_problem(const char* slot, std::size_t chars)
{
    for (std::size_t i = 0; i < chars && slot[i] != '\0'; ++i) {
        if (slot[i] >= 'a' && slot[i] <= 'z') return "must be upper case";
    }
    return "";
}

}  // namespace

// Both the tree and the import take the names from here, so an exported delay is recognised again.
// Only blanks at the end go; the two inside "1  Hour" stay.
std::string turn_off_delay_name(int code)
{
    std::string text = turn_off_delay_text(code);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Builds the nodes in document order and records bad values in them instead of failing, so data
// with errors still gives a whole tree. The importer relies on these problems for its second pass.
FormNode control_unit_tree(const ControlUnitMessages& m, RadioType type)
{
    const ControlUnitHeader& h = m.header;
    FormNode root;
    root.shape = Shape::map;
    root.children.push_back(value("radio_type", "radio_type", radio_type_name(type)));
    // The note gets no upper-case check, unlike the group and status texts.
    root.children.push_back(value("note", "note", quoted(h.note, cu_note_size)));
    const int code = h.turn_off_delay;
    // The range is tested first so that turn_off_delay_name is called only with 0 to 7. A stored 9
    // appears as "9" together with the problem.
    const bool code_ok = code >= 0 && code <= 7;
    root.children.push_back(value("turn_off_delay", "turn_off_delay",
                                  code_ok ? turn_off_delay_name(code) : std::to_string(code),
                                  code_ok ? "" : "must be one of the eight turn-off delays"));
    // Only 0 means Y here, and likewise for emergency_off; for status_key any value but 0 means Y.
    root.children.push_back(value("horn_key", "horn_key", h.horn_key_off == 0 ? "Y" : "N"));
    FormNode emergency = value("emergency", "emergency", h.emergency_off == 0 ? "Y" : "N");
    if (type == RadioType::kdx_control_unit) {
        emergency.comment =
            "Emergency, status key, group 11 and the status texts serve the Corvane Control Unit; kept as stored.";
    }
    root.children.push_back(std::move(emergency));
    root.children.push_back(value("status_key", "status_key", h.status_key != 0 ? "Y" : "N"));

    FormNode systems;
    systems.shape = Shape::map;
    systems.key = systems.path = "systems";
    for (int s = 0; s < cu_systems; ++s) {
        // A system is left out only when all its group texts are empty.
        bool any = false;
        for (int g = 0; g < cu_groups; ++g) any = any || m.systems[s].group_message[g][0] != '\0';
        if (!any) continue;
        FormNode sys;
        sys.shape = Shape::map;
        sys.key = std::to_string(s + 1);
        sys.path = "systems[" + sys.key + "]";
        FormNode groups;
        groups.shape = Shape::list;
        groups.key = "groups";
        groups.path = sys.path + ".groups";
        // Empty texts are written too, because the importer assigns groups by position: dropping
        // an empty group 2 would turn group 3 into group 2.
        for (int g = 0; g < cu_groups; ++g) {
            const char* slot = m.systems[s].group_message[g];
            groups.children.push_back(value("", sys.path + ".groups[" + std::to_string(g + 1) + "]",
                                            quoted(slot, cu_text_chars), text_problem(slot, cu_text_chars)));
        }
        sys.children.push_back(std::move(groups));
        systems.children.push_back(std::move(sys));
    }
    root.children.push_back(std::move(systems));

    FormNode status;
    status.shape = Shape::list;
    status.key = status.path = "status_messages";
    // Status texts are numbered from 0, groups from 1; read_unit passes the same starting numbers
    // to read_texts.
    for (int k = 0; k < cu_status_texts; ++k) {
        const char* slot = m.status.status_message[k];
        status.children.push_back(value("", "status_messages[" + std::to_string(k) + "]", quoted(slot, cu_text_chars),
                                        text_problem(slot, cu_text_chars)));
    }
    root.children.push_back(std::move(status));
    return root;
}

}  // namespace textform
