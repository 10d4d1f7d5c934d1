// Text as the language's String functions see it: characters (Unicode code points) rather than
// bytes, and comparisons and searches that ignore case, as =, <, InStr, Replace, Split and
// NthField do. Unicode's case mappings and folding come from utf8proc; a byte that starts no
// valid UTF-8 sequence is kept as it is and matches only itself.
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
// `s` with every letter in capitals, or in small letters, each character mapped on its own
// ("ß" becomes "ẞ", never "SS"), so that positions in the text stay where they were.
std::string uppercase(std::string_view s);
std::string lowercase(std::string_view s);
// `s` with the first letter of each word (after a blank, a line end or a hyphen) a capital and
// its other letters small: "éCOLE de paris" is "École De Paris".
std::string titlecase(std::string_view s);
// What = and < compare: case folded in full and composed, so that "É" = "é", "e\u0301" = "é"
// and "Größe" = "GRÖSSE"; the order is then that of the code points.
std::string comparable(std::string_view s);
// <0, 0 or >0 as `a` sorts before, with or after `b`, case ignored.
int compareIgnoringCase(std::string_view a, std::string_view b);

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
