// A recursive descent over the tokens. Precedence, loosest first: the Pair operator :, from the
// right; Or Xor; And; comparisons and Is; + -; * / \ Mod; Not and unary -; ^; member access and
// calls. The operators of one precedence make one flat Chain, so long sums do not recurse;
// everything that does recurse (brackets, unary operators, member accesses, argument lists,
// blocks, Pairs) counts towards kMaxNesting.
#include "parser.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>

#include "directives.h"
#include "lexer.h"
#include "limits.h"
#include "numbers.h"
#include "stack.h"

namespace script {

namespace {

// name() refuses these words, so none of them can be a variable, parameter or method name.
// assignmentOrCall rejects a statement that starts with one.
constexpr std::string_view kKeywords[] = {
    "Var",      "Dim",        "Const",    "As",        "New",    "Nil",     "True",   "False",
    "Print",    "Render",     "For",      "Each",      "In",     "To",      "DownTo", "Step",
    "Next",     "Is",         "If",       "Then",      "ElseIf", "Else",    "End",    "Select",
    "Case",     "While",      "Wend",     "Do",        "Loop",   "Until",   "Exit",   "Continue",
    "Return",   "Sub",        "Function", "ByVal",     "ByRef",  "Not",     "And",    "Or",
    "Xor",      "Mod",        "Redim",    "Try",       "Catch",  "Finally", "Raise",  "Static",
    "Optional", "ParamArray", "IsA",      "Exception", "Call"};

// The definitions of types other than Enum.
constexpr std::string_view kTypeDefinitions[] = {"Class", "Module", "Interface", "Structure"};

// Words that end a block; the statement that opened it checks that the right one comes.
constexpr std::string_view kClosers[] = {"End",    "Next", "Wend",  "Loop",    "Else",
                                         "ElseIf", "Case", "Catch", "Finally", "Exception"};

// Binary operators by precedence, loosest first; ^ binds tighter than the unary operators and is
// read on its own.
constexpr Operator kOr[] = {Operator::Or, Operator::Xor};
constexpr Operator kAnd[] = {Operator::And};
// Is and IsA share the comparisons' precedence; caseTest filters them out with isComparison.
constexpr Operator kComparisons[] = {
    Operator::Equal,       Operator::NotEqual,       Operator::Less, Operator::Greater,
    Operator::LessOrEqual, Operator::GreaterOrEqual, Operator::Is,   Operator::IsA};
constexpr Operator kSums[] = {Operator::Add, Operator::Subtract};
constexpr Operator kProducts[] = {Operator::Multiply, Operator::Divide, Operator::IntegerDivide,
                                  Operator::Modulo};
// Index 0 is the loosest level. chain(level) reads level + 1 for its operands and, past the last
// index, reads prefix().
constexpr std::span<const Operator> kLevels[] = {kOr, kAnd, kComparisons, kSums, kProducts};
// The compound assignments, and the operator each applies.
struct CompoundAssignment {
  std::string_view symbol;
  Operator op;
};
// Only these four. assignmentOrCall compares each with the symbol after the target.
constexpr CompoundAssignment kCompound[] = {
    {"+=", Operator::Add},
    {"-=", Operator::Subtract},
    {"*=", Operator::Multiply},
    {"/=", Operator::Divide},
};

// ASCII letters only, whatever the locale.
bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// An operator spelled with a letter, such as Mod or And, must be a word token; the others must be
// symbol tokens.
bool isOperator(const Token& t, Operator op) {
  const std::string_view text = spelling(op);
  return isLetter(text[0]) ? t.isWord(text) : t.isSymbol(text);
}

bool isKeyword(const Token& t) {
  for (std::string_view k : kKeywords)
    if (t.isWord(k)) return true;
  return false;
}

bool isCloser(const Token& t) {
  for (std::string_view k : kClosers)
    if (t.isWord(k)) return true;
  return false;
}

// A binary operator of any precedence: what may follow the first operand of an expression.
bool isBinaryOperator(const Token& t) {
  // ^ and : are not in kLevels and are tested on their own. The result tells an interactive
  // expression apart from a call statement.
  if (isOperator(t, Operator::Power) || isOperator(t, Operator::Pair)) return true;
  for (auto level : kLevels)
    for (Operator op : level)
      if (isOperator(t, op)) return true;
  return false;
}

ExprPtr makeExpr(Expr::Kind kind, Position at) {
  auto e = std::make_unique<Expr>();
  e->kind = kind;
  e->at = at;
  return e;
}

// "&hFF", "&b101", "&o17": the bits of an unsigned 64-bit number, read as an Integer.
host::Value prefixedInteger(const Token& t) {
  // text[1] is the letter after '&', and any letter other than h or b is read as octal. "&hFF"
  // gives radix 16 and bits 255.
  const char base = t.text[1];
  const int radix = base == 'h' || base == 'H' ? 16 : base == 'b' || base == 'B' ? 2 : 8;
  uint64_t bits = 0;
  const char* end = t.text.data() + t.text.size();
  auto [stop, ec] = std::from_chars(t.text.data() + 2, end, bits, radix);
  // Only a number beyond 64 bits raises. A value that fits in 64 unsigned bits but not in a signed
  // Integer turns negative through bit_cast: &hFFFFFFFFFFFFFFFF is -1.
  if (ec == std::errc::result_out_of_range)
    throw ScriptError(t.at, t.text + " is too large for an Integer");
  // Also catches an empty digit part and a trailing character that is not a digit of the radix.
  if (ec != std::errc() || stop != end) throw ScriptError(t.at, t.text + " is not a number");
  return host::Value(std::bit_cast<int64_t>(bits));
}

// "&cRRGGBB" or "&cRRGGBBAA", where alpha 0 is opaque, into the host's 0xAARRGGBB.
host::Value colorLiteral(const Token& t) {
  uint32_t digits = 0;
  std::from_chars(t.text.data() + 2, t.text.data() + t.text.size(), digits, 16);
  // A 10-character token has eight digits, the last two being alpha. For &c11223344, rgb is
  // 0x112233, alpha is 0x44, and the host value is 0x44112233.
  const bool withAlpha = t.text.size() == 10;
  const uint32_t rgb = withAlpha ? digits >> 8 : digits;
  const uint32_t alpha = withAlpha ? digits & 0xFF : 0;
  return host::Value::color(alpha << 24 | rgb);
}

// Holds the tokens with a cursor, the nesting depth, the open loops and whether a Sub or Function
// is being read. Each grammar method reads from the cursor and leaves it on the first token it did
// not use.
class Parser {
public:
  // The whole source is tokenized and passed through applyDirectives once, before any parsing
  // starts.
  Parser(std::string_view source, ParseOptions options)
      : tokens_(applyDirectives(tokenize(source))), options_(options) {}

  // Top-level dispatch. Definitions go to their own lists in the Program, Const lines go to the
  // constants, and everything else goes to main in source order. Every item must end its line.
  Program program() {
    Program p;
    for (;;) {
      skipLineEnds();
      if (peek().is(Token::Kind::EndOfFile)) return p;
      if (peek().isWord("Sub") || peek().isWord("Function"))
        p.functions.push_back(definition());
      else if (peek().isWord("Enum"))
        p.enums.push_back(enumeration());
      else if (definesType())
        p.classes.push_back(classDefinition());
      else if (peek().isWord("Delegate"))
        p.classes.push_back(delegate());
      else if (peek().isWord("Const"))
        p.constants.push_back(statement());
      else
        p.main.push_back(statement());
      endOfStatement();
    }
  }

private:
  // Counts one level of nesting while it lives.
  class Nest {
  public:
    // The constructor may raise through deeper(), and the destructor restores the depth when a
    // nested read returns or unwinds.
    explicit Nest(Parser& p) : p_(p) { p_.deeper(); }
    ~Nest() { --p_.depth_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

  private:
    Parser& p_;
  };

  void deeper() {
    ++depth_;
    // Raises once kMaxNesting is passed or guard_.low() reports, whichever comes first, so deep
    // input ends in a ScriptError with a position.
    if (depth_ > kMaxNesting || guard_.low())
      throw ScriptError(peek().at, "the script nests deeper than " + std::to_string(kMaxNesting) +
                                       " levels of brackets, operators, members and blocks");
  }

  const Token& peek() const { return tokens_[i_]; }
  // At the last token the cursor stays put, so repeated reads keep returning it and peek() stays
  // in range.
  const Token& next() { return tokens_[i_ < tokens_.size() - 1 ? i_++ : i_]; }
  bool atLineEnd() const {
    return peek().is(Token::Kind::EndOfLine) || peek().is(Token::Kind::EndOfFile);
  }
  void skipLineEnds() {
    while (peek().is(Token::Kind::EndOfLine)) next();
  }
  bool acceptSymbol(std::string_view s) {
    if (!peek().isSymbol(s)) return false;
    next();
    return true;
  }
  bool acceptWord(std::string_view w) {
    if (!peek().isWord(w)) return false;
    next();
    return true;
  }

  [[noreturn]] void fail(const std::string& expected) const {
    throw ScriptError(peek().at, "expected " + expected + " but found " + peek().describe());
  }
  void expectSymbol(std::string_view s) {
    if (!acceptSymbol(s)) fail("'" + std::string(s) + "'");
  }
  void expectWord(std::string_view w) {
    if (!acceptWord(w)) fail("'" + std::string(w) + "'");
  }
  void endOfStatement() {
    if (!atLineEnd()) fail("end of line");
  }
  Name name(const char* what) {
    // Keywords are not names, so words such as Var or End cannot name anything.
    if (!peek().is(Token::Kind::Name) || isKeyword(peek())) fail(what);
    const Token& t = next();
    return {t.text, t.at};
  }
  // A type: a name, or a dotted name such as Xojo.Core.Point; with `array`, "Integer()" too.
  TypeName typeName(bool array = false) {
    Name n = name("a type");
    TypeName type{n.text, n.at};
    while (acceptSymbol(".")) type.text += "." + name("a type").text;
    // Only when `array` is set: a Function result may be written Integer().
    if (array && acceptSymbol("(")) {
      expectSymbol(")");
      type.text += "()";
    }
    return type;
  }

  // Statements up to a line that starts with a word that closes a block (left unread) or the
  // end of the text.
  Block block() {
    // Each statement must end its line. When a closer or the end of file comes first, the block is
    // returned empty.
    Nest nest(*this);
    Block statements;
    for (;;) {
      skipLineEnds();
      if (peek().is(Token::Kind::EndOfFile) || isCloser(peek())) return statements;
      statements.push_back(statement());
      endOfStatement();
    }
  }

  // Reads the words that close the block `opener` opened at `at`: "End If", "Next", "Wend".
  void close(Position at, const std::string& opener, std::string_view word,
             std::string_view second = {}) {
    const std::string closing =
        std::string(word) + (second.empty() ? "" : " ") + std::string(second);
    const std::string message = "this " + opener + " has no " + closing;
    // The end of file raises with Kind Incomplete; any other wrong word raises with the default
    // kind.
    if (peek().is(Token::Kind::EndOfFile))
      throw ScriptError(at, message, ScriptError::Kind::Incomplete);
    if (!acceptWord(word)) throw ScriptError(at, message);
    // At a line end the second word may be left out, so "End" alone closes an If as "End If" does.
    if (!second.empty() && !atLineEnd() && !acceptWord(second)) throw ScriptError(at, message);
  }

  Statement statement() {
    // Starts as an empty Print, which every branch below replaces.
    Statement s{peek().at, Print{}};
    if (acceptWord("Var") || acceptWord("Dim")) {
      s.what = declaration();
    } else if (acceptWord("Static")) {
      Declare d = declaration();
      d.isStatic = true;
      s.what = std::move(d);
    } else if (acceptWord("Raise")) {
      s.what = Raise{expression()};
    } else if (acceptWord("Try")) {
      s.what = tryBlock(s.at);
    } else if (acceptWord("Const")) {
      s.what = constant();
    } else if (acceptWord("Print")) {
      Print print;
      if (!atLineEnd()) print.items = list();
      s.what = std::move(print);
    } else if (acceptWord("Render")) {
      s.what = Render{list()};
    } else if (acceptWord("If")) {
      s.what = conditional(s.at, false);
    } else if (acceptWord("Select")) {
      s.what = selection(s.at);
    } else if (acceptWord("While")) {
      s.what = whileLoop(s.at);
    } else if (acceptWord("Do")) {
      s.what = doLoop(s.at);
    } else if (acceptWord("For")) {
      if (acceptWord("Each"))
        s.what = forEach(s.at);
      else
        s.what = forLoop(s.at);
    } else if (peek().isWord("Exit") || peek().isWord("Continue")) {
      s.what = exit();
    } else if (acceptWord("Call")) {
      s.what = callStatement();
    } else if (peek().isWord("AddHandler") || peek().isWord("RemoveHandler")) {
      Handler h;
      h.remove = next().isWord("RemoveHandler");
      // postfix reads the event alone, without operators, and stops at the comma.
      h.event = postfix();
      if (h.event->kind != Expr::Kind::Member || h.event->parens)
        throw ScriptError(h.event->at, "AddHandler takes an object's event: object.Event");
      expectSymbol(",");
      h.handler = expression();
      s.what = std::move(h);
    } else if (peek().isWord("RaiseEvent")) {
      // RaiseEvent as a statement is a Call whose result is never shown.
      s.what = Call{raiseEvent(), false};
    } else if (acceptWord("Return")) {
      s.what = returning(s.at);
    } else if (acceptWord("Redim")) {
      Redim r{name("an array"), {}};
      expectSymbol("(");
      r.upperBounds = list();
      expectSymbol(")");
      s.what = std::move(r);
    } else if (definesType() || peek().isWord("Sub") || peek().isWord("Function")) {
      throw ScriptError(peek().at, "a " + peek().text +
                                       " is defined at the top level of the script, not inside "
                                       "a block");
    } else {
      s.what = assignmentOrCall();
    }
    return s;
  }

  // Class Name, Module Name, Interface Name, Structure Name: a definition, told apart from a call
  // of a method of that name by the name after it.
  bool definesType() const {
    // A Name token must follow: Class Foo defines a type, while Class(1) or Module.x do not.
    if (i_ + 1 >= tokens_.size() || !tokens_[i_ + 1].is(Token::Kind::Name)) return false;
    return std::ranges::any_of(kTypeDefinitions,
                               [&](std::string_view w) { return peek().isWord(w); });
  }

  Declare declaration() {
    Declare d;
    do {
      Declare::Group g;
      // Names up to As form one group that shares a type, and a comma after the type or value
      // starts the next group: Var a, b As Integer, c As String.
      do {
        Declare::Declared n{name("a variable name"), false, {}};
        // a(2) declares an array with the upper bound 2; a() declares one with no bounds given.
        if (acceptSymbol("(")) {
          Nest nest(*this);
          n.array = true;
          if (!peek().isSymbol(")")) n.upperBounds = list();
          expectSymbol(")");
        }
        g.names.push_back(std::move(n));
      } while (acceptSymbol(","));
      expectWord("As");
      g.isNew = acceptWord("New");
      g.type = typeName();
      // As New makes an object for each name, so array names are refused and no = value is read.
      if (g.isNew) {
        for (const Declare::Declared& n : g.names)
          if (n.array) throw ScriptError(n.name.at, "New makes one object, not an array");
        if (acceptSymbol("(")) g.args = arguments();
      } else if (acceptSymbol("=")) {
        g.value = expression();
      }
      d.groups.push_back(std::move(g));
    } while (acceptSymbol(","));
    return d;
  }

  Const constant() {
    Const c{name("a constant name"), {}, nullptr};
    if (acceptWord("As")) c.type = typeName();
    expectSymbol("=");
    c.value = expression();
    return c;
  }

  // If c Then, on its own line, opens a block; followed by a statement it is the one-line If.
  If conditional(Position at, bool oneLine) {
    If s;
    ExprPtr condition = expression();
    expectWord("Then");
    // Something after Then makes the one-line form. It takes one statement, an Else on the same
    // line takes one more, and no End If is read.
    if (!atLineEnd()) {
      Block then;
      then.push_back(simpleStatement());
      s.branches.push_back({std::move(condition), std::move(then)});
      if (acceptWord("Else")) s.otherwise.push_back(simpleStatement());
      return s;
    }
    // oneLine is set when this If is itself the statement of a one-line If, so its own body must
    // stay on that line.
    if (oneLine) fail("a statement after Then");
    s.branches.push_back({std::move(condition), block()});
    for (;;) {
      if (acceptWord("ElseIf")) {
        ExprPtr c = expression();
        expectWord("Then");
        endOfStatement();
        s.branches.push_back({std::move(c), block()});
      } else if (peek().isWord("Else")) {
        next();
        endOfStatement();
        s.otherwise = block();
        break;
      } else {
        break;
      }
    }
    close(at, "If", "End", "If");
    return s;
  }

  // The statement of a one-line If: no block may open here.
  Statement simpleStatement() {
    // Counts one level, so a run of one-line Ifs such as If a Then If b Then ... is bounded by
    // kMaxNesting.
    Nest nest(*this);
    for (std::string_view w :
         {"For", "While", "Do", "Select", "Var", "Dim", "Const", "Static", "Try"})
      if (peek().isWord(w))
        throw ScriptError(peek().at, "a one-line If takes a statement, not " + peek().text);
    // If is allowed here only in its one-line form, which conditional(at, true) enforces.
    if (peek().isWord("If")) {
      Statement s{next().at, Print{}};
      s.what = conditional(s.at, true);
      return s;
    }
    return statement();
  }

  Try tryBlock(Position at) {
    Try t;
    endOfStatement();
    // Catch and Finally are closers, so block() stops at them.
    t.body = block();
    while (acceptWord("Catch")) t.catches.push_back(handler());
    if (acceptWord("Finally")) {
      endOfStatement();
      t.finally = block();
    }
    close(at, "Try", "End", "Try");
    return t;
  }

  // After Catch, or a method's Exception: [name [As Type]], then its block.
  Try::Catch handler() {
    Try::Catch c;
    // A bare Catch has no variable and no type.
    if (!atLineEnd()) {
      c.variable = name("a variable name");
      if (acceptWord("As")) c.type = typeName();
    }
    endOfStatement();
    c.body = block();
    return c;
  }

  Select selection(Position at) {
    Select s;
    expectWord("Case");
    s.subject = expression();
    endOfStatement();
    for (;;) {
      skipLineEnds();
      if (!peek().isWord("Case") && !peek().isWord("Else")) break;
      // Else alone is Case Else.
      if (acceptWord("Else") || (next(), acceptWord("Else"))) {
        endOfStatement();
        s.otherwise = block();
        break;
      }
      Select::Case c;
      do c.tests.push_back(caseTest());
      while (acceptSymbol(","));
      endOfStatement();
      c.body = block();
      s.cases.push_back(std::move(c));
    }
    // At the end of file this is skipped, and close() reports the Select as Incomplete.
    if (!peek().is(Token::Kind::EndOfFile) && !peek().isWord("End")) fail("Case or End Select");
    close(at, "Select", "End", "Select");
    return s;
  }

  // Three forms: Case Is < 5 compares the subject with an operator, Case 1 To 10 is a range from
  // first to last, and Case 3 tests equality.
  Select::Test caseTest() {
    Select::Test t{Select::Test::Kind::Equal, Operator::Equal, nullptr, nullptr};
    if (acceptWord("Is")) {
      t.kind = Select::Test::Kind::Compare;
      const Operator* comparison = nullptr;
      for (const Operator& c : kComparisons)
        if (isComparison(c) && isOperator(peek(), c)) comparison = &c;
      if (!comparison) fail("a comparison");
      t.op = *comparison;
      next();
      t.first = expression();
      return t;
    }
    t.first = expression();
    if (acceptWord("To")) {
      t.kind = Select::Test::Kind::Range;
      t.last = expression();
    }
    return t;
  }

  Loop whileLoop(Position at) {
    Loop l;
    l.before = expression();
    endOfStatement();
    // The body is registered as an open While, so Exit While and Continue While inside it are
    // accepted.
    l.body = loopBody("While");
    close(at, "While", "Wend");
    return l;
  }

  Loop doLoop(Position at) {
    Loop l;
    l.isDo = true;
    // The condition may come before the body, after Loop, or not at all. Until or While is
    // recorded separately for each end.
    if (peek().isWord("Until") || peek().isWord("While")) {
      l.beforeUntil = next().isWord("Until");
      l.before = expression();
    }
    endOfStatement();
    l.body = loopBody("Do");
    close(at, "Do", "Loop");
    if (peek().isWord("Until") || peek().isWord("While")) {
      l.afterUntil = next().isWord("Until");
      l.after = expression();
    }
    return l;
  }

  For forLoop(Position at) {
    For f;
    f.variable = name("a loop variable");
    if (acceptWord("As")) f.type = typeName().text;
    expectSymbol("=");
    f.first = expression();
    // DownTo sets `down`; otherwise To is required.
    if (acceptWord("DownTo"))
      f.down = true;
    else
      expectWord("To");
    f.last = expression();
    if (acceptWord("Step")) f.step = expression();
    endOfStatement();
    // The variable is recorded so that Exit For i and Continue For i can find the loop they name.
    f.body = loopBody("For", f.variable.text);
    closeNext(at, f.variable);
    return f;
  }

  ForEach forEach(Position at) {
    ForEach f;
    f.variable = name("a loop variable");
    if (acceptWord("As")) f.type = typeName();
    expectWord("In");
    f.array = expression();
    endOfStatement();
    f.body = loopBody("For", f.variable.text);
    closeNext(at, f.variable);
    return f;
  }

  void closeNext(Position at, const Name& variable) {
    close(at, "For", "Next");
    // A bare Next closes the For. Next i must name the loop's own variable, compared with
    // sameName.
    if (atLineEnd()) return;
    Name closing = name("end of line");
    if (!sameName(closing.text, variable.text))
      throw ScriptError(closing.at, "Next " + closing.text + " closes For " + variable.text);
  }

  Block loopBody(const char* kind, const std::string& variable = {}) {
    // loops_ holds the body's loop for exactly as long as the body is read, so Exit and Continue
    // see only loops that enclose them.
    loops_.push_back({kind, variable});
    Block body = block();
    loops_.pop_back();
    return body;
  }

  // Exit [For [variable]|While|Do|Sub|Function] and Continue [For [variable]|While|Do].
  Exit exit() {
    const Token& word = next();
    Exit e;
    e.continues = word.isWord("Continue");
    const std::string what = e.continues ? "Continue" : "Exit";
    if (!atLineEnd()) {
      const Token& kind = next();
      if (!e.continues && (kind.isWord("Sub") || kind.isWord("Function"))) {
        // method_ holds "Sub" or "Function" while a method is read. At the top level the
        // placeholder "-" matches no word, so Exit Sub outside a method raises.
        if (!kind.isWord(method_.empty() ? "-" : method_))
          throw ScriptError(kind.at, "Exit " + kind.text + " is not inside a " + kind.text);
        e.leavesMethod = true;
        return e;
      }
      for (std::string_view loop : {"For", "While", "Do"})
        if (kind.isWord(loop)) e.loop = loop;
      if (e.loop.empty()) {
        // Steps back so that the error points at the unexpected word.
        --i_;
        fail("For, While or Do");
      }
      // The loop's variable, unless the line goes on otherwise: If c Then Exit For Else ...
      if (e.loop == "For" && peek().is(Token::Kind::Name) && !isKeyword(peek())) {
        const Name counter = name("a loop variable");
        e.variable = counter.text;
        // Every open loop is searched, not only the innermost, so Exit For i inside nested loops
        // is accepted up to i's For.
        for (const OpenLoop& l : loops_)
          if (l.kind == "For" && sameName(l.variable, counter.text)) return e;
        throw ScriptError(counter.at, what + " For " + counter.text +
                                          " is not inside a For loop of " + counter.text);
      }
      for (const OpenLoop& l : loops_)
        if (l.kind == e.loop) return e;
      throw ScriptError(word.at, what + " " + e.loop + " is not inside a " + e.loop + " loop");
    }
    // A bare Exit or Continue is accepted inside any open loop.
    if (!loops_.empty()) return e;
    if (e.continues) throw ScriptError(word.at, "Continue is not inside a loop");
    e.leavesMethod = true; // Exit outside any loop leaves the method
    return e;
  }

  Return returning(Position at) {
    Return r;
    if (!atLineEnd()) r.value = expression();
    // Checked against method_: a Function requires a value, while a Sub and the top level forbid
    // one.
    const bool inFunction = method_ == "Function";
    if (inFunction && !r.value) throw ScriptError(at, "Return in a Function needs a value");
    if (!inFunction && r.value) throw ScriptError(r.value->at, "only a Function returns a value");
    return r;
  }

  // [(params)]
  void parameters(Function& f) {
    // Both () and no parentheses give no parameters.
    if (acceptSymbol("(") && !acceptSymbol(")")) {
      do {
        // The check runs before the next parameter is read, so any parameter after a ParamArray is
        // refused.
        if (!f.params.empty() && f.params.back().paramArray)
          throw ScriptError(f.params.back().name.at, "a ParamArray is the last parameter");
        f.params.push_back(parameter());
      } while (acceptSymbol(","));
      expectSymbol(")");
    }
  }

  // Sub name(params) or Function name(params) As Type: a method's first line.
  std::shared_ptr<Function> signature() {
    // Reads only the first line's words; definition() reads the body. A Sub followed by As raises.
    const Token& word = next();
    const std::string kind = word.isWord("Function") ? "Function" : "Sub";
    auto f = std::make_shared<Function>();
    f->name = name(kind == "Function" ? "a Function name" : "a Sub name");
    parameters(*f);
    if (kind == "Function") {
      expectWord("As");
      f->result = typeName(true);
    } else if (peek().isWord("As")) {
      throw ScriptError(peek().at, "a Sub returns no value; a Function does");
    }
    return f;
  }

  // `handles` is non-null only for members of a Class, and only then is Sub X() Handles Event
  // accepted.
  std::shared_ptr<Function> definition(std::optional<Name>* handles = nullptr) {
    const Position at = peek().at;
    const std::string kind = peek().isWord("Function") ? "Function" : "Sub";
    std::shared_ptr<Function> f = signature();
    if (handles && acceptWord("Handles")) *handles = name("an event name");
    endOfStatement();
    // method_ is set just for the body and cleared after it, which is what Return and Exit Sub or
    // Function check.
    method_ = kind;
    f->body = block();
    // Exception is a closer, so block() stops at it. The body is then moved into a Try, and that
    // Try becomes the method's only statement.
    if (peek().isWord("Exception")) {
      // The method's Exception blocks catch what its body raises, as a Try around it would.
      Statement guarded{peek().at, Try{}};
      Try& t = std::get<Try>(guarded.what);
      t.body = std::move(f->body);
      while (acceptWord("Exception")) t.catches.push_back(handler());
      f->body.push_back(std::move(guarded));
    }
    close(at, kind, "End", kind);
    method_.clear();
    return f;
  }

  // Class Name / [Inherits Base] / [Implements Interface, ...] / members / End Class, Module
  // Name / members / End Module, Interface Name / method declarations / End Interface, and
  // Structure Name / fields (name As Type) / End Structure.
  std::shared_ptr<const ClassDefinition> classDefinition() {
    const Token& word = next();
    const Position at = word.at;
    auto c = std::make_shared<ClassDefinition>();
    const std::string kind = word.isWord("Class")       ? "Class"
                             : word.isWord("Module")    ? "Module"
                             : word.isWord("Interface") ? "Interface"
                                                        : "Structure";
    c->kind = kind == "Module"      ? ClassDefinition::Kind::Module
              : kind == "Interface" ? ClassDefinition::Kind::Interface
              : kind == "Structure" ? ClassDefinition::Kind::Structure
                                    : ClassDefinition::Kind::Class;
    c->name = name(("a " + kind + " name").c_str());
    endOfStatement();
    skipLineEnds();
    // Inherits and Implements are read only at the head and only for a Class; met among the
    // members, they raise.
    if (kind == "Class" && acceptWord("Inherits")) {
      c->super = name("the name of a class");
      endOfStatement();
      skipLineEnds();
    }
    while (kind == "Class" && acceptWord("Implements")) {
      do c->interfaces.push_back(name("the name of an interface"));
      while (acceptSymbol(","));
      endOfStatement();
      skipLineEnds();
    }
    for (;;) {
      skipLineEnds();
      // Any End ends the members, and close() checks that it says the right kind. The end of file
      // makes close() raise Incomplete.
      if (peek().is(Token::Kind::EndOfFile) || peek().isWord("End")) break;
      // Only a Class inherits or implements, and says so before its members.
      if (peek().isWord("Inherits") || peek().isWord("Implements"))
        throw ScriptError(peek().at, peek().text + " is among the first lines of a Class");
      if (kind == "Interface") {
        if (!peek().isWord("Sub") && !peek().isWord("Function"))
          fail("a Sub or a Function of the Interface");
        c->methods.push_back(asMember(signature()));
      } else if (kind == "Structure") {
        // A Structure field is written name As Type; it is always Public, not Shared and has no
        // default.
        ClassDefinition::Property field{name("a field name"), {}, nullptr, false, Access::Public};
        expectWord("As");
        field.type = typeName();
        c->properties.push_back(std::move(field));
      } else {
        member(*c);
      }
      endOfStatement();
    }
    close(at, kind, "End", kind);
    return c;
  }

  // One member of a class or module: [Public|Protected|Private] [Shared] followed by a property
  // (Var, Dim or Property), a Sub or Function, or (without Shared) a Const.
  void member(ClassDefinition& c) {
    Access access = Access::Public;
    if (acceptWord("Private"))
      access = Access::Private;
    else if (acceptWord("Protected"))
      access = Access::Protected;
    else if (peek().isWord("Global") && c.kind != ClassDefinition::Kind::Module)
      throw ScriptError(peek().at, "Global is for the members of a Module");
    else if (acceptWord("Global"))
      access = Access::Global;
    else
      acceptWord("Public");
    // Every member of a Module is shared, whether or not it says Shared.
    const bool shared = acceptWord("Shared") || c.kind == ClassDefinition::Kind::Module;
    if (peek().isWord("Sub") || peek().isWord("Function")) {
      const Position at = peek().at;
      std::optional<Name> handles;
      std::shared_ptr<Function> f =
          definition(c.kind == ClassDefinition::Kind::Class ? &handles : nullptr);
      if (handles) {
        // Sub Name(…) Handles Event: the handler of an event of a base class, as Event Sub
        // Event(…) is; it is found by the event's name.
        if (shared) throw ScriptError(at, "the handler of an event is not Shared");
        f->name = *handles;
        c.handlers.push_back(asMember(std::move(f)));
        return;
      }
      f->shared = shared;
      f->access = access;
      c.methods.push_back(asMember(std::move(f)));
    } else if (acceptWord("Var") || acceptWord("Dim") || acceptWord("Property")) {
      // Var a, b As Type, Var a As Type = default, Var list() As Type
      std::vector<Name> names{name("a property name")};
      // Either list() As T or list As T() declares an array property. The first form allows one
      // name and appends () to the type itself.
      const bool array = acceptSymbol("(");
      if (array) expectSymbol(")");
      while (!array && acceptSymbol(",")) names.push_back(name("a property name"));
      expectWord("As");
      TypeName type = typeName(!array);
      if (array) type.text += "()";
      // A single non-array name followed, on later lines, by Get or Set is a computed property.
      if (names.size() == 1 && !array && computes()) {
        computedProperty(c, names[0], type, shared, access);
        return;
      }
      ExprPtr value;
      // A default value is read only for a single name, so each of several names gets none.
      if (names.size() == 1 && acceptSymbol("=")) value = expression();
      for (Name& n : names)
        c.properties.push_back({std::move(n), type, std::move(value), shared, access});
    } else if (acceptWord("Const")) {
      c.constants.push_back({constant(), access});
    } else if (peek().isWord("Enum")) {
      c.enums.push_back(enumeration());
    } else if (acceptWord("Event")) {
      // Event Sub or Event Function is the handler of a base class's event, while Event
      // Name(params) declares a new event of this class.
      if (peek().isWord("Sub") || peek().isWord("Function")) {
        c.handlers.push_back(asMember(definition()));
        return;
      }
      auto e = std::make_shared<Function>();
      e->name = name("an event name");
      parameters(*e);
      if (acceptWord("As")) e->result = typeName(true);
      c.events.push_back(std::move(e));
    } else {
      fail(c.kind == ClassDefinition::Kind::Module
               ? "a property, a method or a constant of the Module"
               : "a property, a method or a constant of the Class");
    }
  }

  // A method of a class, a module, an interface or a delegate, not of the top level.
  static std::shared_ptr<Function> asMember(std::shared_ptr<Function> f) {
    f->member = true;
    return f;
  }

  // RaiseEvent Name[(args)]
  ExprPtr raiseEvent() {
    // The position moves from the RaiseEvent word to the event's name.
    ExprPtr e = makeExpr(Expr::Kind::RaiseEvent, next().at);
    const Name event = name("an event name");
    e->name = event.text;
    e->at = event.at;
    if (acceptSymbol("(")) e->args = arguments();
    return e;
  }

  // Delegate Sub Name(params) or Delegate Function Name(params) As Type.
  std::shared_ptr<const ClassDefinition> delegate() {
    // Gives a ClassDefinition with one method, whose name the delegate takes.
    next();
    if (!peek().isWord("Sub") && !peek().isWord("Function")) fail("Sub or Function");
    auto d = std::make_shared<ClassDefinition>();
    d->kind = ClassDefinition::Kind::Delegate;
    d->methods.push_back(asMember(signature()));
    d->name = d->methods[0]->name;
    return d;
  }

  // Whether the property just read goes on with a Get or a Set on the lines after it.
  bool computes() const {
    // Looks ahead without moving the cursor. At least one line break must come before Get or Set,
    // so `at != i_` excludes a Get on the same line.
    size_t at = i_;
    while (tokens_[at].is(Token::Kind::EndOfLine)) ++at;
    return at != i_ && (tokens_[at].isWord("Get") || tokens_[at].isWord("Set"));
  }

  // Property name As Type / Get ... End Get / Set[(value As Type)] ... End Set / End Property: a
  // Function and a Sub of the property's name, which reading and assigning it call. Set without
  // a parameter takes the value as `value`.
  void computedProperty(ClassDefinition& c, const Name& name, const TypeName& type, bool shared,
                        Access access) {
    const Position at = name.at;
    skipLineEnds();
    while (peek().isWord("Get") || peek().isWord("Set")) {
      const Token& word = next();
      const bool get = word.isWord("Get");
      auto f = std::make_shared<Function>();
      f->name = name;
      f->shared = shared;
      f->access = access;
      f->accessor = get ? Function::Accessor::Get : Function::Accessor::Set;
      if (get) {
        f->result = type;
      } else if (acceptSymbol("(")) {
        f->params.push_back(parameter());
        expectSymbol(")");
      } else {
        f->params.push_back({{"value", word.at}, type, false, false, false, nullptr});
      }
      endOfStatement();
      // Get reads as a Function and Set as a Sub, so returning() applies the matching Return rule
      // to each accessor.
      method_ = get ? "Function" : "Sub";
      f->body = block();
      method_.clear();
      // Each accessor closes with End Get or End Set; the loop then reads the next accessor, and
      // End Property ends it.
      close(word.at, get ? "Get" : "Set", "End", get ? "Get" : "Set");
      endOfStatement();
      c.methods.push_back(asMember(std::move(f)));
      skipLineEnds();
    }
    close(at, "Property", "End", "Property");
  }

  Enumeration enumeration() {
    const Position at = next().at;
    Enumeration e{name("an Enum name"), {}};
    if (acceptWord("As")) {
      const TypeName type = typeName();
      // Any integer type; the runner's Integer holds the values of them all.
      const std::string number = numberTypeNamed(type.text);
      // The type is only checked, not kept in the Enumeration. A floating type or an unknown name
      // raises.
      if (number.empty() || numberType(number)->floating)
        throw ScriptError(type.at, "an Enum holds Integers, not " + type.text);
    }
    endOfStatement();
    for (;;) {
      skipLineEnds();
      if (peek().is(Token::Kind::EndOfFile) || peek().isWord("End")) break;
      Enumeration::Member m{name("an Enum member"), nullptr};
      // A member without = has a null value.
      if (acceptSymbol("=")) m.value = expression();
      e.members.push_back(std::move(m));
      endOfStatement();
    }
    close(at, "Enum", "End", "Enum");
    return e;
  }

  Parameter parameter() {
    Parameter p;
    // The modifiers exclude each other: ParamArray, otherwise Optional, otherwise ByRef or ByVal.
    p.paramArray = acceptWord("ParamArray");
    p.optional = !p.paramArray && acceptWord("Optional");
    if (!p.paramArray && !p.optional) {
      p.byRef = acceptWord("ByRef");
      if (!p.byRef) acceptWord("ByVal");
    }
    p.name = name("a parameter name");
    // name() or name(,): an array parameter, which takes an array of any dimensions
    const bool array = acceptSymbol("(");
    if (array) {
      while (acceptSymbol(",")) {
      }
      expectSymbol(")");
    }
    expectWord("As");
    p.type = typeName();
    // A ParamArray's type becomes an array of its element type, so ParamArray v As Integer has the
    // type Integer().
    if (array || p.paramArray) p.type.text += "()";
    // A default makes the parameter optional even without the Optional word.
    if (acceptSymbol("=")) {
      if (p.byRef || p.paramArray)
        throw ScriptError(p.name.at, std::string(p.byRef ? "a ByRef" : "a ParamArray") +
                                         " parameter has no default value");
      p.optional = true;
      p.defaultValue = expression();
    }
    return p;
  }

  // `target = value`, or a call with its arguments in parentheses, without them, or with none.
  // In an interactive session, any expression.
  decltype(Statement::what) assignmentOrCall() {
    const bool startsWithName = peek().is(Token::Kind::Name) && !isKeyword(peek());
    // In a session, input that starts with a literal or a keyword, such as 1 + 2 or Not x, is read
    // as an expression whose value is shown.
    if (options_.interactive && !startsWithName) return Call{expression(), true};
    if (isKeyword(peek())) fail("a statement");
    // Saved so that the line can be read again from its start as an expression.
    const size_t start = i_;
    ExprPtr target = postfix();
    std::optional<OperatorAt> op;
    // The four symbols differ, so at most one matches; op marks a compound assignment.
    for (const CompoundAssignment& compound : kCompound)
      if (peek().isSymbol(compound.symbol)) op = OperatorAt{compound.op, peek().at};
    if (op || peek().isSymbol("=")) {
      next();
      // A bracketed target such as (a + b) also comes back from postfix, and it is refused here.
      if (target->kind != Expr::Kind::Name && target->kind != Expr::Kind::Call &&
          target->kind != Expr::Kind::Member)
        throw ScriptError(target->at, "only a variable, a property or an assignable method "
                                      "can be assigned");
      return Assign{std::move(target), expression(), std::move(op)};
    }
    // In a session, x + 1 rewinds to the start of the line and reads all of it as an expression to
    // show.
    if (options_.interactive && isBinaryOperator(peek())) {
      i_ = start;
      return Call{expression(), true};
    }
    // Outside a session, an expression that is not a name, call or member must be followed by =.
    if (!isCall(*target)) fail("'='");
    // The call's result is shown only in an interactive session.
    return Call{withArguments(std::move(target)), options_.interactive};
  }

  // After Call: a call whose result is dropped, never shown.
  Call callStatement() {
    if (!peek().is(Token::Kind::Name) || isKeyword(peek())) fail("a method to call");
    ExprPtr target = postfix();
    if (!isCall(*target)) fail("end of line");
    return Call{withArguments(std::move(target)), false};
  }

  static bool isCall(const Expr& e) {
    return e.kind == Expr::Kind::Name || e.kind == Expr::Kind::Call || e.kind == Expr::Kind::Member;
  }

  // A call standing as a statement, with the arguments that follow it without parentheses.
  ExprPtr withArguments(ExprPtr target) {
    // Stops at Else as well, so If c Then DoIt Else ... works. A target that already had
    // parentheses must end the line.
    if (atLineEnd() || peek().isWord("Else")) return target;
    if (target->parens) fail("end of line");
    Nest nest(*this);
    target->args = list();
    target->parens = true;
    // A bare name with arguments becomes a Call; a Member keeps its kind and has parens set.
    if (target->kind == Expr::Kind::Name) target->kind = Expr::Kind::Call;
    return target;
  }

  std::vector<ExprPtr> list() {
    std::vector<ExprPtr> items;
    // At least one expression: an empty list raises from primary() as "an expression".
    do items.push_back(expression());
    while (acceptSymbol(","));
    return items;
  }

  // After "(": arguments up to ")".
  std::vector<ExprPtr> arguments() {
    Nest nest(*this);
    std::vector<ExprPtr> args;
    if (acceptSymbol(")")) return args;
    args = list();
    expectSymbol(")");
    return args;
  }

  // The Pair operator binds loosest, from the right: 1 : 2 : 3 is 1 : (2 : 3).
  ExprPtr expression() {
    // Each : adds one nesting level, so 1 : 2 : 3 gives a Pair Chain of 1 and another Pair Chain
    // of 2 and 3, bounded by kMaxNesting.
    ExprPtr left = chain(0);
    if (!peek().isSymbol(":")) return left;
    Nest nest(*this);
    ExprPtr pair = makeExpr(Expr::Kind::Chain, peek().at);
    pair->ops.push_back({Operator::Pair, next().at});
    pair->args.push_back(std::move(left));
    pair->args.push_back(expression());
    return pair;
  }

  // The operators of kLevels[level] and tighter, as one Chain of that level's operators.
  ExprPtr chain(size_t level) {
    if (level == std::size(kLevels)) return prefix();
    // Example: at the sums level, a - b + c gives one Chain with args a, b, c and ops - and +,
    // without recursing once per operator.
    ExprPtr first = chain(level + 1);
    ExprPtr c;
    for (;;) {
      const Operator* op = nullptr;
      for (const Operator& candidate : kLevels[level])
        if (isOperator(peek(), candidate)) op = &candidate;
      if (!op) break;
      const OperatorAt o{*op, next().at};
      if (!c) {
        c = makeExpr(Expr::Kind::Chain, o.at);
        c->args.push_back(std::move(first));
      }
      c->ops.push_back(o);
      c->args.push_back(chain(level + 1));
    }
    // A single operand is returned as it is, so most expressions make no Chain node.
    return c ? std::move(c) : std::move(first);
  }

  // Not and unary -, then ^.
  ExprPtr prefix() {
    // Not and unary - bind tighter than the binary operators but looser than ^. -2 ^ 2 is -(2 ^
    // 2), and Not a = b is (Not a) = b.
    if (!peek().isSymbol("-") && !peek().isWord("Not")) return power();
    Nest nest(*this);
    const Token& op = next();
    ExprPtr e = makeExpr(Expr::Kind::Unary, op.at);
    e->ops.push_back({op.isWord("Not") ? Operator::Not : Operator::Subtract, op.at});
    e->left = prefix();
    return e;
  }

  // a ^ b ^ c, left to right; an exponent may be negated: 2 ^ -1.
  ExprPtr power() {
    ExprPtr first = postfix();
    if (!peek().isSymbol("^")) return first;
    // 2 ^ 3 ^ 2 gives one Chain whose args are 2, 3 and 2, read left to right as (2 ^ 3) ^ 2,
    // which is 64.
    ExprPtr c = makeExpr(Expr::Kind::Chain, peek().at);
    c->args.push_back(std::move(first));
    while (peek().isSymbol("^")) {
      c->ops.push_back({Operator::Power, next().at});
      c->args.push_back(exponent());
    }
    return c;
  }

  ExprPtr exponent() {
    // Only - may lead an exponent, not Not. Each - counts a level, so 2 ^ --1 nests twice.
    if (!peek().isSymbol("-")) return postfix();
    Nest nest(*this);
    const Position at = next().at;
    ExprPtr e = makeExpr(Expr::Kind::Unary, at);
    e->ops.push_back({Operator::Subtract, at});
    e->left = exponent();
    return e;
  }

  ExprPtr postfix() {
    ExprPtr e = primary();
    // Each dot calls deeper() without a Nest, and the depth saved here is restored after the loop.
    // A long a.b.c.d therefore counts one level per dot only while it is read.
    const int depth = depth_;
    while (acceptSymbol(".")) {
      deeper();
      Name member = name("a property or method name");
      ExprPtr m = makeExpr(Expr::Kind::Member, member.at);
      m->name = member.text;
      m->left = std::move(e);
      if (acceptSymbol("(")) {
        m->parens = true;
        m->args = arguments();
      }
      e = std::move(m);
    }
    depth_ = depth;
    return e;
  }

  ExprPtr primary() {
    const Token& t = peek();
    ExprPtr e = makeExpr(Expr::Kind::Literal, t.at);
    switch (t.kind) {
    case Token::Kind::Integer: {
      // A leading & marks the &h, &b and &o forms.
      if (t.text[0] == '&') {
        e->literal = prefixedInteger(t);
        break;
      }
      // Decimal literals are read as signed 64-bit integers.
      int64_t i = 0;
      auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), i);
      if (ec != std::errc()) throw ScriptError(t.at, t.text + " is too large for an Integer");
      e->literal = host::Value(i);
      break;
    }
    case Token::Kind::Double: {
      double d = 0;
      auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), d);
      if (ec != std::errc()) throw ScriptError(t.at, t.text + " is out of range for a Double");
      e->literal = host::Value(d);
      break;
    }
    case Token::Kind::Color:
      e->literal = colorLiteral(t);
      break;
    case Token::Kind::String:
      e->literal = host::Value(t.text);
      break;
    case Token::Kind::Symbol: {
      if (!t.isSymbol("(")) fail("an expression");
      Nest nest(*this);
      next();
      e = expression();
      expectSymbol(")");
      return e;
    }
    case Token::Kind::Name:
      // If followed by a bracket is the inline choice and must have exactly three arguments.
      if (t.isWord("If") && tokens_[i_ + 1].isSymbol("(")) {
        next();
        next();
        e->kind = Expr::Kind::Choice;
        e->args = arguments();
        if (e->args.size() != 3)
          throw ScriptError(e->at, "If takes a condition and two values, not " +
                                       std::to_string(e->args.size()) + " arguments");
        return e;
      }
      if (t.isWord("RaiseEvent")) return raiseEvent();
      if (t.isWord("AddressOf")) {
        // AddressOf name, AddressOf object.name, AddressOf Class.name
        next();
        e->kind = Expr::Kind::AddressOf;
        Name n = name("a method");
        ExprPtr target = makeExpr(Expr::Kind::Name, n.at);
        target->name = n.text;
        while (acceptSymbol(".")) {
          Name member = name("a method");
          ExprPtr m = makeExpr(Expr::Kind::Member, member.at);
          m->name = member.text;
          m->left = std::move(target);
          target = std::move(m);
        }
        e->left = std::move(target);
        return e;
      }
      // True, False and Nil become literals and fall through to the shared next() below.
      if (t.isWord("True") || t.isWord("False")) {
        e->literal = host::Value(t.isWord("True"));
      } else if (t.isWord("Nil")) {
        e->literal = host::Value::nil();
      } else if (t.isWord("New")) {
        next();
        e->kind = Expr::Kind::New;
        TypeName type = typeName();
        e->at = type.at;
        e->name = type.text;
        if (acceptSymbol("(")) e->args = arguments();
        return e;
      } else {
        Name n = name("an expression");
        e->kind = Expr::Kind::Name;
        e->at = n.at;
        e->name = n.text;
        if (acceptSymbol("(")) {
          e->kind = Expr::Kind::Call;
          e->parens = true;
          e->args = arguments();
        }
        return e;
      }
      break;
    default:
      fail("an expression");
    }
    // Literal tokens are consumed here; the branches that read their own tokens return earlier.
    next();
    return e;
  }

  std::vector<Token> tokens_;
  // Index of the current token in tokens_.
  size_t i_ = 0;
  ParseOptions options_;
  // Current nesting level, checked against kMaxNesting by deeper().
  int depth_ = 0;
  StackGuard guard_;
  // The loops around the statement being read, innermost last: For, While or Do, and the For's
  // variable.
  struct OpenLoop {
    std::string kind;
    std::string variable;
  };
  std::vector<OpenLoop> loops_;
  std::string method_; // "Sub" or "Function" while reading one; "" otherwise
};

} // namespace

Program parse(std::string_view source, ParseOptions options) {
  // Each call makes a new Parser, so no state is shared between parses.
  return Parser(source, options).program();
}

} // namespace script
