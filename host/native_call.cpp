/*
 * Builds and makes a single libffi call from Xojo-typed Values. The constructor pushes the
 * instance pointer; each add converts one Value to its declared type and pushes an ffi_type with a
 * Cell holding the converted value, so types_ and cells_ grow in step. run prepares a call
 * interface over those types, calls the function and turns the raw result back into a Value.
 * Strings made for String arguments are kept in temporaries_ and given back only by the
 * destructor, so they live through run.
 */
#include "native_call.h"

#include "../bridge/platform.h"

namespace host {

namespace {

ffi_type* integerType() {
  // The ffi type must have XojoInteger's width, 32 or 64 bits by platform, or every later argument
  // would be read from the wrong place.
  return sizeof(XojoInteger) == 8 ? &ffi_type_sint64 : &ffi_type_sint32;
}

ffi_type* ffiTypeOf(std::string_view type) {
  // An empty type is a method with no result, as run receives it.
  if (type.empty()) return &ffi_type_void;
  switch (typeKind(type)) {
  case TypeKind::Double:
    return &ffi_type_double;
  case TypeKind::Integer:
    return integerType();
  case TypeKind::Boolean:
    return &ffi_type_uint8;
  case TypeKind::Color:
    return &ffi_type_uint32;
  case TypeKind::String:
  case TypeKind::Class:
    return &ffi_type_pointer;
  }
  return &ffi_type_void;
}

} // namespace

double doubleOf(const Value& v) {
  return v.kind() == Value::Kind::Integer ? static_cast<double>(v.asInteger()) : v.asDouble();
}

XojoInteger integerOf(const Value& v) {
  return v.kind() == Value::Kind::Double ? plat::saturatingTrunc<XojoInteger>(v.asDouble())
                                         : v.asInteger();
}

NativeCall::NativeCall(REALobjectStruct* instance) {
  push(&ffi_type_pointer, {.pointer = instance});
}

NativeCall::~NativeCall() {
  for (REALstringStruct* s : temporaries_) Host::current().unlockString(s);
}

void NativeCall::push(ffi_type* type, Cell cell) {
  types_.push_back(type);
  cells_.push_back(cell);
}

void NativeCall::add(const Value& value, std::string_view type) {
  switch (typeKind(type)) {
  case TypeKind::Double:
    return push(&ffi_type_double, {.number = doubleOf(value)});
  case TypeKind::Integer:
    return addInteger(integerOf(value));
  case TypeKind::Boolean:
    return push(&ffi_type_uint8, {.boolean = value.asBoolean()});
  case TypeKind::Color:
    return push(&ffi_type_uint32, {.color = value.asColor()});
  case TypeKind::String: {
    // The host string carries one reference for the call, given back by the destructor after run.
    REALstringStruct* s = Host::current().newString(value.asString());
    temporaries_.push_back(s);
    return push(&ffi_type_pointer, {.pointer = s});
  }
  case TypeKind::Class:
    return push(&ffi_type_pointer, {.pointer = value.object()});
  }
}

void NativeCall::add(const Value& value, const Parameter& param) {
  // An array parameter passes the host array's handle whatever its element type.
  if (param.array) return push(&ffi_type_pointer, {.pointer = value.object()});
  add(value, param.type);
}

void NativeCall::addInteger(XojoInteger value) {
  push(integerType(), {.integer = value});
}

Value NativeCall::run(REALproc function, std::string_view resultType) {
  std::vector<void*> values;
  // libffi takes the address of each argument's storage; cells_ is not touched again before
  // ffi_call, so these addresses stay valid.
  for (Cell& c : cells_) values.push_back(&c);
  ffi_cif cif;
  if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(types_.size()),
                   ffiTypeOf(resultType), types_.data()) != FFI_OK)
    throw Error("libffi cannot prepare a call returning \"" + std::string(resultType) + "\"");
  // Integral results come back widened to a whole ffi_arg.
  union {
    ffi_arg word;
    ffi_sarg signedWord;
    double number;
    void* pointer;
  } result{};
  ffi_call(&cif, function, &result, values.data());

  if (resultType.empty()) return Value();
  switch (typeKind(resultType)) {
  case TypeKind::Double:
    return Value(result.number);
  case TypeKind::Integer:
    // Reading the signed word keeps the sign: an Integer of -1 comes back as -1, not as a large
    // unsigned word.
    return Value(static_cast<XojoInteger>(result.signedWord));
  case TypeKind::Boolean:
    // Only the low byte is read, matching the uint8 return type given to libffi.
    return Value(static_cast<uint8_t>(result.word) != 0);
  case TypeKind::Color:
    return Value::color(static_cast<uint32_t>(result.word));
  case TypeKind::String: {
    auto* s = static_cast<REALstringStruct*>(result.pointer);
    if (!s) return Value::nil();
    // The bytes are copied into the Value before the returned string's reference is given back.
    Value text(Host::text(s));
    Host::current().unlockString(s);
    return text;
  }
  case TypeKind::Class:
    return Value::adopt(static_cast<REALobjectStruct*>(result.pointer));
  }
  return Value();
}

} // namespace host
