// The call guard type pick list: its entries, the entry a stored code
// highlights, and what each closing key does to the worksheet.
#include <gtest/gtest.h>

#include <cstring>

#include "ui/keys.h"
#include "worksheets/call_guard_list.h"

namespace {

namespace key = ui::key;

// The short list is the full one without its two external entries. The first four characters of an
// entry are its stored code, including the leading blank of " TCG" and " DCG".
TEST(CallGuardList, FullAndShortEntries)
{
    const std::vector<std::string> full = call_guard_items(true);
    ASSERT_EQ(full.size(), 6u);
    EXPECT_EQ(full[0], "NONE - No Callguard Used");
    EXPECT_EQ(full[1], " TCG - Tone Callguard");
    EXPECT_EQ(full[2], " DCG - Digital Callguard");
    EXPECT_EQ(full[3], "IDCG - Inverted Digital Callguard");
    EXPECT_EQ(full[4], "EXT+ - External +             ");
    EXPECT_EQ(full[5], "EXT- - External -             ");
    const std::vector<std::string> short_list = call_guard_items(false);
    EXPECT_EQ(short_list, std::vector<std::string>(full.begin(), full.begin() + 4));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(std::strncmp(full[i].c_str(), call_guard_entry_code(i), 4), 0) << i;
}

TEST(CallGuardList, EntryOfTheStoredCode)
{
    // A code that matches no entry highlights the first one. The match is exact: "TCG" without its
    // blank and the lower-case "dcg " both give 0.
    const struct {
        const char* code;
        int entry;
    } cases[] = {{"NONE", 0}, {" TCG", 1}, {" DCG", 2}, {"IDCG", 3}, {"EXT+", 4}, {"EXT-", 5}, {"", 0}, {"TCG", 0}, {"dcg ", 0}};
    for (const auto& c : cases) {
        // strncpy() adds no terminator after four characters, so the end of the text has to come
        // from the zeroed array.
        char code[call_guard_type_size] = {};
        std::strncpy(code, c.code, 4);
        EXPECT_EQ(call_guard_entry_of(code), c.entry) << '"' << c.code << '"';
    }
}

TEST(CallGuardList, ClosingKeys)
{
    // The row matters for PgDn: it moves down from rows 3 and 9 but up from row 10. PgUp moves up
    // from both rows tried, and the plain arrows up and down do not close the list.
    const struct {
        int key;
        int row;
        CallGuardMove move;
    } cases[] = {
        {key::enter, 3, CallGuardMove::choose},
        {key::ctrl_enter, 3, CallGuardMove::choose},
        {key::esc, 3, CallGuardMove::next_field},
        {key::right, 3, CallGuardMove::next_field},
        {key::left, 3, CallGuardMove::previous_field},
        {key::pgdn, 3, CallGuardMove::grid_down},
        {key::pgdn, 9, CallGuardMove::grid_down},
        {key::pgdn, 10, CallGuardMove::grid_up},
        {key::pgup, 10, CallGuardMove::grid_up},
        {key::pgup, 1, CallGuardMove::grid_up},
        {key::up, 3, CallGuardMove::none},
        {key::down, 3, CallGuardMove::none},
        {key::f1, 3, CallGuardMove::none},
        {'x', 3, CallGuardMove::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call_guard_move_for_key(c.key, key::ctrl_enter, c.row), c.move) << c.key << " on row " << c.row;
    }
}

}  // namespace
