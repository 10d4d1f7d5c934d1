/*
 * Checks a parsed program without running it, by computing each expression on sample values of its
 * type through a Runtime of its own, and collects every error rather than stopping at the first.
 * The Checker registers, in order, the known names, the enums, the classes (declared, then
 * inherited, then linked, each over all classes), the functions, the class constants and property
 * values and the top-level constants; only then does it check each function and method body and,
 * last, the main block. Names resolve against two tables, variables_ (the members of the class
 * whose method is checked at its bottom, below frameBase_) and constants_, and each resolution is
 * noted on the expression for the run. Errors that only a value can cause are dropped, the rest
 * are sorted by position and repeated messages removed. The functions after the anonymous
 * namespace hold checks that code elsewhere can call.
 */
#include "checker.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "builtins.h"
#include "classes.h"
#include "dates.h"
#include "dictionary.h"
#include "exceptions.h"
#include "interrupt.h"
#include "lexer.h"
#include "messages.h"
#include "names.h"
#include "operators.h"
#include "runtime.h"

namespace script {

namespace {

// The type of an expression, as a sample value of it (Runtime::sample); nullopt when the check
// cannot know it (a value only a run decides), which then fits anywhere.
using Typed = std::optional<Operand>;

// Lowers ASCII letters alone, e.g. "MyFunc" gives "myfunc"; other bytes, including those of
// multi-byte UTF-8 characters, stay as they are. functions_ and enums_ are keyed by this, so their
// lookups ignore the case of ASCII letters.
std::string lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Messages show a value whose type name is empty as Nil.
std::string shown(const std::string& type) {
  return type.empty() ? "Nil" : type;
}

// What a name is bound to during the check: a sample of its type (unknown when it has none),
// whether it may not be assigned, and whether it is a class member, which declare and body let a
// variable or parameter hide while a second variable of that name is an error.
struct Binding {
  Typed value;
  bool constant = false;
  bool member = false; // a member of the class whose method is checked: a variable may hide it
};
using Bindings = NameTable<Binding>;

// Implements OwnMethods so that the Runtime, when an operator or conversion on samples needs a
// method of the script's class, calls callOwn here instead of running that method.
class Checker : OwnMethods {
public:
  Checker(host::Host& host, const Resources& resources, Stopper& stopper)
      : rt_(host, resources, true), stopper_(stopper) {
    // From here on, Runtime computations that reach a script class's operator methods come back to
    // callOwn.
    rt_.setOwnMethods(this);
  }

  // The order matters: all classes are declared before any inherits or links, so a class may name
  // one defined after it, and every function and class member is registered before any body is
  // checked, so a body may call a function written below it.
  std::vector<ScriptError> check(const Program& program, const Known& known) {
    // Names the host already knows come first, so a script declaration of the same name is
    // reported as already declared.
    for (const Known::Variable& v : known.variables)
      variables_.add(v.name, knownVariable(v), v.declaredBy);
    for (const Known::Variable& v : known.constants)
      constants_.add(v.name, knownVariable(v), v.declaredBy);
    for (const Function* f : known.functions) functions_[lowered(f->name.text)] = f;
    enums_ = known.enums;
    // The members of the known enums are already in enums_; only their type names go to the
    // Runtime.
    for (const auto& [name, members] : enums_) rt_.defineEnum(name);
    // Each enum is checked in its own guarded, so one bad enum leaves the others defined.
    for (const Enumeration& e : program.enums) guarded([&] { defineEnum(e); });
    for (const auto& c : program.classes)
      for (const Enumeration& e : c->enums) guarded([&] { defineEnum(e, c.get()); });
    ClassTable& table = rt_.classes();
    for (const ClassDefinition* c : known.classes) table.declare(rt_, *c);
    for (const ClassDefinition* c : known.classes) table.inherit(*c);
    for (const ClassDefinition* c : known.classes) table.link(rt_, *c);
    for (const auto& c : program.classes) guarded([&] { table.declare(rt_, *c); });
    for (const auto& c : program.classes) guarded([&] { table.inherit(*c); });
    for (const auto& c : program.classes) guarded([&] { table.link(rt_, *c); });
    for (const auto& f : program.functions) guarded([&] { define(*f); });
    // classMembers skips a class whose table entry is another definition, so a class that failed
    // to declare gets no constants.
    for (const ClassDefinition* c : known.classes) classMembers(*c);
    for (const auto& c : program.classes) classMembers(*c);
    // Top-level constants are checked in written order, so a constant can name only those above
    // it.
    for (const Statement& c : program.constants) {
      const Const& k = std::get<Const>(c.what);
      Typed v;
      guarded([&] {
        if (find(k.name.text)) throw alreadyDeclared(k.name.at, k.name.text);
        v = constantValue(k);
      });
      // Added even when its value failed, as unknown, so later uses of it do not also report it as
      // not declared.
      constants_.add(k.name.text, {v, true}, &k.name);
    }
    for (const auto& f : program.functions) body(*f);
    // A class whose name the table holds for another definition, e.g. a second class of the same
    // name, has none of its methods checked.
    for (const auto& c : program.classes)
      if (const ScriptClass* cls = table.find(c->name.text); cls && cls->definition == c.get()) {
        for (const auto& f : c->methods) body(*f, cls);
        for (const auto& f : c->handlers) body(*f, cls);
      }
    // The main block is checked without a scope of its own; its variables are not truncated away.
    checkBlock(program.main, false);
    // stable_sort keeps errors at one position in the order they were found, so std::unique below
    // removes only the later of two neighbours with the same message.
    std::ranges::stable_sort(errors_, [](const ScriptError& a, const ScriptError& b) {
      return std::pair(a.at().line, a.at().column) < std::pair(b.at().line, b.at().column);
    });
    // A wrong parameter type is met at its definition and again at every call.
    // (std::unique rather than its ranges form, whose result clang 14 cannot read from GCC 12's
    // headers.)
    errors_.erase(std::unique(errors_.begin(), errors_.end(),
                              [](const ScriptError& a, const ScriptError& b) {
                                return std::string_view(a.what()) == std::string_view(b.what());
                              }),
                  errors_.end());
    // Moves the errors out, so the errors of a second check would start from an empty list.
    return std::move(errors_);
  }

private:
  // --- errors -----------------------------------------------------------------------------

  // Runs one check, keeping the error of the program as written it finds. An exception raised
  // while computing with samples is a matter of their values, which only a run has.
  template <class Check> void guarded(Check&& check) {
    // Every statement, declaration and body is checked through this, so one error ends only the
    // step it arose in and the check goes on with the next.
    try {
      check();
    } catch (const ScriptError& e) {
      // An error marked stopped is rethrown, so it ends the whole check instead of being kept as
      // one more error.
      if (e.stopped()) throw;
      if (!e.runtime()) errors_.push_back(e);
    }
  }

  // The result of a computation on samples; unknown when it raised an exception.
  template <class Compute> Typed attempt(Compute&& compute) {
    // The reverse of guarded: a runtime error becomes an unknown type, while any other error
    // passes up to the enclosing guarded and is kept.
    try {
      return compute();
    } catch (const ScriptError& e) {
      if (!e.runtime()) throw;
      return std::nullopt;
    }
  }

  // --- names ------------------------------------------------------------------------------

  Binding knownVariable(const Known::Variable& v) {
    // A variable whose declared type has no sample is known by name alone, with an unknown type.
    return {attempt([&] { return rt_.sample(v.type); }), v.constant};
  }

  // Variables are searched before constants, so a variable hides a top-level constant of the same
  // name.
  const Binding* find(const std::string& name) const {
    for (const Bindings* list : {&variables_, &constants_})
      if (const Bindings::Entry* v = list->find(name)) return &v->value;
    return nullptr;
  }

  // What `e` names, as find; a variable of the method (or main part) checked, or a member of its
  // class, is noted on `e`, so that the run takes it from its place in the running frame (or in
  // its class's members) rather than looking it up.
  const Binding* find(const Expr& e) const {
    using Among = Expr::Resolved::Among;
    // resolved is written through a const Expr, so the notes the run reads are made while the
    // check walks the tree.
    Expr::Resolved& r = e.resolved;
    if (const Bindings::Entry* v = variables_.find(e.name)) {
      const size_t place = variables_.placeOf(*v);
      r.declaredBy = v->declaredBy;
      // For example with frameBase_ 3 (three member bindings below the method's own), a binding at
      // place 5 is noted as Variables place 2 and one at place 1 as Members place 1.
      r.among = place < frameBase_ ? Among::Members : Among::Variables;
      r.place = place < frameBase_ ? place : place - frameBase_;
      return &v->value;
    }
    const Bindings::Entry* k = constants_.find(e.name);
    // A name that is neither variable nor constant is still noted, as Constants with place 0 and
    // no declaring name.
    r.declaredBy = k ? k->declaredBy : nullptr;
    r.among = Among::Constants;
    r.place = k ? constants_.placeOf(*k) : 0;
    return k ? &k->value : nullptr;
  }

  // Case of ASCII letters is ignored, as functions_ is keyed by lowered names.
  const Function* function(const std::string& name) const {
    auto f = functions_.find(lowered(name));
    return f == functions_.end() ? nullptr : f->second;
  }

  // As the interpreter declares: a method's variable may hide a top-level constant and a member
  // of its class, the main part's may not.
  void declare(const Name& name, Typed value, bool constant = false) {
    const Bindings::Entry* taken = variables_.find(name.text);
    // In a method only a non-member variable of the name clashes; in the main part any variable or
    // constant does.
    const bool clash = inMethod_ ? taken && !taken->value.member : find(name.text) != nullptr;
    // The binding is added before the clash is thrown, so later uses of the name find it and
    // report no second error.
    variables_.add(name.text, {std::move(value), constant}, &name);
    if (clash) throw alreadyDeclared(name.at, name.text);
  }

  // The variables a block declares end with it.
  template <class Check> void scoped(Check&& check) {
    // Works because variables_ grows only at its end: truncating to the size before the block
    // drops exactly what the block declared.
    const size_t mark = variables_.size();
    check();
    variables_.truncate(mark);
  }

  // --- expressions ------------------------------------------------------------------------

  // A String computed by the check is a sample: only its type matters, and a long chain of
  // joined literals then costs the check no more than its length.
  Typed evaluate(const Expr& e) {
    // Expressions are typed through this, so what a Variant holds is never guessed from its
    // sample.
    Typed t = typeOf(e);
    if (t && t->isVariant()) return std::nullopt; // what a Variant holds only the run knows
    // Every String sample becomes the empty string, so joining many literals never builds a long
    // text during the check.
    if (t && t->isString()) return Operand::of("");
    return t;
  }

  Typed typeOf(const Expr& e) {
    // Polled once per expression, so a deep or long expression can still be stopped.
    stopper_.poll(e.at);
    switch (e.kind) {
    case Expr::Kind::Literal:
      return Operand::of(e.literal);
    case Expr::Kind::Name:
      return nameValue(e);
    case Expr::Kind::Call:
      return callValue(e);
    // A script class has its constructor chosen and its arguments checked; any other type is
    // created on the sample arguments when all are known, or only sampled when some are not.
    case Expr::Kind::New: {
      if (const ScriptClass* c = scriptClass(e.at, e.name)) return construct(e.at, *c, e.args);
      const std::vector<Typed> args = values(e.args);
      if (!allKnown(args)) return attempt([&] { return rt_.sample(rt_.typeNamed(e.at, e.name)); });
      return attempt([&] { return rt_.create(e.at, e.name, known(args)); });
    }
    case Expr::Kind::Member:
      return memberValue(e);
    case Expr::Kind::Unary: {
      const Typed operand = value(*e.left);
      if (!operand) return std::nullopt;
      // The unary operator is applied to the sample, so e.g. Not on a String raises its error
      // here, as the run would.
      return attempt([&] { return unary(rt_, e.at, e.ops[0].op, *operand); });
    }
    case Expr::Kind::Chain:
      return chainValue(e);
    case Expr::Kind::Choice:
      return choiceValue(e);
    case Expr::Kind::AddressOf:
      return addressOf(*e.left);
    case Expr::Kind::RaiseEvent:
      // The event's declaration types the arguments, as a call of a method with that signature
      // does.
      return call(e.at, *findEvent(e.at, owner_, hasMe_, e.name).event, e.args);
    }
    // Reached only for a kind the switch does not list.
    return std::nullopt;
  }

  // If(condition, a, b): both values are typed, as the run may take either, and the run converts
  // the one it takes to the type both take.
  Typed choiceValue(const Expr& e) {
    // The condition must convert to Boolean; its error is kept while the two values are still
    // typed.
    expect(*e.args[0], "Boolean");
    const Typed a = value(*e.args[1]), b = value(*e.args[2]);
    // Cleared first, so an If whose values are unknown notes no type for the run.
    e.resolvedType.clear();
    if (!a || !b) return std::nullopt;
    const std::optional<std::string> common = commonType(a->type, b->type);
    if (!common)
      throw ScriptError(e.at, "If takes values of one type, not " + shown(a->type) + " and " +
                                  shown(b->type));
    e.resolvedType = *common;
    // The result is the taken value converted to the common type, here computed on the sample of
    // a.
    return attempt([&] { return rt_.convert(e.at, *a, *common); });
  }

  Typed value(const Expr& e) {
    Typed t = evaluate(e);
    // A call of a method without a result gives a Nothing operand, which cannot be used as a
    // value.
    if (t && t->isNothing()) throw returnsNoValue(e.at, e.name);
    return t;
  }

  std::vector<Typed> values(const std::vector<ExprPtr>& exprs) {
    std::vector<Typed> result;
    for (const ExprPtr& e : exprs) result.push_back(value(*e));
    return result;
  }

  // An element of `array`, by its type: an array computed from samples may have none.
  Typed elementOf(const Operand& array) {
    // A sample of the element type, since a sample array may hold no elements to take one from.
    return attempt([&] { return rt_.sample(elementType(array.type)); });
  }

  static bool allKnown(const std::vector<Typed>& ts) {
    return std::ranges::all_of(ts, [](const Typed& t) { return t.has_value(); });
  }
  // Valid only after allKnown, as it dereferences each element.
  static std::vector<Operand> known(const std::vector<Typed>& ts) {
    std::vector<Operand> result;
    for (const Typed& t : ts) result.push_back(*t);
    return result;
  }

  // `e` as a value of `type`, as the run converts it. An exception passes for a class of the
  // language's that descends from its declared one when the object it holds does, which only
  // the run knows; for a class of the script's, CType says so.
  void expect(const Expr& e, const std::string& type) {
    const Typed t = value(e);
    // Passes, for example, an expression typed as a language exception class where a subclass of
    // it is wanted, as the object it holds may be that subclass.
    if (!t ||
        (isExceptionClass(t->type) && !rt_.classes().find(type) && descendsFrom(type, t->type)))
      return;
    // Only an error that convert raises as not a runtime one reaches the enclosing guarded; a
    // runtime one is dropped by attempt.
    attempt([&] { return rt_.convert(e.at, *t, type); });
  }

  // Lookup order: a bound variable or constant, a method or computed property of the class
  // checked, an event of it, a script function, a built-in, a member of a class or module that
  // holds it globally; so a variable hides a method of the same name.
  Typed nameValue(const Expr& e) {
    if (const Binding* v = find(e)) return v->value;
    if (const std::optional<MemberRef> m = ownMember(e.at, e.name))
      return memberRead(e, *owner_, hasMe_, *m);
    if (raisesEvent(e)) return call(e.at, *findEvent(e.at, owner_, hasMe_, e.name).event, {});
    if (const Function* f = function(e.name)) return call(e.at, *(e.resolved.function = f), {});
    if (const BuiltinFunction* b = builtinFunction(e.name)) {
      e.resolved.builtin = b;
      // A built-in read without arguments, e.g. Ticks, is called on no arguments to learn its
      // result type.
      return attempt([&] { return callBuiltin(rt_, e.at, *b, {}); });
    }
    if (const ScriptClass* m = rt_.classes().globalHolder(e.name))
      return memberRead(e, *m, false, findMember(e.at, *m, e.name, owner_, false));
    throw notDeclared(e.at, e.name);
  }

  // name(args) indexes an array when the name is bound, and is otherwise a call, tried in the same
  // order as nameValue with CType and casts to a class between the function and the built-in.
  Typed callValue(const Expr& e) {
    if (const Binding* v = find(e)) {
      const Typed array = v->value;
      // An unknown binding, such as a parameter of an untyped kind, passes: only a known non-array
      // is an error.
      if (array && !array->isArray()) throw notAnArray(e.at, e.name);
      // How many dimensions an array has is the run's to check: a parameter takes any.
      for (const ExprPtr& index : e.args) expect(*index, "Integer");
      if (!array) return std::nullopt;
      return elementOf(*array);
    }
    if (const std::optional<MemberRef> m = ownMember(e.at, e.name))
      return memberRead(e, *owner_, hasMe_, *m);
    if (raisesEvent(e)) return call(e.at, *findEvent(e.at, owner_, hasMe_, e.name).event, e.args);
    if (const Function* f = function(e.name)) return call(e.at, *(e.resolved.function = f), e.args);
    // CType(value, Type): the cast is tried on the sample when the value is known, and the result
    // is a sample of the type whatever the value.
    if (sameName(e.name, "CType")) {
      checkCTypeForm(e);
      const std::string type = rt_.typeNamed(e.args[1]->at, e.args[1]->name);
      if (const Typed v = value(*e.args[0]))
        attempt([&] { return rt_.cast(e.args[0]->at, *v, type); });
      return attempt([&] { return rt_.sample(type); });
    }
    // ClassName(value) is a cast when castClass returns a name; the class is noted on the
    // expression for the run.
    if (std::string cls = castClass(rt_, e); !cls.empty()) {
      if (const Typed v = value(*e.args[0]))
        attempt([&] { return rt_.cast(e.args[0]->at, *v, cls); });
      e.resolvedType = std::move(cls);
      return attempt([&] { return rt_.sample(e.resolvedType); });
    }
    if (const BuiltinFunction* b = builtinFunction(e.name)) {
      e.resolved.builtin = b;
      const std::vector<Typed> args = values(e.args);
      // With any argument unknown the built-in is not called, and its result is unknown too.
      if (!allKnown(args)) return std::nullopt;
      return attempt([&] { return callBuiltin(rt_, e.at, *b, known(args)); });
    }
    if (const ScriptClass* m = rt_.classes().globalHolder(e.name))
      return memberRead(e, *m, false, findMember(e.at, *m, e.name, owner_, false));
    throw notDeclared(e.at, e.name);
  }

  // Whether `e` names an event of the class whose method is checked, on an object, which calling
  // by its name raises; noted on `e` for the run.
  bool raisesEvent(const Expr& e) const {
    // Only an object of the class checked can raise its events by their bare names; the result is
    // noted on e either way.
    e.resolved.event = owner_ && hasMe_ && hasEvent(*owner_, e.name);
    return e.resolved.event;
  }

  bool namesModule(const Expr& e) const {
    // A module's name counts only when no variable, constant or script function takes it.
    return e.kind == Expr::Kind::Name && isModule(e.name) && !find(e) && !function(e.name);
  }

  Typed memberOf(Position at, const Operand& self, const std::string& name,
                 const std::vector<Operand>& args, bool parens) {
    return attempt([&] {
      // The language's own value members are tried before the Runtime's member lookup, so they
      // take precedence over it.
      if (std::optional<Operand> own = valueMember(rt_, at, self, name, args)) return *own;
      return rt_.member(at, self, name, args, parens);
    });
  }

  // The members of the Enum that `e` names, unless a variable or a method takes its name: Name,
  // of the class whose method runs or one it descends from before the top level's, or
  // Holder.Name.
  const std::vector<std::string>* enumNamed(const Expr& e) const {
    // For example, in a method of Circle whose super is Shape, Kind is looked up as circle.kind,
    // then shape.kind, then kind; Shape.Kind as shape.kind.
    const auto named = [&](const std::string& name) {
      const auto found = enums_.find(lowered(name));
      return found == enums_.end() ? nullptr : &found->second;
    };
    // With parentheses, Holder.Name is a call rather than an enum.
    if (e.kind == Expr::Kind::Member && !e.parens)
      if (const ScriptClass* holder = classNamed(*e.left))
        return named(holder->name + "." + e.name);
    if (e.kind != Expr::Kind::Name || find(e) || function(e.name)) return nullptr;
    for (const ScriptClass* c = owner_; c; c = c->super)
      if (const auto* members = named(c->name + "." + e.name)) return members;
    return named(e.name);
  }

  Typed memberValue(const Expr& e) {
    // Enum.Member: the member must be one the enum declared, and its value is an Integer.
    if (const std::vector<std::string>* members = enumNamed(*e.left)) {
      if (std::ranges::none_of(*members, [&](const std::string& m) { return sameName(m, e.name); }))
        throw noSuchMember(e.at, e.left->name, e.name);
      return rt_.sample("Integer");
    }
    if (namesModule(*e.left)) {
      const std::vector<Typed> args = values(e.args);
      if (!allKnown(args)) return std::nullopt;
      return attempt([&] { return moduleFunction(rt_, e.at, e.left->name, e.name, known(args)); });
    }
    // Tried in order: a class named on the left (its shared members), Super (the super class's
    // members on the same object), and a value of a script class (its members on that object).
    if (const ScriptClass* c = classNamed(*e.left)) return classMember(e, *c, false);
    if (namesSuper(*e.left)) return classMember(e, *owner_->super, true);
    const Typed self = value(*e.left);
    if (const ScriptClass* c = self ? rt_.classes().find(self->type) : nullptr)
      return classMember(e, *c, true);
    const std::vector<Typed> args = values(e.args);
    // With the object or an argument unknown, the member is not looked up and its type is unknown.
    if (!self || !allKnown(args)) return std::nullopt;
    return memberOf(e.at, *self, e.name, known(args), e.parens);
  }

  // --- the script's classes ---------------------------------------------------------------

  // The script's class `name` names, if it does; throws as New does for a Module.
  const ScriptClass* scriptClass(Position at, const std::string& name) {
    const ScriptClass* c = rt_.classes().find(name);
    // Called for its throw alone; its result is not used.
    if (c) rt_.typeNamed(at, name);
    return c;
  }

  // The class or module `e` names, unless a variable or a method takes its name.
  const ScriptClass* classNamed(const Expr& e) const {
    if (e.kind != Expr::Kind::Name || find(e) || function(e.name)) return nullptr;
    return rt_.classes().find(e.name);
  }

  bool namesSuper(const Expr& e) const {
    // Super is meant only in a method run on an object whose class has a super class, and only
    // when no variable takes the name.
    return e.kind == Expr::Kind::Name && sameName(e.name, "Super") && !find(e) && owner_ &&
           owner_->super && hasMe_;
  }

  // As the run finds a method or computed property used without its class's name.
  std::optional<MemberRef> ownMember(Position at, const std::string& name) const {
    // Only methods and computed properties; fields, shared properties and constants are bound as
    // variables by memberBindings and found by find first.
    if (!owner_ || !hasMember(*owner_, name)) return std::nullopt;
    MemberRef m = findMember(at, *owner_, name, owner_, true);
    if (m.kind != MemberRef::Kind::Method && m.kind != MemberRef::Kind::Computed)
      return std::nullopt;
    return m;
  }

  static std::vector<const Operand*> pointers(const std::vector<Typed>& args) {
    std::vector<const Operand*> result;
    // An unknown argument is passed as null, so chooseMethod sees which arguments have no type.
    for (const Typed& a : args) result.push_back(a ? &*a : nullptr);
    return result;
  }

  // cls.name(args), on an object of the class or on the class; the arguments are typed for the
  // choice of an overload and again by the call, as the run binds them.
  Typed methodCall(Position at, const ScriptClass& cls, bool onObject, const std::string& name,
                   const std::vector<ExprPtr>& args) {
    const MemberRef m = findMember(at, cls, name, owner_, onObject);
    // Arguments are typed beforehand only when overloads must be chosen between; with one method a
    // vector of unknowns is passed and call types them once.
    const std::vector<Typed> typed =
        m.methods.size() > 1 ? values(args) : std::vector<Typed>(args.size());
    return call(at, chooseMethod(rt_, at, cls, m, pointers(typed), owner_, onObject), args);
  }

  // An operator's method or Operator_Convert, which the Runtime calls by name: its arguments
  // converted as the run binds them, its result a sample of its type.
  Operand callOwn(Position at, const Operand& self, const std::string& name,
                  const std::vector<Operand>& args) override {
    // Found by the sample's type, which the Runtime calls this for.
    const ScriptClass& cls = *rt_.classes().find(self.type);
    std::vector<const Operand*> typed;
    for (const Operand& a : args) typed.push_back(&a);
    const Function& f =
        chooseMethod(rt_, at, cls, findMember(at, cls, name, owner_, true), typed, owner_, true);
    checkArgumentCount(at, f, args.size());
    for (size_t i = 0; i < args.size(); ++i) {
      // Arguments beyond the last parameter take that parameter, e.g. with (a, ParamArray rest)
      // the third argument also takes rest's element type.
      const Parameter& p = f.params[std::min(i, f.params.size() - 1)];
      const std::string type = rt_.typeNamed(p.type.at, p.type.text);
      // A failing conversion throws to the Runtime's caller, as binding the argument in the run
      // would fail.
      rt_.convert(at, args[i], p.paramArray ? elementType(type) : type);
    }
    // A method without a result gives a Nothing operand.
    if (f.result.text.empty()) return Operand{};
    return rt_.sample(rt_.typeNamed(f.result.at, f.result.text));
  }

  Typed construct(Position at, const ScriptClass& cls, const std::vector<ExprPtr>& args) {
    const std::vector<Typed> typed = values(args);
    // chooseConstructor may give no constructor, and then only the sample of the class is made.
    if (const Function* c = chooseConstructor(rt_, at, cls, pointers(typed), owner_))
      call(at, *c, args);
    return rt_.sample(cls.name);
  }

  Typed fieldType(const ScriptClass::Field& f) {
    // A field without a type has an unknown value.
    if (f.type.empty()) return std::nullopt;
    return attempt([&] { return rt_.sample(f.type); });
  }

  // AddressOf target, found as the run finds it; its method is the one the declared class has.
  Typed addressOf(const Expr& target) {
    const Function* f = nullptr;
    // A bare name is a method or computed property of the class checked, else a script function;
    // Holder.Name is a member of a class named on the left; anything else is a method of the
    // object the left side gives.
    if (target.kind == Expr::Kind::Name) {
      if (const std::optional<MemberRef> m = ownMember(target.at, target.name))
        f = &addressed(target.at, target.name, *m);
      else if (const Function* g = function(target.name))
        f = g;
      else
        throw addressOfNoMethod(target.at, target.name);
    } else if (const ScriptClass* c = classNamed(*target.left)) {
      f = &addressed(target.at, target.name, findMember(target.at, *c, target.name, owner_, false));
    } else {
      const Typed object = value(*target.left);
      // An object whose type is unknown leaves the method, and so the value, unknown.
      if (!object) return std::nullopt;
      const ScriptClass* cls = rt_.classes().find(object->type);
      if (!cls) throw addressOfNoScriptMethod(target.at, target.name);
      f = &addressed(target.at, target.name,
                     findMember(target.at, *cls, target.name, owner_, true));
    }
    // The value AddressOf gives, with null as its object: which object the run binds is not known
    // here.
    return bind(*f, nullptr);
  }

  // The type of the property or constant `m`.
  Typed memberType(const ScriptClass& cls, const MemberRef& m) {
    switch (m.kind) {
    case MemberRef::Kind::Field:
      // Properties of an object are the class's fields; m.field is an index into cls.fields.
      return fieldType(cls.fields[m.field]);
    case MemberRef::Kind::SharedProperty:
      return attempt(
          [&] { return rt_.sample(rt_.typeNamed(m.property->type.at, m.property->type.text)); });
    case MemberRef::Kind::Computed: {
      // Get gives it, Set takes it: whichever the property has.
      const Function& f = *m.methods[0];
      // For example, a Get "Area() As Double" gives Double by its result, a Set "Area(value As
      // Double)" gives Double by its first parameter.
      const TypeName& type = f.params.empty() ? f.result : f.params[0].type;
      return attempt([&] { return rt_.sample(rt_.typeNamed(type.at, type.text)); });
    }
    default:
      // Every other kind is read as a class constant; a constant not yet computed is missing from
      // the map, and operator[] then inserts and returns an unknown value.
      return classConstants_[m.constant];
    }
  }

  Typed classMember(const Expr& e, const ScriptClass& cls, bool onObject) {
    return memberRead(e, cls, onObject, findMember(e.at, cls, e.name, owner_, onObject));
  }

  // The type of the member `m` of `cls` that `e` reads, as the run reads it.
  Typed memberRead(const Expr& e, const ScriptClass& cls, bool onObject, const MemberRef& m) {
    if (m.kind == MemberRef::Kind::Method) return methodCall(e.at, cls, onObject, e.name, e.args);
    // Reading a computed property needs its Get; accessorOf with false checks that.
    if (m.kind == MemberRef::Kind::Computed) accessorOf(e.at, cls, e.name, m, false);
    return indexed(e, memberType(cls, m));
  }

  // The property `e` names, of type `t`, or an element of the array it holds when `e` gives
  // indices.
  Typed indexed(const Expr& e, const Typed& t) {
    // Without indices the property's own type; with them the property must hold an array, each
    // index must be an Integer, and the result is its element type.
    if (e.args.empty()) return t;
    if (t) checkIndexed(e.at, e.name, true, t->isArray());
    for (const ExprPtr& index : e.args) expect(*index, "Integer");
    return t ? elementOf(*t) : std::nullopt;
  }

  // The bindings a method of `cls` sees besides its parameters, as the run makes its frame.
  Bindings memberBindings(const ScriptClass& cls, bool onObject) {
    Bindings b;
    std::vector<const ScriptClass*> line;
    // Ancestors come first, root to cls, so their shared properties and constants take places
    // before those of the classes below them.
    for (const ScriptClass* c = &cls; c; c = c->super) line.insert(line.begin(), c);
    // A Private member is seen only in the class that declares it.
    const auto visible = [&](const ScriptClass* c, Access a) {
      return c == &cls || a != Access::Private;
    };
    // Fields exist only on an object, so a shared method sees none; cls.fields holds inherited
    // fields too, each with its owner.
    for (size_t i = 0; onObject && i < cls.fields.size(); ++i)
      if (visible(cls.fields[i].owner, cls.fields[i].property->access))
        b.add(cls.fields[i].property->name.text, {fieldType(cls.fields[i]), false, true},
              &cls.fields[i].property->name);
    for (const ScriptClass* c : line) {
      for (const ClassDefinition::Property& p : c->definition->properties)
        if (p.shared && visible(c, p.access))
          b.add(p.name.text,
                {memberType(*c, {MemberRef::Kind::SharedProperty, c, 0, &p, {}, nullptr}), false,
                 true},
                &p.name);
      // Only constants classMembers has already computed are bound, with the value it found.
      for (const ClassDefinition::Constant& k : c->definition->constants)
        if (const auto known = classConstants_.find(&k);
            visible(c, k.access) && known != classConstants_.end())
          b.add(k.definition.name.text, {known->second, true, true}, &k.definition.name);
    }
    // Me and Self are bound last, as constants, and only on an object.
    if (onObject)
      for (const Name* me : {&kMe, &kSelf}) b.add(me->text, {rt_.sample(cls.name), true, true}, me);
    return b;
  }

  // Runs `check` as in a method of `cls`, on an object of it or not.
  template <class Check> void asMember(const ScriptClass& cls, bool onObject, Check&& check) {
    // The outside variables and the owner, Me, method and frame-base state are swapped out and
    // restored after check, so the member bindings do not leak into the top level.
    Bindings outside = std::exchange(variables_, memberBindings(cls, onObject));
    const ScriptClass* ownerBefore = std::exchange(owner_, &cls);
    const bool meBefore = std::exchange(hasMe_, onObject);
    const bool inMethodBefore = std::exchange(inMethod_, true);
    const size_t frameBaseBefore = std::exchange(frameBase_, variables_.size());
    check();
    variables_ = std::move(outside);
    frameBase_ = frameBaseBefore;
    owner_ = ownerBefore;
    hasMe_ = meBefore;
    inMethod_ = inMethodBefore;
  }

  // The constants of a class or module and the values of its properties.
  void classMembers(const ClassDefinition& d) {
    const ScriptClass* cls = rt_.classes().find(d.name.text);
    if (!cls || cls->definition != &d) return;
    // Checked as in a shared method of the class, so constants and property values see the class's
    // members but no Me.
    asMember(*cls, false, [&] {
      for (const ClassDefinition::Constant& k : d.constants) {
        Typed v;
        guarded([&] { v = constantValue(k.definition); });
        classConstants_[&k] = v;
        // Each constant is bound once computed, so later constants and property values of the
        // class can name it.
        variables_.add(k.definition.name.text, {v, true, true});
      }
      for (const ClassDefinition::Property& p : d.properties)
        guarded([&] {
          const std::string type = rt_.typeNamed(p.type.at, p.type.text);
          // A property's initial value must convert to its declared type; Array(...) is checked
          // item by item.
          if (p.value) expectFor(*p.value, type);
        });
    });
  }

  // The property `target` names on a class of the script, its object or Super, checked as
  // assigned; false when `target` names none, with the object it names in `self`.
  bool memberTarget(const Expr& target, Typed& self, const Assign& a) {
    const ScriptClass* c = classNamed(*target.left);
    bool onObject = false;
    // Super assigns on the same object; a class named on the left assigns a shared member; any
    // other left side gives the object, whose class must be one of the script's.
    if (!c && namesSuper(*target.left)) {
      c = owner_->super;
      onObject = true;
    } else if (!c) {
      self = value(*target.left);
      c = self ? rt_.classes().find(self->type) : nullptr;
      onObject = true;
    }
    if (!c) return false;
    // A member of a Structure is assigned only through a place that holds the structure itself.
    if (c->isStructure()) checkStructurePlace(*target.left);
    const MemberRef m = findMember(target.at, *c, target.name, owner_, onObject);
    checkAssignable(target.at, *c, target.name, m);
    // obj.Prop(i) = v assigns an element of the array the property holds, so the value is checked
    // against the element type.
    if (!target.args.empty()) { // an element of the array the property holds
      if (m.kind == MemberRef::Kind::Computed) accessorOf(target.at, *c, target.name, m, false);
      const Typed element = indexed(target, memberType(*c, m));
      if (a.op)
        compound(a, element);
      else if (element)
        expect(*a.value, element->type);
      else
        value(*a.value);
      return true;
    }
    assignMember(target, a, *c, m);
    return true;
  }

  // The value of an assignment of the member `m` of `cls`, as the run assigns it: a computed
  // property through its Set (and for a compound assignment its Get).
  void assignMember(const Expr& target, const Assign& a, const ScriptClass& c, const MemberRef& m) {
    if (m.kind == MemberRef::Kind::Computed) {
      // Assigning through a computed property needs its Set; a compound one such as +=, which
      // reads first, needs its Get too.
      accessorOf(target.at, c, target.name, m, true);
      if (a.op) accessorOf(target.at, c, target.name, m, false);
    }
    const Typed current = memberType(c, m);
    if (a.op)
      compound(a, current);
    else if (current)
      expectFor(*a.value, current->type);
    else
      value(*a.value);
  }

  // Both sides of And and Or are typed: the check does not know which the run evaluates.
  Typed chainValue(const Expr& e) {
    // Operators are applied left to right on the running result; once a side is unknown the result
    // stays unknown, but each later operand is still typed for its own errors.
    Typed result = value(*e.args[0]);
    for (size_t i = 0; i < e.ops.size(); ++i) {
      const OperatorAt& op = e.ops[i];
      const Expr& right = *e.args[i + 1];
      if (op.op == Operator::IsA) {
        // IsA's right side must name a class, checked even when the left is unknown.
        const std::string cls = isAClass(rt_, right);
        if (result) result = attempt([&] { return isA(op.at, *result, cls); });
        continue;
      }
      const Typed other = value(right);
      if (!result || !other) {
        result = std::nullopt;
        continue;
      }
      result = attempt([&] { return binary(rt_, op.at, op.op, *result, *other); });
    }
    return result;
  }

  // A value for a variable of `type`: Array(...) makes its elements of the array's type.
  void expectFor(const Expr& e, const std::string& type) {
    // Dim a() As Integer = Array(1, 2) checks each item against Integer rather than typing the
    // call of Array as a whole; a variable or function named Array takes precedence.
    if (isArrayType(type) && e.kind == Expr::Kind::Call && sameName(e.name, "Array") && !find(e) &&
        !function(e.name)) {
      for (const ExprPtr& item : e.args) expect(*item, elementType(type));
      return;
    }
    expect(e, type);
  }

  // --- calls ------------------------------------------------------------------------------

  Typed call(Position at, const Function& f, const std::vector<ExprPtr>& args) {
    // The count is checked first; arguments beyond the parameters are then not typed at all.
    checkArgumentCount(at, f, args.size());
    for (size_t i = 0; i < f.params.size() && i < args.size(); ++i) {
      const Parameter& p = f.params[i];
      const std::string type = rt_.typeNamed(p.type.at, p.type.text);
      if (p.paramArray) {
        // A single argument to a ParamArray may be an array of its type, e.g. Log(names) with
        // names As String(), or one element; several arguments are each an element.
        if (args.size() == i + 1) {
          const Typed only = value(*args[i]);
          if (only)
            attempt([&] {
              return rt_.convert(args[i]->at, *only, only->isArray() ? type : elementType(type));
            });
        } else {
          for (size_t j = i; j < args.size(); ++j) expect(*args[j], elementType(type));
        }
        break;
      }
      if (p.byRef) {
        const Expr& a = *args[i];
        // ByRef takes only a declared, non-constant variable of exactly the parameter's type,
        // checked by checkByRefArgument; no conversion is tried.
        const Binding* v = a.kind == Expr::Kind::Name ? find(a) : nullptr;
        checkByRefArgument(a.at, &a, p, v != nullptr, v && v->constant,
                           v && v->value ? &v->value->type : nullptr, type);
        continue;
      }
      expect(*args[i], type);
    }
    // A Sub call gives a Nothing operand, which value rejects where a value is wanted.
    if (f.result.text.empty()) return Operand{};
    return attempt([&] { return rt_.sample(rt_.typeNamed(f.result.at, f.result.text)); });
  }

  // --- statements -------------------------------------------------------------------------

  void checkBlock(const Block& block, bool scope = true) {
    // The main block passes false, so its variables stay bound after it; every other block drops
    // its own at its end.
    if (!scope) {
      for (const Statement& s : block) checkStatement(s);
      return;
    }
    scoped([&] {
      for (const Statement& s : block) checkStatement(s);
    });
  }

  void checkStatement(const Statement& s) {
    stopper_.poll(s.at);
    // Each statement kind goes to the exec overload for its type.
    std::visit([&](const auto& w) { exec(s, w); }, s.what);
  }

  void exec(const Statement&, const Declare& d) {
    for (const Declare::Group& g : d.groups) {
      std::optional<std::string> type;
      // The type is named once per group; when it fails, each name is still declared, with an
      // unknown type, and any value is typed alone for its own errors.
      guarded([&] {
        type = rt_.typeNamed(g.type.at, g.type.text);
        if (g.isNew && isScalarType(*type))
          throw ScriptError(g.type.at, "New makes objects of classes, not " + *type);
      });
      for (const Declare::Declared& n : g.names) {
        Typed initial;
        guarded([&] {
          if (!type) {
            if (g.value) value(*g.value);
            return;
          }
          if (n.array) rt_.checkElementType(g.type.at, *type);
          const std::string declared = n.array ? *type + "()" : *type;
          // For example Dim grid(3, 4) As Integer gives a two-dimensional sample array with bounds
          // 1 and 1; no bound or one bound gives the sample of "Integer()".
          initial = attempt([&] { // though its value be wrong; as many dimensions as bounds
            if (n.upperBounds.size() < 2) return rt_.sample(declared);
            return rt_.newArray(g.type.at, *type,
                                std::vector<XojoInteger>(n.upperBounds.size(), 1));
          });
          if (n.array && !n.upperBounds.empty()) {
            if (g.value)
              throw ScriptError(g.value->at, "an array declared with its size takes no value");
            for (const ExprPtr& b : n.upperBounds) expect(*b, "Integer");
          } else if (const ScriptClass* c = g.isNew ? scriptClass(g.type.at, *type) : nullptr) {
            construct(g.type.at, *c, g.args);
          } else if (g.isNew) {
            const std::vector<Typed> args = values(g.args);
            if (allKnown(args)) attempt([&] { return rt_.create(g.type.at, *type, known(args)); });
          } else if (g.value) {
            expectFor(*g.value, declared);
          }
        });
        // Declared even when the checks above failed, so later uses of the name are not reported
        // as undeclared.
        guarded([&] { declare(n.name, initial); });
      }
    }
  }

  Typed constantValue(const Const& c) {
    Typed v = value(*c.value);
    // An untyped constant takes the type of its value; a typed one converts its value to that
    // type.
    if (c.type.text.empty() || !v) return v;
    const std::string type = rt_.typeNamed(c.type.at, c.type.text);
    return attempt([&] { return rt_.convert(c.value->at, *v, type); });
  }

  void exec(const Statement&, const Const& c) {
    Typed v;
    guarded([&] { v = constantValue(c); });
    guarded([&] { declare(c.name, v, true); });
  }

  void compound(const Assign& a, const Typed& current) {
    const Typed v = value(*a.value);
    if (!current || !v) return;
    // For example x += 1.5 with x an Integer: the operator is applied to the samples, and its
    // result must convert back to Integer, the variable's type.
    const Typed combined = attempt([&] { return binary(rt_, a.op->at, a.op->op, *current, *v); });
    if (combined) attempt([&] { return rt_.convert(a.value->at, *combined, current->type); });
  }

  void exec(const Statement&, const Assign& a) {
    guarded([&] { assign(a); });
  }

  void assign(const Assign& a) {
    const Expr& target = *a.target;
    // A bare name is tried as a variable, then a computed property of the class checked, then a
    // member held globally by a class or module.
    if (target.kind == Expr::Kind::Name) {
      const Binding* v = find(target);
      if (const std::optional<MemberRef> m = v ? std::nullopt : ownMember(target.at, target.name);
          m && m->kind == MemberRef::Kind::Computed)
        return assignMember(target, a, *owner_, *m);
      if (const ScriptClass* module = v ? nullptr : rt_.classes().globalHolder(target.name)) {
        const MemberRef m = findMember(target.at, *module, target.name, owner_, false);
        checkAssignable(target.at, *module, target.name, m);
        return assignMember(target, a, *module, m);
      }
      if (!v) {
        // A script function's name is named as such rather than as undeclared.
        if (function(target.name)) throw aMethodNotAVariable(target.at, target.name);
        throw notDeclared(target.at, target.name);
      }
      if (v->constant) throw aConstant(target.at, target.name);
      const Typed current = v->value;
      if (a.op)
        compound(a, current);
      else if (current)
        expectFor(*a.value, current->type);
      else
        value(*a.value);
      return;
    }
    if (target.kind == Expr::Kind::Call) {
      // a(i) = v: a must be a bound variable; callValue checks that it is an array and its indices
      // are Integers, and gives the element type.
      const Binding* v = find(target);
      if (!v) throw notAnArrayVariable(target.at, target.name);
      const Typed element = callValue(target);
      if (a.op)
        compound(a, element);
      else if (element)
        expect(*a.value, element->type);
      else
        value(*a.value);
      return;
    }
    Typed self;
    if (memberTarget(target, self, a)) return;
    // Other than through a script class, a member of a scalar value or an array cannot be
    // assigned.
    if (self && (isScalarType(self->type) || self->isArray()))
      throw notAssignable(target.at, self->type, target.name);
    const std::vector<Typed> args = values(target.args);
    Typed v;
    if (!a.op) {
      v = value(*a.value);
    } else {
      // A compound assignment reads the member first, which needs the object and every index
      // known.
      const Typed current = self && allKnown(args) ? memberOf(target.at, *self, target.name,
                                                              known(args), target.parens)
                                                   : std::nullopt;
      const Typed right = value(*a.value);
      if (current && right)
        v = attempt([&] { return binary(rt_, a.op->at, a.op->op, *current, *right); });
    }
    if (!self || !v || !allKnown(args)) return;
    attempt([&] {
      // Exception members are tried first, then Dictionary, then DateTime members, and only then
      // the Runtime's generic member assignment.
      if (!assignExceptionMember(rt_, target.at, *self, target.name, *v, a.value->at) &&
          !assignDictionaryMember(rt_, target.at, *self, target.name, known(args), *v) &&
          !assignDateMember(rt_, target.at, *self, target.name, known(args), *v))
        rt_.assignMember(target.at, *self, target.name, known(args), target.parens, *v,
                         a.value->at);
      // Returns an unknown type only to fit attempt's signature.
      return Typed{};
    });
  }

  void exec(const Statement&, const script::Call& c) {
    guarded([&] { statementCall(c); });
  }

  void statementCall(const script::Call& c) {
    const Expr& e = *c.call;
    // A shown call is typed and its value, when it has one, must turn into text.
    if (c.show) {
      const Typed v = evaluate(e);
      if (v && !v->isNothing()) attempt([&] { return Operand::of(rt_.text(e.at, *v)); });
      return;
    }
    if (e.kind == Expr::Kind::RaiseEvent) {
      evaluate(e);
      return;
    }
    if (e.kind == Expr::Kind::Name || e.kind == Expr::Kind::Call) {
      // A bare bound name, or one with arguments, would read a variable or an array element, which
      // a statement cannot do.
      if (find(e))
        throw ScriptError(e.at, e.name + " is a variable; a statement calls a method or assigns "
                                         "a value");
      evaluate(e);
      return;
    }
    if (namesModule(*e.left) || classNamed(*e.left) || namesSuper(*e.left)) {
      evaluate(e);
      return;
    }
    const Typed self = value(*e.left);
    // On an object of the script's class the member must be a method; a property alone is not a
    // statement.
    if (const ScriptClass* cls = self ? rt_.classes().find(self->type) : nullptr) {
      const MemberRef m = findMember(e.at, *cls, e.name, owner_, true);
      if (m.kind != MemberRef::Kind::Method) throw aPropertyAsStatement(e.at, e.name);
      methodCall(e.at, *cls, true, e.name, e.args);
      return;
    }
    // Without parentheses a property of a built-in value reads as a statement, which is an error;
    // with parentheses it goes on as a call.
    if (self && !e.parens && rt_.hasProperty(*self, e.name))
      throw aPropertyAsStatement(e.at, e.name);
    const std::vector<Typed> args = values(e.args);
    if (self && allKnown(args)) memberOf(e.at, *self, e.name, known(args), e.parens);
  }

  void exec(const Statement&, const Print& p) {
    for (const ExprPtr& item : p.items)
      guarded([&] {
        // Each item is checked on its own and must turn into text.
        if (const Typed v = value(*item))
          attempt([&] { return Operand::of(rt_.text(item->at, *v)); });
      });
  }

  void exec(const Statement& s, const Render& r) {
    // The count is checked apart from the types, so too few arguments still has each given one
    // typed.
    guarded([&] { checkRenderArguments(s.at, r.args.size()); });
    for (size_t i = 0; i < r.args.size(); ++i)
      guarded([&] { expect(*r.args[i], i == 0 ? "String" : i < 3 ? "Integer" : "PolygonF"); });
  }

  void condition(const Expr& e) {
    guarded([&] { expect(e, "Boolean"); });
  }

  void exec(const Statement&, const If& i) {
    for (const If::Branch& b : i.branches) {
      // Each branch's body is a scope of its own, as is the Else block.
      condition(*b.condition);
      checkBlock(b.body);
    }
    checkBlock(i.otherwise);
  }

  void exec(const Statement&, const Select& s) {
    Typed subject;
    // The subject is typed once; when unknown, each test is still typed for its own errors.
    guarded([&] { subject = value(*s.subject); });
    for (const Select::Case& c : s.cases) {
      for (const Select::Test& t : c.tests) guarded([&] { caseTest(subject, t); });
      checkBlock(c.body);
    }
    checkBlock(s.otherwise);
  }

  void caseTest(const Typed& subject, const Select::Test& t) {
    const auto holds = [&](Operator op, const Expr& e) {
      const Typed v = value(e);
      if (subject && v) attempt([&] { return binary(rt_, e.at, op, *subject, *v); });
    };
    switch (t.kind) {
    case Select::Test::Kind::Equal:
      return holds(Operator::Equal, *t.first);
    case Select::Test::Kind::Range:
      // A Range test a To b is checked as subject >= a and subject <= b.
      holds(Operator::GreaterOrEqual, *t.first);
      return holds(Operator::LessOrEqual, *t.last);
    case Select::Test::Kind::Compare:
      return holds(t.op, *t.first);
    }
  }

  void exec(const Statement&, const Loop& l) {
    // The While or Until test may stand before or after the body, or both.
    if (l.before) condition(*l.before);
    checkBlock(l.body);
    if (l.after) condition(*l.after);
  }

  void exec(const Statement& s, const For& f) {
    Typed first;
    guarded([&] {
      first = value(*f.first);
      const Typed last = value(*f.last);
      // Without a Step the increment is the Integer 1.
      const Typed increment = f.step ? value(*f.step) : Operand::of(host::Value(1));
      if ((increment && !increment->isNumber()) || (last && !last->isNumber()))
        throw countsWithNumbers(f.step && increment && !increment->isNumber() ? f.step->at
                                                                              : f.last->at);
      // A Step written as 0 is known before the run; a computed one only by it.
      if (f.step && f.step->kind == Expr::Kind::Literal && increment->isNumber() &&
          binary(rt_, f.step->at, Operator::Equal, *increment, Operand::of(host::Value(0)))
              .value.asBoolean())
        throw zeroStep(f.step->at);
    });
    scoped([&] {
      guarded([&] {
        if (!f.type.empty()) {
          const std::string type = rt_.typeNamed(s.at, f.type);
          // For i As Integer declares the counter in the loop's scope; its type must be a number.
          checkCounter(f.variable, numberType(type), false);
          declare(f.variable, rt_.sample(type));
        }
        const Binding* counter = find(f.variable.text);
        if (!counter) throw notDeclared(f.variable.at, f.variable.text);
        // An unknown counter passes; a known one must be a number and not a constant, and the
        // start must convert to its type.
        checkCounter(f.variable, !counter->value || counter->value->isNumber(), counter->constant);
        if (counter->value && first)
          attempt([&] { return rt_.convert(f.first->at, *first, counter->value->type); });
      });
      checkBlock(f.body);
    });
  }

  void exec(const Statement&, const ForEach& f) {
    Typed collection;
    guarded([&] {
      const Typed v = value(*f.array);
      // A Dictionary is iterated for its entries, so the element type is left unknown rather than
      // checked.
      if (v && v->type == "Dictionary") return; // its entries: DictionaryEntry objects
      if (v && !v->isArray()) throw notIterable(f.array->at, v->type);
      collection = v;
    });
    scoped([&] {
      guarded([&] {
        if (!f.type.text.empty()) {
          Typed element =
              attempt([&] { return rt_.sample(rt_.typeNamed(f.type.at, f.type.text)); });
          declare(f.variable, element);
        }
        const Binding* element = find(f.variable.text);
        if (!element) throw notDeclared(f.variable.at, f.variable.text);
        // The element variable is assigned each turn, so it may not be a constant.
        if (element->constant) throw aConstant(f.variable.at, f.variable.text);
        const Typed item = collection ? elementOf(*collection) : std::nullopt;
        if (item && element->value)
          attempt([&] { return rt_.convert(f.variable.at, *item, element->value->type); });
      });
      checkBlock(f.body);
    });
  }

  void exec(const Statement&, const Exit&) {}

  void exec(const Statement&, const Return& r) {
    if (!r.value) return;
    guarded([&] {
      // A Sub or the main part has no result type, so a returned value is only typed.
      if (resultType_.empty())
        value(*r.value);
      else
        expect(*r.value, resultType_);
    });
  }

  void exec(const Statement&, const Raise& r) {
    guarded([&] {
      const Typed e = value(*r.exception);
      // An unknown value, an exception object, or a value of an exception type passes.
      if (!e || e->exception || isExceptionType(rt_, e->type)) return;
      // Raise Nil is allowed here, as a Nil of no type.
      if (e->isNil() && e->type.empty()) return;
      throw notAnException(r.exception->at, e->type);
    });
  }

  void exec(const Statement&, const Try& t) {
    checkBlock(t.body);
    for (const Try::Catch& c : t.catches) {
      Typed caught;
      guarded([&] {
        const std::string type =
            c.type.text.empty() ? "RuntimeException" : rt_.typeNamed(c.type.at, c.type.text);
        if (!isExceptionType(rt_, type))
          throw ScriptError(c.type.at, "Catch takes an exception class, not " + type);
        caught = rt_.sample(type);
      });
      scoped([&] {
        // The caught variable lives only in its Catch block.
        if (!c.variable.text.empty()) guarded([&] { declare(c.variable, caught); });
        checkBlock(c.body);
      });
    }
    checkBlock(t.finally);
  }

  void exec(const Statement&, const Handler& h) {
    guarded([&] {
      const Typed object = value(*h.event->left);
      const ScriptClass* cls = object ? rt_.classes().find(object->type) : nullptr;
      // Only an object of a script class that is neither a Structure nor a Delegate has events to
      // handle.
      if (object && (!cls || cls->isStructure() || cls->isDelegate()))
        throw ScriptError(h.event->at, "AddHandler takes an event of an object of the script's "
                                       "classes, not of " +
                                           shown(object->type));
      const std::optional<EventRef> event =
          cls ? std::optional(eventOf(h.event->at, *cls, h.event->name)) : std::nullopt;
      // What AddressOf gives, or a Delegate's value, which only the run has.
      const Typed method = value(*h.handler);
      const ScriptClass* delegate = method ? rt_.classes().find(method->type) : nullptr;
      // The handler's signature comes from the method AddressOf bound, or from the single method
      // of a Delegate's definition.
      const Function* shape = method && boundMethod(*method) ? boundMethod(*method)->method
                              : delegate && delegate->isDelegate()
                                  ? delegate->definition->methods[0].get()
                                  : nullptr;
      if (method && !shape)
        throw ScriptError(h.handler->at,
                          "AddHandler takes AddressOf a method, not " + shown(method->type));
      // Checked only when both the event and the handler's signature are known.
      if (event && shape) checkHandler(h.handler->at, *event, *shape);
    });
  }

  void exec(const Statement&, const Redim& r) {
    guarded([&] {
      const Binding* v = find(r.array.text);
      if (!v) throw notDeclared(r.array.at, r.array.text);
      // An unknown variable passes; a known one must be an array, and each new bound must be an
      // Integer.
      if (v->value && !v->value->isArray()) throw notAnArray(r.array.at, r.array.text);
      for (const ExprPtr& b : r.upperBounds) expect(*b, "Integer");
    });
  }

  // --- methods ----------------------------------------------------------------------------

  // `e` by its name at the top level, or as Holder.Name for one of a class or a module.
  void defineEnum(const Enumeration& e, const ClassDefinition* holder = nullptr) {
    const std::string name = holder ? holder->name.text + "." + e.name.text : e.name.text;
    // A name already an enum, or one of the scalar types, cannot be defined again; the lowered key
    // makes this ignore case.
    if (enums_.contains(lowered(name)) || isScalarType(name)) throw alreadyDefined(e.name.at, name);
    std::vector<std::string>& members = enums_[lowered(name)];
    rt_.defineEnum(name);
    // For example Enum Kind in class Shape is defined as Shape.Kind and also as Kind, the name
    // Shape's members use.
    if (holder) rt_.defineEnum(e.name.text); // the type its holder's members name it by
    for (const Enumeration::Member& m : e.members) {
      guarded([&] {
        if (std::ranges::any_of(members,
                                [&](const std::string& k) { return sameName(k, m.name.text); }))
          throw ScriptError(m.name.at, m.name.text + " is already a member of " + e.name.text);
        if (m.value) expect(*m.value, "Integer");
      });
      // A member is kept even when its check failed, so Enum.Member reads of it still find it.
      members.push_back(m.name.text);
    }
  }

  void define(const Function& f) {
    // Registered at once, so a second function of the same name, in any case, is an error.
    if (function(f.name.text)) throw alreadyDefined(f.name.at, f.name.text);
    functions_[lowered(f.name.text)] = &f;
    // Each parameter type is checked on its own; a bad result type throws to the caller's guarded,
    // after the function is registered.
    for (const Parameter& p : f.params) guarded([&] { rt_.typeNamed(p.type.at, p.type.text); });
    if (!f.result.text.empty()) rt_.typeNamed(f.result.at, f.result.text);
  }

  // A method's body, in a frame of its own: its parameters, the members of its class (`cls`) and
  // the top-level constants.
  void body(const Function& f, const ScriptClass* cls = nullptr) {
    Bindings outside =
        std::exchange(variables_, cls ? memberBindings(*cls, !f.shared) : Bindings{});
    // Parameters and local variables take places from here, as the method's frame in the run.
    frameBase_ = variables_.size(); // the run's frame holds the method's own variables alone
    inMethod_ = true;
    owner_ = cls;
    hasMe_ = cls && !f.shared;
    resultType_.clear();
    guarded([&] {
      if (!f.result.text.empty()) resultType_ = rt_.typeNamed(f.result.at, f.result.text);
    });
    for (const Parameter& p : f.params) {
      Typed v;
      guarded([&] {
        const std::string type = rt_.typeNamed(p.type.at, p.type.text);
        v = attempt([&] { return rt_.sample(type); });
        // A default value must convert to the parameter's type.
        if (p.defaultValue) expectFor(*p.defaultValue, type);
      });
      guarded([&] {
        const Bindings::Entry* taken = variables_.find(p.name.text);
        // A parameter may hide a member of the class, but two parameters of one name are an error.
        const bool twice = taken && !taken->value.member;
        variables_.add(p.name.text, {v, false}, &p.name);
        if (twice) throw alreadyDeclared(p.name.at, p.name.text);
      });
    }
    checkBlock(f.body);
    // The state is reset to the top level's rather than restored, as body is called only from
    // check, never inside another body.
    variables_ = std::move(outside);
    frameBase_ = 0;
    inMethod_ = false;
    owner_ = nullptr;
    hasMe_ = false;
    resultType_.clear();
  }

  Runtime rt_;
  std::vector<ScriptError> errors_;
  // Script and known functions, by lowered name.
  std::map<std::string, const Function*> functions_;      // by lower-case name
  std::map<std::string, std::vector<std::string>> enums_; // their members, by lower-case name
  Stopper& stopper_;
  Bindings variables_; // of the main part, or of the method checked
  Bindings constants_; // the top level's, seen from every method
  // Where the variables of the run's frame begin in variables_: after the members of the class
  // whose method is checked.
  size_t frameBase_ = 0;
  bool inMethod_ = false;
  std::string resultType_;             // of the Function checked; "" elsewhere
  const ScriptClass* owner_ = nullptr; // the class or module whose method is checked
  bool hasMe_ = false;                 // that method runs on an object
  // The value of each class constant, filled by classMembers and read by memberType and
  // memberBindings.
  std::map<const ClassDefinition::Constant*, Typed> classConstants_;
};

} // namespace

std::vector<ScriptError> check(host::Host& host, const Resources& resources, const Program& program,
                               const Known& known, Stopper* stopper) {
  // Without a caller's Stopper, one made from resources.seconds bounds this check.
  Stopper own(resources.seconds);
  return Checker(host, resources, stopper ? *stopper : own).check(program, known);
}

std::string isAClass(const Runtime& rt, const Expr& e) {
  // The right side of IsA must be a bare name, of a type that is not scalar.
  if (e.kind != Expr::Kind::Name) throw ScriptError(e.at, "IsA takes the name of a class");
  const std::string type = rt.typeNamed(e.at, e.name);
  if (isScalarType(type)) throw ScriptError(e.at, "IsA takes a class, not " + type);
  return type;
}

void checkCounter(const Name& variable, bool number, bool constant) {
  // One message serves both a counter that is not a number and one that is a constant.
  if (!number || constant) throw ScriptError(variable.at, "a For loop counts with a number");
}

void checkCTypeForm(const Expr& e) {
  // CType needs exactly two arguments, the second a bare type name.
  if (e.args.size() != 2 || e.args[1]->kind != Expr::Kind::Name)
    throw ScriptError(e.at, "CType takes a value and a type");
}

std::string castClass(const Runtime& rt, const Expr& e) {
  // Only Name(one argument) can be a cast; an empty result means it is not one.
  if (e.kind != Expr::Kind::Call || e.args.size() != 1) return "";
  if (const ScriptClass* c = rt.classes().find(e.name))
    return c->isModule() || c->isDelegate() || c->isStructure() ? "" : c->name.str();
  // A host class may also be cast to, by its host name.
  if (const host::ClassInfo* c = rt.host().findClass(e.name)) return c->name;
  return "";
}

void checkRenderArguments(Position at, size_t count) {
  // At least three arguments are needed; there is no upper limit, as the polygons follow.
  if (count < 3)
    throw ScriptError(at, "Render takes a file name, a width, a height and, if wanted, the "
                          "polygons");
}

void checkByRefArgument(Position at, const Expr* a, const Parameter& p, bool declared,
                        bool constant, const TypeId* type, const std::string& wanted) {
  // The checks run in order, so a non-name argument is reported before whether it is declared.
  if (!a || a->kind != Expr::Kind::Name)
    throw ScriptError(at, "ByRef " + p.name.text + " takes a variable");
  if (!declared) throw notDeclared(a->at, a->name);
  if (constant)
    throw ScriptError(a->at,
                      a->name + " is a constant; ByRef " + p.name.text + " takes a variable");
  // An unknown type skips the comparison; a known one must match the wanted type by name, with no
  // conversion.
  if (type && !sameName(*type, wanted))
    throw ScriptError(a->at, "type mismatch: ByRef " + p.name.text + " expected " + wanted +
                                 ", got " + *type);
}

void checkArgumentCount(Position at, const Function& f, size_t count) {
  const size_t most = f.params.size();
  // rest is true only when the last parameter is a ParamArray, which takes any number of
  // arguments.
  const bool rest = most && f.params.back().paramArray;
  const auto required = static_cast<size_t>(std::ranges::count_if(
      f.params, [](const Parameter& p) { return !p.optional && !p.paramArray; }));
  // For example (a, Optional b) takes 1 or 2 arguments and rejects 3 with "takes 1 to 2 arguments,
  // not 3"; (a, ParamArray c) takes "1 or more".
  if (count >= required && (rest || count <= most)) return;
  std::string wanted = std::to_string(required);
  if (rest)
    wanted += " or more";
  else if (required != most)
    wanted += " to " + std::to_string(most);
  throw ScriptError(at, f.name.text + " takes " + wanted +
                            (wanted == "1" ? " argument" : " arguments") + ", not " +
                            std::to_string(count));
}

} // namespace script
