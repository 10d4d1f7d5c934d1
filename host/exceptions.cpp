// The host's exception classes. Plug-ins raise them through "RuntimeRaiseException"; the host's
// own methods raise them with a message, which Xojo code reads as Message.
#include "state.h"

namespace host {

namespace {

struct ExceptionMessage : HostData {
  explicit ExceptionMessage(std::string text) : text(std::move(text)) {}
  std::string text;
};

REALstringStruct* getMessage(REALobjectStruct* exception, XojoInteger) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  ObjectRecord* r = s.liveObject(exception, "Message");
  return s.newString(r ? messageOf(*r) : "");
}

// "REALSetPropValueString": a plug-in that raises an exception gives it its message this way.
// Only the Message of the host's exceptions can be set; the answer (a 32-bit truth value) is 1
// when it was.
int32_t setPropValueString(REALobjectStruct* object, const char* name, REALstringStruct* value) {
  std::string text;
  {
    Host::State& s = currentState();
    std::lock_guard lock(s.mutex);
    ObjectRecord* r = s.liveObject(object, "REALSetPropValueString");
    StringRecord* v = value ? s.liveString(value, "REALSetPropValueString") : nullptr;
    if (!r || !r->cls || !name || std::string_view(name) != "Message" ||
        !isExceptionClass(r->cls->name))
      return 0;
    if (v) text = v->bytes;
  }
  attach(object, std::make_unique<ExceptionMessage>(std::move(text)));
  return 1;
}

const char* const kExceptionClasses[] = {"NilObjectException", "IOException",
                                         "InvalidArgumentException", "OutOfBoundsException",
                                         "OutOfMemoryException"};

} // namespace

bool isExceptionClass(std::string_view name) {
  for (const char* c : kExceptionClasses)
    if (name == c) return true;
  return false;
}

std::vector<Entry> exceptionEntries() {
  return {{"REALSetPropValueString", TL_PROC(setPropValueString)}};
}

std::string messageOf(const ObjectRecord& exception) {
  auto* m = dynamic_cast<const ExceptionMessage*>(exception.hostData.get());
  return m ? m->text : "";
}

void raiseHostException(std::string_view cls, std::string message) {
  REALobjectStruct* exception = instantiateHostClass(cls);
  attach(exception, std::make_unique<ExceptionMessage>(std::move(message)));
  raiseException(exception);
  releaseReference(exception, "raiseHostException");
}

std::vector<HostClass> exceptionClasses() {
  const std::vector<HostProperty> message = {{"Message", "String", TL_PROC(getMessage)}};
  std::vector<HostClass> classes;
  for (const char* name : kExceptionClasses) classes.push_back({name, {}, message});
  return classes;
}

} // namespace host
