// Fixed-size text fields of the configuration records, and the tag character set
// that labels, Corvane group alpha tags and phone numbers are typed in.
//
// A text field of n bytes holds at most n-1 characters and a terminating zero; the
// bytes after the terminator may hold anything (records read from files or radios
// keep whatever was there), so a reader never looks past the field, terminator or not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Characters up to the first zero byte, never more than `size`.
std::size_t text_length(const char* field, std::size_t size);

// The text of a field as a string, stopping at the terminator or the field's end.
std::string read_text(const char* field, std::size_t size);

// Stores `text` cut to at most min(max_chars, size - 1) characters, followed by a
// zero byte; the rest of the field is zeroed as well. A field of size 0 is left alone.
void write_text(char* field, std::size_t size, std::string_view text,
                std::size_t max_chars = static_cast<std::size_t>(-1));

template <std::size_t N>
std::size_t text_length(const char (&field)[N]) { return text_length(field, N); }

template <std::size_t N>
std::string read_text(const char (&field)[N]) { return read_text(field, N); }

template <std::size_t N>
void write_text(char (&field)[N], std::string_view text,
                std::size_t max_chars = static_cast<std::size_t>(-1))
{
    write_text(field, N, text, max_chars);
}

// 'A'-'Z', '0'-'9', space, '(', ')', '*', '+', '-', '/'.
bool is_tag_char(char c);

// Lower-case letters become upper case as they are typed; anything else is unchanged.
char to_tag_upper(char c);

// True when every character before the terminator (within the field) is a tag character.
bool is_tag_text(const char* field, std::size_t size);
