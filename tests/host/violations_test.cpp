// Misuse of the host by plug-in code is recorded, never a crash: stale, foreign and null handles,
// references given back twice, data asked of the wrong class, declarations that do not parse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host_test_support.h"

using host::Host;
using host::Value;
using host_tests::entry;
using host_tests::ObjectOp;
using host_tests::StringOp;

namespace {

// A handle to an object that has already died.
REALobjectStruct* deadProbe(Host& h) {
  // The Value made by create is a temporary that goes at the end of this statement, and with it
  // the reference, so the handle returned outlives its object.
  return h.create("Probe").object();
}
REALstringStruct* deadString(Host& h) {
  // newString hands out one reference, and unlockString gives it back, so the returned handle is
  // already dead.
  REALstringStruct* s = h.newString("gone");
  h.unlockString(s);
  return s;
}
// The array comes from the runtime's own creation entry, with upperBound as the last valid index.
// An element type the host does not know gives nullptr and a recorded violation.
REALarrayStruct* array(int32_t type, XojoInteger upperBound) {
  using Create = REALarrayStruct* (*)(int32_t, XojoInteger);
  return entry<Create>("RuntimeArrayCreateSingleDimBoundedArray")(type, upperBound);
}
void release(REALarrayStruct* a) {
  // An array handle is given back through the object release entry.
  entry<ObjectOp>("REALUnlockObject")(reinterpret_cast<REALobjectStruct*>(a));
}
REALclassRefStruct* classRef(const char* name) {
  // The class reference is looked up by class name through pluginObjectType.
  return entry<REALclassRefStruct* (*)(const char*)>("pluginObjectType")(name);
}

// Each case runs in a fresh host with the fixture loaded. Afterwards, the recorded violations must
// match the listed ones in number, each beginning with the listed text. No object or string may be
// left alive, so a misuse neither crashes nor leaks.
TEST(Violations, AreRecordedAndHarmless) {
  struct Case {
    const char* misuse;
    std::function<void(Host&)> act;
    std::vector<std::string> recorded; // how each recorded violation begins
  } cases[] = {
      {"release a dead object",
       [](Host& h) { entry<ObjectOp>("REALUnlockObject")(deadProbe(h)); },
       {"REALUnlockObject: a dead Probe"}},
      {"retain a dead object",
       [](Host& h) { entry<ObjectOp>("REALLockObject")(deadProbe(h)); },
       {"REALLockObject: a dead Probe"}},
      {"release null",
       [](Host&) { entry<ObjectOp>("REALUnlockObject")(nullptr); },
       {"REALUnlockObject: a null object"}},
      {"release a foreign handle",
       [](Host&) {
         // The address of a local double is a pointer the host never handed out.
         double notAnObject = 0;
         entry<ObjectOp>("REALUnlockObject")(reinterpret_cast<REALobjectStruct*>(&notAnObject));
       },
       {"REALUnlockObject: not an object of the host"}},
      {"raise a dead object",
       [](Host& h) { entry<ObjectOp>("RuntimeRaiseException")(deadProbe(h)); },
       {"RuntimeRaiseException: a dead Probe"}},
      {"data of another class",
       [](Host& h) {
         using GetData = void* (*)(REALobjectStruct*, REALclassRefStruct*);
         // A live Token, asked for Probe data, gives nullptr rather than data of the wrong class.
         Value token = h.create("Token", {1});
         EXPECT_EQ(entry<GetData>("PluginGetPluginData")(token.object(), classRef("Probe")),
                   nullptr);
       },
       {"PluginGetPluginData: Probe data asked of a Token"}},
      {"data of a dead object",
       [](Host& h) {
         using GetData = void* (*)(REALobjectStruct*, REALclassRefStruct*);
         EXPECT_EQ(entry<GetData>("PluginGetPluginData")(deadProbe(h), classRef("Probe")), nullptr);
       },
       {"PluginGetPluginData: a dead Probe"}},
      {"an instance of no class",
       [](Host&) {
         using Create = REALobjectStruct* (*)(REALclassRefStruct*);
         // A null class reference makes no instance.
         EXPECT_EQ(entry<Create>("CreateInstance")(nullptr), nullptr);
       },
       {"CreateInstance: not a class reference of the host"}},
      {"release a dead string",
       [](Host& h) { entry<StringOp>("REALUnlockString")(deadString(h)); },
       {"REALUnlockString: a dead string"}},
      {"append a dead string",
       [](Host& h) {
         using Add = REALstringStruct* (*)(REALstringStruct*, REALstringStruct*);
         // With a null first string and a dead second one, the result is nullptr.
         EXPECT_EQ(entry<Add>("RuntimeAddString")(nullptr, deadString(h)), nullptr);
       },
       {"RuntimeAddString: a dead string"}},
      {"set beyond the bound",
       [](Host&) {
         using SetProc = REALproc (*)(REALarrayStruct*);
         using Set = void (*)(REALarrayStruct*, XojoInteger, XojoInteger);
         REALarrayStruct* a = array(11, 2);
         // The setter takes the value before the index, so this call stores 5 at index 3, one past
         // the upper bound of 2, and the write is refused.
         auto set = reinterpret_cast<Set>(entry<SetProc>("PluginIntegerArraySetProc")(a));
         set(a, 5, 3);
         release(a);
       },
       {"array element setter: index 3 beyond 2"}},
      {"a Double setter for Integers",
       [](Host&) {
         using SetProc = REALproc (*)(REALarrayStruct*);
         REALarrayStruct* a = array(11, 2);
         // A Double setter is refused for an Integer array: nullptr comes back instead of a
         // function.
         EXPECT_EQ(entry<SetProc>("PluginDoubleArraySetProc")(a), nullptr);
         release(a);
       },
       {"PluginDoubleArraySetProc: a Integer() is no array of element type 2"}},
      {"get beyond the bound",
       [](Host& h) {
         using GetProc = REALproc (*)(REALarrayStruct*);
         using Get = REALobjectStruct* (*)(REALarrayStruct*, XojoInteger);
         // A one-element array has an upper bound of 0, so index 1 lies beyond it and the getter
         // gives nullptr.
         const Value a = h.newArray("Probe", {h.create("Probe")});
         auto* held = reinterpret_cast<REALarrayStruct*>(a.object());
         auto get = reinterpret_cast<Get>(entry<GetProc>("PluginObjectArrayGetProc")(held));
         EXPECT_EQ(get(held, 1), nullptr);
       },
       {"array element getter: index 1 beyond 0"}},
      {"objects of an array of Doubles",
       [](Host&) {
         using GetProc = REALproc (*)(REALarrayStruct*);
         REALarrayStruct* a = array(2, 2);
         // Asking for an object getter on an array of Doubles gives nullptr.
         EXPECT_EQ(entry<GetProc>("PluginObjectArrayGetProc")(a), nullptr);
         release(a);
       },
       {"PluginObjectArrayGetProc: a Double() is no array of element type 16"}},
      {"an array of an unknown type",
       [](Host&) { EXPECT_EQ(array(5, 2), nullptr); },
       {"RuntimeArrayCreateSingleDimBoundedArray: element type 5"}},
      {"a method of a dead graphics object",
       [](Host& h) {
         using Load = REALproc (*)(REALobjectStruct*, const char*);
         // The graphics Value is a temporary, so g is dead before the method is looked up.
         REALobjectStruct* g = h.newGraphics().object();
         EXPECT_EQ(entry<Load>("REALLoadObjectMethod")(g, "DrawPolygon(point() as Integer)"),
                   nullptr);
       },
       {"REALLoadObjectMethod: a dead Graphics"}},
      {"draw on a dead graphics object",
       [](Host& h) {
         using Load = REALproc (*)(REALobjectStruct*, const char*);
         using Line = void (*)(REALobjectStruct*, double, double, double, double);
         Value g = h.newGraphics();
         // The method is loaded while the object is alive; the handle is kept and the Value
         // dropped before the call. The call through the stale handle must leave the draw log
         // empty.
         auto line = reinterpret_cast<Line>(entry<Load>("REALLoadObjectMethod")(
             g.object(), "DrawLine(x1 as Double,y1 as Double,x2 as Double,y2 as Double)"));
         REALobjectStruct* stale = g.object();
         g = Value();
         line(stale, 1, 2, 3, 4);
         EXPECT_TRUE(h.drawLog().empty());
       },
       {"DrawLine(x1 as Double,y1 as Double,x2 as Double,y2 as Double): a dead Graphics"}},
      {"draw on an object that is no graphics",
       [](Host& h) {
         using Rect =
             void (*)(REALobjectStruct*, XojoInteger, XojoInteger, XojoInteger, XojoInteger);
         Value p = h.create("Probe");
         // A live Probe passed to a graphics drawing entry is recorded as no graphics object.
         entry<Rect>("RuntimeGraphicsDrawRect")(p.object(), 1, 2, 3, 4);
       },
       {"RuntimeGraphicsDrawRect: a Probe is no graphics object"}},
      {"an unparsable global method",
       [](Host&) {
         using Load = REALproc (*)(void*, const char*);
         // The missing closing parenthesis makes the declaration fail to parse, so no function
         // comes back.
         EXPECT_EQ(entry<Load>("REALLoadGlobalMethod")(nullptr, "Str(number as Double"), nullptr);
       },
       {"REALLoadGlobalMethod: \"Str(number as Double\" does not parse"}},
      {"call through a stale handle",
       [](Host& h) {
         // The adopted dead handle makes the call throw host::Error, and the calling method and
         // the Value each record a violation of their own.
         Value stale = Value::adopt(deadProbe(h));
         EXPECT_THROW(h.call(stale, "Half", {1.0}), host::Error);
       },
       {"Half: a dead Probe", "Value: a dead Probe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.misuse);
    Host h;
    host_tests::loadFixture(h);
    c.act(h);
    // The violations are copied once and compared in order.
    std::vector<std::string> recorded = h.violations();
    ASSERT_EQ(recorded.size(), c.recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i)
      EXPECT_TRUE(recorded[i].starts_with(c.recorded[i])) << recorded[i];
    // Every handle the case created must be gone by now.
    EXPECT_EQ(h.liveObjects(), 0u);
    EXPECT_EQ(h.liveStrings(), 0u);
  }
}

TEST(Violations, UnparsableDeclarationsAreLeftOut) {
  Host h;
  h.offerEntry("FixtureRegistersBroken", reinterpret_cast<REALproc>(&deadProbe));
  host_tests::loadFixture(h);
  // Broken is still registered.
  const host::ClassInfo* broken = h.findClass("Broken");
  ASSERT_NE(broken, nullptr);
  // Only the declaration that parses is kept.
  ASSERT_EQ(broken->methods.size(), 1u);
  EXPECT_EQ(broken->methods[0].declaration.text, "Fine()");
  ASSERT_EQ(h.violations().size(), 1u);
  // The offset counts from the start of the declaration: index 11 of "Broken(x as)" is the closing
  // parenthesis, where a type should follow as.
  EXPECT_EQ(h.violations()[0], "PluginRegisterClass: Broken declares \"Broken(x as)\", which does "
                               "not parse: expected a parameter type at offset 11");
}

// A library whose classes are already registered by another: the first registration stands.
TEST(Violations, ClassesRegisteredTwice) {
  Host h;
  host_tests::loadFixture(h);
  // The same fixture library is loaded a second time through another registration entry.
  h.loadFrom(HOST_FIXTURE_PATH, "SameFixtureAgain");
  // The duplicates add nothing: two registrations remain.
  EXPECT_EQ(h.registrationOrder().size(), 2u);
  // Each duplicate class is recorded once, naming the library whose registration stands.
  EXPECT_EQ(h.violations(), (std::vector<std::string>{
                                "PluginRegisterClass: Probe is already registered by HostFixture",
                                "PluginRegisterClass: Token is already registered by HostFixture",
                            }));
}

} // namespace
