// The resolver: what it serves, what it counts, and how tests change its answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host_test_support.h"

using host::Host;

namespace {

// Fixture with no members of its own: each test calls start from PluginTest, and Host::resolve is
// called statically yet answers for the host that start returned, as the tests below rely on.
class Resolver : public testing_support::PluginTest {};

// An empty function whose address serves as an entry the host never serves itself, so a resolve
// result equal to it can only come from offerEntry.
void standIn() {}
// Returns the same address on every call, which lets tests compare what resolve gives with what
// was offered.
REALproc standInEntry() {
  return reinterpret_cast<REALproc>(&standIn);
}

// Every name listed must resolve to a non-null entry, while a name outside the set and a wrongly
// cased name must resolve to null.
TEST_F(Resolver, ServesEveryEntryThePluginsUse) {
  start({});
  const char* entries[] = {
      "RegisterPluginVersion",
      "PluginRegisterClass",
      "pluginObjectType",
      "CreateInstance",
      "PluginNewInstanceOfClass",
      "PluginGetPluginData",
      "REALGetRBVersion",
      "REALLockObject",
      "REALUnlockObject",
      "RuntimeRaiseException",
      "REALBuildString",
      "RuntimeAddString",
      "REALLockString",
      "REALUnlockString",
      "StringStr",
      "REALLoadGlobalMethod",
      "REALLoadObjectMethod",
      "RuntimeGraphicsDrawRect",
      "RuntimeGraphicsFillRect",
      "RuntimeGraphicsDrawLine",
      "graphicsDrawPolygon",
      "graphicsFillPolygon",
      "RuntimeArrayCreateSingleDimBoundedArray",
      "PluginDoubleArraySetProc",
      "PluginIntegerArraySetProc",
      "REALGetPropValueDouble",
  };
  // The name is streamed into the failure message so a missing entry is named, not just counted.
  for (const char* name : entries) EXPECT_NE(Host::resolve(name), nullptr) << name;
  EXPECT_EQ(Host::resolve("REALinRuntime"), nullptr);
  EXPECT_EQ(Host::resolve("createinstance"), nullptr) << "entry names are exact";
}

// Each resolve call is counted per name whether or not it finds an entry, and the log keeps the
// calls in order with repeats.
TEST_F(Resolver, CountsAndLogsEveryLookupMissesIncluded) {
  Host& h = start({});
  Host::resolve("CreateInstance");
  Host::resolve("NoSuchEntry");
  Host::resolve("CreateInstance");
  EXPECT_EQ(h.lookups("CreateInstance"), 2);
  EXPECT_EQ(h.lookups("NoSuchEntry"), 1);
  // A name never looked up counts 0 rather than failing.
  EXPECT_EQ(h.lookups("REALLockObject"), 0);
  EXPECT_EQ(h.lookupLog(),
            (std::vector<std::string>{"CreateInstance", "NoSuchEntry", "CreateInstance"}));
  // clearLookups empties both the counts and the log.
  h.clearLookups();
  EXPECT_EQ(h.lookups("CreateInstance"), 0);
  EXPECT_TRUE(h.lookupLog().empty());
}

// removeEntry hides the host's own entry, offerEntry installs another address under the name, and
// restoreEntry brings back the exact pointer seen before, held in own.
TEST_F(Resolver, EntriesCanBeRemovedReplacedAndRestored) {
  Host& h = start({});
  const REALproc own = Host::resolve("CreateInstance");
  h.removeEntry("CreateInstance");
  EXPECT_EQ(Host::resolve("CreateInstance"), nullptr);
  h.offerEntry("CreateInstance", standInEntry());
  EXPECT_EQ(Host::resolve("CreateInstance"), standInEntry());
  h.restoreEntry("CreateInstance");
  EXPECT_EQ(Host::resolve("CreateInstance"), own);

  // Offering also works for a name the host does not serve, and removing it afterwards makes it
  // resolve to null again.
  h.offerEntry("GetRBScriptResolver", standInEntry());
  EXPECT_EQ(Host::resolve("GetRBScriptResolver"), standInEntry()) << "new names can be offered";
  h.removeEntry("GetRBScriptResolver");
  EXPECT_EQ(Host::resolve("GetRBScriptResolver"), nullptr);
}

// Options carries the version: any value given is served back as a double, and nullopt leaves
// REALGetRBVersion unserved.
TEST_F(Resolver, VersionEntry) {
  using Version = double (*)();
  struct Case {
    std::optional<double> version;
    bool served;
  } cases[] = {{2019.0, true}, {2018.02, true}, {100.0, true}, {std::nullopt, false}};
  for (const Case& c : cases) {
    // Each start makes a fresh host, so the next lookup sees this case's version.
    start({}, host::Options{c.version});
    auto version = host_tests::entry<Version>("REALGetRBVersion");
    // ASSERT, not EXPECT: if an entry that should be served is missing, the test ends here.
    ASSERT_EQ(version != nullptr, c.served);
    if (version) {
      EXPECT_EQ(version(), *c.version);
    }
  }
  // start without options serves 2019.0; setVersion changes the answer on the running host, and
  // nullopt withdraws the entry.
  Host& h = start({});
  EXPECT_EQ(host_tests::entry<Version>("REALGetRBVersion")(), 2019.0) << "the default";
  h.setVersion(2007.02);
  EXPECT_EQ(host_tests::entry<Version>("REALGetRBVersion")(), 2007.02);
  h.setVersion(std::nullopt);
  EXPECT_EQ(Host::resolve("REALGetRBVersion"), nullptr);
}

// Methods are found by the parsed form of their declaration, so case, parameter names and spacing
// do not matter, while parameter types and the return type do.
TEST_F(Resolver, HostMethodsByDeclaration) {
  Host& h = start({});
  using LoadGlobal = REALproc (*)(void*, const char*);
  using LoadMethod = REALproc (*)(REALobjectStruct*, const char*);
  auto loadGlobal = host_tests::entry<LoadGlobal>("REALLoadGlobalMethod");
  auto loadMethod = host_tests::entry<LoadMethod>("REALLoadObjectMethod");
  const REALproc str = loadGlobal(nullptr, "Str(number as Double) as String");
  ASSERT_NE(str, nullptr);
  // "STR(value AS double) As String" differs only in case and parameter name, so it finds the same
  // proc.
  EXPECT_EQ(loadGlobal(nullptr, "STR(value AS double) As String"), str) << "by parsed form";
  EXPECT_NE(loadGlobal(nullptr, "LenB( s as string ) as integer"), nullptr);
  // An Integer parameter is a different declaration, and so is one with no return type, as in the
  // next line.
  EXPECT_EQ(loadGlobal(nullptr, "Str(number as Integer) as String"), nullptr);
  EXPECT_EQ(loadGlobal(nullptr, "Str(number as Double)"), nullptr);
  // Removal also matches by parsed form (here the parameter is named n) and takes away only Str,
  // so LenB is still found.
  h.removeGlobalMethod("Str(n as Double) as String");
  EXPECT_EQ(loadGlobal(nullptr, "Str(number as Double) as String"), nullptr);
  EXPECT_NE(loadGlobal(nullptr, "LenB( s as string ) as integer"), nullptr);

  host::Value g = h.newGraphics(), web = h.newWebGraphics();
  const char* drawRect = "DrawRect(x as Integer,y as Integer,width as Integer,height as Integer)";
  EXPECT_NE(loadMethod(web.object(), drawRect), nullptr);
  // This removes DrawRect from WebGraphics only; its lowercase names and other parameter names
  // still match the declaration.
  h.removeObjectMethod("WebGraphics", "drawrect(a as integer, b as integer, c as integer, "
                                      "d as integer)");
  EXPECT_EQ(loadMethod(web.object(), drawRect), nullptr);
  EXPECT_NE(loadMethod(g.object(), drawRect), nullptr) << "only the web graphics lost it";
  // Graphics serves no DrawOval, and a Xojo.Core.Point object serves no DrawRect.
  EXPECT_EQ(loadMethod(g.object(), "DrawOval(x as Integer,y as Integer)"), nullptr);
  EXPECT_EQ(loadMethod(h.newCoreObject("Xojo.Core.Point", {}).object(), drawRect), nullptr);
}

} // namespace
