/*
 * Holds the options and steps that several commands share. The option functions bind references to
 * the caller's storage, which is filled during parsing and must live at least that long. The step
 * functions report their own failure and return an exit code, so a runner chains them and returns
 * the first code that is not exit_ok.
 */
#include <cctype>
#include <map>

#include "cli/cli_command.h"
#include "cli/core_adapter.h"
#include "cli/write_plan.h"

void add_type_option(CLI::App& command, RadioType& type)
{
    static const std::map<std::string, RadioType> names = {
        {"p", RadioType::type_p},
        {"a", RadioType::type_a},
        {"b", RadioType::type_b},
        {"c", RadioType::type_c},
        {"kdx-unit", RadioType::kdx_control_unit},
        {"corvane-unit", RadioType::corvane_control_unit},
    };
    // The validator and the callback outlive this function, so both copy this lambda; the map is
    // static and needs no capture.
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // Runs before the option's callback, so names.at there finds its key: "KDX-Unit" is lowered to
    // "kdx-unit" and passes, while "d" returns a text and parsing fails.
    CLI::Validator known(
        [lower](std::string& value) {
            return names.count(lower(value)) ? std::string() : "unknown radio type " + value +
                                                                    " (P, A, B, C, kdx-unit or corvane-unit)";
        },
        "", "radio type");
    command.add_option_function<std::string>(
               "--type", [&type, lower](const std::string& value) { type = names.at(lower(value)); },
               "radio type: P, A, B, C, kdx-unit or corvane-unit")
        ->required()
        ->type_name("T")
        ->check(known);
}

void add_port_option(CLI::App& command, std::string& port)
{
    command.add_option("--port", port, "serial device (default: $CHANWISE_COM1, else the program's COM1)")
        ->type_name("DEV");
}

// An empty string stands for no port given; only then is the COM1 device looked up.
std::string chosen_port(const std::string& given) { return given.empty() ? com1_device() : given; }

void add_group_scan_option(CLI::App& command, bool& convert)
{
    command.add_flag("--convert-group-scan", convert,
                     "Type A: write systems in KDX group scan mode as KDX standard");
}

int report_failure(const CliContext& cx, const std::string& message, int code)
{
    cx.message(message);
    return code;
}

// The worksheet in out is replaced even when the load then fails, so use it only after exit_ok.
int load_worksheet_step(const CliContext& cx, RadioType type, const std::string& file, std::unique_ptr<Worksheet>& out)
{
    out = cleared_worksheet(type);
    FileOutcome loaded = load_worksheet(file, *out);
    return loaded.ok ? exit_ok : report_failure(cx, loaded.message, exit_file);
}

// A refusal counts as a problem of the configuration, not of its file. The plan is overwritten
// either way, so use its image only after exit_ok.
int plan_write_step(const CliContext& cx, const Worksheet& worksheet, bool convert_group_scan, WritePlan& plan)
{
    plan = plan_write(worksheet, convert_group_scan);
    return plan.ok ? exit_ok : report_failure(cx, plan.refusal.message, exit_problems);
}

// The path is appended after the outcome's message, so that message has to read on into it.
int saved_step(const CliContext& cx, const FileOutcome& outcome, const std::string& path)
{
    return outcome.ok ? exit_ok : report_failure(cx, outcome.message + " " + path, exit_file);
}
