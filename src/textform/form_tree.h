// The text form of a configuration as a tree of keys in worksheet order: what the
// export writes, what the diff compares, and what the import checks, field by
// field, against the rules of the worksheets.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "model/message_data.h"
#include "model/radio_config.h"
#include "textform/text_form.h"

namespace textform {

struct FormNode {
    enum class Shape {
        value,   // key: text
        map,     // key: and the children indented below
        rows,    // key: and one "- {a: 1, b: Y}" line per child map
        list,    // key: and one "- text" line per child value
    };
    Shape shape = Shape::value;
    std::string key;       // the key in its map; empty for a list's items
    std::string text;      // a value as written
    std::string path;      // "systems[3].groups[2].decode_id"
    std::string problem;   // the worksheet rule the value breaks; empty when it keeps to it
    std::string comment;   // written as "# comment" above the node
    std::vector<FormNode> children;
};
// A growing list of children moves its nodes instead of copying them.
static_assert(std::is_nothrow_move_constructible_v<FormNode>);

// The whole configuration for a radio type: its options (those it does not offer
// under kept_options), test channels, phone numbers (Type P, and other types that
// hold some), and systems 1 to the type's system count that are in use.
FormNode configuration_tree(const RadioConfiguration& config, RadioType type);

// The message data of a control unit.
FormNode control_unit_tree(const ControlUnitMessages& messages, RadioType type);

// Every value of a tree, depth first: the lines a diff compares.
void collect_values(const FormNode& node, std::vector<const FormNode*>& out);

}  // namespace textform
