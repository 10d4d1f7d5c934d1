// Xojo code's side: creating objects, calling methods by name with overload resolution,
// reading and assigning properties, and the exception a call leaves behind.
#include <algorithm>
#include <cstring>
#include <utility>

#include "native_call.h"
#include "state.h"

namespace host {

namespace {

// The object a member is used on: its handle, and the class its record names. receiverOf finds it
// once, and every reader and caller below takes it from there.
struct Receiver {
  REALobjectStruct* handle;
  const ClassInfo* cls;
};

// The object a member is used on: a live one of a class, or an Error.
Receiver receiverOf(Host::State& s, const Value& self, std::string_view member) {
  const std::string name(member);
  // Nil is checked before the kind, so a Nil receiver gets the NilObjectException text rather than
  // "not an object".
  if (self.isNil()) throw Error("NilObjectException: " + name + " used on Nil");
  if (!self.isObject()) throw Error(name + " used on " + self.describe() + ", not an object");
  // The lock is held only while the record is looked up. The guard releases it on each throw
  // below.
  std::lock_guard lock(s.mutex);
  ObjectRecord* r = s.liveObject(self.object(), name);
  if (!r) throw Error(name + " used on a dead object");
  // Arrays have object records too, but no class members to use.
  if (r->isArray()) throw Error(name + " used on an array");
  return {self.object(), r->cls};
}

const ClassInfo& classNamed(const Host& h, std::string_view name) {
  const ClassInfo* c = h.findClass(name);
  if (!c) throw Error("no class named " + std::string(name));
  return *c;
}

// Each method whose name matches. With assignable set, only those with a setter. byDeclarationOnly
// methods are left out, so a call by name never reaches them, while invoke takes a MethodInfo
// directly.
std::vector<const MethodInfo*> methodsNamed(const ClassInfo& c, std::string_view name,
                                            bool assignable = false) {
  std::vector<const MethodInfo*> found;
  for (const MethodInfo& m : c.methods)
    if (sameName(m.declaration.name, name) && (!assignable || m.setter) && !m.byDeclarationOnly)
      found.push_back(&m);
  return found;
}

// The overload of `candidates` that takes `args`, as the language picks it.
const MethodInfo& choose(const ClassInfo& c, std::string_view name,
                         const std::vector<const MethodInfo*>& candidates,
                         const std::vector<Value>& args,
                         const std::vector<std::string>& declaredClasses = {}) {
  // With no candidates, the message is built here, since resolveOverload would have no declaration
  // to take the name from.
  if (candidates.empty())
    throw Error(c.name + " has " + noMatchMessage(name, args, declaredClasses));
  std::vector<const Declaration*> declarations;
  for (const MethodInfo* m : candidates) declarations.push_back(&m->declaration);
  std::string error;
  // The index into declarations is also the index into candidates, because both were filled in the
  // same order.
  int chosen = resolveOverload(declarations, args, &error, declaredClasses);
  if (chosen < 0) throw Error(c.name + " has " + error);
  return *candidates[static_cast<size_t>(chosen)];
}

const PropertyInfo& propertyOf(const ClassInfo& c, std::string_view name) {
  for (const PropertyInfo& p : c.properties)
    if (sameName(p.name, name)) return p;
  throw Error(c.name + " has no property " + std::string(name));
}

char* dataOf(const Receiver& r) {
  return reinterpret_cast<char*>(r.handle) + r.cls->dataOffset;
}

// The host reads and writes stored properties itself, at their offset in the class data.
Value readStored(const Receiver& r, const PropertyInfo& p) {
  // p.param is the property's byte offset within the class data, which starts dataOffset bytes
  // into the object. memcpy reads the value whatever the alignment. Only Double and Integer
  // properties are stored this way.
  const char* at = dataOf(r) + p.param;
  switch (typeKind(p.type)) {
  case TypeKind::Double: {
    double d;
    std::memcpy(&d, at, sizeof d);
    return d;
  }
  case TypeKind::Integer: {
    XojoInteger i;
    std::memcpy(&i, at, sizeof i);
    return i;
  }
  default:
    throw Error(r.cls->name + "." + p.name + " is stored as " + p.type);
  }
}

void writeStored(const Receiver& r, const PropertyInfo& p, const Value& value) {
  char* at = dataOf(r) + p.param;
  switch (typeKind(p.type)) {
  case TypeKind::Double: {
    // set has already checked with requireConvertible that the value converts to the property
    // type.
    double d = doubleOf(value);
    std::memcpy(at, &d, sizeof d);
    return;
  }
  case TypeKind::Integer: {
    XojoInteger i = integerOf(value);
    std::memcpy(at, &i, sizeof i);
    return;
  }
  default:
    throw Error(r.cls->name + "." + p.name + " is stored as " + p.type);
  }
}

Value callMethod(REALobjectStruct* self, const MethodInfo& m, const std::vector<Value>& args) {
  NativeCall call(self);
  // params[i] is in range, because resolveOverload accepts only declarations with exactly
  // args.size() parameters.
  for (size_t i = 0; i < args.size(); ++i) call.add(args[i], m.declaration.params[i]);
  return call.run(m.function, m.declaration.result);
}

bool raisedOnThisThread(Host::State& s) {
  std::lock_guard lock(s.mutex);
  // operator[] adds an empty entry for a thread that has none, so such a thread reads as not
  // having raised.
  return s.exceptions[std::this_thread::get_id()].object != nullptr;
}

void requireConvertible(const Value& value, const std::string& type, const std::string& target) {
  // An empty type, as for a method without a result, takes no value. Otherwise the value must
  // convert as it would to a scalar or class parameter of that type.
  if (type.empty() || !conversionCost(value, Parameter{"value", type}))
    throw Error(target + " cannot take " + value.describe());
}

// Ends every call from Xojo code: the exception the call raised, if any, becomes
// lastException() and the host gives back its reference to it.
class ExceptionSettler {
public:
  explicit ExceptionSettler(Host::State& s) : s_(s) {}
  ExceptionSettler(const ExceptionSettler&) = delete;
  ExceptionSettler& operator=(const ExceptionSettler&) = delete;
  // Runs when a public call returns or throws, so a call ending in an Error still clears the
  // thread's pending exception. Class and message are copied under the lock, and both become ""
  // when nothing was raised.
  ~ExceptionSettler() {
    REALobjectStruct* raised;
    {
      std::lock_guard lock(s_.mutex);
      PendingException& p = s_.exceptions[std::this_thread::get_id()];
      raised = std::exchange(p.object, nullptr);
      const ObjectRecord* r = raised ? s_.objects.at(raised).get() : nullptr;
      p.lastClass = r ? r->className() : "";
      p.lastMessage = r ? messageOf(*r) : "";
    }
    // The reference is given back only after the lock is released.
    if (raised) releaseReference(raised, "RuntimeRaiseException");
  }

private:
  Host::State& s_;
};

} // namespace

Value Host::create(std::string_view cls, const std::vector<Value>& args,
                   const std::vector<std::string>& declaredClasses) {
  // Declared first, so it is destroyed last, after the constructor call and the other locals are
  // done.
  ExceptionSettler settler(*state_);
  const ClassInfo& c = classNamed(*this, cls);
  std::vector<const MethodInfo*> constructors = methodsNamed(c, "Constructor");
  // A class without constructors needs none for a bare New. With arguments, choose still runs so
  // that it reports "no constructor". The choice is made before instantiate, so a failed choice
  // creates no object.
  const MethodInfo* constructor =
      constructors.empty() && args.empty()
          ? nullptr
          : &choose(c, "Constructor", constructors, args, declaredClasses);
  Value made = Value::adopt(instantiate(c));
  if (constructor) callMethod(made.object(), *constructor, args);
  // If the constructor raised, Nil is returned, and the new object is not handed out.
  if (raisedOnThisThread(*state_)) return Value::nil(); // `New` did not complete
  return made;
}

Value Host::createInstance(std::string_view cls) {
  ExceptionSettler settler(*state_);
  // Makes an object without running any constructor.
  return Value::adopt(instantiate(classNamed(*this, cls)));
}

Value Host::call(const Value& self, std::string_view method, const std::vector<Value>& args) {
  ExceptionSettler settler(*state_);
  Receiver r = receiverOf(*state_, self, method);
  return callMethod(r.handle, choose(*r.cls, method, methodsNamed(*r.cls, method), args), args);
}

Value Host::invoke(const Value& self, const MethodInfo& method, const std::vector<Value>& args) {
  ExceptionSettler settler(*state_);
  Receiver r = receiverOf(*state_, self, method.declaration.name);
  // The MethodInfo must be one of the receiver class's own entries, compared by address. A
  // matching declaration from another class is refused.
  if (std::ranges::none_of(r.cls->methods, [&](const MethodInfo& m) { return &m == &method; }))
    throw Error(r.cls->name + " has no method " + method.declaration.text);
  // Even with one candidate, choose checks the arguments against it, and words a mismatch the same
  // way as call does.
  return callMethod(r.handle, choose(*r.cls, method.declaration.name, {&method}, args), args);
}

Value Host::get(const Value& self, std::string_view property) {
  ExceptionSettler settler(*state_);
  Receiver r = receiverOf(*state_, self, property);
  const PropertyInfo& p = propertyOf(*r.cls, property);
  // Stored properties are read from memory. Others call the getter with the property's param as an
  // integer argument.
  if (p.directGet()) return readStored(r, p);
  NativeCall call(r.handle);
  call.addInteger(p.param);
  return call.run(p.getter, p.type);
}

void Host::set(const Value& self, std::string_view property, const Value& value) {
  ExceptionSettler settler(*state_);
  Receiver r = receiverOf(*state_, self, property);
  const PropertyInfo& p = propertyOf(*r.cls, property);
  const std::string target = r.cls->name + "." + p.name;
  // Read-only is checked before the value, so a wrong value given to a read-only property reports
  // read-only.
  if (p.readOnly()) throw Error(target + " is read-only");
  requireConvertible(value, p.type, target);
  if (p.directSet()) return writeStored(r, p, value);
  NativeCall call(r.handle);
  call.addInteger(p.param);
  // The setter receives param first and then the value, as the getter in get receives param.
  call.add(value, p.type);
  call.run(p.setter, "");
}

void Host::assign(const Value& self, std::string_view method, const std::vector<Value>& args,
                  const Value& value) {
  ExceptionSettler settler(*state_);
  Receiver r = receiverOf(*state_, self, method);
  // Only methods with a setter take part in the overload choice.
  const MethodInfo& m = choose(*r.cls, method, methodsNamed(*r.cls, method, true), args);
  requireConvertible(value, m.declaration.result,
                     r.cls->name + "." + callShape(m.declaration.name, args));
  NativeCall call(r.handle);
  for (size_t i = 0; i < args.size(); ++i) call.add(args[i], m.declaration.params[i]);
  // The value goes after the arguments, typed as the chosen method's result.
  call.add(value, m.declaration.result);
  call.run(m.setter, "");
}

void* Host::classData(const Value& object) const {
  // No ExceptionSettler here, so the pending exception and lastException are left untouched.
  // Errors from receiverOf still propagate.
  Receiver r = receiverOf(*state_, object, "classData");
  return dataOf(r);
}

void Host::setStopQuestion(std::function<bool()> ask) {
  std::lock_guard lock(state_->mutex);
  state_->stopQuestion = std::move(ask);
}

const std::string& Host::lastException() const {
  std::lock_guard lock(state_->mutex);
  // The text is "" for a thread whose latest settled call raised nothing, or which has not made a
  // call yet.
  return state_->exceptions[std::this_thread::get_id()].lastClass;
}

const std::string& Host::lastExceptionMessage() const {
  std::lock_guard lock(state_->mutex);
  return state_->exceptions[std::this_thread::get_id()].lastMessage;
}

} // namespace host
