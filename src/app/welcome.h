// The welcome screen: "Welcome to", RADIO and PROGRAMMER in block letters, the
// program's line and its version, shown until a key is pressed.
#pragma once

#include <string>

// The version line on row 18.
std::string welcome_version_line();

void show_welcome_screen();
