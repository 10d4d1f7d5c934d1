// Text as the language's String functions see it: characters rather than bytes (a UTF-8
// sequence is one character), and searches that ignore ASCII case, as InStr, Replace, Split and
// NthField do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace script {

int64_t characters(std::string_view s);
// `count` characters from character `first` (from 0); fewer where the string ends.
std::string slice(std::string_view s, int64_t first, int64_t count);
// The last `count` characters.
std::string right(std::string_view s, int64_t count);
// `s` with its ASCII letters changed by `change` (toupper, tolower); other bytes as they are.
std::string ascii(std::string s, int (*change)(int));

// The character index (from 0) of the first `target` in `s` at or after character `start`; -1
// when there is none, or `target` is empty.
int64_t indexOf(std::string_view s, std::string_view target, int64_t start);
// `s` with the first `target` (or every one) replaced by `replacement`.
std::string replaced(std::string_view s, std::string_view target, std::string_view replacement,
                     bool all);
// How many `target`s `s` holds, none overlapping; an empty target: how many characters.
size_t occurrences(std::string_view s, std::string_view target);
// The parts of `s` between its `delimiter`s (occurrences + 1 of them): one part when there is
// none; an empty delimiter gives every character on its own.
std::vector<std::string> fields(std::string_view s, std::string_view delimiter);
// Part `n` (from 1) of fields(s, delimiter), without making the others; "" outside them.
std::string field(std::string_view s, std::string_view delimiter, int64_t n);
// `s` without the characters of `set` (blanks, tabs and line ends when empty) at its start
// and/or its end.
std::string trimmed(std::string_view s, bool start, bool end, std::string_view set = {});

// The character of a Unicode code point, in UTF-8; "" for a number that is none.
std::string character(int64_t codePoint);
// The code point of the first character of `s`; 0 for "".
int64_t codePoint(std::string_view s);
// An Integer in hexadecimal, capitals, a negative one as its 64 bits: Hex(-1) is 16 Fs.
std::string hexadecimal(int64_t n);

} // namespace script
