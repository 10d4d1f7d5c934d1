// A script's own classes and modules: their table, what a name means on one of them (the one
// resolution the check and the run share, with its messages), and the lifetime of their objects,
// which are counted by reference: the last reference gone, the object's Destructor runs and it is
// freed.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ast.h"
#include "names.h"
#include "runtime.h"

namespace script {

// A variable's storage, also a property's. A ByRef parameter shares the storage of the caller's
// variable.
struct Slot {
  Operand value; // converted to the declared type, which value.type names
  bool constant = false;
};

struct ScriptClass {
  const ClassDefinition* definition = nullptr;
  TypeId name; // its type, as operands of it carry it
  const ScriptClass* super = nullptr;
  // The properties of each object, its ancestors' first: an object's fields[i] holds fields[i].
  struct Field {
    const ClassDefinition::Property* property;
    const ScriptClass* owner;
    std::string type; // "" where the declared type is not there, which the check reports
  };
  std::vector<Field> fields;

  std::vector<const ScriptClass*> interfaces; // those it implements, not its ancestors'

  ClassDefinition::Kind kind() const { return definition->kind; }
  bool isModule() const { return definition->kind == ClassDefinition::Kind::Module; }
  bool isInterface() const { return definition->kind == ClassDefinition::Kind::Interface; }
  bool isDelegate() const { return definition->kind == ClassDefinition::Kind::Delegate; }
  bool isStructure() const { return definition->kind == ClassDefinition::Kind::Structure; }
  // Whether it is the class `ancestor` (in any case), descends from it, or implements it.
  bool descendsFrom(std::string_view ancestor) const;
};

struct DateValue;

// An object of a class, or what AddressOf gives (a Delegate's value), which has no class: a
// method, and the object it runs on (none for a shared method or one of the top level), named
// by `methodType` until it is a Delegate's ("AddressOf Name"); or a DateTime or a DateInterval
// (dates.h), which has no class of the script either.
struct Instance {
  const ScriptClass* cls;
  std::vector<Slot> fields; // never resized: methods hold their slots
  bool destructed = false;  // its Destructor has run
  const Function* method = nullptr;
  std::shared_ptr<Instance> target;
  std::string methodType;
  // The handlers AddHandler gave its events: the event, and what AddressOf gave.
  struct Added {
    const Function* event;
    std::shared_ptr<Instance> handler;
  };
  std::vector<Added> added;
  std::shared_ptr<DateValue> date;
};

// The method `o` holds, as AddressOf gave it; null when it holds none.
inline const Instance* boundMethod(const Operand& o) {
  return o.instance && o.instance->method ? o.instance.get() : nullptr;
}
// What AddressOf gives: `method`, run on `target`.
inline Operand bind(const Function& method, std::shared_ptr<Instance> target) {
  auto bound = std::make_shared<Instance>(Instance{
      nullptr, {}, false, &method, std::move(target), "AddressOf " + method.name.text, {}, {}});
  std::string type = bound->methodType;
  return {host::Value::nil(), std::move(type), nullptr, nullptr, nullptr, std::move(bound)};
}

// The classes and modules a program defines, with those of the programs before it.
class ClassTable {
public:
  // Makes the name known, so that types may name it before its definition is read; then
  // inherit() gives it its base class, once every class is declared, and link() its properties,
  // interfaces and event handlers, once every class has its base. Each throws its error.
  void declare(const Runtime& rt, const ClassDefinition& definition);
  void inherit(const ClassDefinition& definition);
  void link(const Runtime& rt, const ClassDefinition& definition);
  // The class or module named `name` (in any case); null when none.
  const ScriptClass* find(std::string_view name) const;
  // The module with a Global member `name`; null when none has one.
  const ScriptClass* globalHolder(std::string_view name) const;
  // The class or module whose method `f` is; null for a method of the top level.
  const ScriptClass* ownerOf(const Function& f) const;

private:
  ScriptClass* defined(const ClassDefinition& definition);
  // The exception class `name` as a class of the script that inherits it sees it, made when
  // first inherited and kept apart from the script's names; null when `name` is none.
  const ScriptClass* languageClass(std::string_view name);
  // Links `c` to the interfaces its definition implements; the error, if it does not.
  std::optional<ScriptError> implement(ScriptClass& c, const ClassDefinition& definition) const;

  std::deque<ScriptClass> classes_;
  // Each by its name, found as names are: types are looked up for every value.
  std::unordered_map<std::string, const ScriptClass*, FoldedHash, FoldedEqual> named_;
  std::unordered_map<const Function*, const ScriptClass*> owners_;
  std::unordered_map<std::string, const ScriptClass*> language_;
  std::vector<std::shared_ptr<const ClassDefinition>> languageDefinitions_;
};

// What a name means on an object of a class, or on the class or module itself.
struct MemberRef {
  enum class Kind { Field, SharedProperty, Method, Constant, Computed } kind;
  const ScriptClass* owner;                            // the class that declares it
  size_t field = 0;                                    // Field: its place in the object's fields
  const ClassDefinition::Property* property = nullptr; // SharedProperty
  // Method: the overloads, nearest first; Computed: its Get and Set, the nearest of each.
  std::vector<const Function*> methods;
  const ClassDefinition::Constant* constant = nullptr; // Constant
};

// `name` on `cls`, used by code of the class `from` (null: code outside every class), on an
// object (`onObject`) or on the class by its name, where only shared members and constants are.
// Throws when there is no such member or `from` may not use it.
bool hasMember(const ScriptClass& cls, const std::string& name);
MemberRef findMember(Position at, const ScriptClass& cls, const std::string& name,
                     const ScriptClass* from, bool onObject);
// The method of `m` (found on `cls`) that a call with `args` means, as chooseOverload picks it;
// on the class by its name (not `onObject`) only a shared one.
const Function& chooseMethod(const Runtime& rt, Position at, const ScriptClass& cls,
                             const MemberRef& m, const std::vector<const Operand*>& args,
                             const ScriptClass* from, bool onObject);
// The Get (or with `set` the Set) of the computed property `m`, named `name` on `cls`; throws
// when it has none.
const Function& accessorOf(Position at, const ScriptClass& cls, const std::string& name,
                           const MemberRef& m, bool set);
// The method AddressOf takes: `m`, named `name`, a method of one overload.
const Function& addressed(Position at, const std::string& name, const MemberRef& m);
// Whether the methods `f` and `delegate` take the same parameters and give the same result.
bool sameShape(const Function& f, const Function& delegate);
// Throws unless `e` names where a Structure is kept, so that one of its fields may be assigned:
// a variable, or a property or a field reached through names.
void checkStructurePlace(const Expr& e);
// Throws unless a property `name` given indices (`indexed`) holds an array (`isArray`):
// object.list(i) is an element of the array the property holds.
void checkIndexed(Position at, const std::string& name, bool indexed, bool isArray);
// Throws unless `m` (named `name` on `cls`) is a property that may be assigned.
void checkAssignable(Position at, const ScriptClass& cls, const std::string& name,
                     const MemberRef& m);
// Whether an object of `cls` has a public method `name` that takes `args` (an operator's
// method); when not, says why in `why`.
bool takes(const Runtime& rt, const ScriptClass& cls, const std::string& name,
           const std::vector<Operand>& args, std::string* why);
// Whether `cls` has "Operator_Convert() As String".
bool convertsToString(const ScriptClass& cls);
// An event of a class: the class that declares it, and its declaration.
struct EventRef {
  const ScriptClass* declarer;
  const Function* event;
};
// The event `name` of `cls`, declared by it or a class it descends from; throws when there is
// none.
EventRef eventOf(Position at, const ScriptClass& cls, const std::string& name);
// Whether `cls` or a class it descends from declares the event `name`.
bool hasEvent(const ScriptClass& cls, const std::string& name);
// The same, for RaiseEvent in a method of `from`; throws too when the method runs on no object
// (`onObject`).
EventRef findEvent(Position at, const ScriptClass* from, bool onObject, const std::string& name);
// Throws unless `handler`, given to AddHandler, takes an object of the class that declares
// `event` (or of one it descends from) and then what the event declares, and gives its result.
void checkHandler(Position at, const EventRef& event, const Function& handler);
// The handler of `event` that an object of `cls` has: the one of the class nearest below the
// declarer that has one; null when none does.
const Function* handlerOf(const ScriptClass& cls, const EventRef& event);

// The Constructor that New cls(args) runs, by chooseOverload among those of the nearest class
// that declares any; null when none does and no argument is given.
const Function* chooseConstructor(const Runtime& rt, Position at, const ScriptClass& cls,
                                  const std::vector<const Operand*>& args, const ScriptClass* from);
// The Destructor that runs for an object of `cls`; null when none.
const Function* destructorOf(const ScriptClass& cls);
// The overload of `what` (e.g. "Shape.Constructor") that takes `args` (null: a value the check
// cannot type, which fits any parameter): of those that take as many arguments and whose types
// each argument converts to, the one with the most parameters of the arguments' own types. Throws
// when none or several do, or when code of `from` may not call it.
const Function& chooseOverload(const Runtime& rt, Position at, const std::string& what,
                               const std::vector<const Function*>& overloads,
                               const std::vector<const Operand*>& args, const ScriptClass* from);

// The live objects of the script's classes. An object whose last reference goes waits in a
// queue until the run takes it back (released(), at the end of a statement), so that its
// Destructor runs in the script's flow and a long chain of objects is freed without recursion.
class Objects {
public:
  Objects() = default;
  Objects(const Objects&) = delete;
  Objects& operator=(const Objects&) = delete;
  ~Objects();

  // A new object of `cls`, its fields empty; OutOfMemoryException beyond `limit` live objects.
  std::shared_ptr<Instance> make(Position at, const ScriptClass& cls, size_t limit);
  // Whether an object whose last reference went waits in the queue.
  bool waiting() const { return !queue_.empty(); }
  // An object whose last reference went, taken off the queue; null when none waits.
  Instance* released();
  // A released object given references again, for its Destructor.
  std::shared_ptr<Instance> revive(Instance* object);
  // Frees a released object; what its fields held may join the queue.
  void free(Instance* object);
  // Empties the fields of every live object, so that objects referring to each other in a
  // cycle are released too.
  void breakCycles();

private:
  struct Release {
    Objects* objects;
    void operator()(Instance* object) const { objects->queue_.push_back(object); }
  };
  std::unordered_set<Instance*> live_; // also those waiting in the queue
  std::deque<Instance*> queue_;
};

} // namespace script
