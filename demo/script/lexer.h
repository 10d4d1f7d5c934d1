// Splits a script into tokens: names, number, colour and string literals, operators, line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "error.h"

namespace script {

struct Token {
  enum class Kind { Name, Integer, Double, Color, String, Symbol, EndOfLine, EndOfFile };
  Kind kind;
  // A name as written, a literal as written (12, &hFF, 1.5e3, &cFF000080), a string's
  // contents, a symbol.
  std::string text;
  Position at;

  bool is(Kind k) const { return kind == k; }
  bool isSymbol(std::string_view s) const { return kind == Kind::Symbol && text == s; }
  // A keyword: a name, compared without regard to case as the language does.
  bool isWord(std::string_view word) const;
  // For messages: 'Rotate', '(', "abc", end of line (also for the end of the script).
  std::string describe() const;
};

// Skips a UTF-8 byte-order mark at the start; joins a line that ends in " _" to the next; drops
// comments (', // and Rem). Throws ScriptError on a character no token starts with or an
// unterminated string, and an incomplete one when the last line ends in " _".
std::vector<Token> tokenize(std::string_view source);

// An ASCII letter in lower case; any other character as it is.
inline char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Names of the language ignore ASCII case: "pointf" is "PointF". Inline, for the run compares
// names on its busiest paths: by their sizes first, which most often differ.
inline bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    // Two letters differ by case in the bit 0x20 alone.
    const int folded = a[i] | 0x20;
    if (folded != (b[i] | 0x20) || folded < 'a' || folded > 'z') return false;
  }
  return true;
}

} // namespace script
