/*
 * Runtime connects the script's values (Operand) to the host's classes. It resolves declared type
 * names, makes zero and sample values, builds and resizes arrays, converts and casts between
 * types, and formats values as text. Constructors, property reads and writes, and method calls on
 * host objects go the same way: array arguments become host arrays in hostValues, findMethod and
 * resolve pick the overload through host::resolveOverload, and a host::Error becomes a ScriptError
 * at the script position. After each host call that returns, settle is given a description of the
 * call. With checking_ set, no host call is made and a sample of the declared result type is
 * returned, so a script's types can be checked without running it. Classes the script defines
 * itself are looked up in classes_ and go to ownMethods_ or takes instead of the host.
 */
#include "runtime.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "classes.h"
#include "dates.h"
#include "dictionary.h"
#include "exceptions.h"
#include "format.h"
#include "interrupt.h"
#include "lexer.h"
#include "numbers.h"

namespace script {

namespace {

// The language's own types besides its numbers (numbers.h).
constexpr const char* kScalarTypes[] = {"Boolean", "String", "Color"};

// A declared type in the spelling the language uses for its own types: "double" is "Double",
// "Int64" is "Integer".
std::string canonical(const std::string& type) {
  // Number type names are tried first, then the scalar names, each compared by sameName. Any other
  // name, such as a class's, comes back as it was written; typeNamed is what resolves those.
  if (std::string number = numberTypeNamed(type); !number.empty()) return number;
  for (const char* t : kScalarTypes)
    if (sameName(type, t)) return t;
  return type;
}

// For messages: the literal Nil has no type of its own.
std::string shown(const std::string& type) {
  return type.empty() ? "Nil" : type;
}

// The class each argument was declared with, where it holds Nil: overloads are resolved by it.
std::vector<std::string> declaredClassesOf(const std::vector<Operand>& args) {
  // The result has one entry per argument, in order, so the host can match it index for index.
  // Only a Nil argument declared with a class type contributes that type: a Nil declared as a
  // class named Picture gives "Picture", while 3, a Nil String or any array gives "".
  std::vector<std::string> classes;
  for (const Operand& a : args)
    classes.push_back(a.value.isNil() && !isScalarType(a.type) && !a.isArray() ? a.type.str() : "");
  return classes;
}

// Returns the first property matching by sameName, as a pointer into c.properties that stays valid
// only while c does, or null when none matches.
const host::PropertyInfo* propertyNamed(const host::ClassInfo& c, const std::string& name) {
  for (const host::PropertyInfo& p : c.properties)
    if (sameName(p.name, name)) return &p;
  return nullptr;
}

// Any overload counts, setters and methods marked byDeclarationOnly included, so this only answers
// whether the name exists at all.
bool hasMethodNamed(const host::ClassInfo& c, const std::string& name) {
  for (const host::MethodInfo& m : c.methods)
    if (sameName(m.declaration.name, name)) return true;
  return false;
}

// Whether the host takes this array as an argument: its arrays have one dimension and hold
// Doubles, Integers or objects of a class of its own or of a plug-in's.
bool passesToHost(const host::Host& h, const Operand& a) {
  // Any non-array value passes; the host decides about it. For example, a String() array is
  // refused, and so is an Integer array of two dimensions, because dimensions() is not 1.
  if (!a.isArray()) return true;
  const std::string& element = a.array->elementType;
  return a.array->dimensions() == 1 &&
         (element == "Double" || element == "Integer" ||
          (!isScalarType(element) && h.findClass(element) != nullptr));
}

bool allPassToHost(const host::Host& h, const std::vector<Operand>& args) {
  // A call with no arguments always passes, since all_of over an empty range is true.
  return std::ranges::all_of(args, [&](const Operand& a) { return passesToHost(h, a); });
}

// Ends the "takes no array but ..." messages in findMethod and create.
constexpr const char* kHostArrays = "one of Doubles, Integers or a plug-in class's objects";

// The values a method is called with: an array becomes a host array holding a copy of its
// elements (what DrawPolygon and FillPolygon take), the argument's own value otherwise.
std::vector<host::Value> hostValues(host::Host& h, const std::vector<Operand>& args) {
  std::vector<host::Value> values;
  for (const Operand& a : args) {
    if (!a.isArray()) {
      values.push_back(a.value);
      continue;
    }
    // Only each element's value goes over, not the script instance an Element may also carry.
    std::vector<host::Value> elements;
    for (const Element& e : a.array->items) elements.push_back(e.value);
    // The host array is typed by the script array's element type name, e.g. "Double" or a plug-in
    // class's name.
    values.push_back(h.newArray(a.array->elementType, elements));
  }
  return values;
}

// The method of `c` that a call of `name` with `args` means, by the host's resolution; null
// with the reason in `why` when there is none or the call is ambiguous.
const host::MethodInfo* findMethod(host::Host& h, const host::ClassInfo& c, const std::string& name,
                                   const std::vector<Operand>& args, bool assignable,
                                   std::string* why) {
  // The two vectors stay parallel: the index resolveOverload returns for declarations picks the
  // candidate at the same index.
  std::vector<const host::MethodInfo*> candidates;
  std::vector<const host::Declaration*> declarations;
  for (const host::MethodInfo& m : c.methods) {
    // Xojo code calls no method the host hands out to plug-ins alone (the Integer drawing
    // methods of older hosts), as the host's own calls do not.
    if (!sameName(m.declaration.name, name) || (assignable && !m.setter) || m.byDeclarationOnly)
      continue;
    // The candidate is kept by pointer into c.methods, so the result is valid only while c is.
    candidates.push_back(&m);
    declarations.push_back(&m.declaration);
  }
  const std::vector<std::string> declared = declaredClassesOf(args);
  // Arrays are checked before any method is looked at. An unsuitable array argument is therefore
  // reported even when the class has no method of that name.
  if (!allPassToHost(h, args)) {
    if (why) *why = c.name + "." + name + " takes no array but " + kHostArrays;
    return nullptr;
  }
  const std::vector<host::Value> values = hostValues(h, args);
  // With no candidate, the message depends on what was asked: for an assignment it names the call
  // shape with no assignable method, and otherwise the host's own no-match message is used.
  if (candidates.empty()) {
    if (why)
      *why = c.name + " has " +
             (assignable ? "no assignable method " + host::callShape(name, values, declared)
                         : host::noMatchMessage(name, values, declared));
    return nullptr;
  }
  std::string error;
  // A negative index means either that no overload matched or that several did; error then holds
  // the host's reason.
  int chosen = host::resolveOverload(declarations, values, &error, declared);
  if (chosen < 0) {
    if (why) *why = c.name + " has " + error;
    return nullptr;
  }
  return candidates[static_cast<size_t>(chosen)];
}

} // namespace

// True for every number type numberTypeNamed knows and for Boolean, String and Color. Objects,
// arrays, Variant and Nil's empty type are all false.
bool isScalarType(const std::string& type) {
  if (!numberTypeNamed(type).empty()) return true;
  for (const char* t : kScalarTypes)
    if (sameName(type, t)) return true;
  return false;
}

// Arrays of any number of dimensions carry the type element + "()" (see newArray), so this one
// suffix marks them all.
bool isArrayType(const std::string& type) {
  return type.ends_with("()");
}

// Callers pass only names isArrayType accepts, so the two characters removed are always "()":
// "Integer()" gives "Integer".
std::string elementType(const std::string& arrayType) {
  return arrayType.substr(0, arrayType.size() - 2);
}

// Writes eight uppercase hex digits, most significant nibble first, always padded. 0xFF00FF00
// gives "&hFF00FF00" and 0 gives "&h00000000".
std::string colorText(uint32_t argb) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "&h";
  for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(argb >> shift) & 0xF];
  return text;
}

Runtime::Runtime(host::Host& host, const Resources& resources, bool checking)
    : host_(host), resources_(resources), checking_(checking),
      classes_(std::make_unique<ClassTable>()) {}

Runtime::~Runtime() = default;

// Only values that are none of the runner's own kinds reach the host lookup: Nil's empty type,
// scalars, arrays, exceptions, script instances, Object-typed values and script classes are all
// excluded. The result is still null for a name the host does not know.
const host::ClassInfo* Runtime::classOf(const Operand& o) const {
  if (o.type.empty() || isScalarType(o.type) || o.isArray() || isExceptionClass(o.type) ||
      o.instance || o.isObject() || classes_->find(o.type))
    return nullptr;
  return host_.findClass(o.type);
}

// Nothing and Nil both become the Nil type. An object takes its type from the name of its class,
// as the host value reports it.
Operand Operand::of(host::Value v) {
  switch (v.kind()) {
  case host::Value::Kind::Nothing:
  case host::Value::Kind::Nil:
    return {std::move(v), TypeId::Nil};
  case host::Value::Kind::Boolean:
    return {std::move(v), TypeId::Boolean};
  case host::Value::Kind::Integer:
    return {std::move(v), TypeId::Integer};
  case host::Value::Kind::Double:
    return {std::move(v), TypeId::Double};
  case host::Value::Kind::String:
    return {std::move(v), TypeId::String};
  case host::Value::Kind::Color:
    return {std::move(v), TypeId::Color};
  case host::Value::Kind::Object:
    break;
  }
  TypeId type = v.typeName(); // its class's name
  return {std::move(v), type};
}

// Gives a Variant or Object operand the type of what it actually holds, and returns any other
// operand unchanged. The tests run from the most specific holder to the least: array, exception
// (its script object if it has one), dictionary, bound method, date, script instance, and finally
// the plain host value through Operand::of.
Operand Operand::unwrapped() const {
  if (!isVariant() && !isObject()) return *this;
  if (array) return as(array->elementType + "()");
  if (exception && exception->object) return viewedObject(*exception);
  if (exception) return as(exception->cls);
  if (dictionary) return as(dictionary->className());
  if (const Instance* bound = boundMethod(*this)) return as(bound->methodType);
  if (instance && instance->date) return as(dateTypeOf(*instance->date));
  if (instance) return as(instance->cls->name);
  return Operand::of(value);
}

// Names are resolved in a fixed order: arrays (recursively, element first), scalars, exception
// classes, the runner's own types, dates, script classes, enums, and last the host's classes.
// Because of that order, a script class hides a host class of the same name. For example,
// "Int64()" comes out as "Integer()" once the element has passed checkElementType.
std::string Runtime::typeNamed(Position at, const std::string& type) const {
  if (isArrayType(type)) {
    const std::string element = typeNamed(at, elementType(type));
    checkElementType(at, element);
    return element + "()";
  }
  if (isScalarType(type)) return canonical(type);
  if (isExceptionClass(type)) return exceptionClassNamed(type);
  for (const char* own : {"Variant", "Object", "Dictionary", "DictionaryEntry", "Pair"})
    if (sameName(type, own)) return own;
  if (std::optional<std::string> date = dateTypeNamed(type)) return *date;
  if (const ScriptClass* c = classes_->find(type)) {
    if (c->isModule()) throw ScriptError(at, c->name + " is a Module, not a type");
    return c->name;
  }
  // A value of any enum the script declares is held as an Integer.
  if (std::ranges::any_of(enums_, [&](const std::string& e) { return sameName(e, type); }))
    return "Integer";
  if (const host::ClassInfo* c = host_.findClass(type)) return c->name;
  throw ScriptError(at, "there is no type " + type);
}

// Produces a value of the type for checking mode. Arrays have two zero elements and numbers are 1
// or 1.0. An exception has an empty message and error number 0, dates come from sampleDate, and
// every other type gets its zero.
Operand Runtime::sample(const std::string& type) const {
  if (isArrayType(type)) return newArray({}, elementType(type), 2);
  if (const NumberType* n = numberType(type))
    return {n->floating ? host::Value(1.0) : host::Value(1), TypeId::of(*n)};
  if (isExceptionClass(type))
    return {host::Value::nil(), type, nullptr,
            std::make_shared<ExceptionObject>(ExceptionObject{type, "", 0, nullptr})};
  if (dateTypeNamed(type)) return sampleDate(type);
  return zero(type);
}

// The types are compared with ==, so callers pass canonical spellings. Any type that is not an
// array, number or scalar, such as an object or Structure, gets a Nil of that type.
Operand Runtime::zero(const std::string& type) const {
  if (isArrayType(type)) return newArray({}, elementType(type), 0);
  if (const NumberType* n = numberType(type))
    return {n->floating ? host::Value(0.0) : host::Value(0), TypeId::of(*n)};
  if (type == "Boolean") return Operand::of(false);
  if (type == "String") return Operand::of("");
  if (type == "Color") return Operand::of(host::Value::color(0));
  return {host::Value::nil(), type, nullptr};
}

// Nil (an empty type) joins with any type and yields the other one, and two number types join as
// combinedType says. Anything else has no common type; for example, String with Integer gives
// nullopt.
std::optional<std::string> commonType(const std::string& a, const std::string& b) {
  if (sameName(a, b) || b.empty()) return a;
  if (a.empty()) return b;
  const NumberType *x = numberType(a), *y = numberType(b);
  if (x && y) return std::string(combinedType(*x, *y).name);
  return std::nullopt;
}

// Converts a last index to an element count: -1 gives 0 and 4 gives 5. Any negative index gives 0,
// so callers reject values below -1 themselves.
size_t elementsUpTo(XojoInteger last) {
  return last < 0 ? 0 : static_cast<size_t>(last) + 1;
}

// Every element starts as zero(element). The operand's own value is an empty host::Value, since
// the Array carries the contents.
Operand Runtime::newArray(Position at, const std::string& element, size_t count) const {
  checkElementType(at, element);
  checkArraySize(at, count);
  auto array = std::make_shared<Array>();
  array->elementType = element;
  array->items.assign(count, Element{zero(element).value});
  return {host::Value(), element + "()", std::move(array)};
}

// Each entry of lasts is the last index of one dimension; -1 makes that dimension empty, and
// anything lower raises OutOfBoundsException. For example, lasts {2, 3} gives extents {3, 4} and a
// count of 12.
Operand Runtime::newArray(Position at, const std::string& element,
                          const std::vector<XojoInteger>& lasts, const Array* from) const {
  std::vector<size_t> extents;
  size_t count = 1;
  for (const XojoInteger last : lasts) {
    if (last < -1)
      throw raised(at, "OutOfBoundsException",
                   "an array cannot end at index " + std::to_string(last));
    const size_t extent = elementsUpTo(last);
    // A product past what a size holds is past every budget too.
    count = extent && count > std::numeric_limits<size_t>::max() / extent
                ? std::numeric_limits<size_t>::max()
                : count * extent;
    extents.push_back(extent);
  }
  Operand made = newArray(at, element, count);
  // Extents are kept only for two or more dimensions; a one-dimensional array's size is just
  // items.size().
  if (extents.size() > 1) made.array->extents = extents;
  if (!from) return made;
  // Each element of `from` goes to the same indices in the new array, where it has them.
  const std::vector<size_t> old =
      from->extents.empty() ? std::vector<size_t>{from->items.size()} : from->extents;
  if (old.size() != extents.size())
    throw ScriptError(at, "an array of " + std::to_string(old.size()) +
                              " dimensions is resized with as many bounds, not " +
                              std::to_string(extents.size()));
  // index walks the source in row-major order, the order its items are stored in, so items[i]
  // always sits at the indices held in index.
  std::vector<size_t> index(old.size(), 0);
  for (size_t i = 0; i < from->items.size(); ++i) {
    size_t place = 0;
    bool inside = true;
    for (size_t d = 0; d < old.size(); ++d) {
      inside = inside && index[d] < extents[d];
      // The flat place is computed with the new extents. An item outside the new bounds is
      // dropped, and new places no item reaches keep their zero. For example, resizing {2,3} to
      // {3,2}: source item 4 at (1,1) lands at 1*2+1 = 3, and item 5 at (1,2) is dropped because 2
      // is not below 2.
      place = place * extents[d] + index[d];
    }
    if (inside) made.array->items[place] = from->items[i];
    for (size_t d = old.size(); d-- > 0;) { // the next index, the last dimension fastest
      if (++index[d] < old[d]) break;
      index[d] = 0;
    }
  }
  return made;
}

// The runner keeps exceptions and Dictionaries apart from the values arrays hold; a Structure
// is copied where it is kept, which an element is not, and a Delegate's method is no object.
void Runtime::checkElementType(Position at, const std::string& element) const {
  // Called for each new array and for each element type of an array type name in typeNamed, so
  // such types are refused even in declarations.
  const ScriptClass* own = classes_->find(element);
  if (isExceptionClass(element) || element == "Dictionary" || element == "DictionaryEntry" ||
      element == "Pair" || (own && (own->isStructure() || own->isDelegate())))
    throw ScriptError(at, "an array of " + element + " is not supported by this runner");
}

// The value is first converted to the element type. The result must then be a plain value or an
// object instance, which is all an Element stores.
Element Runtime::element(Position at, const Operand& value, TypeId elementType) {
  Operand e = convert(at, value, elementType);
  if (e.array || e.exception || e.dictionary || boundMethod(e))
    throw ScriptError(at, "an array of " + elementType + " holds values and objects, not " +
                              e.held().type);
  return {std::move(e.value), std::move(e.instance)};
}

// The limit comes from resources_. Going past it raises a script exception of class
// OutOfMemoryException rather than a plain error, and the message gives both numbers.
void Runtime::checkArraySize(Position at, size_t count) const {
  if (count > resources_.arrayElements)
    throw raised(at, "OutOfMemoryException",
                 "an array of " + std::to_string(count) + " elements is more than the " +
                     std::to_string(resources_.arrayElements) + " allowed");
}

void Runtime::checkStringSize(Position at, size_t bytes) const {
  if (bytes > resources_.stringBytes)
    throw raised(at, "OutOfMemoryException",
                 "a String of " + std::to_string(bytes) + " bytes is more than the " +
                     std::to_string(resources_.stringBytes) + " allowed");
}

// The name is resolved first, then the runner's own kinds are built here, and only host classes
// reach the host. In checking mode the constructor is still resolved, so argument errors show up,
// but a sample is returned instead of a new object.
Operand Runtime::create(Position at, const std::string& cls, const std::vector<Operand>& args) {
  const std::string name = typeNamed(at, cls);
  if (isScalarType(name)) throw ScriptError(at, "New makes objects of classes, not " + name);
  if (isExceptionClass(name)) return newException(*this, at, name, args);
  if (name == "Dictionary") return newDictionary(*this, at, args);
  if (dateTypeNamed(name)) return newDate(*this, at, name, args);
  if (name == "Variant" || name == "Object" || name == "DictionaryEntry" || name == "Pair")
    throw ScriptError(at, "New makes objects of classes, not " + name);
  if (!allPassToHost(host_, args))
    throw ScriptError(at, "the Constructor of " + name + " takes no array but " + kHostArrays);
  if (checking_) {
    // As the host picks the constructor: none needed when the class declares none and no
    // argument is given.
    const host::ClassInfo& c = *host_.findClass(name);
    if (!args.empty() || hasMethodNamed(c, "Constructor"))
      resolve(at, c, "Constructor", args, false);
    return sample(name);
  }
  host::Value made;
  const std::vector<host::Value> values = hostValues(host_, args);
  try {
    // The declared classes of Nil arguments go along so the host can choose between constructor
    // overloads.
    made = host_.create(name, values, declaredClassesOf(args));
  } catch (const host::Error& e) {
    throw ScriptError(at, e.what());
  }
  // The description is passed as a function, so the text is built only if settle calls it.
  settle(at, [&] { return name + "." + host::callShape("Constructor", values); });
  return {std::move(made), name, nullptr};
}

// Turns a host value into an operand of its declared type. A Nil where a String is declared
// becomes "", and a host class takes the host's spelling of its name.
Operand Runtime::typed(host::Value v, const std::string& declared) const {
  std::string type = canonical(declared);
  if (type == "String" && v.isNil()) v = host::Value(""); // the host's null string
  if (const host::ClassInfo* c = isScalarType(type) ? nullptr : host_.findClass(type))
    type = c->name;
  return {std::move(v), std::move(type), nullptr};
}

// Without parentheses a property is looked up first, so a property hides a method of the same
// name. With parentheses only methods are considered. A property read on a Nil object raises
// NilObjectException.
Operand Runtime::member(Position at, const Operand& self, const std::string& name,
                        const std::vector<Operand>& args, bool parens) {
  const host::ClassInfo* c = classOf(self);
  if (!c) throw ScriptError(at, shown(self.type) + " has no property or method " + name);
  const host::PropertyInfo* p = parens ? nullptr : propertyNamed(*c, name);
  if (p) {
    if (checking_) return sample(typed({}, p->type).type);
    if (self.value.isNil())
      throw raised(at, "NilObjectException", p->name + " read from a Nil " + c->name);
    host::Value v;
    try {
      v = host_.get(self.value, p->name);
    } catch (const host::Error& e) {
      throw ScriptError(at, e.what());
    }
    settle(at, [&] { return c->name + "." + p->name; });
    return typed(std::move(v), p->type);
  }
  // Without parentheses, a name that is neither a property nor a method fails here with a clear
  // message instead of an overload error.
  if (!parens && !hasMethodNamed(*c, name))
    throw ScriptError(at, c->name + " has no property or method " + name);
  return invoke(at, self, resolve(at, *c, name, args, false), args);
}

// Writes either a property or an assignable method (a setter, which may take args). The value is
// converted to the property type or to the setter's declared result type.
void Runtime::assignMember(Position at, const Operand& self, const std::string& name,
                           const std::vector<Operand>& args, bool parens, const Operand& value,
                           Position valueAt) {
  const host::ClassInfo* c = classOf(self);
  if (!c) throw ScriptError(at, shown(self.type) + " has no property or method " + name);
  const host::PropertyInfo* p = parens ? nullptr : propertyNamed(*c, name);
  if (!p && !parens && !hasMethodNamed(*c, name))
    throw ScriptError(at, c->name + " has no property or method " + name);
  if (p && p->readOnly()) throw ScriptError(at, c->name + "." + p->name + " is read-only");
  const host::MethodInfo* m = p ? nullptr : &resolve(at, *c, name, args, true);
  // The read-only test, the overload resolution and this conversion all run before the checking_
  // return, so checking mode reports the same errors a run would.
  const Operand v = convert(valueAt, value, canonical(p ? p->type : m->declaration.result));
  const std::string& member = p ? p->name : m->declaration.name;
  if (checking_) return;
  if (self.value.isNil())
    throw raised(at, "NilObjectException", member + " assigned on a Nil " + c->name);
  try {
    if (p)
      host_.set(self.value, p->name, v.value);
    else
      host_.assign(self.value, m->declaration.name, hostValues(host_, args), v.value);
  } catch (const host::Error& e) {
    throw ScriptError(at, e.what());
  }
  settle(at, [&] { return c->name + "." + member; });
}

// False for anything classOf does not treat as a host object, including every script class.
bool Runtime::hasProperty(const Operand& self, const std::string& name) const {
  const host::ClassInfo* c = classOf(self);
  return c && propertyNamed(*c, name);
}

// Answers without throwing: script classes ask takes, host classes ask findMethod, and why
// receives the reason when the answer is false.
bool Runtime::hasMethod(const Operand& self, const std::string& name,
                        const std::vector<Operand>& args, std::string* why) const {
  if (const ScriptClass* c = classes_->find(self.type)) return takes(*this, *c, name, args, why);
  const host::ClassInfo* c = classOf(self);
  if (!c) {
    if (why) *why = shown(self.type) + " has no method " + name;
    return false;
  }
  return findMethod(host_, *c, name, args, false, why) != nullptr;
}

Operand Runtime::callMethod(Position at, const Operand& self, const std::string& name,
                            const std::vector<Operand>& args) {
  // A script class's methods are run by ownMethods_, never by the host.
  if (classes_->find(self.type)) return ownMethods_->callOwn(at, self, name, args);
  const host::ClassInfo* c = classOf(self);
  if (!c) throw ScriptError(at, shown(self.type) + " has no method " + name);
  return invoke(at, self, resolve(at, *c, name, args, false), args);
}

// An rvalue of the right type is moved through. Every other case, Nothing included, goes to the
// const overload, which does the checks.
Operand Runtime::convert(Position at, Operand&& value, TypeId type) {
  if (value.type == type && !value.isNothing()) return std::move(value);
  return convert(at, static_cast<const Operand&>(value), type);
}

// The checks run in order, cheapest and commonest first: same type, number to number, to Variant,
// from Variant, arrays, delegates, upcasts of script classes and exceptions, and conversion of
// host objects to String. The final fallback is Nil, which converts to any non-scalar type.
Operand Runtime::convert(Position at, const Operand& value, TypeId type) {
  if (value.isNothing()) throw ScriptError(at, "expected a value of type " + type);
  // A value of the type already, the commonest case, is taken as it is, before the rules below.
  if (value.type == type) return value;
  // A number to another type of number, next most common (no class is named as a number type).
  if (const NumberType* to = type.number())
    if (const NumberType* from = value.type.number())
      return {convertNumber(value.value, *from, *to), TypeId::of(*to)};
  if ((type == TypeId::Variant || type == TypeId::Object) && isStructure(value.type))
    throw ScriptError(at, "a Structure is a value, which a Variant or an Object does not hold");
  // Converting to Variant wraps the value unless it already is one.
  if (type == TypeId::Variant) return value.isVariant() ? value : value.as(type);
  // A Variant's contents convert by the rules for their own type, with two additions: a number,
  // Boolean or Color turns into a String through its text, and a String turns into a number when
  // wholeNumber yields one. For example, a Variant holding "12" converted to Integer goes 12.0 to
  // Integer by convertNumber.
  if (value.isVariant()) {
    const Operand held = value.held();
    if (type == TypeId::String && (held.isNumber() || held.isBoolean() || held.isColor()))
      return Operand::of(host::Value(text(at, held)));
    if (type.number() && held.isString())
      if (const std::optional<double> d = wholeNumber(held.value.asString()))
        return convert(at, Operand::of(host::Value(*d)), type);
    try {
      return convert(at, held, type);
    } catch (const ScriptError& e) {
      // A script exception raised during the inner conversion passes through unchanged; only the
      // runner's own type errors become a TypeMismatchException.
      if (e.exception()) throw;
      throw raised(at, "TypeMismatchException",
                   "a Variant holding " + shown(held.type) + " does not convert to " + type);
    }
  }
  if (value.isArray() || isArrayType(type)) {
    // An array converts only to the same array type. The result shares the same Array, so elements
    // written through one are seen through the other.
    if (value.isArray() && sameName(value.type, type)) return {value.value, type, value.array};
    throw ScriptError(at, "type mismatch: expected " + type + ", got " + shown(value.type));
  }
  // AddressOf's method is a value of each Delegate of its parameters and result.
  if (const ScriptClass* d = boundMethod(value) ? classes_->find(type) : nullptr;
      d && d->isDelegate() && sameShape(*value.instance->method, *d->definition->methods[0]))
    return value.as(d->name);
  // Every object is an Object; an object of the script's is also each class it descends from.
  if (type == TypeId::Object && !isScalarType(value.type)) return value.as(type);
  // A script object converts to any class it descends from. An exception ancestor is reached
  // through exceptionView, and a Nil instance becomes a Nil of that exception class.
  if (const ScriptClass* c = classes_->find(value.type); c && c->descendsFrom(type)) {
    // An object of the script's is seen as the exception class it inherits through a view.
    if (!isExceptionClass(type)) return value.as(classes_->find(type)->name);
    const std::string cls = exceptionClassNamed(type);
    if (!value.instance) return {host::Value::nil(), cls};
    return {host::Value::nil(), cls, nullptr, exceptionView(value.instance)};
  }
  // Only upward conversions of exceptions are allowed here; going to a subclass is cast's job. The
  // exception object keeps its own class.
  if (isExceptionClass(type) && (value.exception || isExceptionClass(value.type))) {
    // An exception is also any class it descends from; its own class stays in the object.
    if (value.exception ? exceptionIsA(*value.exception, type)
                        : descendsFrom(value.type.str(), type))
      return {value.value, type, nullptr, value.exception};
    throw ScriptError(at, "type mismatch: expected " + type + ", got " +
                              (value.exception ? value.exception->cls : value.type.str()));
  }
  if (sameName(value.type, type)) return value.as(type);
  // A host object whose class has a parameterless Operator_Convert returning String converts by
  // calling it.
  if (type == TypeId::String && convertsToString(value))
    return callMethod(at, value, "Operator_Convert", {});
  // Nil (an empty type) becomes a Nil of any object type, but not of a scalar type: Nil to Integer
  // falls through to the mismatch error.
  if (value.type.empty() && !isScalarType(type)) return {host::Value::nil(), type, nullptr};
  throw ScriptError(at, "type mismatch: expected " + type + ", got " + shown(value.type));
}

bool Runtime::isStructure(const std::string& type) const {
  const ScriptClass* c = classes_->find(type);
  return c && c->isStructure();
}

// A downward cast is decided by the object at run time; every other cast is an ordinary convert.
// In checking mode a downward cast simply yields a sample of the target type.
Operand Runtime::cast(Position at, const Operand& value, const std::string& type) {
  const ScriptClass* declared = classes_->find(value.type);
  const ScriptClass* target = classes_->find(type);
  // To a subclass, or to an interface that some subclass may implement: the object decides.
  // An exception may be an object of a class of the script's that inherits its class.
  const bool down =
      !isScalarType(type) && !isArrayType(type) && !isExceptionClass(type) &&
      (value.isObject() ||
       (declared && target && (target->descendsFrom(value.type) || target->isInterface())) ||
       (isExceptionClass(value.type) && target && target->descendsFrom(value.type)));
  if (!down) return convert(at, value, type);
  if (checking_) return sample(type);
  Operand held = value.unwrapped();
  if (held.exception && held.exception->object) held = viewedObject(*held.exception);
  // A Nil passes any downward cast and comes out as a Nil of the target type.
  if (held.isNil()) return {host::Value::nil(), type};
  bool is = sameName(held.type, type);
  // Script instances are tested by class descent, dates by name only; an exception's test below
  // overrides both.
  if (held.instance && !held.instance->date)
    is = held.instance->cls && held.instance->cls->descendsFrom(type);
  if (held.exception) is = exceptionIsA(*held.exception, type);
  // A failed test raises IllegalCastException, which the script can see as an exception.
  if (!is) throw raised(at, "IllegalCastException", "a " + held.type + " is not a " + type);
  return held.as(type);
}

// Host classes count only with an Operator_Convert that takes no parameters and whose result is
// String in canonical spelling.
bool Runtime::convertsToString(const Operand& value) const {
  if (const ScriptClass* c = classes_->find(value.type)) return script::convertsToString(*c);
  const host::ClassInfo* c = classOf(value);
  if (!c) return false;
  for (const host::MethodInfo& m : c->methods)
    if (sameName(m.declaration.name, "Operator_Convert") && m.declaration.params.empty() &&
        canonical(m.declaration.result) == "String")
      return true;
  return false;
}

// A Pair or DictionaryEntry shows its single entry's key and value: a Pair of 1 and "a" gives "1 :
// a", an entry gives "1: a". A Dictionary shows only its entry count, and an array has no text at
// all.
std::string Runtime::text(Position at, const Operand& shownValue) {
  const Operand o = shownValue.unwrapped();
  if (o.dictionary && o.dictionary->kind != Dictionary::Kind::Dictionary)
    return text(at, o.dictionary->entries[0].key) +
           (o.dictionary->kind == Dictionary::Kind::Pair ? " : " : ": ") +
           text(at, o.dictionary->entries[0].value);
  if (o.dictionary) return "<Dictionary of " + std::to_string(o.dictionary->entries.size()) + ">";
  if (o.isArray()) throw ScriptError(at, "an array (" + o.type + ") has no text to show");
  if (o.exception && o.exception->object) return text(at, viewedObject(*o.exception));
  if (o.exception) // as an object without a conversion to String shows
    return o.exception->cls + "{ErrorNumber=" + std::to_string(o.exception->errorNumber) +
           ", Message=" + o.exception->message + "}";
  if (const Instance* bound = boundMethod(o)) return bound->methodType;
  if (o.instance && o.instance->date) return dateText(*o.instance->date);
  if (o.instance && convertsToString(o))
    return callMethod(at, o, "Operator_Convert", {}).value.asString();
  // An object of the script's, or a Structure (whose fields are zero until one is set): its
  // public properties of the language's types.
  if (const ScriptClass* c = o.instance ? o.instance->cls : classes_->find(o.type);
      o.instance || (c && c->isStructure())) {
    // Only public fields of the language's types are shown, and the index i serves both c->fields
    // and instance->fields. A Structure with no instance shows zero(type) for each field, e.g.
    // "Point{X=0, Y=0}".
    std::string shownText = c->name + "{";
    bool first = true;
    for (size_t i = 0; i < c->fields.size(); ++i) {
      const ScriptClass::Field& f = c->fields[i];
      if (!isScalarType(f.type) || f.property->access != Access::Public) continue;
      shownText += (first ? "" : ", ") + f.property->name.text + "=" +
                   text(at, o.instance ? o.instance->fields[i].value : zero(f.type));
      first = false;
    }
    return shownText + "}";
  }
  const host::Value& v = o.value;
  switch (v.kind()) {
  case host::Value::Kind::Integer:
  case host::Value::Kind::Double: {
    // As its type shows it, where it is of that type's kind.
    const NumberType* n = o.type.number();
    // If the declared type is missing or of the other kind (integer against floating), the value's
    // own host type decides. For example, a Double held under an Integer type is shown as a
    // Double.
    if (!n || n->floating != (v.kind() == host::Value::Kind::Double)) n = numberType(v.typeName());
    return numberText(v, *n);
  }
  case host::Value::Kind::String:
    return v.asString();
  case host::Value::Kind::Boolean:
    return v.asBoolean() ? "True" : "False";
  case host::Value::Kind::Color:
    return colorText(v.asColor());
  case host::Value::Kind::Object:
    break;
  // Nil and Nothing both show as "Nil".
  default:
    return "Nil";
  }
  if (convertsToString(o)) {
    const Operand s = callMethod(at, o, "Operator_Convert", {});
    // A Nil result from Operator_Convert shows as an empty String.
    return s.value.isNil() ? "" : s.value.asString();
  }
  // A class without a conversion to String shows its properties of the language's types.
  const host::ClassInfo* c = classOf(o);
  // An object with no host class information shows only its type name in angle brackets.
  if (!c) return "<" + o.type + ">";
  std::string shownText = c->name + "{";
  bool first = true;
  for (const host::PropertyInfo& p : c->properties) {
    if (!isScalarType(p.type)) continue;
    // Each property is read through member, so the host is actually called and can raise while the
    // text is built.
    shownText += (first ? "" : ", ") + p.name + "=" + text(at, member(at, o, p.name, {}, false));
    first = false;
  }
  return shownText + "}";
}

// Like findMethod but throwing: the ScriptError carries findMethod's reason at position at.
const host::MethodInfo& Runtime::resolve(Position at, const host::ClassInfo& c,
                                         const std::string& name, const std::vector<Operand>& args,
                                         bool assignable) const {
  std::string why;
  const host::MethodInfo* m = findMethod(host_, c, name, args, assignable, &why);
  if (!m) throw ScriptError(at, why);
  return *m;
}

Operand Runtime::invoke(Position at, const Operand& self, const host::MethodInfo& m,
                        const std::vector<Operand>& args) {
  // In checking mode nothing is called. A method with no result gives Nil, and any other gives a
  // sample of its declared result type.
  if (checking_)
    return m.declaration.result.empty() ? Operand{host::Value(), TypeId::Nil, nullptr}
                                        : sample(typed({}, m.declaration.result).type);
  const std::vector<host::Value> values = hostValues(host_, args);
  // Arguments are converted to host values before the Nil check, and the check raises
  // NilObjectException rather than passing a Nil receiver to the host.
  if (self.value.isNil())
    throw raised(at, "NilObjectException", m.declaration.name + " called on a Nil " + self.type);
  host::Value result;
  try {
    result = host_.invoke(self.value, m, values);
  } catch (const host::Error& e) {
    throw ScriptError(at, e.what());
  }
  settle(at, [&] { return self.type + "." + host::callShape(m.declaration.name, values); });
  if (m.declaration.result.empty()) return {host::Value(), TypeId::Nil, nullptr};
  return typed(std::move(result), m.declaration.result);
}

// The host asks stopper->due() through the callback, which keeps only the raw pointer. The Stopper
// must therefore outlive its use until it is replaced or cleared with nullptr.
void Runtime::setStopper(Stopper* stopper) {
  stopper_ = stopper;
  if (stopper)
    host_.setStopQuestion([stopper] { return stopper->due(); });
  else
    host_.setStopQuestion(nullptr);
}

// Does nothing when no Stopper is set.
void Runtime::pollStopper(Position at) const {
  if (stopper_) stopper_->poll(at);
}

// True whenever the host's last exception names a class.
bool Runtime::hostRaised() const {
  return !host_.lastException().empty();
}

// The message reads "<class> raised by <what>", with ": <message>" added when the host gave one. A
// known exception class is given its canonical name, and an unknown one keeps the host's name; the
// error number is always 0.
void Runtime::raiseFromHost(Position at, const std::string& what) const {
  const std::string& raisedClass = host_.lastException();
  // The exception carries the host's message, e.g. the reason a file could not be written.
  const std::string& message = host_.lastExceptionMessage();
  throw ScriptError(
      at, raisedClass + " raised by " + what + (message.empty() ? "" : ": " + message),
      std::make_shared<ExceptionObject>(ExceptionObject{
          isExceptionClass(raisedClass) ? exceptionClassNamed(raisedClass) : raisedClass, message,
          0, nullptr}));
}

} // namespace script
