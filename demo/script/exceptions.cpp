/*
 * Keeps a fixed table of the runner's exception classes, each naming its parent, and answers
 * questions by name against it: the class's own spelling, whether a name is one, and ancestry
 * found by walking parent links. An exception is an ExceptionObject view; when its object is set,
 * it stands for an object of a script class that inherits one, and Message and ErrorNumber live in
 * that object's first two fields. exceptionDefinition parses script text for a class so that
 * script classes can inherit it. Member reads and writes consult the object when there is one, and
 * otherwise the view.
 */
#include "exceptions.h"

#include "classes.h"
#include "lexer.h"
#include "parser.h"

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

// A linear search of the table matching by sameName, so any spelling finds the entry; null when
// none matches.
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
  // A class outside the table counts as itself and as RuntimeException only: with "PluginError",
  // an ancestor of RuntimeException gives true and an ancestor of IOException gives false.
  if (!c) return sameName(cls, ancestor) || sameName(ancestor, kRoot);
  // The root's empty parent ends the walk. For IOException against RuntimeException, IOException
  // fails to match, then its parent RuntimeException matches, giving true.
  for (; c; c = *c->parent ? classNamed(c->parent) : nullptr)
    if (sameName(c->name, ancestor)) return true;
  return false;
}

bool isExceptionType(const Runtime& rt, const std::string& type) {
  if (isExceptionClass(type)) return true;
  const ScriptClass* c = rt.classes().find(type);
  return c && c->descendsFrom(kRoot);
}

bool isExceptionObject(const Operand& o) {
  return o.instance && o.instance->cls && o.instance->cls->descendsFrom(kRoot);
}

bool exceptionIsA(const ExceptionObject& e, std::string_view type) {
  // With an object, the script class's own ancestry decides, so a Catch of that script class can
  // match as well as one of the exception class it inherits.
  return e.object ? e.object->cls->descendsFrom(type) : descendsFrom(e.cls, type);
}

std::shared_ptr<const ClassDefinition> exceptionDefinition(std::string_view name) {
  const ExceptionClass* c = classNamed(name);
  if (!c) return nullptr;
  // Written as a script would write it, so that its Constructor runs as any method does: New
  // takes what New RuntimeException takes, and a subclass's Constructor calls it through Super.
  // Its body names the properties without Me, which in it would be typed as the language's
  // class, which the runner keeps apart.
  const std::string text =
      *c->parent ? std::string("Class ") + c->name + "\n  Inherits " + c->parent + "\nEnd Class\n"
                 : std::string("Class ") + c->name +
                       "\n"
                       "  Var Message As String\n"
                       "  Var ErrorNumber As Integer\n"
                       "  Sub Constructor(msg As String = \"\", number As Integer = 0)\n"
                       "    Message = msg\n"
                       "    ErrorNumber = number\n"
                       "  End Sub\n"
                       "End Class\n";
  // The text always holds exactly one class, so the first parsed class is the one built.
  return parse(text).classes.at(0);
}

std::shared_ptr<ExceptionObject> exceptionView(const std::shared_ptr<Instance>& object) {
  // Copies the fields as they are now; later assignments to the object do not reach this view.
  return std::make_shared<ExceptionObject>(
      ExceptionObject{object->cls->name, object->fields[kMessageField].value.value.asString(),
                      object->fields[kErrorNumberField].value.value.asInteger(), object});
}

Operand viewedObject(const ExceptionObject& view) {
  return {host::Value::nil(), view.object->cls->name, nullptr, nullptr, nullptr, view.object};
}

Operand newException(Runtime& rt, Position at, const std::string& cls,
                     const std::vector<Operand>& args) {
  if (args.size() > 2)
    throw ScriptError(at, cls + " has no constructor taking " + std::to_string(args.size()) +
                              " arguments; it takes a message and an error number");
  // The stored class is the table's spelling, whatever case the caller wrote.
  auto made =
      std::make_shared<ExceptionObject>(ExceptionObject{exceptionClassNamed(cls), "", 0, nullptr});
  // Each argument is converted in turn; a failed conversion throws before any object is returned.
  if (!args.empty()) made->message = rt.convert(at, args[0], TypeId::String).value.asString();
  if (args.size() > 1)
    made->errorNumber = rt.convert(at, args[1], TypeId::Integer).value.asInteger();
  std::string type = made->cls;
  return Operand(host::Value::nil(), std::move(type), nullptr, std::move(made));
}

std::optional<Operand> exceptionMember(Position at, const Operand& self, const std::string& name,
                                       const std::vector<Operand>& args) {
  // nullopt lets the caller go on to other kinds of members for types that are not exception
  // classes.
  if (!isExceptionClass(self.type)) return std::nullopt;
  const bool message = sameName(name, "Message");
  if (!message && !sameName(name, "ErrorNumber"))
    throw ScriptError(at, self.type + " has no property or method " + name);
  if (!args.empty()) throw ScriptError(at, self.type + "." + name + " is a property");
  // Checked after the name and the argument count, so a wrong name on Nil reports that error, not
  // NilObjectException.
  if (!self.exception)
    throw raised(at, "NilObjectException", name + " read from a Nil " + self.type);
  // The object's field is read first, because a method of the script class may have assigned it
  // directly.
  if (const std::shared_ptr<Instance>& object = self.exception->object)
    return object->fields[message ? kMessageField : kErrorNumberField].value;
  if (message) return Operand::of(host::Value(self.exception->message));
  return Operand::of(host::Value(self.exception->errorNumber));
}

bool assignExceptionMember(Runtime& rt, Position at, const Operand& self, const std::string& name,
                           const Operand& value, Position valueAt) {
  if (!isExceptionClass(self.type)) return false;
  const bool message = sameName(name, "Message");
  if (!message && !sameName(name, "ErrorNumber"))
    throw ScriptError(at, self.type + " has no property or method " + name);
  // Conversion comes before the Nil check, so a bad value is reported even on a Nil exception.
  const Operand v = rt.convert(valueAt, value, message ? TypeId::String : TypeId::Integer);
  if (!self.exception)
    throw raised(at, "NilObjectException", name + " assigned on a Nil " + self.type);
  if (message)
    self.exception->message = v.value.asString();
  else
    self.exception->errorNumber = v.value.asInteger();
  // Both the view and the object are written, so that both read paths in exceptionMember see the
  // new value.
  if (const std::shared_ptr<Instance>& object = self.exception->object)
    object->fields[message ? kMessageField : kErrorNumberField].value = v;
  return true;
}

} // namespace script
