// The command line: arbitrary arguments (the input split at NUL bytes) through the
// parse and the switches, for a radio type and for a control unit.
//
// Properties: --help (or -h) before any "--" wins over everything; a usage error
// carries its message; a file name is the first argument (after a leading "--")
// or none; applying the switches sets the file name of the type's file only, and
// applying them twice gives what applying them once gave.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_support.h"

namespace {

bool same_state(const ProgramSettings& a, const ProgramSettings& b)
{
    return a.com_port == b.com_port && a.display_prompts == b.display_prompts && a.monochrome == b.monochrome &&
           a.radio_type == b.radio_type && a.eeprom_map_dump == b.eeprom_map_dump &&
           a.palette_restore == b.palette_restore;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const bool control_unit = in.byte() & 1;
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in.data()[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg.push_back(static_cast<char>(in.data()[i]));
        }
    }
    if (!arg.empty() || in.size() == 0) args.push_back(arg);

    const CommandLine parsed = parse_command_line(args);
    bool asks_help = false;
    for (const std::string& a : args) {
        if (a == "--") break;
        asks_help = asks_help || a == "--help" || a == "-h";
    }
    FUZZ_CHECK((parsed.action == CommandLineAction::show_help) == asks_help);
    if (parsed.action == CommandLineAction::show_help) return 0;
    if (parsed.action == CommandLineAction::usage_error) {
        FUZZ_CHECK(!parsed.error.empty() && parsed.error.back() == '\n');
        return 0;
    }
    // The file name is the first argument, or the one after a leading "--".
    const bool after_dashes = args[0] == "--" && args.size() > 1;
    FUZZ_CHECK(parsed.file_name.empty() || parsed.file_name == args[after_dashes ? 1 : 0]);
    help_text(args[0].c_str());

    ProgramState state;
    state.settings.radio_type = control_unit ? RadioType::corvane_control_unit : RadioType::type_b;
    const FileNames names_before = state.files;
    apply_command_line(state, args, parsed);
    if (parsed.file_name.empty()) {
        FUZZ_CHECK(state.files.data_file == names_before.data_file);
        FUZZ_CHECK(state.files.control_unit_file == names_before.control_unit_file);
    } else if (control_unit) {
        FUZZ_CHECK(state.files.control_unit_file == parsed.file_name && state.files.data_file == names_before.data_file);
    } else {
        FUZZ_CHECK(state.files.data_file == parsed.file_name &&
                   state.files.control_unit_file == names_before.control_unit_file);
    }
    const ProgramSettings once = state.settings;
    apply_command_line(state, args, parsed);
    FUZZ_CHECK(same_state(state.settings, once));
    return 0;
}
