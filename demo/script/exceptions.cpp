#include "exceptions.h"

#include "lexer.h"

namespace script {

namespace {

struct ExceptionClass {
  const char* name;
  const char* parent; // "" for the root
};

constexpr const char* kRoot = "RuntimeException";

constexpr ExceptionClass kClasses[] = {
    {"RuntimeException", ""},         {"NilObjectException", kRoot},
    {"OutOfBoundsException", kRoot},  {"DivisionByZeroException", kRoot},
    {"IOException", kRoot},           {"InvalidArgumentException", kRoot},
    {"OutOfMemoryException", kRoot},  {"StackOverflowException", kRoot},
    {"TypeMismatchException", kRoot}, {"UnsupportedOperationException", kRoot},
    {"KeyNotFoundException", kRoot},  {"IllegalCastException", kRoot},
};

const ExceptionClass* classNamed(std::string_view name) {
  for (const ExceptionClass& c : kClasses)
    if (sameName(c.name, name)) return &c;
  return nullptr;
}

} // namespace

std::string exceptionClassNamed(std::string_view name) {
  const ExceptionClass* c = classNamed(name);
  return c ? c->name : "";
}

bool isExceptionClass(std::string_view name) {
  return classNamed(name) != nullptr;
}

bool descendsFrom(std::string_view cls, std::string_view ancestor) {
  const ExceptionClass* c = classNamed(cls);
  if (!c) return sameName(cls, ancestor) || sameName(ancestor, kRoot);
  for (; c; c = *c->parent ? classNamed(c->parent) : nullptr)
    if (sameName(c->name, ancestor)) return true;
  return false;
}

Operand newException(Runtime& rt, Position at, const std::string& cls,
                     const std::vector<Operand>& args) {
  if (args.size() > 2)
    throw ScriptError(at, cls + " has no constructor taking " + std::to_string(args.size()) +
                              " arguments; it takes a message and an error number");
  auto made = std::make_shared<ExceptionObject>(ExceptionObject{exceptionClassNamed(cls), "", 0});
  if (!args.empty()) made->message = rt.convert(at, args[0], TypeId::String).value.asString();
  if (args.size() > 1)
    made->errorNumber = rt.convert(at, args[1], TypeId::Integer).value.asInteger();
  std::string type = made->cls;
  return Operand(host::Value::nil(), std::move(type), nullptr, std::move(made));
}

std::optional<Operand> exceptionMember(Position at, const Operand& self, const std::string& name,
                                       const std::vector<Operand>& args) {
  if (!isExceptionClass(self.type)) return std::nullopt;
  const bool message = sameName(name, "Message");
  if (!message && !sameName(name, "ErrorNumber"))
    throw ScriptError(at, self.type + " has no property or method " + name);
  if (!args.empty()) throw ScriptError(at, self.type + "." + name + " is a property");
  if (!self.exception)
    throw raised(at, "NilObjectException", name + " read from a Nil " + self.type);
  if (message) return Operand::of(host::Value(self.exception->message));
  return Operand::of(host::Value(self.exception->errorNumber));
}

bool assignExceptionMember(Runtime& rt, Position at, const Operand& self, const std::string& name,
                           const Operand& value, Position valueAt) {
  if (!isExceptionClass(self.type)) return false;
  const bool message = sameName(name, "Message");
  if (!message && !sameName(name, "ErrorNumber"))
    throw ScriptError(at, self.type + " has no property or method " + name);
  const Operand v = rt.convert(valueAt, value, message ? TypeId::String : TypeId::Integer);
  if (!self.exception)
    throw raised(at, "NilObjectException", name + " assigned on a Nil " + self.type);
  if (message)
    self.exception->message = v.value.asString();
  else
    self.exception->errorNumber = v.value.asInteger();
  return true;
}

} // namespace script
