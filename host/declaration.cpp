/*
 * Parses the text of a Xojo method declaration into its name, parameters and result type, and
 * picks among overloads for a call. Reader walks the text once, left to right, and its helpers
 * move a shared offset. typeKind sorts type names into the scalar kinds and Class. conversionCost
 * prices passing one argument to one parameter, and resolveOverload adds those prices for each
 * candidate to find the single cheapest one. callShape and noMatchMessage build the text of
 * errors, so that a caller can put a class name in front of them.
 */
#include "declaration.h"

#include <cctype>
#include <limits>

#include "names.h"

namespace host {

namespace {

// Reads a declaration left to right. Blanks may stand between any two tokens; a type is a dotted
// name written without blanks ("Xojo.Core.Point").
class Reader {
public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Trace of "LenB( s as string ) as integer": the name is LenB, then '(' and no ')' yet, so a
  // parameter is read: s, no "()", "as", then the type "string". No ',' follows, so a ')' must.
  // Then "as integer" sets the result. "Foo()" skips the loop, because the first punctuation(')')
  // succeeds.
  std::optional<Declaration> declaration(std::string* error) {
    Declaration d;
    d.text = std::string(text_);
    if (!identifier(d.name)) return fail(error, "expected the method name");
    if (!punctuation('(')) return fail(error, "expected '(' after the method name");
    if (!punctuation(')')) {
      do {
        Parameter p;
        if (!identifier(p.name)) return fail(error, "expected a parameter name");
        if (punctuation('(')) {
          if (!punctuation(')')) return fail(error, "expected ')' after '(' of an array");
          p.array = true;
        }
        if (!keywordAs()) return fail(error, "expected 'as' after the parameter name");
        if (!type(p.type)) return fail(error, "expected a parameter type");
        d.params.push_back(std::move(p));
      } while (punctuation(','));
      if (!punctuation(')')) return fail(error, "expected ',' or ')'");
    }
    // When no "as" follows, the result stays "" and the method has no result.
    if (keywordAs() && !type(d.result)) return fail(error, "expected a result type after 'as'");
    skipBlanks();
    // Anything left besides blanks is an error, so "Foo() x" is refused rather than read as
    // "Foo()".
    if (at_ != text_.size()) return fail(error, "unexpected text after the declaration");
    return d;
  }

private:
  static bool identifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
  }
  static bool identifierPart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  }

  void skipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  // An identifier, without the blanks before it taken as part of it.
  bool word(std::string_view& out) {
    // No blanks are skipped here. This is why type() takes "Xojo.Core.Point" as one name but stops
    // at "Xojo" in "Xojo . Core".
    if (at_ >= text_.size() || !identifierStart(text_[at_])) return false;
    size_t start = at_;
    while (at_ < text_.size() && identifierPart(text_[at_])) ++at_;
    out = text_.substr(start, at_ - start);
    return true;
  }

  bool identifier(std::string& out) {
    skipBlanks();
    std::string_view w;
    if (!word(w)) return false;
    out = std::string(w);
    return true;
  }

  bool type(std::string& out) {
    skipBlanks();
    size_t start = at_;
    // After each word, the ++at_ steps over its dot. A trailing dot, as in "Xojo.", makes the next
    // word() fail, so the whole type fails.
    for (std::string_view part;; ++at_) {
      if (!word(part)) return false;
      if (at_ >= text_.size() || text_[at_] != '.') break;
    }
    out = std::string(text_.substr(start, at_ - start));
    return true;
  }

  bool keywordAs() {
    skipBlanks();
    size_t start = at_;
    std::string_view w;
    // A word that is not "as" is put back by restoring the offset, so an optional "as" can be
    // tested without using up the text.
    if (word(w) && sameName(w, "as")) return true;
    at_ = start;
    return false;
  }

  bool punctuation(char c) {
    skipBlanks();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  std::nullopt_t fail(std::string* error, const char* what) {
    // The offset is where the reader stopped. For "Foo(x Double)", x ends at 5, and keywordAs
    // skips the blank, reads Double, and goes back to 6: "expected 'as' after the parameter name
    // at offset 6".
    if (error) *error = std::string(what) + " at offset " + std::to_string(at_);
    return std::nullopt;
  }

  std::string_view text_;
  size_t at_ = 0;
};

std::string argumentList(const std::vector<Value>& args,
                         const std::vector<std::string>& declaredClasses) {
  std::string list;
  for (size_t i = 0; i < args.size(); ++i) {
    // A Nil argument shows the class its expression was declared with, if one is given. Every
    // other argument shows its own typeName.
    const bool declared =
        args[i].isNil() && i < declaredClasses.size() && !declaredClasses[i].empty();
    list += (list.empty() ? "" : ", ") + (declared ? declaredClasses[i] : args[i].typeName());
  }
  return list;
}

} // namespace

std::optional<Declaration> parseDeclaration(std::string_view text, std::string* error) {
  return Reader(text).declaration(error);
}

bool sameType(std::string_view a, std::string_view b) {
  return sameName(a, b);
}

TypeKind typeKind(std::string_view type) {
  static constexpr std::pair<std::string_view, TypeKind> kScalars[] = {
      {"Double", TypeKind::Double}, {"Integer", TypeKind::Integer}, {"Boolean", TypeKind::Boolean},
      {"String", TypeKind::String}, {"Color", TypeKind::Color},
  };
  // Names are compared with sameType. Any name not in this table, including a misspelled scalar,
  // counts as a class.
  for (const auto& [name, kind] : kScalars)
    if (sameType(type, name)) return kind;
  return TypeKind::Class;
}

bool sameMethod(const Declaration& a, const Declaration& b) {
  // Parameter names are not compared, but the result type and each parameter's array mark are.
  if (!sameName(a.name, b.name) || !sameType(a.result, b.result)) return false;
  if (a.params.size() != b.params.size()) return false;
  for (size_t i = 0; i < a.params.size(); ++i)
    if (a.params[i].array != b.params[i].array || !sameType(a.params[i].type, b.params[i].type))
      return false;
  return true;
}

std::optional<int> conversionCost(const Value& arg, const Parameter& param,
                                  std::string_view declaredClass) {
  // An array parameter takes only an object whose type name is the element type followed by "()".
  // For example, an "Integer()" object passes to "point() as Integer".
  if (param.array) // a host array of the element type
    return arg.isObject() && sameType(arg.typeName(), param.type + "()") ? std::optional(0)
                                                                         : std::nullopt;
  const TypeKind to = typeKind(param.type);
  switch (arg.kind()) {
  case Value::Kind::Integer:
    if (to == TypeKind::Integer) return 0;
    if (to == TypeKind::Double) return 1;
    return std::nullopt;
  case Value::Kind::Double:
    if (to == TypeKind::Double) return 0;
    // Double to Integer costs more than Integer to Double. So with f(Double) and f(Integer), an
    // Integer argument costs 1 and 0 and picks f(Integer), and a Double argument costs 0 and 2 and
    // picks f(Double).
    if (to == TypeKind::Integer) return 2;
    return std::nullopt;
  case Value::Kind::Boolean:
    return to == TypeKind::Boolean ? std::optional(0) : std::nullopt;
  case Value::Kind::String:
    return to == TypeKind::String ? std::optional(0) : std::nullopt;
  case Value::Kind::Color:
    return to == TypeKind::Color ? std::optional(0) : std::nullopt;
  case Value::Kind::Nil:
    if (to != TypeKind::Class) return std::nullopt;
    // Nil passes to any class parameter unless its declared class is known and is a different
    // class.
    return declaredClass.empty() || sameType(declaredClass, param.type) ? std::optional(0)
                                                                        : std::nullopt;
  case Value::Kind::Object:
    return to == TypeKind::Class && sameType(arg.typeName(), param.type) ? std::optional(0)
                                                                         : std::nullopt;
  case Value::Kind::Nothing:
    return std::nullopt;
  }
  return std::nullopt;
}

int resolveOverload(const std::vector<const Declaration*>& candidates,
                    const std::vector<Value>& args, std::string* error,
                    const std::vector<std::string>& declaredClasses) {
  int best = -1;
  int bestCost = std::numeric_limits<int>::max();
  std::vector<const Declaration*> tied;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const Declaration& d = *candidates[i];
    // A candidate with the wrong number of parameters is never considered. This is what lets
    // callers index params by argument position.
    if (d.params.size() != args.size()) continue;
    int cost = 0;
    bool fits = true;
    // The loop stops at the first argument that cannot be passed. That argument adds nothing to
    // the cost, and the candidate is then dropped.
    for (size_t a = 0; a < args.size() && fits; ++a) {
      std::optional<int> c = conversionCost(args[a], d.params[a],
                                            a < declaredClasses.size() ? declaredClasses[a] : "");
      fits = c.has_value();
      cost += c.value_or(0);
    }
    // An equal cost joins the tie and a lower cost restarts it. best holds the index of the last
    // candidate kept, and it is returned only when exactly one candidate is left at the lowest
    // cost.
    if (!fits || cost > bestCost) continue;
    if (cost < bestCost) tied.clear();
    tied.push_back(&d);
    best = static_cast<int>(i);
    bestCost = cost;
  }
  if (tied.size() == 1) return best;
  if (error) {
    // The name for the message comes from the first candidate, and is empty when there are none.
    std::string_view name = candidates.empty() ? std::string_view() : candidates[0]->name;
    if (tied.empty()) {
      *error = noMatchMessage(name, args, declaredClasses);
    } else {
      *error = "an ambiguous call " + callShape(name, args, declaredClasses) + ":";
      // Each tied declaration is listed by its registered text, joined by "or".
      for (size_t t = 0; t < tied.size(); ++t) *error += (t == 0 ? " " : " or ") + tied[t]->text;
    }
  }
  return -1;
}

std::string callShape(std::string_view name, const std::vector<Value>& args,
                      const std::vector<std::string>& declaredClasses) {
  return std::string(name) + "(" + argumentList(args, declaredClasses) + ")";
}

std::string noMatchMessage(std::string_view name, const std::vector<Value>& args,
                           const std::vector<std::string>& declaredClasses) {
  // A name that matches "Constructor" (by sameName) gets the constructor wording, so that
  // Host::create's errors read "no constructor".
  return std::string(sameName(name, "Constructor") ? "no constructor " : "no method ") +
         callShape(name, args, declaredClasses);
}

} // namespace host
