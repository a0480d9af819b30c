// The options of the command line beside the DOS switches: help, version, and
// usage errors for options the program does not know.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rows fix how arguments combine as well as single options. A request for help outranks an
// unknown option before it, so `-x --help` gives show_help. After `--` a dashed word is no option,
// so `-- --help` gives run, while a lone `-` is an error.
TEST(CommandLineOptions, EachArgumentGivesItsAction)
{
    struct Case {
        std::vector<std::string> args;
        CommandLineAction action;
        const char* named;  // the option a usage error names
    };
    const Case cases[] = {
        {{"-h"}, CommandLineAction::show_help, ""},
        {{"/n", "-V"}, CommandLineAction::show_version, ""},
        {{"-v"}, CommandLineAction::show_version, ""},
        {{"--verison"}, CommandLineAction::usage_error, "'--verison'"},
        {{"A.DAT", "-q"}, CommandLineAction::usage_error, "'-q'"},
        {{"-"}, CommandLineAction::usage_error, "'-'"},
        {{"-x", "--help"}, CommandLineAction::show_help, ""},
        {{"--", "-x.dat"}, CommandLineAction::run, ""},
        {{"--", "--help"}, CommandLineAction::run, ""},
        {{"/c2", "/n", "/tmp/a/b"}, CommandLineAction::run, ""},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse_command_line(c.args);
        // The trace shows the first argument, so a row needs at least one.
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(line.action, c.action);
        if (c.action == CommandLineAction::usage_error) {
            // The quotes are part of `named`, so '-q' has to match the whole option and not just
            // the start of a longer one.
            EXPECT_NE(line.error.find(std::string("unknown option ") + c.named), std::string::npos) << line.error;
            EXPECT_NE(line.error.find("chanwise --help"), std::string::npos) << line.error;
        } else {
            EXPECT_TRUE(line.error.empty());
        }
    }
}

TEST(CommandLineOptions, HelpDocumentsTheExitStatuses)
{
    const std::string help = help_text("chanwise");
    EXPECT_NE(help.find("Exit status:"), std::string::npos);
    EXPECT_NE(help.find("  2  a usage error"), std::string::npos);
    EXPECT_NE(help.find("Ctrl+J"), std::string::npos);
    // The number is also written out in the help text, so the two have to change together.
    EXPECT_EQ(exit_usage, 2);
}

}  // namespace
