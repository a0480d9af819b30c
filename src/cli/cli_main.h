// chanwise-cli's whole run: the command line parsed, the command run, its exit
// code returned. Nothing is thrown out of it.
#pragma once

#include <ostream>
#include <string>

class LineOpener;

// `err_is_terminal` chooses the progress bar over plain progress lines. The
// devices named are opened as serial devices unless `lines` opens them.
int run_chanwise_cli(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool err_is_terminal,
                     LineOpener* lines = nullptr, const std::string& backup_directory = {});
