/*
 * Turns a script's text into tokens in one left-to-right pass. Lexer holds the text and a cursor
 * i_, and advance and newLine keep the cursor, line and column in step. run looks at the current
 * character and hands off to the reader for that kind of token. It appends one EndOfLine token per
 * line break and a final EndOfFile. Any character that starts no token throws a ScriptError at its
 * position.
 */
#include "lexer.h"

namespace script {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
  // asciiLower lets 'A' to 'F' count as digits too.
  return isDigit(c) || (asciiLower(c) >= 'a' && asciiLower(c) <= 'f');
}
bool startsName(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool continuesName(char c) {
  return startsName(c) || isDigit(c);
}
bool isLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// Two-character symbols first, so that "<=" is not read as "<" and "=".
constexpr std::string_view kSymbols[] = {
    "<>", "<=", ">=", "+=", "-=", "*=", "/=", "+", "-", "*", "/",
    "\\", "^",  "=",  "<",  ">",  "(",  ")",  ",", ".", ":"};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class Lexer {
public:
  explicit Lexer(std::string_view source) : text_(source) {
    // The mark is skipped without moving column_, so the first token still stands at column 1.
    if (text_.starts_with(kByteOrderMark)) i_ = kByteOrderMark.size();
  }

  std::vector<Token> run() {
    std::vector<Token> tokens;
    while (i_ < text_.size()) {
      char c = text_[i_];
      if (c == ' ' || c == '\t') {
        advance(1);
      } else if (startsComment()) {
        skipComment();
      } else if (isLineEnd(c)) {
        // The token takes its position before newLine moves to the next line.
        tokens.push_back({Token::Kind::EndOfLine, "", here()});
        newLine();
      } else if (c == '#' && i_ + 1 < text_.size() && startsName(text_[i_ + 1])) {
        advance(1); // a directive: #If, #Pragma, ... is one name
        Token t = name();
        t.text.insert(0, "#");
        // name() recorded the column after the '#', so the column moves back one to point at the
        // '#'.
        --t.at.column;
        tokens.push_back(std::move(t));
      } else if (startsName(c)) {
        Token t = name();
        // Only a name that is exactly "_" can continue a line. If continuesLine returns false, the
        // "_" is kept as an ordinary name token.
        if (t.text == "_" && continuesLine()) continue;
        // The rest of the line is skipped but its line end is not, so the next round still emits
        // EndOfLine.
        if (t.isWord("Rem")) {
          skipComment();
          continue;
        }
        tokens.push_back(std::move(t));
      } else if (isDigit(c)) {
        tokens.push_back(number());
      } else if (c == '&') {
        tokens.push_back(prefixedLiteral());
      } else if (c == '"') {
        tokens.push_back(string());
      } else {
        tokens.push_back(symbol());
      }
    }
    tokens.push_back({Token::Kind::EndOfFile, "", here()});
    return tokens;
  }

private:
  Position here() const { return {line_, column_}; }
  void advance(size_t n) {
    i_ += n;
    column_ += static_cast<int>(n);
  }
  void newLine() {
    // "\r\n" counts as one line end, and so does a lone '\r' or '\n'.
    advance(text_.substr(i_, 2) == "\r\n" ? 2 : 1);
    ++line_;
    column_ = 1;
  }
  bool startsComment() const { return text_[i_] == '\'' || text_.substr(i_, 2) == "//"; }
  void skipComment() {
    while (i_ < text_.size() && !isLineEnd(text_[i_])) advance(1);
  }

  // After a lone "_": when only blanks and a comment follow on its line, the line goes on in
  // the next one. Returns false, reading nothing, when something else follows.
  bool continuesLine() {
    size_t j = i_;
    while (j < text_.size() && (text_[j] == ' ' || text_[j] == '\t')) ++j;
    const bool comment = j < text_.size() && (text_[j] == '\'' || text_.substr(j, 2) == "//");
    if (j < text_.size() && !comment && !isLineEnd(text_[j])) return false;
    // name() has already moved past the "_", so the underscore stands one column back.
    const Position underscore{line_, column_ - 1};
    advance(j - i_);
    skipComment();
    if (i_ < text_.size()) newLine();
    // For example, "x = 1 _" on the script's last line leaves nothing to continue into and throws
    // an Incomplete error.
    if (i_ >= text_.size())
      throw ScriptError(underscore, "the line is continued past the end of the script",
                        ScriptError::Kind::Incomplete);
    return true;
  }

  Token name() {
    Token t{Token::Kind::Name, "", here()};
    size_t start = i_;
    while (i_ < text_.size() && continuesName(text_[i_])) advance(1);
    t.text = text_.substr(start, i_ - start);
    return t;
  }

  // 12 is an Integer; 1.5, 2e3 and 1.5E-3 are Doubles.
  Token number() {
    Token t{Token::Kind::Integer, "", here()};
    size_t start = i_;
    auto digits = [&] {
      while (i_ < text_.size() && isDigit(text_[i_])) advance(1);
    };
    digits();
    // A '.' joins the number only when a digit follows it, so in "1.Foo" the dot stays a separate
    // symbol.
    if (i_ + 1 < text_.size() && text_[i_] == '.' && isDigit(text_[i_ + 1])) {
      t.kind = Token::Kind::Double;
      advance(1);
      digits();
    }
    if (i_ < text_.size() && asciiLower(text_[i_]) == 'e') {
      // sign is 0 or 1. For "2e+3", sign is 1 and the digit sits at i_+2, so advance(2) skips
      // "e+". For "2ex" the token stays the Integer "2", and 'e' is then read as a name.
      size_t sign = i_ + 1 < text_.size() && (text_[i_ + 1] == '+' || text_[i_ + 1] == '-');
      if (i_ + 1 + sign < text_.size() && isDigit(text_[i_ + 1 + sign])) {
        t.kind = Token::Kind::Double;
        advance(1 + sign);
        digits();
      }
    }
    t.text = text_.substr(start, i_ - start);
    return t;
  }

  // &hFF (hexadecimal), &b101 (binary), &o17 (octal): Integers; &cRRGGBB and &cRRGGBBAA: Colors.
  Token prefixedLiteral() {
    Token t{Token::Kind::Integer, "", here()};
    // base is 0 when '&' is the last character, which leads to the error below.
    const char base = i_ + 1 < text_.size() ? asciiLower(text_[i_ + 1]) : 0;
    if (base != 'h' && base != 'b' && base != 'o' && base != 'c')
      throw ScriptError(here(), "unexpected character '&'");
    size_t start = i_;
    advance(2);
    while (i_ < text_.size() && isHexDigit(text_[i_])) advance(1);
    t.text = text_.substr(start, i_ - start);
    // The count excludes "&" and the base letter, so "&cFF0000" has 6 digits.
    const size_t digits = t.text.size() - 2;
    if (base == 'c') {
      t.kind = Token::Kind::Color;
      if (digits != 6 && digits != 8)
        throw ScriptError(t.at, "a colour literal has 6 or 8 hexadecimal digits: " + t.text);
    } else if (digits == 0) {
      throw ScriptError(t.at, t.text + " has no digits");
    }
    return t;
  }

  // "say ""hi""": a doubled quote stands for one quote.
  Token string() {
    Token t{Token::Kind::String, "", here()};
    advance(1);
    for (;;) {
      if (i_ >= text_.size() || isLineEnd(text_[i_]))
        throw ScriptError(t.at, "the string has no closing quote");
      if (text_[i_] == '"') {
        // On a doubled quote the first is skipped and the second appended, so "say ""hi""" gives
        // say "hi".
        if (text_.substr(i_, 2) != "\"\"") break;
        advance(1);
      }
      t.text += text_[i_];
      advance(1);
    }
    advance(1);
    return t;
  }

  Token symbol() {
    // The first entry that matches wins, which is why the two-character symbols are listed first.
    for (std::string_view s : kSymbols) {
      if (text_.substr(i_, s.size()) == s) {
        Token t{Token::Kind::Symbol, std::string(s), here()};
        advance(s.size());
        return t;
      }
    }
    throw ScriptError(here(), std::string("unexpected character '") + text_[i_] + "'");
  }

  std::string_view text_;
  size_t i_ = 0;
  int line_ = 1;
  int column_ = 1;
};

} // namespace

bool Token::isWord(std::string_view word) const {
  return kind == Kind::Name && sameName(text, word);
}

std::string Token::describe() const {
  switch (kind) {
  case Kind::EndOfLine:
  case Kind::EndOfFile:
    // The end of the script is described the same way as the end of a line.
    return "end of line";
  case Kind::String:
    return "\"" + text + "\"";
  default:
    return "'" + text + "'";
  }
}

std::vector<Token> tokenize(std::string_view source) {
  return Lexer(source).run();
}

} // namespace script
