/*
 * Holds the table that ties each subcommand word to its help text, its usage line and the define
 * function that adds its options and returns its runner. Nothing is parsed or run here; callers
 * walk the list and call define on the entries they need.
 */
#include "cli/cli_commands.h"

const std::vector<CliCommand>& cli_commands()
{
    // Built once, on the first call, and handed out by reference, so pointers to its entries stay
    // valid afterwards. Each row follows the member order of CliCommand: name, description, usage,
    // define. The usage text is written by hand and not derived from the options, so an option
    // changed in a define function has to be changed here as well.
    static const std::vector<CliCommand> commands = {
        {"read", "read the radio or unit and write its data file (and raw image)",
         "chanwise-cli read --type T [--port DEV] --out FILE.dat [--image FILE.img]", define_read_command},
        {"write", "check, encode and write a data file into one or several radios",
         "chanwise-cli write --type T [--port DEV]... FILE.dat [--verify] [--strict]", define_write_command},
        {"verify", "compare the radio with what a write of the data file would send",
         "chanwise-cli verify --type T [--port DEV] FILE.dat", define_verify_command},
        {"check", "list every problem of the configuration, one line each",
         "chanwise-cli check --type T FILE.dat", define_check_command},
        {"image", "write the image a write would send, without a radio",
         "chanwise-cli image --type T FILE.dat --out FILE.img", define_image_command},
        {"decode", "decode an image as a read would",
         "chanwise-cli decode --type T FILE.img --out FILE.dat [--eight-systems]", define_decode_command},
        {"print", "the configuration report (or one system's form)",
         "chanwise-cli print --type T FILE.dat [--system N] [--out FILE]", define_print_command},
        {"map", "the EEPROM map listing of the image a write would send",
         "chanwise-cli map --type T FILE.dat", define_map_command},
        {"ports", "list the serial devices present", "chanwise-cli ports", define_ports_command},
        {"export", "write the data file as a readable text form (YAML)",
         "chanwise-cli export --type T FILE.dat [--out FILE.yaml]", define_export_command},
        {"import", "check a text form and write it as a data file",
         "chanwise-cli import --type T FILE.yaml --out FILE.dat", define_import_command},
        {"diff", "list the fields in which two data files or text forms differ",
         "chanwise-cli diff --type T A B", define_diff_command},
    };
    return commands;
}
