/*
 * Reads the same argument list twice. parse_command_line picks the action, the error text and the
 * file name without touching the program state; apply_command_line then writes the slash switches
 * and that file name into the state. Both ask is_path_argument whether an argument with a leading
 * slash is a path or a switch. The help and version functions only build strings, so printing and
 * exiting are left to the caller.
 */
#include "app/command_line.h"

bool is_path_argument(const std::string& arg)
{
    // The search starts at index 1 because the leading slash would otherwise match itself and turn
    // every switch into a path. "/n" is a switch, "/home/radio.dat" a path, and so is "//".
    return arg.size() > 1 && arg[0] == '/' && arg.find('/', 1) != std::string::npos;
}

CommandLine parse_command_line(const std::vector<std::string>& args)
{
    CommandLine c;
    bool options_ended = false;
    for (const std::string& a : args) {
        // Slash switches and plain names pass unchecked here. A lone "-" is not skipped and ends
        // up as an unknown option.
        if (options_ended || a.empty() || a[0] != '-') continue;
        if (a == "--") {
            options_ended = true;
        } else if (a == "--help" || a == "-h") {
            // Help beats whatever came before it, so an earlier unknown option loses its error
            // text. Returning at once leaves file_name empty.
            c.action = CommandLineAction::show_help;
            c.error.clear();
            return c;
        } else if (a == "--version" || a == "-V" || a == "-v") {
            // Version replaces only a plain run. An unknown option before or after it still gives
            // a usage error.
            if (c.action == CommandLineAction::run) c.action = CommandLineAction::show_version;
        } else if (c.action != CommandLineAction::usage_error) {
            // Reached once at most, so the message names the first unknown option.
            c.action = CommandLineAction::usage_error;
            c.error = "chanwise: unknown option '" + a + "'\nTry 'chanwise --help' for more information.\n";
        }
    }
    // The file name is the first argument; "--" before it lets it begin with "-".
    const std::size_t first = !args.empty() && args[0] == "--" ? 1 : 0;
    if (first < args.size()) {
        const std::string& a = args[first];
        // After a leading "--" the name is taken as it stands. An empty argument may get through,
        // but an empty file_name means none was given.
        if (first == 1 || a.empty() || (a[0] != '/' && a[0] != '-') || is_path_argument(a)) c.file_name = a;
    }
    return c;
}

void apply_command_line(ProgramState& state, const std::vector<std::string>& args, const CommandLine& parsed)
{
    ProgramSettings& settings = state.settings;
    for (const std::string& a : args) {
        // The size test skips a lone "/", which has no switch letter.
        if (a.size() < 2 || a[0] != '/' || is_path_argument(a)) continue;
        // Later switches override earlier ones: "/n /h" leaves the prompts on.
        switch (a[1]) {
        case 'n': case 'N': settings.display_prompts = false; break;
        case 'h': case 'H': settings.display_prompts = true; break;
        case 'p': case 'P': settings.eeprom_map_dump = true; break;
        case 'e': case 'E': settings.palette_restore = true; break;
        // "/c2" gives 50 - 49 = 1, the index of COM2. The range is not checked here: "/c" gives 0
        // - 49 = -49.
        case 'c': case 'C':
            // The third character's code minus that of "1": "/c" alone names no port.
            settings.com_port = static_cast<unsigned char>(a.size() > 2 ? a[2] : '\0') - '1';
            break;
        case 'l': case 'L': settings.monochrome = true; break;
        default: break;
        }
    }
    if (!parsed.file_name.empty()) {
        // No switch sets the radio type, so settings must already hold the type in force before
        // this call.
        if (is_control_unit(settings.radio_type))
            state.files.control_unit_file = parsed.file_name;
        else
            state.files.data_file = parsed.file_name;
    }
}

std::string help_text(const char* program_name)
{
    // A null pointer is tested before it is dereferenced; null and "" both fall back to the
    // default name.
    std::string p = program_name && *program_name ? program_name : "chanwise";
    return "Usage: " + p + " [FILE] [SWITCHES]\n"
           "Programs trunked land-mobile radios and their control units.\n"
           "\n"
           "FILE names the data file to load (chanwise.dat by default), or the control\n"
           "unit message file (ctrlunit.dat) when a control unit type is selected.\n"
           "It must come first. A name beginning with \"/\" is taken as a file only when\n"
           "it holds a second \"/\" (as /home/me/radio.dat does); otherwise it is a switch.\n"
           "A name beginning with \"-\" needs \"--\" before it.\n"
           "\n"
           "Switches (either case; only the first two characters count):\n"
           "  /n         do not show confirmation prompts\n"
           "  /h         show confirmation prompts\n"
           "  /p         list every transferred EEPROM image in EE2.dat\n"
           "  /e         restore the display palette at exit (nothing to do on a terminal)\n"
           "  /c1, /c2   use COM1 or COM2\n"
           "  /l         monochrome display\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this text and exit\n"
           "  -V, --version  show the version and exit\n"
           "  --             ends the options: the next argument is the FILE\n"
           "\n"
           "Environment:\n"
           "  CHANWISE_COM1, CHANWISE_COM2  device paths of COM1 and COM2\n"
           "                                (default /dev/ttyS0 and /dev/ttyS1)\n"
           "  CHANWISE_PRINTER              printer: a file path, or |command\n"
           "  CHANWISE_DATA                 folder of HELP.TXT and the window files\n"
           "  ESCDELAY                      milliseconds a lone Escape waits (default 150)\n"
           "  NO_COLOR                      when set, the monochrome display\n"
           "  TERM                          the terminal's type (80 x 25 at the least)\n"
           "\n"
           "Keys: Ctrl+Enter accepts a form; Ctrl+J does the same on every terminal.\n"
           "\n"
           "Exit status:\n"
           "  0  the program ended through Quit (or printed --help or --version)\n"
           "  2  a usage error (an unknown option), or no terminal it can run on: standard\n"
           "     input or output not a terminal, TERM unset or unknown, or a terminal\n"
           "     that cannot show the full screen (dumb, hardcopy)\n";
}

std::string version_text() { return std::string("chanwise ") + CHANWISE_VERSION + "\n"; }
