// chanwise-cli export, import and diff: the text form of a data file.
#include <memory>

#include "cli/cli_commands.h"
#include "cli/worksheet_file.h"
#include "storage/config_file.h"
#include "storage/disk_file.h"
#include "textform/text_form.h"

namespace {

// 16u << 20 is 16,777,216 bytes (16 MiB), the limit given to the reader so that a huge file is not
// taken into memory whole.
constexpr std::size_t text_limit = 16u << 20;

// Only all-lower and all-upper endings match: "radio.yaml" and "radio.YML" do, "radio.Yaml" does
// not and would be loaded as a data file by load_either.
bool is_text_form_name(const std::string& name)
{
    auto ends = [&](const char* tail) {
        const std::string t = tail;
        // The size is tested first because the subtraction is unsigned and would wrap for a name
        // shorter than the ending.
        return name.size() >= t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
    };
    return ends(".yaml") || ends(".yml") || ends(".YAML") || ends(".YML");
}

// The worksheet's type tells which half holds the data: messages for a control unit, config for a
// radio. The other half is not exported.
std::string export_text(const Worksheet& w)
{
    if (is_control_unit(w.type)) return textform::export_control_unit(w.messages, w.type);
    return textform::export_configuration(w.config, w.type);
}

// Reads a text form document into the worksheet; its problems go to stdout, one
// line each.
int load_text_form(const CliContext& cx, const std::string& path, Worksheet& w)
{
    std::vector<std::uint8_t> bytes;
    // Any status other than ok is reported with the same cannot-open text.
    if (read_file_head(path, text_limit, bytes) != DiskStatus::ok) {
        return report_failure(cx, path + ": " + cfg_msg_cannot_open, exit_file);
    }
    const std::string text(bytes.begin(), bytes.end());
    const textform::ImportResult r = is_control_unit(w.type) ? textform::import_control_unit(text, w.type, w.messages)
                                                             : textform::import_configuration(text, w.type, w.config);
    // Problems are listed whether or not the import succeeded; r.ok, not an empty list, decides
    // the outcome.
    for (const textform::TextProblem& p : r.problems) cx.out << path << ": " << textform::problem_text(p) << '\n';
    cx.out.flush();
    if (r.ok) return exit_ok;
    // One problem gives "1 problem; nothing written.", three give "3 problems; nothing written.",
    // each after the path. Callers keep that promise by saving only after exit_ok.
    return report_failure(cx, path + ": " + std::to_string(r.problems.size()) +
                                  (r.problems.size() == 1 ? " problem" : " problems") + "; nothing written.",
                          exit_problems);
}

// The name alone picks the reader; the content is not examined. The worksheet must already carry
// its type, since the text form reader chooses its importer by it.
int load_either(const CliContext& cx, const std::string& path, Worksheet& w)
{
    if (is_text_form_name(path)) return load_text_form(cx, path, w);
    FileOutcome loaded = load_worksheet(path, w);
    if (!loaded.ok) return report_failure(cx, path + ": " + loaded.message, exit_file);
    return exit_ok;
}

// Shared by the three commands: in is the first or only input, out is used by export and import,
// and other is the second file of diff.
struct TextOptions {
    RadioType type = RadioType::type_a;
    std::string in, out, other;
};

int run_export(const CliContext& cx, const TextOptions& o)
{
    auto w = cleared_worksheet(o.type);
    FileOutcome loaded = load_worksheet(o.in, *w);
    if (!loaded.ok) return report_failure(cx, o.in + ": " + loaded.message, exit_file);
    const std::string text = export_text(*w);
    // Without --out the text itself is the result on stdout, with no message around it, so it can
    // be piped or redirected.
    if (o.out.empty()) {
        cx.out << text;
        cx.out.flush();
        return exit_ok;
    }
    FileOutcome saved = save_text_file(o.out, text);
    return saved.ok ? exit_ok : report_failure(cx, o.out + ": " + saved.message, exit_file);
}

// The data file is written only after the whole text form has been accepted, so a document with
// problems leaves an existing output file untouched.
int run_import(const CliContext& cx, const TextOptions& o)
{
    auto w = cleared_worksheet(o.type);
    if (int code = load_text_form(cx, o.in, *w); code != exit_ok) return code;
    FileOutcome saved = save_worksheet(o.out, *w);
    return saved.ok ? exit_ok : report_failure(cx, o.out + ": " + saved.message, exit_file);
}

// A file that cannot be loaded ends the run before anything is compared. exit_problems therefore
// has two meanings here: the configurations differ, or a text form has problems of its own, in
// which case a message is also written.
int run_diff(const CliContext& cx, const TextOptions& o)
{
    auto a = cleared_worksheet(o.type);
    auto b = cleared_worksheet(o.type);
    if (int code = load_either(cx, o.in, *a); code != exit_ok) return code;
    if (int code = load_either(cx, o.other, *b); code != exit_ok) return code;
    // One line per difference comes back, so an empty list means the two are equal as far as the
    // text form compares them.
    const std::vector<std::string> lines = is_control_unit(o.type)
                                               ? textform::diff_control_units(a->messages, b->messages, o.type)
                                               : textform::diff_configurations(a->config, b->config, o.type);
    for (const std::string& line : lines) cx.out << line << '\n';
    cx.out.flush();
    return lines.empty() ? exit_ok : exit_problems;
}

}  // namespace

CommandRunner define_export_command(CLI::App& command)
{
    auto o = std::make_shared<TextOptions>();
    add_type_option(command, o->type);
    command.add_option("FILE.dat", o->in, "data file")->required();
    command.add_option("--out", o->out, "the text form file (default: standard output)")->type_name("FILE.yaml");
    return [o](const CliContext& cx) { return run_export(cx, *o); };
}

// Unlike export, --out is required here, so run_import has no stdout case.
CommandRunner define_import_command(CLI::App& command)
{
    auto o = std::make_shared<TextOptions>();
    add_type_option(command, o->type);
    command.add_option("FILE.yaml", o->in, "the text form file")->required();
    command.add_option("--out", o->out, "data file to write")->required()->type_name("FILE.dat");
    return [o](const CliContext& cx) { return run_import(cx, *o); };
}

// Either position takes either kind of file, so a data file can be compared with its edited text
// form.
CommandRunner define_diff_command(CLI::App& command)
{
    auto o = std::make_shared<TextOptions>();
    add_type_option(command, o->type);
    command.add_option("A", o->in, "a data file or a text form file (.yaml)")->required();
    command.add_option("B", o->other, "a data file or a text form file (.yaml)")->required();
    return [o](const CliContext& cx) { return run_diff(cx, *o); };
}
