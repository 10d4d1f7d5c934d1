// VectorF_3D: a mutable three-dimensional vector of doubles.
#include "vector.h"

namespace vector {
// Newly made vectors are requested through this class reference. It is looked up by this name,
// which matches the name given to TL_CLASS below.
tl::ClassRef gVectorRef("VectorF_3D");
}

namespace {

using namespace vector;
using geo::Arithmetic;

// Returns a reference into the instance's data block, so assigning through it changes the object
// in place. The operators read their operand (rval or v) through it as well.
VectorF_3DData& self(REALobjectStruct* instance) {
  return vectorData(instance);
}

// A new vector holding `value`, or nil when the host cannot make one.
REALobjectStruct* newVector(const VectorF_3DData& value) {
  // The host may return nil. The value is copied only into an object that exists, and a nil result
  // passes straight back to the caller of the operator.
  REALobjectStruct* result = gVectorRef.newInstance();
  if (result) self(result) = value;
  return result;
}

// With no arguments, a new VectorF_3D starts at the origin, (0, 0, 0).
void VectorF_3D_Constructor1(REALobjectStruct* instance) {
  self(instance) = {0.0, 0.0, 0.0};
}

void VectorF_3D_Constructor2(REALobjectStruct* instance, double x, double y, double z) {
  self(instance) = {x, y, z};
}

// Does the same assignment as Constructor2, on an object that already exists.
void VectorF_3D_Set(REALobjectStruct* instance, double x, double y, double z) {
  self(instance) = {x, y, z};
}

void VectorF_3D_Abs(REALobjectStruct* instance) {
  // s aliases the data block, and the whole result is assigned back at once, so x, y and z change
  // together. Abs, Clamp, Scale and Normalize all follow this pattern.
  VectorF_3DData& s = self(instance);
  s = geo::absolute(s);
}

void VectorF_3D_Clamp(REALobjectStruct* instance, double minimum, double maximum) {
  VectorF_3DData& s = self(instance);
  s = geo::clamp(s, minimum, maximum);
}

void VectorF_3D_Scale(REALobjectStruct* instance, double factor) {
  VectorF_3DData& s = self(instance);
  s = geo::scaled(s, factor);
}

void VectorF_3D_Normalize(REALobjectStruct* instance) {
  VectorF_3DData& s = self(instance);
  // Normalize, Angle, Length, Distance, Pitch, Yew and Roll are the operations that pass
  // kArithmetic. Their sums of products therefore follow the build's flavour from vector.h.
  s = geo::normalized<kArithmetic>(s);
}

REALobjectStruct* VectorF_3D_Add(REALobjectStruct* instance, REALobjectStruct* rval) {
  // A nil operand yields nil instead of a vector, and neither object is changed. Subtract,
  // Multiply and Divide do the same.
  if (tl::isNil(rval)) return nullptr;
  return newVector(geo::add(self(instance), self(rval)));
}

REALobjectStruct* VectorF_3D_Subtract(REALobjectStruct* instance, REALobjectStruct* rval) {
  if (tl::isNil(rval)) return nullptr;
  return newVector(geo::subtract(self(instance), self(rval)));
}

REALobjectStruct* VectorF_3D_Multiply(REALobjectStruct* instance, REALobjectStruct* rval) {
  if (tl::isNil(rval)) return nullptr;
  // Vector times vector goes to geo::multiply. The Double overload below goes to geo::scaled, the
  // same call Scale makes in place.
  return newVector(geo::multiply(self(instance), self(rval)));
}

// There is no nil check because the operand is a Double.
REALobjectStruct* VectorF_3D_Multiply2(REALobjectStruct* instance, double rval) {
  return newVector(geo::scaled(self(instance), rval));
}

REALobjectStruct* VectorF_3D_Divide(REALobjectStruct* instance, REALobjectStruct* rval) {
  if (tl::isNil(rval)) return nullptr;
  return newVector(geo::divide(self(instance), self(rval)));
}

REALobjectStruct* VectorF_3D_Negate(REALobjectStruct* instance) {
  return newVector(geo::negate(self(instance)));
}

double VectorF_3D_Angle(REALobjectStruct* instance, REALobjectStruct* v) {
  // A nil argument gives 0.0 rather than an error, as it does in Distance below.
  if (tl::isNil(v)) return 0.0;
  return geo::angle<kArithmetic>(self(instance), self(v));
}

bool VectorF_3D_Equal(REALobjectStruct* instance, REALobjectStruct* v) {
  // A nil argument always gives false.
  if (tl::isNil(v)) return false;
  return geo::equal(self(instance), self(v));
}

double VectorF_3D_Length(REALobjectStruct* instance) {
  return geo::length<kArithmetic>(self(instance));
}

double VectorF_3D_Distance(REALobjectStruct* instance, REALobjectStruct* v) {
  if (tl::isNil(v)) return 0.0;
  return geo::distance<kArithmetic>(self(instance), self(v));
}

XojoInteger VectorF_3D_Compare(REALobjectStruct* instance, REALobjectStruct* rval) {
  // A nil operand compares as 0.
  if (tl::isNil(rval)) return 0;
  return geo::compare(self(instance), self(rval));
}

double VectorF_3D_Pitch(REALobjectStruct* instance) {
  return geo::pitch<kArithmetic>(self(instance));
}

double VectorF_3D_Yew(REALobjectStruct* instance) {
  return geo::yaw<kArithmetic>(self(instance));
}

double VectorF_3D_Roll(REALobjectStruct* instance) {
  return geo::roll<kArithmetic>(self(instance));
}

// A bit-for-bit copy: NaN payloads and signed zeros survive.
REALobjectStruct* getVectorClone(REALobjectStruct* instance, XojoInteger) {
  return newVector(self(instance));
}

// x, y and z are direct properties at byte offsets 0, 8 and 16, one double apart. Clone runs
// getVectorClone on every read, so each read returns a new object.
REALproperty VectorProperties[] = {
    TL_DIRECT_PROPERTY("x", "Double", 0),
    TL_DIRECT_PROPERTY("y", "Double", 8),
    TL_DIRECT_PROPERTY("z", "Double", 16),
    TL_READONLY_PROPERTY("Clone", "VectorF_3D", getVectorClone),
};

// Each entry binds a function to the declaration the host shows. The two Operator_Multiply entries
// are overloads told apart only by their parameter type.
REALmethodDefinition VectorMethods[] = {
    TL_METHOD(VectorF_3D_Constructor1, "Constructor()"),
    TL_METHOD(VectorF_3D_Constructor2, "Constructor(x as Double,y as Double,z as Double)"),
    TL_METHOD(VectorF_3D_Abs, "Abs()"),
    TL_METHOD(VectorF_3D_Clamp, "Clamp(minimum as Double, maximum as Double)"),
    TL_METHOD(VectorF_3D_Set, "Set(x as Double,y as Double,z as Double)"),
    TL_METHOD(VectorF_3D_Scale, "Scale(factor as Double)"),
    TL_METHOD(VectorF_3D_Add, "Operator_Add(rval as VectorF_3D) as VectorF_3D"),
    TL_METHOD(VectorF_3D_Subtract, "Operator_Subtract(rval as VectorF_3D) as VectorF_3D"),
    TL_METHOD(VectorF_3D_Multiply, "Operator_Multiply(rval as VectorF_3D) as VectorF_3D"),
    TL_METHOD(VectorF_3D_Multiply2, "Operator_Multiply(rval as Double) as VectorF_3D"),
    TL_METHOD(VectorF_3D_Divide, "Operator_Divide(rval as VectorF_3D) as VectorF_3D"),
    TL_METHOD(VectorF_3D_Negate, "Operator_Negate() as VectorF_3D"),
    TL_METHOD(VectorF_3D_Angle, "Angle(v as VectorF_3D) as Double"),
    TL_METHOD(VectorF_3D_Equal, "Equal(v as VectorF_3D) as Boolean"),
    TL_METHOD(VectorF_3D_Length, "Length() as Double"),
    TL_METHOD(VectorF_3D_Normalize, "Normalize()"),
    TL_METHOD(VectorF_3D_Distance, "Distance(v as VectorF_3D) as Double"),
    TL_METHOD(VectorF_3D_Compare, "Operator_Compare(rval as VectorF_3D) as Integer"),
    TL_METHOD(VectorF_3D_Pitch, "Pitch() as Double"),
    TL_METHOD(VectorF_3D_Yew, "Yew() as Double"),
    TL_METHOD(VectorF_3D_Roll, "Roll() as Double"),
};

} // namespace

namespace vector {
// PluginEntry registers this definition, and vectorData checks objects against it through
// tl::dataOf.
REALclassDefinition VectorF_3DClass =
    TL_CLASS("VectorF_3D", VectorF_3DData, nullptr, nullptr, VectorProperties, VectorMethods);
}
