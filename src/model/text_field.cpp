/*
 * Reads, writes and checks fixed-size character fields that may lack a terminating zero. Reading
 * and the tag check both take their bound from text_length, while writing cuts the text so that a
 * terminator still fits.
 */
#include "model/text_field.h"

#include <algorithm>
#include <cstring>

std::size_t text_length(const char* field, std::size_t size)
{
    const void* end = std::memchr(field, 0, size);
    return end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : size;
}

std::string read_text(const char* field, std::size_t size)
{
    return std::string(field, text_length(field, size));
}

void write_text(char* field, std::size_t size, std::string_view text, std::size_t max_chars)
{
    // Without this return, size - 1 below would wrap to a huge value for size 0. Otherwise it
    // reserves the terminator: 12 characters for a field of 8 are cut to 7.
    if (size == 0) return;
    std::size_t n = std::min({text.size(), size - 1, max_chars});
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, size - n);
}

bool is_tag_char(char c)
{
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    switch (c) {
    case ' ': case '(': case ')': case '*': case '+': case '-': case '/':
        return true;
    default:
        return false;
    }
}

char to_tag_upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool is_tag_text(const char* field, std::size_t size)
{
    std::size_t n = text_length(field, size);
    for (std::size_t i = 0; i < n; ++i) {
        if (!is_tag_char(field[i])) return false;
    }
    return true;
}
