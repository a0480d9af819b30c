// Writing the text form: the tree as YAML, and the diff of two trees.
#include <map>

#include "textform/form_tree.h"
#include "textform/text_form.h"

namespace textform {

namespace {

// `indent` is shared by the whole recursion: a map lengthens it by two blanks for its children and
// must cut it back before returning, or the nodes after it would land one level too deep.
void write_node(const FormNode& n, std::string& indent, std::string& out)
{
    if (!n.comment.empty()) out.append(indent).append("# ").append(n.comment).append(1, '\n');
    using Shape = FormNode::Shape;
    switch (n.shape) {
    case Shape::value: out.append(indent).append(n.key).append(": ").append(n.text).append(1, '\n'); return;
    case Shape::map:
        // A key with nothing behind it reads as null in YAML, so an empty map is written as {} and
        // an empty table or list as [].
        if (n.children.empty()) {
            out.append(indent).append(n.key).append(": {}\n");
            return;
        }
        out.append(indent).append(n.key).append(":\n");
        indent += "  ";
        for (const FormNode& c : n.children) write_node(c, indent, out);
        indent.resize(indent.size() - 2);
        return;
    case Shape::rows:
        out.append(indent).append(n.key).append(n.children.empty() ? ": []\n" : ":\n");
        // A row goes on one line from the keys and texts of its direct children, so a comment on a
        // row or anything nested deeper would not be written.
        for (const FormNode& row : n.children) {
            out.append(indent).append("  - {");
            for (std::size_t i = 0; i < row.children.size(); ++i) {
                out.append(i ? ", " : "").append(row.children[i].key).append(": ").append(row.children[i].text);
            }
            out.append("}\n");
        }
        return;
    case Shape::list:
        out.append(indent).append(n.key).append(n.children.empty() ? ": []\n" : ":\n");
        for (const FormNode& item : n.children) out.append(indent).append("  - ").append(item.text).append(1, '\n');
        return;
    }
}

// `what` lands in a # comment and must therefore stay on one line. Problems in the tree are not
// looked at: a value that breaks its rule is written like any other.
std::string write_document(const FormNode& root, const std::string& what)
{
    std::string out = "# Chanwise " + what + ", written by Chanwise " CHANWISE_VERSION ".\n";
    out += "# One key per worksheet field, in worksheet order; import checks it as the worksheets do.\n";
    std::string indent;
    for (const FormNode& c : root.children) write_node(c, indent, out);
    return out;
}

// Matches values by path, not by position, so a system present on one side only does not shift the
// rest. Changed and removed values come first in the order of `a`, then the added ones in the
// order of `b`. Only written texts are compared: flags stored as 1 and 2 both read Y and count as
// equal.
std::vector<std::string> diff_trees(const FormNode& a, const FormNode& b)
{
    std::vector<const FormNode*> va, vb;
    collect_values(a, va);
    collect_values(b, vb);
    std::map<std::string, const FormNode*> in_b;
    for (const FormNode* n : vb) in_b[n->path] = n;
    std::map<std::string, bool> seen;
    std::vector<std::string> lines;
    for (const FormNode* n : va) {
        seen[n->path] = true;
        auto it = in_b.find(n->path);
        if (it == in_b.end()) lines.push_back(n->path + ": " + n->text + " -> (none)");
        else if (it->second->text != n->text) lines.push_back(n->path + ": " + n->text + " -> " + it->second->text);
    }
    for (const FormNode* n : vb) {
        if (!seen.count(n->path)) lines.push_back(n->path + ": (none) -> " + n->text);
    }
    return lines;
}

}  // namespace

std::string problem_text(const TextProblem& p)
{
    std::string text = p.path.empty() ? "" : p.path + ": ";
    if (p.line > 0) text += "line " + std::to_string(p.line) + ": ";
    return text + p.message;
}

std::string export_configuration(const RadioConfiguration& config, RadioType type)
{
    return write_document(configuration_tree(config, type),
                          std::string("radio configuration for a ") + radio_type_name(type) + " radio");
}

std::string export_control_unit(const ControlUnitMessages& messages, RadioType type)
{
    return write_document(control_unit_tree(messages, type),
                          std::string("message data for a ") + radio_type_name(type));
}

std::vector<std::string> diff_configurations(const RadioConfiguration& a, const RadioConfiguration& b,
                                             RadioType type)
{
    // Both trees are built for the same type, so an option sits under options or kept_options on
    // both sides alike; otherwise it would show up as removed and added. The temporary trees last
    // until diff_trees returns, which covers the node pointers it collects.
    return diff_trees(configuration_tree(a, type), configuration_tree(b, type));
}

std::vector<std::string> diff_control_units(const ControlUnitMessages& a, const ControlUnitMessages& b,
                                            RadioType type)
{
    return diff_trees(control_unit_tree(a, type), control_unit_tree(b, type));
}

}  // namespace textform
