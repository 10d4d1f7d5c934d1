// The values of a script and the host as a script sees it: values with their declared types,
// arrays, and the members of the classes the host knows (plug-in or its own, alike), reached by
// the host's own overload resolution and calls. Every failure is a ScriptError at the position
// the caller gives.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error.h"
#include "host/host.h"
#include "limits.h"
#include "numbers.h"
#include "type_id.h"

namespace script {

struct Array;
struct Dictionary;
struct Instance;
class ClassTable;
class Stopper;

// A value and its type (a TypeId, type_id.h): a number's (numbers.h), "Boolean", "String", "Color",
// a class name, "Integer()" for an array (then `array` holds it), or "" for the literal Nil and for
// the Nothing a Sub gives. A Nil keeps the class it was declared with, so that a method called on
// it is found by that class, and raises NilObjectException as it does in Xojo, rather than not
// resolving.
// An exception object (see exceptions.h) and a Dictionary (dictionary.h) are kept by the runner
// rather than the host: `value` is then Nil and `exception` or `dictionary` holds it.
// An object of one of the script's own classes (classes.h) is kept by the runner too, in
// `instance`, and so is a method that AddressOf gives, a Delegate's value, and a DateTime or a
// DateInterval (dates.h).
// A Variant is typed "Variant" and holds what it was given: `value` and, for an array, an
// exception, a Dictionary or an object of the script, the same pointer; held() gives it back with
// its own type. An Object is typed "Object" and holds any object in the same way.
struct Operand {
  Operand() = default;
  Operand(host::Value value, TypeId type, std::shared_ptr<Array> array = nullptr,
          std::shared_ptr<ExceptionObject> exception = nullptr,
          std::shared_ptr<Dictionary> dictionary = nullptr,
          std::shared_ptr<Instance> instance = nullptr)
      : value(std::move(value)), type(type), array(std::move(array)),
        exception(std::move(exception)), dictionary(std::move(dictionary)),
        instance(std::move(instance)) {}

  host::Value value;
  TypeId type;
  std::shared_ptr<Array> array; // arrays are shared, as the language's arrays are references
  std::shared_ptr<ExceptionObject> exception;
  std::shared_ptr<Dictionary> dictionary;
  std::shared_ptr<Instance> instance;

  static Operand of(host::Value v); // typed by what it holds
  bool isNumber() const { return type.number() != nullptr; }
  bool isString() const { return type == TypeId::String; }
  bool isBoolean() const { return type == TypeId::Boolean; }
  bool isColor() const { return type == TypeId::Color; }
  bool isArray() const { return array != nullptr; }
  bool isVariant() const { return type == TypeId::Variant; }
  bool isObject() const { return type == TypeId::Object; }
  bool isNothing() const {
    return !array && !exception && !dictionary && !instance && value.isNothing();
  }
  // Nil: the literal, or a variable of a class that holds no object.
  bool isNil() const { return value.isNil() && !exception && !dictionary && !instance; }
  // What a Variant holds, typed by what it is; any other operand as it is.
  Operand held() const& { return isVariant() ? unwrapped() : *this; }
  Operand held() && { return isVariant() ? unwrapped() : std::move(*this); }
  // The same without a copy of an operand that is no Variant: what a Variant holds is made in
  // `store`.
  const Operand& held(Operand& store) const {
    if (!isVariant()) return *this;
    store = held();
    return store;
  }
  // What a Variant or an Object holds, typed by what it is (an Object's members are not reached
  // without CType, but IsA and CType see what it holds).
  Operand unwrapped() const;
  // The same value in the type `to`.
  Operand as(TypeId to) const { return {value, to, array, exception, dictionary, instance}; }
};

// An element of an array: a value of the host's, or an object of the script's classes (whose
// value is Nil).
struct Element {
  Element(host::Value value = {}, std::shared_ptr<Instance> object = nullptr)
      : value(std::move(value)), object(std::move(object)) {}
  host::Value value;
  std::shared_ptr<Instance> object;
};

// The elements of an array of several dimensions lie in `items` one row after another: in
// a(2, 3), a(i, j) is items[i * 4 + j]. `extents` holds how many indices each dimension takes;
// it is empty for an array of one dimension, whose length is items.size().
struct Array {
  TypeId elementType;
  std::vector<Element> items;
  std::vector<size_t> extents;
  Operand at(size_t i) const {
    return {items[i].value, elementType, nullptr, nullptr, nullptr, items[i].object};
  }
  size_t dimensions() const { return extents.empty() ? 1 : extents.size(); }
  // The last index of dimension `d` (from 1).
  XojoInteger lastIndex(size_t d) const {
    return static_cast<XojoInteger>(extents.empty() ? items.size() : extents[d - 1]) - 1;
  }
};

// True for the types the language itself has; every other type names a class or an array.
bool isScalarType(const std::string& type);
// "Integer()" names an array of Integers; elementType("Integer()") is "Integer".
bool isArrayType(const std::string& type);
std::string elementType(const std::string& arrayType);
// The type that values of types `a` and `b` both take, where the language finds one: their own
// when the same, the combined type of two numbers (numbers.h), the other's beside a Nil ("").
std::optional<std::string> commonType(const std::string& a, const std::string& b);
// The number of elements of an array whose last index is `last` (-1: none).
size_t elementsUpTo(XojoInteger last);

// Runs a method of one of the script's own classes (classes.h) that the Runtime calls by name:
// an operator's method or Operator_Convert. The interpreter runs it; the check types it.
class OwnMethods {
public:
  virtual Operand callOwn(Position at, const Operand& self, const std::string& name,
                          const std::vector<Operand>& args) = 0;

protected:
  ~OwnMethods() = default;
};

class Runtime {
public:
  // A checking Runtime resolves every call as a run does, in the same words, and makes none:
  // each call, property or conversion gives a sample of its declared type, and no Nil stops it.
  // The check of a program types its expressions through one (see checker.h).
  Runtime(host::Host& host, const Resources& resources, bool checking = false);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  host::Host& host() const { return host_; }
  const Resources& resources() const { return resources_; }
  // The script's own classes and modules, and what runs their methods.
  ClassTable& classes() const { return *classes_; }
  void setOwnMethods(OwnMethods* methods) { ownMethods_ = methods; }
  // What stops the program running: a plug-in's long call asks it through the host, and the
  // call's end throws what it found (nothing when null).
  void setStopper(Stopper* stopper);

  // The class of an object operand (also of a Nil declared with a class); null otherwise.
  const host::ClassInfo* classOf(const Operand& o) const;
  // The class (the script's, a plug-in's or the host's), the language type, Object or the array
  // type named `type`, in its registered spelling; throws "there is no type" at `at`.
  std::string typeNamed(Position at, const std::string& type) const;
  // Makes the name of an Enum a type, whose values are Integers.
  void defineEnum(const std::string& name) { enums_.push_back(name); }
  // The value a variable of `type` starts with: 0, 0.0, False, "", &c000000, Nil, or an empty
  // array.
  Operand zero(const std::string& type) const;
  // A value of `type` that stands for any, as a check computes with: 1 for a number (no
  // division by it fails), the zero of other values, an exception object for an exception
  // class, two elements for an array (so that its Pop and Sort have some), a Nil of a class.
  Operand sample(const std::string& type) const;
  // A new array of `elementType` with `count` elements of its zero value; OutOfMemoryException
  // beyond the resources' limit.
  Operand newArray(Position at, const std::string& elementType, size_t count) const;
  // A new array of `elementType` whose dimensions end at the indices `lasts` (each -1 or more;
  // one: an array of one dimension), or of those dimensions made from `array`, whose elements
  // keep their indices where the new dimensions have them.
  Operand newArray(Position at, const std::string& elementType,
                   const std::vector<XojoInteger>& lasts, const Array* array = nullptr) const;
  // Throws unless an array may hold elements of `element`.
  void checkElementType(Position at, const std::string& element) const;
  // `value` made into an element of an array of `elementType`; an array of Variants holds
  // values and objects, not arrays, Dictionaries, exceptions or methods.
  Element element(Position at, const Operand& value, TypeId elementType);
  // Throws OutOfMemoryException when an array or a string would outgrow the resources.
  void checkArraySize(Position at, size_t count) const;
  void checkStringSize(Position at, size_t bytes) const;

  // New cls(args).
  Operand create(Position at, const std::string& cls, const std::vector<Operand>& args);
  // self.name or self.name(args): a property when there are no parentheses and the class has
  // one of that name, otherwise the method the host's resolution picks.
  Operand member(Position at, const Operand& self, const std::string& name,
                 const std::vector<Operand>& args, bool parens);
  // self.name = value, or self.name(args) = value; a value of the wrong type is reported at
  // `valueAt`.
  void assignMember(Position at, const Operand& self, const std::string& name,
                    const std::vector<Operand>& args, bool parens, const Operand& value,
                    Position valueAt);

  // Whether the class of `self` has a property `name`.
  bool hasProperty(const Operand& self, const std::string& name) const;
  // Whether `self` has a method `name` that takes `args` (for operators, which fall back to
  // other meanings); when not, says why in `why`.
  bool hasMethod(const Operand& self, const std::string& name, const std::vector<Operand>& args,
                 std::string* why = nullptr) const;
  Operand callMethod(Position at, const Operand& self, const std::string& name,
                     const std::vector<Operand>& args);

  // CType(value, type): as convert, and also an object declared as Object or as a class made
  // into the class it is, or one it descends from (IllegalCastException when it is neither).
  Operand cast(Position at, const Operand& value, const std::string& type);
  // `value` made into a value of `type`, as an assignment does: an Integer widens to a Double,
  // a Double is truncated to an Integer, an object converts to a String through its
  // "Operator_Convert() as String", an array only to an array of its own type; anything else of
  // another type is a type mismatch; an object converts to Object and to the classes it descends
  // from. Anything goes into a Variant. What a Variant holds comes
  // out by the same rules, and also as text (a number, a Boolean or a Color as Print shows it)
  // and from text that is a number and nothing else; where it does not fit, it raises
  // TypeMismatchException, since only the running script knows what a Variant holds.
  Operand convert(Position at, const Operand& value, TypeId type);
  // The same, moving rather than copying a value that is of `type` already.
  Operand convert(Position at, Operand&& value, TypeId type);
  // Whether `type` is a Structure of the script's.
  bool isStructure(const std::string& type) const;
  // True when the class of `value` declares "Operator_Convert() as String".
  bool convertsToString(const Operand& value) const;
  // The text of a value, as Print shows it.
  std::string text(Position at, const Operand& value);

private:
  const host::MethodInfo& resolve(Position at, const host::ClassInfo& c, const std::string& name,
                                  const std::vector<Operand>& args, bool assignable) const;
  Operand invoke(Position at, const Operand& self, const host::MethodInfo& m,
                 const std::vector<Operand>& args);
  // A result of a method or property declared as `declared`.
  Operand typed(host::Value v, const std::string& declared) const;
  // After a call into the host: an exception it raised ends the script, named as raised by the
  // call `what()` describes (made only then), and so does a stop it was asked for.
  template <class What> void settle(Position at, const What& what) const {
    pollStopper(at);
    if (hostRaised()) raiseFromHost(at, what());
  }
  void pollStopper(Position at) const;
  bool hostRaised() const;
  [[noreturn]] void raiseFromHost(Position at, const std::string& what) const;

  host::Host& host_;
  Resources resources_;
  bool checking_;
  std::vector<std::string> enums_;
  std::unique_ptr<ClassTable> classes_;
  OwnMethods* ownMethods_ = nullptr;
  Stopper* stopper_ = nullptr;
};

// "&h00FF8000": a Color as the language shows it as text, alpha first.
std::string colorText(uint32_t argb);

} // namespace script
