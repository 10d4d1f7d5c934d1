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

} // namespace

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
  for (const char* name : {"NilObjectException", "IOException", "InvalidArgumentException",
                           "OutOfBoundsException", "OutOfMemoryException"})
    classes.push_back({name, {}, message});
  return classes;
}

} // namespace host
