/*
 * Raises host exceptions: each function makes an instance through a ClassRef, returns quietly when
 * the host cannot make one, raises it, then releases its own lock on it.
 */
#include "class_support.h"

namespace tl {

ClassRef gNilObjectExceptionRef("NilObjectException");

void raiseNilObjectException() {
  REALobjectStruct* error = gNilObjectExceptionRef.newInstance();
  if (!error) return;
  REALRaiseException(error); // the host keeps its own reference to the pending exception
  REALUnlockObject(error);
}

void raiseWithMessage(ClassRef& cls, const char* message) {
  REALobjectStruct* error = cls.newInstance();
  if (!error) return;
  // If the host cannot build the string, the exception is still raised, only without a Message.
  if (REALstringStruct* text =
          REALBuildString(message, static_cast<int>(plat::stringLength(message)))) {
    REALSetPropValueString(error, "Message", text);
    REALUnlockString(text);
  }
  REALRaiseException(error);
  REALUnlockObject(error);
}

} // namespace tl
