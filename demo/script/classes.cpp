/*
 * Keeps the classes, modules, interfaces, delegates and structures a script declares, plus
 * exception classes built on first use, and answers the check's and the run's questions about
 * them: member lookup up the inheritance line with access rules, overload and constructor choice,
 * events and their handlers. A ClassTable is filled in stages: declare registers each definition
 * by name, inherit then sets each one's base, and link lays out its fields and checks its
 * interfaces and handlers. link follows the super chain, so inherit must have run for every
 * definition first. Objects owns the Instances, counting live ones against a limit and handing
 * them out as shared pointers.
 */
#include "classes.h"

#include <algorithm>
#include <optional>

#include "exceptions.h"
#include "lexer.h"
#include "messages.h"
#include "numbers.h"

namespace script {

namespace {

// The word an error message uses for the class's kind. A class that is none of the four named
// kinds is called "Class".
const char* kindOf(const ScriptClass& c) {
  return c.isModule()      ? "Module"
         : c.isInterface() ? "Interface"
         : c.isDelegate()  ? "Delegate"
         : c.isStructure() ? "Structure"
                           : "Class";
}

// Whether code of `from` may use a member of `owner` declared with `access`: Protected members
// are the class's and its subclasses', Private ones the class's alone. A module's Protected
// members are its Public ones, which code outside reaches through the module's name anyway.
bool mayUse(Access access, const ScriptClass& owner, const ScriptClass* from) {
  // For example, with Dog inheriting from Animal, a Protected member of Animal passes in Dog's
  // methods. It fails at the top level, where `from` is null, unless Animal is a module.
  switch (access) {
  case Access::Public:
  case Access::Global:
    return true;
  case Access::Protected:
    return owner.isModule() || (from && from->descendsFrom(owner.name));
  case Access::Private:
    // Compared by address, so even a subclass's code fails on a Private member it inherits.
    return from == &owner;
  }
  // Reached only for an Access value the switch does not list.
  return false;
}

// For example, a Private Animal.name used outside Animal fails with "Animal.name is private to
// Animal".
void checkAccess(Position at, Access access, const ScriptClass& owner, const std::string& name,
                 const ScriptClass* from) {
  if (mayUse(access, owner, from)) return;
  throw ScriptError(at, owner.name + "." + name + " is " +
                            (access == Access::Private ? "private to " : "protected in ") +
                            owner.name);
}

// Only the parameters' type names and ParamArray flags are compared. Names, ByRef, Optional and
// the result are not, so an override or an interface method matches on these alone.
bool sameSignature(const Function& a, const Function& b) {
  return a.params.size() == b.params.size() &&
         std::ranges::equal(a.params, b.params, [](const Parameter& x, const Parameter& y) {
           return sameName(x.type.text, y.type.text) && x.paramArray == y.paramArray;
         });
}

// Whether `f` takes `count` arguments.
bool takesCount(const Function& f, size_t count) {
  // A ParamArray can only be the last parameter, so only the last one is tested.
  const bool rest = !f.params.empty() && f.params.back().paramArray;
  const auto required = static_cast<size_t>(std::ranges::count_if(
      f.params, [](const Parameter& p) { return !p.optional && !p.paramArray; }));
  // For example, with (a, Optional b, ParamArray c), required is 1 and rest is true, so any count
  // from 1 up passes. With (a, Optional b) alone, only 1 or 2 pass.
  return count >= required && (rest || count <= f.params.size());
}

// Whether a value typed as `value` passes for a parameter of `type` (the run converts it, and may
// still find it does not fit, as for a Variant).
bool fits(const Runtime& rt, const Operand& value, const std::string& type) {
  // The tests run in this order, and the first that decides returns: the same type, a Variant on
  // either side, then numbers.
  if (sameName(value.type, type) || sameName(type, "Variant") || value.isVariant()) return true;
  // Any number type passes for any number parameter, because the run converts between them.
  if (value.type.number() && !numberTypeNamed(type).empty()) return true;
  // Past this point, arrays and scalars of different type names never fit.
  if (value.isArray() || isArrayType(type) || isScalarType(value.type)) return false;
  // An empty type is Nil's (argumentTypes shows it as Nil). It fits any parameter that holds a
  // reference.
  if (value.type.empty()) return !isScalarType(type);
  if (sameName(type, "Object")) return true;
  // A bound method (AddressOf) fits only a Delegate whose one method has the same shape.
  if (const Instance* bound = boundMethod(value)) {
    const ScriptClass* d = rt.classes().find(type);
    return d && d->isDelegate() && sameShape(*bound->method, *d->definition->methods[0]);
  }
  // A script class fits any class or interface on its line. An exception class is checked against
  // its own hierarchy.
  if (const ScriptClass* c = rt.classes().find(value.type)) return c->descendsFrom(type);
  if (isExceptionClass(value.type)) return descendsFrom(value.type, type);
  // An object fits a String parameter when its class has Operator_Convert to String.
  return sameName(type, "String") && rt.convertsToString(value);
}

// The type of the parameter that takes the argument at `i`: a ParamArray's element type for
// every argument from its place on.
std::string parameterType(const Function& f, size_t i) {
  // Called only for argument positions that takesCount has let through, so `f` has at least one
  // parameter here. For example, with (s As String, ParamArray n() As Integer), arguments 1, 2, 3
  // and so on all take Integer.
  const Parameter& p = f.params[std::min(i, f.params.size() - 1)];
  return p.paramArray ? elementType(p.type.text) : p.type.text;
}

// Whether `f` takes as many arguments, each of a type its parameter takes.
bool accepts(const Runtime& rt, const Function& f, const std::vector<const Operand*>& args) {
  // A null argument is one the check could not type, so it passes for any parameter.
  if (!takesCount(f, args.size())) return false;
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] && !fits(rt, *args[i], parameterType(f, i))) return false;
  return true;
}

std::string argumentTypes(const std::vector<const Operand*>& args) {
  std::string shown;
  for (const Operand* a : args)
    // A value the check cannot type is one only the run knows: a Variant's.
    shown += (shown.empty() ? "" : ", ") + (!a                ? "Variant"
                                            : a->type.empty() ? "Nil"
                                                              : a->type.str());
  return shown;
}

// Picks the overload with the most arguments whose type names the parameter's type exactly. For
// example, with f(Integer) and f(Double) and an Integer argument, both accept it, the first scores
// 1 and the second 0, so f(Integer) is chosen. An untyped argument scores 0 everywhere, so it can
// leave a tie.
const Function& chosenOverload(const Runtime& rt, Position at, const std::string& what,
                               const std::vector<const Function*>& overloads,
                               const std::vector<const Operand*>& args) {
  if (overloads.size() == 1) return *overloads[0]; // its own call reports what does not fit
  const Function* chosen = nullptr;
  // Starting below zero lets the first overload that accepts, even with no exact match, become the
  // choice.
  int best = -1;
  bool tie = false;
  for (const Function* f : overloads) {
    if (!accepts(rt, *f, args)) continue;
    int exact = 0;
    for (size_t i = 0; i < args.size(); ++i)
      exact += args[i] && sameName(args[i]->type, parameterType(*f, i));
    // A tie is only an error if no better score comes later, which is why a higher score below
    // clears it.
    if (exact == best) {
      tie = true;
    } else if (exact > best) {
      chosen = f;
      best = exact;
      tie = false;
    }
  }
  if (!chosen)
    throw ScriptError(at, what + " has no overload that takes (" + argumentTypes(args) + ")");
  if (tie)
    throw ScriptError(at, what + " has more than one overload that takes (" + argumentTypes(args) +
                              ")");
  return *chosen;
}

} // namespace

// The class itself counts, and so does each interface named directly by a class on the line. Names
// are compared with sameName.
bool ScriptClass::descendsFrom(std::string_view ancestor) const {
  for (const ScriptClass* c = this; c; c = c->super)
    if (sameName(c->name, ancestor) ||
        std::ranges::any_of(c->interfaces, [&](auto* i) { return sameName(i->name, ancestor); }))
      return true;
  return false;
}

// A name is taken by a class already in the table or by any type the runtime resolves. typeNamed
// throws for an unknown name, so reaching the line after that call means the name is in use.
void ClassTable::declare(const Runtime& rt, const ClassDefinition& definition) {
  const std::string& name = definition.name.text;
  bool taken = find(name) != nullptr;
  if (!taken) try {
      rt.typeNamed(definition.name.at, name);
      taken = true;
    } catch (const ScriptError&) {
    }
  if (taken) throw alreadyDefined(definition.name.at, name);
  // The entry gets no base and no fields yet; inherit and link fill those in later.
  classes_.push_back({&definition, name, nullptr, {}, {}});
  named_[name] = &classes_.back();
  // Each method and handler is mapped to its class. chooseOverload reads this map through ownerOf
  // to check access on the overload it picks.
  for (const auto& f : definition.methods) owners_[f.get()] = &classes_.back();
  for (const auto& f : definition.handlers) owners_[f.get()] = &classes_.back();
}

// The first module in declaration order with a Global property, method or constant of that name;
// null if there is none.
const ScriptClass* ClassTable::globalHolder(std::string_view name) const {
  const auto global = [&](const Name& n, Access a) {
    return a == Access::Global && sameName(n.text, name);
  };
  for (const ScriptClass& c : classes_) {
    if (!c.isModule()) continue;
    const ClassDefinition& d = *c.definition;
    if (std::ranges::any_of(d.properties,
                            [&](const auto& p) { return global(p.name, p.access); }) ||
        std::ranges::any_of(d.methods, [&](const auto& f) { return global(f->name, f->access); }) ||
        std::ranges::any_of(d.constants,
                            [&](const auto& k) { return global(k.definition.name, k.access); }))
      return &c;
  }
  return nullptr;
}

// Null for a function that no registered class declares.
const ScriptClass* ClassTable::ownerOf(const Function& f) const {
  const auto found = owners_.find(&f);
  return found == owners_.end() ? nullptr : found->second;
}

// An exception class is built when first named and kept in language_, so later requests return the
// same entry. Its base is built first, recursively. A name that is not an exception class gives
// null.
const ScriptClass* ClassTable::languageClass(std::string_view name) {
  const std::string cls = exceptionClassNamed(name);
  if (cls.empty()) return nullptr;
  if (const auto made = language_.find(cls); made != language_.end()) return made->second;
  std::shared_ptr<const ClassDefinition> definition = exceptionDefinition(cls);
  const ScriptClass* super =
      definition->super.text.empty() ? nullptr : languageClass(definition->super.text);
  // languageDefinitions_ keeps the definition alive, so the pointer stored here and the owners_
  // keys stay valid.
  ScriptClass& c = classes_.emplace_back(ScriptClass{definition.get(), cls, super, {}, {}});
  for (const auto& f : definition->methods) owners_[f.get()] = &c;
  // Its fields, which its Constructor names: its base's, or the properties of its own, whose
  // types are the language's.
  if (super) c.fields = super->fields;
  for (const ClassDefinition::Property& p : definition->properties)
    c.fields.push_back({&p, &c, p.type.text});
  languageDefinitions_.push_back(std::move(definition));
  language_.emplace(cls, &c);
  return &c;
}

// For a duplicate that declare refused, the name maps to the first definition, not this one, so
// null is returned and inherit and link skip it.
ScriptClass* ClassTable::defined(const ClassDefinition& definition) {
  const ScriptClass* found = find(definition.name.text);
  // Null for a definition refused as already defined.
  return found && found->definition == &definition ? const_cast<ScriptClass*>(found) : nullptr;
}

// The base is looked up among the script's classes first, then among exception classes.
// Interfaces, modules, delegates and structures are refused as bases.
void ClassTable::inherit(const ClassDefinition& definition) {
  ScriptClass* c = defined(definition);
  if (!c || definition.super.text.empty()) return;
  const ScriptClass* super = find(definition.super.text);
  if (!super) super = languageClass(definition.super.text);
  if (!super || super->kind() != ClassDefinition::Kind::Class)
    throw ScriptError(definition.super.at,
                      "Inherits takes a class of the script or an exception class, not " +
                          definition.super.text);
  // Walks up from the new base. Meeting `c` there means a cycle. For example, if B already
  // inherits A, then A Inherits B finds A on B's line and fails.
  for (const ScriptClass* s = super; s; s = s->super)
    if (s == c) throw ScriptError(definition.super.at, c->name + " would inherit from itself");
  c->super = super;
}

// Lays out the fields of `c` and of every class on its line, from the root down. A base's fields
// keep the same indexes in each subclass, which the Field indexes in findMember depend on.
void ClassTable::link(const Runtime& rt, const ClassDefinition& definition) {
  ScriptClass* found = defined(definition);
  if (!found) return;
  ScriptClass& c = *found;
  // A wrong type is reported once the properties have their places.
  std::optional<ScriptError> wrong;
  // The base classes' properties first; a class names none of its line's properties again.
  std::vector<const ScriptClass*> line;
  // Inserting at the front orders the line from the root down to `c`.
  for (const ScriptClass* s = &c; s; s = s->super) line.insert(line.begin(), s);
  std::vector<const ClassDefinition::Property*> named;
  std::vector<ScriptClass::Field> fields;
  for (const ScriptClass* s : line)
    for (const ClassDefinition::Property& p : s->definition->properties) {
      // One named twice keeps its place too, so that every property has one.
      if (s == &c && !wrong && std::ranges::any_of(named, [&](const ClassDefinition::Property* q) {
            return sameName(q->name.text, p.name.text);
          }))
        wrong = ScriptError(p.name.at, p.name.text + " is already a property of " + c.name);
      named.push_back(&p);
      // Shared properties are noted for the duplicate check but get no field in the object.
      if (p.shared) continue;
      // A type that is not there leaves its property untyped ("").
      std::string type;
      try {
        type = rt.typeNamed(p.type.at, p.type.text);
      } catch (const ScriptError& e) {
        if (s == &c && !wrong) wrong = e;
      }
      fields.push_back({&p, s, type});
      // A Structure is copied field by field: it holds values and other Structures alone.
      const ScriptClass* inner = find(type);
      if (c.isStructure() && !type.empty() && !isScalarType(type) &&
          !(inner && inner->isStructure()) && !wrong)
        wrong = ScriptError(p.type.at, "a Structure's field is a number, a Boolean, a Color, a "
                                       "String or a Structure, not " +
                                           type);
    }
  c.fields = std::move(fields);
  // Interfaces are checked only if the fields raised no error. implement returns its error rather
  // than throwing, so this throw still comes last.
  if (!wrong) wrong = implement(c, definition);
  // Each handler of an event of a base class, which takes what the event declares.
  for (const auto& h : definition.handlers) {
    if (wrong) break;
    const Function* event = nullptr;
    // Events are searched only in ancestors, nearest first, so a class cannot handle an event it
    // declares itself.
    for (const ScriptClass* s = c.super; s && !event; s = s->super)
      for (const auto& e : s->definition->events)
        if (sameName(e->name.text, h->name.text)) event = e.get();
    if (!event)
      wrong = ScriptError(h->name.at, c.name + " inherits no event " + h->name.text + " to handle");
    else if (!sameShape(*h, *event))
      wrong = ScriptError(h->name.at,
                          "the handler of " + h->name.text +
                              " must take the parameters and give the result that the event "
                              "declares");
  }
  if (wrong) throw *wrong;
}

// Each method an interface declares must be matched by a non-shared method of `c` or an ancestor
// with the same name, signature and result type. The interface is added to c.interfaces before its
// methods are checked.
std::optional<ScriptError> ClassTable::implement(ScriptClass& c,
                                                 const ClassDefinition& definition) const {
  for (const Name& named : definition.interfaces) {
    const ScriptClass* i = find(named.text);
    if (!i || !i->isInterface())
      return ScriptError(named.at,
                         "Implements takes an interface of the script, not " + named.text);
    c.interfaces.push_back(i);
    // Each of its methods, by the class or one it descends from.
    for (const auto& wanted : i->definition->methods) {
      bool found = false;
      for (const ScriptClass* s = &c; s && !found; s = s->super)
        found = std::ranges::any_of(s->definition->methods, [&](const auto& f) {
          return sameName(f->name.text, wanted->name.text) && sameSignature(*f, *wanted) &&
                 sameName(f->result.text, wanted->result.text) && !f->shared;
        });
      if (!found)
        return ScriptError(named.at, c.name + " does not implement " + i->name + "." +
                                         wanted->name.text + " as the Interface declares it");
    }
  }
  return std::nullopt;
}

const ScriptClass* ClassTable::find(std::string_view name) const {
  // An empty table answers null without searching.
  if (classes_.empty()) return nullptr;
  const auto found = named_.find(name);
  return found == named_.end() ? nullptr : found->second;
}

// Unlike findMember, this applies no access rules and ignores events.
bool hasMember(const ScriptClass& cls, const std::string& name) {
  const auto named = [&](const Name& n) { return sameName(n.text, name); };
  for (const ScriptClass* c = &cls; c; c = c->super) {
    const ClassDefinition& d = *c->definition;
    if (std::ranges::any_of(d.properties, [&](const auto& p) { return named(p.name); }) ||
        std::ranges::any_of(d.constants, [&](const auto& k) { return named(k.definition.name); }) ||
        std::ranges::any_of(d.methods, [&](const auto& f) { return named(f->name); }))
      return true;
  }
  return false;
}

// Walks from `cls` up its line. In each class, properties come first, then constants, then
// methods, and the first class holding the name decides, so a subclass's member hides a base's of
// the same name.
MemberRef findMember(Position at, const ScriptClass& cls, const std::string& name,
                     const ScriptClass* from, bool onObject) {
  // A Delegate has one member: Invoke, which calls its method.
  if (cls.isDelegate() && onObject && sameName(name, "Invoke"))
    return {MemberRef::Kind::Method, &cls, 0, nullptr, {cls.definition->methods[0].get()}, nullptr};
  if (cls.isDelegate())
    throw ScriptError(at, "a Delegate has Invoke alone, called on a value of " + cls.name +
                              ", not " + name);
  for (const ScriptClass* c = &cls; c; c = c->super) {
    const ClassDefinition& d = *c->definition;
    for (const ClassDefinition::Property& p : d.properties) {
      if (!sameName(p.name.text, name)) continue;
      checkAccess(at, p.access, *c, p.name.text, from);
      if (p.shared) return {MemberRef::Kind::SharedProperty, c, 0, &p, {}, nullptr};
      // An instance property named through the class, as in Point.x, fails here; a shared one has
      // already returned.
      if (!onObject)
        throw ScriptError(at, cls.name + "." + p.name.text + " is a property of each " + cls.name +
                                  ", not of the class");
      // The index is looked up in the layout of `cls`, the object's own class, not of `c` where
      // the property was found.
      const auto field = std::ranges::find_if(
          cls.fields, [&](const ScriptClass::Field& f) { return f.property == &p; });
      return {MemberRef::Kind::Field,
              c,
              static_cast<size_t>(field - cls.fields.begin()),
              &p,
              {},
              nullptr};
    }
    for (const ClassDefinition::Constant& k : d.constants)
      if (sameName(k.definition.name.text, name)) {
        checkAccess(at, k.access, *c, k.definition.name.text, from);
        return {MemberRef::Kind::Constant, c, 0, nullptr, {}, &k};
      }
    const auto named = [&](const auto& f) { return sameName(f->name.text, name); };
    if (std::ranges::none_of(d.methods, named)) continue;
    // The overloads of this class and of its ancestors that it does not override.
    MemberRef m{MemberRef::Kind::Method, c, 0, nullptr, {}, nullptr};
    // The overloads of `c` come first, then those of each ancestor whose signature is not already
    // taken. This way a subclass's override hides the base method it replaces.
    for (const ScriptClass* s = c; s; s = s->super)
      for (const auto& f : s->definition->methods)
        if (named(f) && std::ranges::none_of(m.methods, [&](const Function* taken) {
              return sameSignature(*taken, *f);
            }))
          m.methods.push_back(f.get());
    if (std::ranges::any_of(
            m.methods, [](const Function* f) { return f->accessor != Function::Accessor::None; })) {
      // A computed property: its Get and Set, the nearest of each.
      std::vector<const Function*> accessors;
      // Get is looked for before Set, and each is the nearest one because m.methods runs from `c`
      // upward. Access is then checked on the first accessor found.
      for (const auto kind : {Function::Accessor::Get, Function::Accessor::Set})
        if (const auto f = std::ranges::find(m.methods, kind, &Function::accessor);
            f != m.methods.end())
          accessors.push_back(*f);
      const Function& first = *accessors[0];
      checkAccess(at, first.access, *c, first.name.text, from);
      if (!onObject && !first.shared)
        throw ScriptError(at, cls.name + "." + first.name.text + " is a property of each " +
                                  cls.name + ", not of the class");
      return {MemberRef::Kind::Computed, c, 0, nullptr, std::move(accessors), nullptr};
    }
    // Access is checked on the overload chosen; a class alone has only its shared methods.
    if (!onObject && std::ranges::none_of(m.methods, &Function::shared))
      throw ScriptError(at, cls.name + "." + m.methods[0]->name.text + " is a method of each " +
                                cls.name + ", not of the class");
    return m;
  }
  throw ScriptError(at, std::string(kindOf(cls)) + " " + cls.name +
                            " has no property, method or constant " + name);
}

const Function& chooseMethod(const Runtime& rt, Position at, const ScriptClass& cls,
                             const MemberRef& m, const std::vector<const Operand*>& args,
                             const ScriptClass* from, bool onObject) {
  // The name in its errors is written as "Class.Method".
  const Function& f =
      chooseOverload(rt, at, cls.name + "." + m.methods[0]->name.text, m.methods, args, from);
  if (!onObject && !f.shared)
    throw ScriptError(at, cls.name + "." + f.name.text + " is a method of each " + cls.name +
                              ", not of the class");
  return f;
}

// For example, with only a Get, an assignment to the property fails as read-only.
const Function& accessorOf(Position at, const ScriptClass& cls, const std::string& name,
                           const MemberRef& m, bool set) {
  const auto kind = set ? Function::Accessor::Set : Function::Accessor::Get;
  const auto found = std::ranges::find(m.methods, kind, &Function::accessor);
  if (found == m.methods.end())
    throw ScriptError(at, cls.name + "." + name + (set ? " is read-only" : " is write-only"));
  return **found;
}

// Passes only a variable name, or a chain of member accesses with no arguments or parentheses
// ending in one, as in p.pos.x. An expression like Make().x or (p).x fails, because assigning its
// field would change a copy.
void checkStructurePlace(const Expr& e) {
  if (e.kind == Expr::Kind::Name || (e.kind == Expr::Kind::Member && e.args.empty() && !e.parens)) {
    if (e.kind == Expr::Kind::Member) checkStructurePlace(*e.left);
    return;
  }
  throw ScriptError(e.at, "a Structure's field is assigned where the Structure is kept: in a "
                          "variable or a property");
}

// Accepts only a plain method with exactly one overload, so the method the delegate will call is
// fixed.
const Function& addressed(Position at, const std::string& name, const MemberRef& m) {
  if (m.kind != MemberRef::Kind::Method)
    throw ScriptError(at, "AddressOf takes a method, not the property " + name);
  if (m.methods.size() > 1)
    throw ScriptError(at, "AddressOf takes a method of one overload; " + name + " has " +
                              std::to_string(m.methods.size()));
  return *m.methods[0];
}

// Adds to sameSignature the result type and each parameter's ByRef, as a delegate needs them.
bool sameShape(const Function& f, const Function& delegate) {
  return sameSignature(f, delegate) && sameName(f.result.text, delegate.result.text) &&
         std::ranges::equal(f.params, delegate.params, [](const Parameter& a, const Parameter& b) {
           return a.byRef == b.byRef;
         });
}

// Arguments are allowed on a property only when it holds an array.
void checkIndexed(Position at, const std::string& name, bool indexed, bool isArray) {
  if (indexed && !isArray) throw ScriptError(at, name + " is a property and takes no arguments");
}

void checkAssignable(Position at, const ScriptClass& cls, const std::string& name,
                     const MemberRef& m) {
  if (m.kind == MemberRef::Kind::Method)
    throw ScriptError(at, cls.name + "." + name + " is a method, not a property");
  if (m.kind == MemberRef::Kind::Constant)
    throw ScriptError(at, cls.name + "." + name + " is a constant");
}

// Calls from outside any class, so only Public and Global members pass, and any error becomes
// false. chooseMethod returns a single overload without checking it, so accepts is checked here
// once more.
bool takes(const Runtime& rt, const ScriptClass& cls, const std::string& name,
           const std::vector<Operand>& args, std::string* why) {
  std::vector<const Operand*> typed;
  for (const Operand& a : args) typed.push_back(&a);
  try {
    const MemberRef m = findMember({}, cls, name, nullptr, true);
    if (m.kind == MemberRef::Kind::Method) {
      const Function& f = chooseMethod(rt, {}, cls, m, typed, nullptr, true);
      if (accepts(rt, f, typed)) return true;
    }
  } catch (const ScriptError&) {
  }
  if (why) *why = "Class " + cls.name + " has no method " + name + "(" + argumentTypes(typed) + ")";
  return false;
}

// Only a parameterless Operator_Convert whose result is String counts, in the class or an
// ancestor.
bool convertsToString(const ScriptClass& cls) {
  for (const ScriptClass* c = &cls; c; c = c->super)
    for (const auto& f : c->definition->methods)
      if (sameName(f->name.text, "Operator_Convert") && f->params.empty() &&
          sameName(f->result.text, "String"))
        return true;
  return false;
}

// The nearest declaring class is returned together with the event, so handler checks can name the
// declarer.
EventRef eventOf(Position at, const ScriptClass& cls, const std::string& name) {
  for (const ScriptClass* c = &cls; c; c = c->super)
    for (const auto& e : c->definition->events)
      if (sameName(e->name.text, name)) return {c, e.get()};
  throw ScriptError(at, std::string(kindOf(cls)) + " " + cls.name + " has no event " + name);
}

bool hasEvent(const ScriptClass& cls, const std::string& name) {
  for (const ScriptClass* c = &cls; c; c = c->super)
    for (const auto& e : c->definition->events)
      if (sameName(e->name.text, name)) return true;
  return false;
}

// RaiseEvent needs the object of a class whose method is running, so a null `from` or a call
// through the class fails.
EventRef findEvent(Position at, const ScriptClass* from, bool onObject, const std::string& name) {
  if (!from || !onObject)
    throw ScriptError(at, "RaiseEvent is used in a method of an object of a class");
  return eventOf(at, *from, name);
}

// Takes the raising object first, passed by value and typed Object or a class the declarer
// descends from, then the event's parameters with the same types and ByRef. For example, Changed(v
// As Integer) declared by Counter takes (sender As Counter, v As Integer). A class's own handlers
// are checked with sameShape in link instead.
void checkHandler(Position at, const EventRef& event, const Function& handler) {
  const Function& e = *event.event;
  bool same = handler.params.size() == e.params.size() + 1 && !handler.params[0].byRef &&
              (sameName(handler.params[0].type.text, "Object") ||
               event.declarer->descendsFrom(handler.params[0].type.text)) &&
              sameName(handler.result.text, e.result.text);
  for (size_t i = 0; same && i < e.params.size(); ++i)
    same = sameName(handler.params[i + 1].type.text, e.params[i].type.text) &&
           handler.params[i + 1].byRef == e.params[i].byRef;
  if (!same)
    throw ScriptError(at, "the handler of " + e.name.text + " takes the " + event.declarer->name +
                              " that raises it, then what the event declares, and gives its "
                              "result");
}

// Searches from the class just below the declarer down to `cls`, so the handler nearest the
// declarer is the one that runs.
const Function* handlerOf(const ScriptClass& cls, const EventRef& event) {
  std::vector<const ScriptClass*> below; // from the declarer's subclass down to `cls`
  for (const ScriptClass* c = &cls; c && c != event.declarer; c = c->super)
    below.insert(below.begin(), c);
  for (const ScriptClass* c : below)
    for (const auto& h : c->definition->handlers)
      if (sameName(h->name.text, event.event->name.text)) return h.get();
  return nullptr;
}

// Takes only the Constructors of the nearest class that has any, so a subclass's Constructors hide
// its base's. A null result means there is no Constructor to call.
const Function* chooseConstructor(const Runtime& rt, Position at, const ScriptClass& cls,
                                  const std::vector<const Operand*>& args,
                                  const ScriptClass* from) {
  if (cls.isInterface() || cls.isDelegate() || cls.isStructure())
    throw ScriptError(at, std::string("New makes objects of classes, not of the ") + kindOf(cls) +
                              " " + cls.name);
  std::vector<const Function*> found;
  for (const ScriptClass* c = &cls; c && found.empty(); c = c->super)
    for (const auto& f : c->definition->methods)
      if (sameName(f->name.text, "Constructor")) found.push_back(f.get());
  if (found.empty() && args.empty()) return nullptr;
  if (found.empty())
    throw ScriptError(at, "Class " + cls.name + " has no Constructor; New " + cls.name +
                              " takes no arguments");
  return &chooseOverload(rt, at, cls.name + ".Constructor", found, args, from);
}

// The nearest Destructor on the line, or null when there is none.
const Function* destructorOf(const ScriptClass& cls) {
  for (const ScriptClass* c = &cls; c; c = c->super)
    for (const auto& f : c->definition->methods)
      if (sameName(f->name.text, "Destructor")) return f.get();
  return nullptr;
}

// Access is checked on the chosen overload only. ownerOf is dereferenced, so every overload passed
// here must belong to a registered class.
const Function& chooseOverload(const Runtime& rt, Position at, const std::string& what,
                               const std::vector<const Function*>& overloads,
                               const std::vector<const Operand*>& args, const ScriptClass* from) {
  const Function& f = chosenOverload(rt, at, what, overloads, args);
  const ScriptClass& owner = *rt.classes().ownerOf(f);
  checkAccess(at, f.access, owner, f.name.text, from);
  return f;
}

// Frees each object still waiting in the queue.
Objects::~Objects() {
  while (Instance* object = released()) free(object);
}

// The limit is checked before allocating. For example, with a limit of 1000, the object that would
// make 1001 live raises OutOfMemoryException. Each new object gets one Slot per field of its
// class's layout.
std::shared_ptr<Instance> Objects::make(Position at, const ScriptClass& cls, size_t limit) {
  if (live_.size() >= limit)
    throw raised(at, "OutOfMemoryException",
                 "more than the " + std::to_string(limit) + " objects allowed");
  auto* object =
      new Instance{&cls, std::vector<Slot>(cls.fields.size()), false, nullptr, {}, {}, {}, {}};
  live_.insert(object);
  return std::shared_ptr<Instance>(object, Release{this});
}

// Objects leave the queue in the order they entered it; null when it is empty.
Instance* Objects::released() {
  if (queue_.empty()) return nullptr;
  Instance* object = queue_.front();
  queue_.pop_front();
  return object;
}

// Wraps an object already counted in live_ in a new owner with the same deleter, without
// allocating.
std::shared_ptr<Instance> Objects::revive(Instance* object) {
  return std::shared_ptr<Instance>(object, Release{this});
}

void Objects::free(Instance* object) {
  live_.erase(object);
  delete object;
}

// Walks a copy of live_ and skips objects no longer in it. This keeps the walk valid if dropping
// held values changes live_.
void Objects::breakCycles() {
  const std::vector<Instance*> objects(live_.begin(), live_.end());
  for (Instance* object : objects) {
    if (!live_.contains(object)) continue;
    // The fields are replaced by the same number of empty Slots, so field indexes stay valid. The
    // old values are dropped at the end of the iteration, after the object's own fields are
    // already empty.
    std::vector<Slot> held = std::move(object->fields);
    object->fields.assign(held.size(), Slot{});
    const std::vector<Instance::Added> added = std::move(object->added);
    object->added.clear();
  }
}

} // namespace script
