// Reading YAML for the text form.
#include "textform/form_reader.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>

#include "textform/form_tree.h"

namespace textform {

namespace {

// The keys of one map read so far (the map's own texts, which outlive it).
// Most maps hold a handful, looked through one by one; a long one is kept in a
// set.
class KeysSeen {
public:
    // Room for one key more than the limit, as the key that goes over it is still added to the
    // vector before the set is filled.
    explicit KeysSeen(std::size_t keys) { few_.reserve(std::min(keys, few_limit + 1)); }
    // False when the key was there already.
    bool insert(std::string_view key)
    {
        // Once the set holds anything it alone decides, and the vector is no longer kept up to
        // date.
        if (!many_.empty()) return many_.insert(key).second;
        if (std::find(few_.begin(), few_.end(), key) != few_.end()) return false;
        few_.push_back(key);
        // The 33rd different key copies all 33 into the set; the 34th goes straight there.
        if (few_.size() > few_limit) many_.insert(few_.begin(), few_.end());
        return true;
    }

private:
    static constexpr std::size_t few_limit = 32;
    std::vector<std::string_view> few_;
    std::set<std::string_view> many_;
};

}  // namespace

// The parser counts lines from 0 and uses -1 for no position. The result counts from 1, and 0
// means no line is known.
int line_of_node(const YAML::Node& node)
{
    if (!node.IsDefined()) return 0;
    const int line = node.Mark().line;
    return line >= 0 ? line + 1 : 0;
}

// On false a problem has been recorded and root must not be used. A parser exception stops here
// and becomes a problem like any other.
bool FormReader::load(const std::string& text, YAML::Node& root)
{
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        problem_at_line("", e.mark.line >= 0 ? e.mark.line + 1 : 0, "not a readable YAML document: " + e.msg);
        return false;
    }
    // An empty text loads as a null node without an exception, so it needs its own test.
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

// problem() ends here too, so the list and the record of paths stay in step.
void FormReader::problem_at_line(const std::string& path, int line, const std::string& message)
{
    problems_.push_back(TextProblem{path, line, message});
    problem_paths_[path] = true;
}

void FormReader::remember(std::string path, const YAML::Node& at)
{
    lines_.push_back(PathLine{std::move(path), line_of_node(at)});
    // Adding a line breaks the order line_of() searches by, so the next lookup sorts again.
    lines_sorted_ = false;
}

// Returns the usable keys in document order. A bad key is reported and skipped while the rest
// still count, so one call can report several problems. Of duplicates the first one stands.
std::vector<KeyEntry> FormReader::entries(const YAML::Node& map, const std::string& path, bool indexed)
{
    std::vector<KeyEntry> out;
    if (!map.IsMap()) {
        if (map.IsNull()) return out;   // "key:" with nothing: an empty map
        problem(path, map, "must be a map of keys");
        return out;
    }
    out.reserve(map.size());
    KeysSeen seen(map.size());
    for (auto it = map.begin(); it != map.end(); ++it) {
        const YAML::detail::iterator_value kv = *it;
        if (!kv.first.IsScalar()) {
            problem(path, kv.first, "a key must be a plain name");
            continue;
        }
        // Has to be a reference to the node's own text: KeysSeen keeps views, which would dangle
        // if this were a copy made in the loop.
        const std::string& key = kv.first.Scalar();
        std::string child = indexed ? path + "[" + key + "]" : (path.empty() ? key : path + "." + key);
        // Tested before remember(), so a duplicate does not replace the line of the key that
        // counts.
        if (!seen.insert(key)) {
            problem(child, kv.first, "duplicate key");
            continue;
        }
        remember(std::move(child), kv.first);
        out.push_back(KeyEntry{key, kv.first, kv.second});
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

// Falls back to the enclosing path until one was read: "systems[2].groups[3].horn" becomes
// "systems[2].groups[3]", then "systems[2].groups", "systems[2]" and "systems". With nothing left
// to cut it returns 0.
int FormReader::line_of(std::string path)
{
    const auto by_path = [](const PathLine& a, const PathLine& b) { return a.path < b.path; };
    if (!lines_sorted_) {
        std::stable_sort(lines_.begin(), lines_.end(), by_path);  // a path read twice keeps its order
        lines_sorted_ = true;
    }
    for (;;) {
        const auto after = std::upper_bound(lines_.begin(), lines_.end(), PathLine{path, 0}, by_path);
        if (after != lines_.begin() && std::prev(after)->path == path) return std::prev(after)->line;  // the last read
        const std::size_t cut = path.find_last_of(".[");
        if (cut == std::string::npos || cut == 0) return 0;
        path.resize(cut);
    }
}

// The stable sort puts problems in line order and keeps those of one line as they were reported;
// problems without a line, at 0, come first.
ImportResult FormReader::result()
{
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const TextProblem& a, const TextProblem& b) { return a.line < b.line; });
    ImportResult r;
    r.ok = problems_.empty();
    r.problems = problems_;
    return r;
}

// A known name of another type gets a message of its own, so a document for the wrong radio can be
// told from a misspelt name.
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
