// Reading YAML for the text form.
#include "textform/form_reader.h"

#include <algorithm>
#include <set>

#include "textform/form_tree.h"

namespace textform {

int line_of_node(const YAML::Node& node)
{
    if (!node.IsDefined()) return 0;
    const int line = node.Mark().line;
    return line >= 0 ? line + 1 : 0;
}

bool FormReader::load(const std::string& text, YAML::Node& root)
{
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        problem_at_line("", e.mark.line >= 0 ? e.mark.line + 1 : 0, "not a readable YAML document: " + e.msg);
        return false;
    }
    if (root.IsNull() || !root.IsDefined()) {
        problem_at_line("", 1, "the document is empty");
        return false;
    }
    if (!root.IsMap()) {
        problem("", root, "must be a map of keys, starting with radio_type");
        return false;
    }
    return true;
}

void FormReader::problem(const std::string& path, const YAML::Node& at, const std::string& message)
{
    problem_at_line(path, line_of_node(at), message);
}

void FormReader::problem_at_line(const std::string& path, int line, const std::string& message)
{
    problems_.push_back(TextProblem{path, line, message});
    problem_paths_[path] = true;
}

void FormReader::remember(const std::string& path, const YAML::Node& at) { lines_[path] = line_of_node(at); }

std::vector<KeyEntry> FormReader::entries(const YAML::Node& map, const std::string& path, bool indexed)
{
    std::vector<KeyEntry> out;
    if (!map.IsMap()) {
        if (map.IsNull()) return out;   // "key:" with nothing: an empty map
        problem(path, map, "must be a map of keys");
        return out;
    }
    std::set<std::string> seen;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!it->first.IsScalar()) {
            problem(path, it->first, "a key must be a plain name");
            continue;
        }
        const std::string key = it->first.Scalar();
        const std::string child = indexed ? path + "[" + key + "]" : (path.empty() ? key : path + "." + key);
        if (!seen.insert(key).second) {
            problem(child, it->first, "duplicate key");
            continue;
        }
        remember(child, it->first);
        out.push_back(KeyEntry{key, it->first, it->second});
    }
    return out;
}

bool FormReader::scalar(const YAML::Node& node, const std::string& path, std::string& out)
{
    if (node.IsScalar()) {
        out = node.Scalar();
        return true;
    }
    problem(path, node, node.IsNull() ? "has no value" : "must be a single value, not a list or map");
    return false;
}

int FormReader::line_of(std::string path) const
{
    for (;;) {
        auto it = lines_.find(path);
        if (it != lines_.end()) return it->second;
        const std::size_t cut = path.find_last_of(".[");
        if (cut == std::string::npos || cut == 0) return 0;
        path.resize(cut);
    }
}

ImportResult FormReader::result()
{
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const TextProblem& a, const TextProblem& b) { return a.line < b.line; });
    ImportResult r;
    r.ok = problems_.empty();
    r.problems = problems_;
    return r;
}

void read_radio_type(FormReader& reader, const YAML::Node& value, RadioType type)
{
    std::string name;
    if (!reader.scalar(value, "radio_type", name)) return;
    if (name == radio_type_name(type)) return;
    for (RadioType t : {RadioType::type_a, RadioType::type_b, RadioType::type_c, RadioType::type_p,
                        RadioType::kdx_control_unit, RadioType::corvane_control_unit}) {
        if (name == radio_type_name(t)) {
            reader.problem("radio_type", value,
                           "the document is for a " + name + ", not a " + radio_type_name(type));
            return;
        }
    }
    reader.problem("radio_type", value,
                   "must be Type A, Type B, Type C, Type P, KDX Control Unit or Corvane Control Unit");
}

}  // namespace textform
