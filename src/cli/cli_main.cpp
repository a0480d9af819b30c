/*
 * Turns an argument list into the exit code of one command. The entries of cli_commands() become
 * CLI11 subcommands, each kept beside its runner; after parsing, the one marked as parsed is run
 * with a context holding the streams, the quiet flag and the line opener. Help and version
 * requests return 0 and parse errors 2, before any opener is created. A trace path puts a tracing
 * opener in front of the real one, so commands need not know about tracing.
 */
#include "cli/cli_main.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "cli/cli_commands.h"
#include "cli/line_opener.h"

namespace {

constexpr const char* program_usage = "chanwise-cli [--quiet] [--trace FILE] COMMAND [options] (see chanwise-cli --help)";

// The command pointer refers into the list cli_commands() yields and app belongs to the CLI::App
// of the run, so both must outlive this entry.
struct Registered {
    const CliCommand* command;
    CLI::App* app;
    CommandRunner run;
};

// The usage line of the command given, or of the program when none was.
const char* usage_of(const std::vector<Registered>& registered)
{
    for (const Registered& r : registered) {
        if (r.app->parsed()) return r.command->usage;
    }
    return program_usage;
}

// A word where a command should be that names none is told as such, not as a
// missing command.
std::string parse_error_text(int argc, const char* const* argv, const std::vector<Registered>& registered,
                             const CLI::ParseError& e)
{
    const bool any_parsed =
        std::any_of(registered.begin(), registered.end(), [](const Registered& r) { return r.app->parsed(); });
    // For "chanwise-cli frob" no subcommand is parsed, so the first word without a leading dash
    // gives "unknown command frob". With only options on the line, the parser's own text is used.
    if (!any_parsed) {
        for (int i = 1; i < argc; ++i) {
            if (argv[i][0] != '-') return std::string("unknown command ") + argv[i];
        }
    }
    return e.what();
}

}  // namespace

int run_chanwise_cli(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool err_is_terminal,
                     LineOpener* lines, const std::string& backup_directory)
{
    CLI::App app("Programs the radios and control units of the Chanwise family from scripts.", cli_program_name);
    app.set_version_flag("--version", std::string(cli_program_name) + " " + CHANWISE_VERSION);
    app.require_subcommand(1);
    // Lets --quiet and --trace stand after the command name too. Subcommands inherit this setting
    // when they are created, so it must come before add_subcommand.
    app.fallthrough();
    bool quiet = false;
    app.add_flag("--quiet,-q", quiet, "no progress on stderr");
    std::string trace_path;
    app.add_option("--trace", trace_path,
                   "append every byte sent and received, with a timestamp and the step, to FILE "
                   "(default: $CHANWISE_TRACE)")
        ->type_name("FILE");

    std::vector<Registered> registered;
    for (const CliCommand& c : cli_commands()) {
        CLI::App* sub = app.add_subcommand(c.name, c.description);
        registered.push_back({&c, sub, c.define(*sub)});
    }

    try {
        // The help and version exceptions derive from CLI::ParseError, so they are caught first;
        // otherwise asking for help would end as a usage error.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        err << cli_program_name << ": " << parse_error_text(argc, argv, registered, e) << '\n'
            << "usage: " << usage_of(registered) << '\n';
        return 2;
    }

    SerialDeviceOpener devices;
    CliContext cx{out, err, quiet, err_is_terminal, lines ? lines : &devices, backup_directory};
    TraceLog trace;
    // The option wins over the environment variable, and an empty variable leaves tracing off.
    if (trace_path.empty()) {
        const char* env = std::getenv("CHANWISE_TRACE");
        if (env) trace_path = env;
    }
    // Declared after the opener and the log it is built on, so that it is destroyed before them.
    std::unique_ptr<TracingOpener> traced;
    if (!trace_path.empty()) {
        std::string error;
        if (!trace.open(trace_path, error)) {
            cx.message(error);
            return exit_file;
        }
        traced = std::make_unique<TracingOpener>(*cx.lines, trace);
        cx.lines = traced.get();
    }
    for (const Registered& r : registered) {
        if (r.app->parsed()) return r.run(cx);
    }
    // A fallback only: require_subcommand(1) already makes the parser reject a line without a
    // command.
    err << "usage: " << program_usage << '\n';
    return 2;
}
