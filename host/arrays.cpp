// Host arrays of one dimension, as the plug-ins build point lists: created with a bound, filled
// through element setters handed out per array, released like any object. Arrays of objects
// come only from Xojo code (a PolygonF() argument, say): plug-ins read their bound and their
// elements, which stay the array's (a plug-in gets no reference of its own).
#include "native_call.h"
#include "state.h"

namespace host {

namespace {

// Plug-ins can create only double and integer arrays; the element count is upperBound + 1, so a
// bound of 4 gives five elements and a bound of -1 gives none.
REALarrayStruct* createArray(int32_t elementType, XojoInteger upperBound) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  if (elementType != kDoubleElements && elementType != kIntegerElements) {
    s.violation("RuntimeArrayCreateSingleDimBoundedArray: element type " +
                std::to_string(elementType));
    return nullptr;
  }
  // A bound of -1 is still accepted, because it is the bound of an empty array; anything lower is
  // reported and yields null.
  if (upperBound < -1) {
    s.violation("RuntimeArrayCreateSingleDimBoundedArray: upper bound " +
                std::to_string(upperBound));
    return nullptr;
  }
  // The array is an ordinary object record with array fields set on it, and its handle is what the
  // plug-in holds.
  ObjectRecord& a = s.newObject(nullptr, 0);
  a.elementType = elementType;
  a.elements.resize(static_cast<size_t>(upperBound + 1));
  return reinterpret_cast<REALarrayStruct*>(a.handle());
}

// The array if it is a live one of `elementType`; otherwise a violation by `user` and null.
ObjectRecord* arrayOf(Host::State& s, REALarrayStruct* array, int32_t elementType,
                      const char* user) {
  // A null from liveObject is passed through as it is; a live object that is not an array, or that
  // has another element type, is reported under the caller's name.
  ObjectRecord* a = s.liveObject(array, user);
  if (a && (!a->isArray() || a->elementType != elementType)) {
    s.violation(std::string(user) + ": a " + a->className() + " is no array of element type " +
                std::to_string(elementType));
    return nullptr;
  }
  return a;
}

// Each call checks the array again, because the setter takes the array as an argument and is not
// tied to the one it was handed out for.
template <int32_t ElementType, class Element>
void setElement(REALarrayStruct* array, Element value, XojoInteger index) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  ObjectRecord* a = arrayOf(s, array, ElementType, "array element setter");
  if (!a) return;
  // Valid indexes run from 0 to size - 1, so an array with upper bound 2 accepts 0, 1 and 2.
  if (index < 0 || static_cast<size_t>(index) >= a->elements.size())
    return s.violation("array element setter: index " + std::to_string(index) + " beyond " +
                       std::to_string(a->elements.size() - 1));
  a->elements[static_cast<size_t>(index)] = Value(value);
}

// The array is checked before the setter is handed out, but the setter returned is the same
// function for every array of that element type.
template <int32_t ElementType, class Element> REALproc setProc(REALarrayStruct* array) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  // The name is picked so that a violation names the entry point the plug-in actually called.
  const char* user =
      ElementType == kDoubleElements ? "PluginDoubleArraySetProc" : "PluginIntegerArraySetProc";
  if (!arrayOf(s, array, ElementType, user)) return nullptr;
  return TL_PROC((setElement<ElementType, Element>));
}

XojoInteger upperBound(REALarrayStruct* array) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  ObjectRecord* a = s.liveObject(array, "RuntimeUBound");
  if (!a) return 0;
  if (!a->isArray()) {
    s.violation("RuntimeUBound: a " + a->className() + " is no array");
    return 0;
  }
  // An empty array gives -1, the same as the bound it was created with.
  return static_cast<XojoInteger>(a->elements.size()) - 1;
}

REALobjectStruct* objectElement(REALarrayStruct* array, XojoInteger index) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  // Only arrays of objects can be read here; double and integer arrays are write-only through
  // these entries.
  ObjectRecord* a = arrayOf(s, array, kObjectElements, "array element getter");
  if (!a) return nullptr;
  if (index < 0 || static_cast<size_t>(index) >= a->elements.size()) {
    s.violation("array element getter: index " + std::to_string(index) + " beyond " +
                std::to_string(static_cast<XojoInteger>(a->elements.size()) - 1));
    return nullptr;
  }
  return a->elements[static_cast<size_t>(index)].object();
}

REALproc objectGetProc(REALarrayStruct* array) {
  Host::State& s = currentState();
  std::lock_guard lock(s.mutex);
  if (!arrayOf(s, array, kObjectElements, "PluginObjectArrayGetProc")) return nullptr;
  return TL_PROC(objectElement);
}

} // namespace

// Each runtime entry name is paired with the handler a plug-in gets when it looks that name up.
std::vector<Entry> arrayEntries() {
  return {
      {"RuntimeArrayCreateSingleDimBoundedArray", TL_PROC(createArray)},
      {"PluginDoubleArraySetProc", TL_PROC((setProc<kDoubleElements, double>))},
      {"PluginIntegerArraySetProc", TL_PROC((setProc<kIntegerElements, XojoInteger>))},
      {"RuntimeUBound", TL_PROC(upperBound)},
      {"PluginObjectArrayGetProc", TL_PROC(objectGetProc)},
  };
}

// Every element is converted or checked before the lock is taken and the record is made, so an
// Error thrown here leaves no half-built array behind.
Value Host::newArray(std::string_view elementType, const std::vector<Value>& elements) {
  const TypeKind kind = typeKind(elementType);
  std::vector<Value> converted;
  switch (kind) {
  case TypeKind::Double:
  case TypeKind::Integer:
    for (const Value& e : elements)
      converted.push_back(kind == TypeKind::Double ? Value(doubleOf(e)) : Value(integerOf(e)));
    break;
  case TypeKind::Class:
    if (!findClass(elementType)) throw Error("no host array of " + std::string(elementType));
    for (const Value& e : elements) {
      // For class arrays, nil is accepted, and so is any object whose type matches the element
      // type.
      if (!e.isNil() && !(e.isObject() && sameType(e.typeName(), elementType)))
        throw Error("a " + e.typeName() + " in an array of " + std::string(elementType));
      converted.push_back(e);
    }
    break;
  default:
    throw Error("no host array of " + std::string(elementType));
  }
  std::lock_guard lock(state_->mutex);
  ObjectRecord& a = state_->newObject(nullptr, 0);
  a.elementType = kind == TypeKind::Double    ? kDoubleElements
                  : kind == TypeKind::Integer ? kIntegerElements
                                              : kObjectElements;
  // The element class is recorded only for object arrays; number arrays rely on elementType alone.
  if (kind == TypeKind::Class) a.elementClass = std::string(elementType);
  a.elements = std::move(converted);
  return Value::adopt(a.handle());
}

} // namespace host
