/*
 * Writes program messages to the error stream, apart from the results, and flushes each at once.
 */
#include "cli/cli_context.h"

void CliContext::message(const std::string& text) const
{
    err << cli_program_name << ": " << text << '\n';
    err.flush();
}
