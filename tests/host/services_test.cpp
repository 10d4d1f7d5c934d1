// The host's services called as a plug-in calls them: strings, global methods, arrays, drawing
// on graphics objects, and Double properties by name.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "host_test_support.h"

using host::Host;
using host::Value;
using host_tests::entry;
using host_tests::StringOp;

namespace {

using BuildString = REALstringStruct* (*)(const char*, int);
using AddString = REALstringStruct* (*)(REALstringStruct*, REALstringStruct*);
using LoadGlobal = REALproc (*)(void*, const char*);
using LoadMethod = REALproc (*)(REALobjectStruct*, const char*);
using CreateArray = REALarrayStruct* (*)(int32_t, XojoInteger);
using SetProc = REALproc (*)(REALarrayStruct*);
using SetDouble = void (*)(REALarrayStruct*, double, XojoInteger);
using SetInteger = void (*)(REALarrayStruct*, XojoInteger, XojoInteger);
using Unlock = void (*)(REALobjectStruct*);

// Starts a default host before each test, so host() is ready in every test body.
class Services : public testing_support::PluginTest {
protected:
  void SetUp() override { start({}); }
};

// Strings are counted byte sequences: embedded NULs and multibyte UTF-8 stay as bytes, a null
// string acts as empty, and lock and unlock adjust a reference count.
TEST_F(Services, StringsAreCountedByteStrings) {
  auto build = entry<BuildString>("REALBuildString");
  auto add = entry<AddString>("RuntimeAddString");
  auto lock = entry<StringOp>("REALLockString");
  auto unlock = entry<StringOp>("REALUnlockString");

  // Passing a length of 3 keeps the embedded NUL, so "a\0b" is three bytes.
  REALstringStruct* a = build("a\0b", 3);
  REALstringStruct* e = host().newString("\xC3\xA9");
  REALstringStruct* empty = build(nullptr, 0);
  // Each add builds a new string of the left bytes followed by the right: 3 + 2 gives 5 bytes.
  REALstringStruct* joined = add(a, e);
  EXPECT_EQ(Host::text(joined), std::string("a\0b\xC3\xA9", 5));
  EXPECT_EQ(Host::text(empty), "");
  REALstringStruct* withNull = add(nullptr, a);
  EXPECT_EQ(Host::text(withNull), std::string("a\0b", 3)) << "a null string is empty";
  // Five strings are live (a, e, empty, joined and withNull), because add never reuses an operand.
  EXPECT_EQ(host().liveStrings(), 5u);

  // A lock followed by an unlock leaves the count where building set it, so a stays readable.
  lock(a);
  unlock(a);
  EXPECT_EQ(Host::text(a), std::string("a\0b", 3)) << "one reference left";
  // After the four unlocks only joined remains, and its unchanged text shows that it holds its own
  // copy of the bytes.
  for (REALstringStruct* s : {a, e, empty, withNull}) unlock(s);
  EXPECT_EQ(host().liveStrings(), 1u);
  EXPECT_EQ(Host::text(joined), std::string("a\0b\xC3\xA9", 5)) << "a copy of its parts";
  unlock(joined);
}

// The declared Str method and the legacy StringStr entry must give the same text: seven
// significant digits in printf style, and INF, -INF or NAN (with the NaN sign dropped) for
// non-finite numbers.
TEST_F(Services, StrFormatsAsPrintfSevenDigitsAndXojoNonFiniteNumbers) {
  auto load = entry<LoadGlobal>("REALLoadGlobalMethod");
  using Str = REALstringStruct* (*)(double);
  auto str = reinterpret_cast<Str>(load(nullptr, "Str(number as Double) as String"));
  auto legacy = entry<Str>("StringStr");
  struct Case {
    double number;
    const char* text;
  } cases[] = {
      {1.5, "1.5"},
      {-2, "-2"},
      {0.1 + 0.2, "0.3"},
      {1e7, "1e+07"},
      {-0.0, "-0"},
      {1234567, "1234567"},
      {123456789, "1.234568e+08"},
      {1.0 / 3, "0.3333333"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const Case& c : cases) {
    for (Str format : {str, legacy}) {
      REALstringStruct* s = format(c.number);
      EXPECT_EQ(Host::text(s), c.text);
      // Each call returns a new string, which is unlocked here so that none stays live.
      host().unlockString(s);
    }
  }
}

// LenB counts bytes, not characters: "h\xC3\xA9llo" gives 6, the embedded NUL counts, and a null
// string gives 0.
TEST_F(Services, LenBCountsBytes) {
  using LenB = XojoInteger (*)(REALstringStruct*);
  auto lenB = reinterpret_cast<LenB>(
      entry<LoadGlobal>("REALLoadGlobalMethod")(nullptr, "LenB( s as string ) as integer"));
  for (std::string text :
       {std::string(""), std::string("abc"), std::string("h\xC3\xA9llo"), std::string("a\0b", 3)}) {
    REALstringStruct* s = host().newString(text);
    EXPECT_EQ(lenB(s), static_cast<XojoInteger>(text.size()));
    host().unlockString(s);
  }
  EXPECT_EQ(lenB(nullptr), 0) << "a null string is empty";
}

// Every drawing method of Graphics and WebGraphics records the call on the object it was
// loaded from.
TEST_F(Services, GraphicsMethodsRecordTheirCalls) {
  using FourIntegers =
      void (*)(REALobjectStruct*, XojoInteger, XojoInteger, XojoInteger, XojoInteger);
  using FourDoubles = void (*)(REALobjectStruct*, double, double, double, double);
  const char* integerMethods[] = {
      "DrawRect(x as Integer,y as Integer,width as Integer,height as Integer)",
      "FillRect(x as Integer,y as Integer,width as Integer,height as Integer)",
      "DrawLine(x1 as Integer,y1 as Integer,x2 as Integer,y2 as Integer)",
  };
  // The same method names with Double parameters load different procs from the Integer ones.
  const char* doubleMethods[] = {
      "DrawRect(x as Double,y as Double,width as Double,height as Double)",
      "FillRect(x as Double,y as Double,width as Double,height as Double)",
      "DrawLine(x1 as Double,y1 as Double,x2 as Double,y2 as Double)",
  };
  auto load = entry<LoadMethod>("REALLoadObjectMethod");
  // The largest XojoInteger checks that arguments are recorded without narrowing.
  const XojoInteger big = std::numeric_limits<XojoInteger>::max();
  // Both classes run the same checks, and the log is cleared for each so that it holds only that
  // object's six calls.
  for (Value g : {host().newGraphics(), host().newWebGraphics()}) {
    host().clearDrawLog();
    for (const char* d : integerMethods)
      reinterpret_cast<FourIntegers>(load(g.object(), d))(g.object(), -1, 2, big, 0);
    for (const char* d : doubleMethods)
      reinterpret_cast<FourDoubles>(load(g.object(), d))(g.object(), 0.5, -1.5, 1e300, 0);
    const std::vector<host::DrawCall>& log = host().drawLog();
    ASSERT_EQ(log.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      const host::DrawCall& call = log[i];
      EXPECT_EQ(call.target, g.typeName());
      // The recorded declaration is the exact string passed to load, so entries 0 to 2 match
      // integerMethods and 3 to 5 match doubleMethods[i - 3].
      EXPECT_EQ(call.declaration, i < 3 ? integerMethods[i] : doubleMethods[i - 3]);
      std::vector<std::string> args;
      // Each argument is described as its type name and value, for example "Integer -1" or "Double
      // 1e+300".
      for (const Value& a : call.args) args.push_back(a.typeName() + " " + a.describe());
      const std::vector<std::string> integers = {"Integer -1", "Integer 2",
                                                 "Integer " + std::to_string(big), "Integer 0"};
      const std::vector<std::string> doubles = {"Double 0.5", "Double -1.5", "Double 1e+300",
                                                "Double 0"};
      EXPECT_EQ(args, i < 3 ? integers : doubles);
      // Calls other than polygons record no array.
      EXPECT_TRUE(call.array.empty());
    }
  }
}

// A point array as the product builds it: element 0 never set.
TEST_F(Services, PolygonsRecordTheirPointArrays) {
  using Polygon = void (*)(REALobjectStruct*, REALarrayStruct*);
  auto create = entry<CreateArray>("RuntimeArrayCreateSingleDimBoundedArray");
  auto doubles = entry<SetProc>("PluginDoubleArraySetProc");
  auto integers = entry<SetProc>("PluginIntegerArraySetProc");
  auto unlock = entry<Unlock>("REALUnlockObject");
  auto load = entry<LoadMethod>("REALLoadObjectMethod");

  // A type code of 2 and an upper bound of 4 give five elements, 0 to 4. The setter takes (array,
  // value, index), so elements 0 and 3 stay unset and read as "Nothing".
  REALarrayStruct* d = create(2, 4);
  auto setDouble = reinterpret_cast<SetDouble>(doubles(d));
  setDouble(d, 1.5, 1);
  setDouble(d, -2.5, 2);
  setDouble(d, 3, 4);
  // Type 11 with an upper bound of 2 gives three elements, of which only index 2 is set, to 7.
  REALarrayStruct* i = create(11, 2);
  reinterpret_cast<SetInteger>(integers(i))(i, 7, 2);
  // An upper bound of -1 gives an empty array, recorded with no contents.
  REALarrayStruct* none = create(2, -1);

  Value g = host().newGraphics();
  struct Case {
    const char* method; // a declaration, or the name of a legacy entry
    REALarrayStruct* points;
    std::vector<std::string> contents;
    int type;
  } cases[] = {
      {"DrawPolygon(point() as Double)", d, {"Nothing", "1.5", "-2.5", "Nothing", "3"}, 2},
      {"FillPolygon(point() as Double)", d, {"Nothing", "1.5", "-2.5", "Nothing", "3"}, 2},
      {"DrawPolygon(point() as Integer)", i, {"Nothing", "Nothing", "7"}, 11},
      {"FillPolygon(point() as Integer)", none, {}, 2},
      {"graphicsDrawPolygon", i, {"Nothing", "Nothing", "7"}, 11},
      {"graphicsFillPolygon", d, {"Nothing", "1.5", "-2.5", "Nothing", "3"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    host().clearDrawLog();
    // A name without "(" is a legacy entry resolved directly; anything else is a declaration
    // loaded from the Graphics object.
    auto draw = reinterpret_cast<Polygon>(std::string(c.method).find('(') == std::string::npos
                                              ? Host::resolve(c.method)
                                              : load(g.object(), c.method));
    draw(g.object(), c.points);
    ASSERT_EQ(host().drawLog().size(), 1u);
    const host::DrawCall& call = host().drawLog()[0];
    EXPECT_EQ(call.target, "Graphics");
    EXPECT_EQ(call.declaration, c.method);
    EXPECT_TRUE(call.args.empty());
    std::vector<std::string> contents;
    for (const Value& v : call.array) contents.push_back(v.describe());
    EXPECT_EQ(contents, c.contents);
    // The recorded arrayType is the type code given at creation: 2 for the Double array and 11 for
    // the Integer array.
    EXPECT_EQ(call.arrayType, c.type);
  }
  // Arrays count as live host objects and are freed through REALUnlockObject once cast, which
  // leaves only the graphics object.
  EXPECT_EQ(host().liveObjects(), 4u) << "three arrays and the graphics object";
  for (REALarrayStruct* a : {d, i, none}) unlock(reinterpret_cast<REALobjectStruct*>(a));
  EXPECT_EQ(host().liveObjects(), 1u);
}

// Arrays of objects come from Xojo code: a plug-in reads their bound and their elements, which
// stay the array's, and the array keeps its objects alive until it goes.
TEST_F(Services, ArraysOfObjectsAreReadWhereTheyAre) {
  using UBound = XojoInteger (*)(REALarrayStruct*);
  using GetObject = REALobjectStruct* (*)(REALarrayStruct*, XojoInteger);
  auto ubound = entry<UBound>("RuntimeUBound");
  auto objects = entry<SetProc>("PluginObjectArrayGetProc");
  const size_t before = host().liveObjects();
  {
    Value first = host().newGraphics(), second = host().newGraphics();
    // The type name is the class followed by "()", and the upper bound of three elements is 2.
    const Value held = host().newArray("Graphics", {first, Value::nil(), second});
    auto* array = reinterpret_cast<REALarrayStruct*>(held.object());
    EXPECT_EQ(held.typeName(), "Graphics()");
    EXPECT_EQ(ubound(array), 2);
    auto get = reinterpret_cast<GetObject>(objects(array));
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get(array, 0), first.object());
    // A nil element reads back as nullptr.
    EXPECT_EQ(get(array, 1), nullptr);
    EXPECT_EQ(get(array, 2), second.object());

    first = Value();
    // Releasing first leaves it alive because the array holds it, so the extra objects are first,
    // second and the array itself.
    EXPECT_EQ(host().liveObjects(), before + 3) << "the array keeps its first object";
    const Value empty = host().newArray("Graphics", {});
    EXPECT_EQ(ubound(reinterpret_cast<REALarrayStruct*>(empty.object())), -1);
    // An element that is not of the array's class, or a class the host lacks, throws host::Error.
    EXPECT_THROW(host().newArray("Graphics", {1.5}), host::Error);
    EXPECT_THROW(host().newArray("NoSuchClass", {}), host::Error);
  }
  // Once the scope's Values are gone, the array and the objects it held are freed, and the count
  // returns to before.
  EXPECT_EQ(host().liveObjects(), before);
}

// Legacy entries record their own name as the declaration and the object's class as the target,
// and the Integer arguments keep their sign.
TEST_F(Services, LegacyDrawingEntries) {
  using FourIntegers =
      void (*)(REALobjectStruct*, XojoInteger, XojoInteger, XojoInteger, XojoInteger);
  Value g = host().newWebGraphics();
  for (const char* name :
       {"RuntimeGraphicsDrawRect", "RuntimeGraphicsFillRect", "RuntimeGraphicsDrawLine"}) {
    host().clearDrawLog();
    entry<FourIntegers>(name)(g.object(), 1, 2, 3, -4);
    ASSERT_EQ(host().drawLog().size(), 1u);
    const host::DrawCall& call = host().drawLog()[0];
    EXPECT_EQ(call.target, "WebGraphics");
    EXPECT_EQ(call.declaration, name);
    ASSERT_EQ(call.args.size(), 4u);
    EXPECT_EQ(call.args[3].asInteger(), -4);
  }
}

// REALGetPropValueDouble returns 1 and writes out only for a stored Double property, matched
// without regard to case ("y" finds Y). For a missing, Integer or computed property it returns 0
// and leaves out untouched.
TEST_F(Services, DoublePropertiesByName) {
  using GetDouble = XojoInteger (*)(REALobjectStruct*, const char*, double*);
  auto get = entry<GetDouble>("REALGetPropValueDouble");
  Value point = host().newCoreObject("Xojo.Core.Point", {{"X", 1.5}, {"Y", -2}});
  // loading the fixture's classes makes the Probe class available to create.
  host_tests::loadFixture(host());
  Value probe = host().create("Probe", {2.5, 3});
  struct Case {
    const Value& object;
    const char* name;
    XojoInteger found;
    double value;
  } cases[] = {
      {point, "X", 1, 1.5},      {point, "y", 1, -2},     {point, "Z", 0, 99},
      {probe, "Number", 1, 2.5}, {probe, "Count", 0, 99}, // an Integer
      {probe, "Scaled", 0, 99},                           // computed, not stored
  };
  for (const Case& c : cases) {
    // out starts at 99 so that a miss shows it was left unwritten.
    double out = 99;
    EXPECT_EQ(get(c.object.object(), c.name, &out), c.found) << c.name;
    EXPECT_EQ(out, c.value) << c.name;
  }
  // newCoreObject accepts only the host's own classes, so the fixture class Probe throws.
  EXPECT_THROW(host().newCoreObject("Probe", {}), host::Error) << "not a host class";
}

} // namespace
