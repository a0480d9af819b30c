// The shared side of reading a text form document with yaml-cpp: problems with
// their lines, the line of every key path read, scalars and maps without
// duplicates. Nothing here throws.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "textform/text_form.h"

namespace textform {

struct KeyEntry {
    std::string key;
    YAML::Node key_node;
    YAML::Node value;
};

class FormReader {
public:
    // Parses `text`; false (with the problem noted) for broken YAML or an empty
    // document, whose root is then not a map.
    bool load(const std::string& text, YAML::Node& root);

    void problem(const std::string& path, const YAML::Node& at, const std::string& message);
    void problem_at_line(const std::string& path, int line, const std::string& message);

    // The entries of a map, first occurrences only; a later duplicate is a problem.
    // A node that is not a map is a problem too (and gives no entries). The line
    // of each entry's key is remembered under parent.key (parent[key] when
    // `indexed` is set).
    std::vector<KeyEntry> entries(const YAML::Node& map, const std::string& path, bool indexed = false);

    // The scalar text of a value; a map, a list or nothing is a problem.
    bool scalar(const YAML::Node& node, const std::string& path, std::string& out);

    void remember(std::string path, const YAML::Node& at);
    // The line of a path, or of the nearest enclosing key that was read.
    int line_of(std::string path);
    bool has_problem(const std::string& path) const { return problem_paths_.count(path) != 0; }

    std::vector<TextProblem>& problems() { return problems_; }
    // Problems in line order (a stable sort: equal lines keep their order).
    ImportResult result();

private:
    std::vector<TextProblem> problems_;
    // The line of every key path read, in the order read: only problems look
    // one up, so they are sorted by path at the first look.
    struct PathLine {
        std::string path;
        int line;
    };
    std::vector<PathLine> lines_;
    bool lines_sorted_ = true;
    std::map<std::string, bool> problem_paths_;
};

int line_of_node(const YAML::Node& node);

// The radio_type key of a document: missing, unknown or not `type` is a problem.
void read_radio_type(FormReader& reader, const YAML::Node& value, RadioType type);

}  // namespace textform
