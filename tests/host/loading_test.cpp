// Loading libraries, registering their classes, and unloading them with the host.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/library_loader.h"
#include "host_test_support.h"
#include "support/deliverables.h"

using host::Host;
using host::Value;
using host_tests::loadFixture;

namespace {

// Adds nothing to PluginTest: each test gets its Host from start(), whose list names deliverables
// to load, as the vector test below passes one and these pass none.
class Loading : public testing_support::PluginTest {};

TEST_F(Loading, RegistersTheFixturesClassesFromTheirRecords) {
  Host& h = start({});
  loadFixture(h);
  // A library that was never loaded reports version 0 rather than failing.
  EXPECT_EQ(h.announcedVersion("HostFixture"), 13);
  EXPECT_EQ(h.announcedVersion("Tessaline1"), 0) << "not loaded";

  // Classes come back in the order the fixture's records registered them, Probe before Token.
  std::vector<const host::ClassInfo*> order = h.registrationOrder();
  ASSERT_EQ(order.size(), 2u);
  const host::ClassInfo& probe = *order[0];
  EXPECT_EQ(probe.name, "Probe");
  EXPECT_EQ(order[1]->name, "Token");
  EXPECT_EQ(probe.library, "HostFixture");
  EXPECT_EQ(probe.dataOffset, 48);
  // The host both keeps the offset of Probe's data in its own ClassInfo and stores the same 48
  // into the plug-in's class record, so the plug-in's code can reach its data.
  EXPECT_EQ(probe.record->dataOffset, 48) << "written into the plug-in's record";
  EXPECT_EQ(probe.methods.size(), 18u);
  EXPECT_EQ(probe.methods[1].declaration.params[1].type, "Integer");
  EXPECT_NE(probe.methods[15].setter, nullptr) << "Slot is assignable";
  ASSERT_EQ(probe.properties.size(), 6u);
  EXPECT_TRUE(probe.properties[0].directGet() && probe.properties[0].directSet());
  EXPECT_TRUE(probe.properties[2].readOnly());
  EXPECT_EQ(probe.properties[3].param, 10);

  // Lookup by name ignores case and returns the same ClassInfo object, not a copy.
  EXPECT_EQ(h.findClass("pRoBe"), &probe) << "class names ignore case";
  const host::ClassInfo* graphics = h.findClass("Graphics");
  ASSERT_NE(graphics, nullptr);
  // Graphics is a class of the host itself: it has no plug-in record and an empty library name,
  // yet findClass still finds it.
  EXPECT_EQ(graphics->record, nullptr);
  EXPECT_EQ(graphics->library, "");
  EXPECT_EQ(h.findClass("Nope"), nullptr);
  // Symbols are looked up within one named library, so the right name under the wrong library
  // gives null.
  EXPECT_NE(h.symbol("HostFixture", "fixtureConstructed"), nullptr);
  EXPECT_EQ(h.symbol("HostFixture", "noSuchSymbol"), nullptr);
  EXPECT_EQ(h.symbol("Elsewhere", "fixtureConstructed"), nullptr);
}

TEST_F(Loading, ClassReferencesForPluginAndHostClasses) {
  Host& h = start({});
  loadFixture(h);
  // The class reference the plug-in entry hands out is the host's ClassInfo pointer itself, so it
  // can be compared straight with findClass for plug-in and host classes in any case of spelling.
  auto objectType = host_tests::entry<REALclassRefStruct* (*)(const char*)>("pluginObjectType");
  for (const char* name : {"Probe", "TOKEN", "Graphics", "WebGraphics", "NilObjectException",
                           "Xojo.Core.Point", "Xojo.Core.Size", "Xojo.Core.Rect"})
    EXPECT_EQ(reinterpret_cast<const host::ClassInfo*>(objectType(name)), h.findClass(name))
        << name;
  // PointF belongs to no loaded library here, so its reference is null.
  EXPECT_EQ(objectType("PointF"), nullptr);
}

TEST_F(Loading, FailuresToLoad) {
  Host& h = start({});
  EXPECT_THROW(h.loadFrom("/nonexistent/Library.so", "Library"), std::runtime_error);
  EXPECT_THROW(h.load("NoSuchDeliverable"), std::runtime_error);
  loadFixture(h);
  // Loading the same library a second time in one host throws instead of registering its classes
  // twice.
  EXPECT_THROW(loadFixture(h), std::runtime_error) << "a library is loaded once";
}

// Sets an environment variable of this process, or removes it (null).
void setEnvironment(const char* name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name, value ? value : ""); // an empty value removes it
#else
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
#endif
}

TEST(PluginPath, TheEnvironmentOverridesTheBuildsDirectory) {
  // getenv's pointer may not survive the setenv calls below, so its text is copied into restore
  // first.
  const char* saved = std::getenv("TESSALINE_PLUGIN_DIR");
  const std::string restore = saved ? saved : "";
  const std::string file = std::string("Tessaline3") + host::loader::kSuffix;
  setEnvironment("TESSALINE_PLUGIN_DIR", nullptr);
  EXPECT_TRUE(Host::pluginPath("Tessaline3").ends_with("/plugins/" + file))
      << Host::pluginPath("Tessaline3");
  setEnvironment("TESSALINE_PLUGIN_DIR", "/opt/plugins");
  EXPECT_EQ(Host::pluginPath("Tessaline3"), "/opt/plugins/" + file);
  // Puts the variable back as it was, removing it again if it was unset at the start.
  setEnvironment("TESSALINE_PLUGIN_DIR", saved ? restore.c_str() : nullptr);
}

// Destroying the host unloads its libraries: a new host loads them with every lazily bound
// entry and every global of the library back at its start.
TEST_F(Loading, EachHostLoadsLibrariesAfresh) {
  // The second round only passes if the first host's library was unloaded, so its counter and its
  // bound entries start over.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Host& h = start({});
    loadFixture(h);
    auto* constructed =
        static_cast<const std::atomic<int>*>(h.symbol("HostFixture", "fixtureConstructed"));
    ASSERT_NE(constructed, nullptr);
    // Nothing is constructed by loading alone; the count rises to 1 only with the Probe made
    // below, and the two Wrap calls add nothing.
    EXPECT_EQ(constructed->load(), 0);
    Value probe = h.create("Probe");
    EXPECT_EQ(h.call(probe, "Wrap", {"x"}).asString(), "<x>");
    EXPECT_EQ(h.call(probe, "Wrap", {"y"}).asString(), "<y>");
    EXPECT_EQ(constructed->load(), 1);
    // Two Wrap calls bind RuntimeAddString once, so the host counts one lookup per load, not per
    // call.
    EXPECT_EQ(h.lookups("RuntimeAddString"), 1) << "bound again after the reload";
  }
}

// The host destroys objects still alive at its end, running their class destructors while the
// libraries are loaded; what those destructors give back is no misuse.
REALproc gHostUnlock = nullptr;
// Counts each unlock the plug-in makes through the entry it was given, then forwards to the host's
// own unlock saved in gHostUnlock.
int gUnlocks = 0;
void countingUnlock(REALobjectStruct* object) {
  ++gUnlocks;
  reinterpret_cast<void (*)(REALobjectStruct*)>(gHostUnlock)(object);
}

TEST(Teardown, DestroysObjectsStillAlive) {
  auto h = std::make_unique<Host>();
  // Read before offerEntry replaces the entry, so gHostUnlock holds the host's own function and
  // countingUnlock does not forward to itself.
  gHostUnlock = Host::resolve("REALUnlockObject");
  gUnlocks = 0;
  // Offered before loadFixture so that the library binds the counting entry.
  h->offerEntry("REALUnlockObject", reinterpret_cast<REALproc>(&countingUnlock));
  loadFixture(*h);
  {
    Value keeper = h->create("Probe"), kept = h->create("Probe");
    // keeper holds a reference to kept, so kept stays alive as long as keeper does.
    h->call(keeper, "Keep", {kept});
    // An extra lock through the plug-in entry keeps keeper alive once both Values are released at
    // the end of the scope, leaving two live objects.
    host_tests::entry<void (*)(REALobjectStruct*)>("REALLockObject")(keeper.object());
  }
  EXPECT_EQ(h->liveObjects(), 2u);
  // Releasing the Values went through the host directly, not through the offered entry, so nothing
  // has been counted yet.
  EXPECT_EQ(gUnlocks, 0);
  h.reset();
  // Resetting the host destroys keeper while the library is still loaded, and its destructor
  // unlocks kept once through the counting entry.
  EXPECT_EQ(gUnlocks, 1) << "the keeper's destructor gave back its reference";
}

// The product's vector class, as a check that the host serves a real deliverable.
TEST_F(Loading, ServesABuiltVectorDeliverable) {
  std::vector<testing_support::Deliverable> vectors = testing_support::builtVectorDeliverables();
  // The test depends on a built vector deliverable and is skipped when there is none.
  if (vectors.empty()) GTEST_SKIP() << "no vector deliverable built";
  Host& h = start({vectors[0].name.c_str()});
  Value v = h.create("VectorF_3D", {3, 4, 0});
  // (3, 4, 0) has length sqrt(9 + 16) = 5.
  EXPECT_EQ(h.call(v, "Length").asDouble(), 5.0);
  Value sum = h.call(v, "Operator_Add", {h.get(v, "Clone")});
  // v plus its clone is (6, 8, 0), so y is 8.
  EXPECT_EQ(h.get(sum, "y").asDouble(), 8.0);
  // Adding nil returns nil and leaves NilObjectException as the host's last exception, rather than
  // throwing in C++.
  EXPECT_TRUE(h.call(v, "Operator_Add", {Value::nil()}).isNil());
  EXPECT_EQ(h.lastException(), "NilObjectException");
}

} // namespace
