/*
 * Checks that a leading ~, alone or before a slash, is replaced by HOME and that other paths stay
 * as typed, by setting HOME for each row of a table and restoring it at the end.
 */
#include "files/home_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct HomeCase {
    const char* home;
    const char* typed;
    const char* expanded;
};

TEST(HomePath, TildeAndTildeSlashStandForHome)
{
    const char* old = std::getenv("HOME");
    // Copied at once, since the pointer from getenv may no longer be valid after setenv changes
    // the variable.
    const std::string saved = old ? old : "";
    const HomeCase cases[] = {
        {"/home/tech", "~", "/home/tech"},
        {"/home/tech", "~/", "/home/tech/"},
        {"/home/tech", "~/acme/radio.dat", "/home/tech/acme/radio.dat"},
        {"/home/tech/", "~/a.dat", "/home/tech/a.dat"},
        {"/", "~/a.dat", "/a.dat"},
        {"/home/tech", "~tech/a.dat", "~tech/a.dat"},
        {"/home/tech", "a~/b", "a~/b"},
        {"/home/tech", "", ""},
    };
    for (const HomeCase& c : cases) {
        SCOPED_TRACE(c.typed);
        setenv("HOME", c.home, 1);
        EXPECT_EQ(expand_home(c.typed), c.expanded);
    }
    if (old) setenv("HOME", saved.c_str(), 1);
    else unsetenv("HOME");
}

}  // namespace
