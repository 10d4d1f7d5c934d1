#include "directives.h"

#include "limits.h"
#include "targets.h"

namespace script {

namespace {

bool isDirective(const Token& t) {
  // The lexer gives a directive as a Name token beginning with '#'.
  return t.is(Token::Kind::Name) && t.text.starts_with("#");
}

// One #If being read.
struct Conditional {
  Position at;
  bool enclosingKept; // whether the lines around it are kept
  bool decided;       // a branch before was taken
  bool kept;          // the lines of the current branch are kept
  bool sawElse;
};

// Decides an #If or #ElseIf condition: the tokens from `i` up to Then or the line's end.
class Condition {
public:
  // i is held by reference, so reading the condition moves the caller's position past it.
  Condition(const std::vector<Token>& tokens, size_t& i) : tokens_(tokens), i_(i) {}

  bool read() {
    const bool value = either();
    // Then is optional, and nothing else may follow it on the line.
    if (tokens_[i_].isWord("Then")) ++i_;
    if (!atLineEnd()) fail();
    return value;
  }

private:
  const Token& peek() const { return tokens_[i_]; }
  bool atLineEnd() const {
    return peek().is(Token::Kind::EndOfLine) || peek().is(Token::Kind::EndOfFile);
  }
  [[noreturn]] void fail() const {
    throw ScriptError(peek().at, "a directive's condition takes True, False, the target "
                                 "constants, Not, And, Or, Xor, = and <>, not " +
                                     peek().describe());
  }

  // Or and Xor bind loosest and group from the left; Xor is true when the two sides differ.
  bool either() {
    bool value = both();
    while (peek().isWord("Or") || peek().isWord("Xor")) {
      const bool exclusive = tokens_[i_++].isWord("Xor");
      const bool right = both();
      value = exclusive ? value != right : value || right;
    }
    return value;
  }
  bool both() {
    bool value = negation();
    while (peek().isWord("And")) {
      ++i_;
      // The right side is read before && so that it is always consumed: value && negation() would
      // stop short when value is false, leaving its tokens to fail the line-end check.
      value = negation() && value;
    }
    return value;
  }
  bool negation() {
    if (!peek().isWord("Not")) return comparison();
    Deeper deeper(*this);
    ++i_;
    return !negation();
  }
  // Only one = or <> is taken, so a chain such as True = False = False leaves a token behind and
  // read fails. For example, True <> False gives (true == false) == false, which is true.
  bool comparison() {
    const bool value = primary();
    if (!peek().isSymbol("=") && !peek().isSymbol("<>")) return value;
    const bool equal = tokens_[i_++].isSymbol("=");
    return (value == primary()) == equal;
  }
  bool primary() {
    const Token& t = peek();
    if (t.isSymbol("(")) {
      Deeper deeper(*this);
      ++i_;
      const bool value = either();
      if (!peek().isSymbol(")")) fail();
      ++i_;
      return value;
    }
    if (t.isWord("True") || t.isWord("False")) {
      ++i_;
      return t.isWord("True");
    }
    // A name that is not a target constant falls through to fail, so an unknown name is an error
    // rather than False.
    if (t.is(Token::Kind::Name))
      if (std::optional<bool> value = targetConstant(t.text)) {
        ++i_;
        return *value;
      }
    fail();
  }

  // Brackets and Not count towards kMaxNesting, as they do in expressions.
  class Deeper {
  public:
    // Each level of brackets or Not counts one; the destructor undoes it on the way out, including
    // when an error unwinds.
    explicit Deeper(Condition& c) : c_(c) {
      if (++c_.depth_ > kMaxNesting)
        throw ScriptError(c_.peek().at, "the condition nests deeper than " +
                                            std::to_string(kMaxNesting) + " levels");
    }
    ~Deeper() { --c_.depth_; }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;

  private:
    Condition& c_;
  };

  const std::vector<Token>& tokens_;
  size_t& i_;
  int depth_ = 0;
};

} // namespace

std::vector<Token> applyDirectives(const std::vector<Token>& tokens) {
  std::vector<Token> kept;
  std::vector<Conditional> open;
  const auto keeping = [&] { return open.empty() || open.back().kept; };
  bool lineStart = true;
  for (size_t i = 0; i < tokens.size();) {
    const Token& t = tokens[i];
    // Line ends are kept even in dropped branches, so the statements on either side of a dropped
    // block stay on separate lines.
    if (t.is(Token::Kind::EndOfLine) || t.is(Token::Kind::EndOfFile)) {
      if (t.is(Token::Kind::EndOfFile) && !open.empty())
        throw ScriptError(open.back().at, "this #If has no #EndIf", ScriptError::Kind::Incomplete);
      kept.push_back(t);
      lineStart = true;
      ++i;
      continue;
    }
    if (!isDirective(t)) {
      if (keeping()) kept.push_back(t);
      lineStart = false;
      ++i;
      continue;
    }
    // A directive after other tokens on the same line is an error.
    if (!lineStart) throw ScriptError(t.at, t.text + " starts a line of its own");
    ++i;
    const auto atLineEnd = [&] {
      return tokens[i].is(Token::Kind::EndOfLine) || tokens[i].is(Token::Kind::EndOfFile);
    };
    const auto skipLine = [&] {
      while (!atLineEnd()) ++i;
    };
    const auto endOfLine = [&] {
      if (!atLineEnd())
        throw ScriptError(tokens[i].at, "expected end of line but found " + tokens[i].describe());
    };
    if (t.isWord("#If")) {
      const bool enclosing = keeping();
      const bool holds = enclosing && Condition(tokens, i).read();
      // Inside a dropped region the condition is skipped unread, and the #If is still pushed with
      // kept false, so its #ElseIf, #Else and #EndIf pair up and every branch stays dropped.
      if (!enclosing) skipLine(); // a condition in lines left out is not decided
      open.push_back({t.at, enclosing, holds, holds, false});
    } else if (t.isWord("#ElseIf") || t.isWord("#Else")) {
      if (open.empty() || open.back().sawElse)
        throw ScriptError(t.at, t.text + " is not inside an #If" +
                                    (open.empty() ? "" : " before its #Else"));
      Conditional& c = open.back();
      const bool elseIf = t.isWord("#ElseIf");
      // A branch is taken only if the region around it is kept and no earlier branch was taken;
      // because of the &&, an #ElseIf condition is read only then. For example, with #If False,
      // #ElseIf True, #Else, the #ElseIf is kept and the #Else is not, since decided is then true.
      const bool holds = c.enclosingKept && !c.decided && (!elseIf || Condition(tokens, i).read());
      if (elseIf && !holds) skipLine();
      if (!elseIf) endOfLine();
      c.sawElse = !elseIf;
      c.kept = holds;
      c.decided = c.decided || holds;
    } else if (t.isWord("#EndIf") || (t.isWord("#End") && tokens[i].isWord("If"))) {
      if (open.empty()) throw ScriptError(t.at, t.text + " is not inside an #If");
      if (t.isWord("#End")) ++i;
      endOfLine();
      open.pop_back();
    } else if (t.isWord("#Pragma") || !keeping()) {
      skipLine();
    } else {
      throw ScriptError(t.at, "there is no directive " + t.text);
    }
  }
  return kept;
}

} // namespace script
