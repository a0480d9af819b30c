// Expected printer output, kept readable: in the files under tests/reports/expected a
// line end stands for the printer's "\r\n", "<TAB>" for a tab and "<FF>" for a form
// feed. Nothing else is translated, so trailing blanks count.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

inline std::string replace_all(std::string text, const std::string& from, const std::string& to)
{
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

inline std::string printer_text_from_readable(const std::string& readable)
{
    std::string text = replace_all(readable, "\n", "\r\n");
    text = replace_all(text, "<TAB>", "\t");
    return replace_all(text, "<FF>", "\f");
}

// The expected text in tests/reports/expected/<name>; a missing or empty file fails the test.
inline std::string expected_printer_text(const std::string& name)
{
    std::ifstream in(std::string(CHANWISE_SOURCE_DIR) + "/tests/reports/expected/" + name, std::ios::binary);
    if (!in) ADD_FAILURE() << "missing expected file " << name;
    std::ostringstream all;
    all << in.rdbuf();
    if (all.str().empty()) ADD_FAILURE() << "empty expected file " << name;
    return printer_text_from_readable(all.str());
}
