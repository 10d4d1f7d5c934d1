// Start-up of Tessaline1 across host versions: what it looks up, which class tables it
// declares, and in which order it registers its classes.
#include <map>
#include <set>

#include "planar_test.h"

using namespace planar_testing;

namespace {

constexpr const char* kStr = "Str(number as Double) as String";

struct Gate {
  const char* name;
  std::optional<double> version; // nullopt: the host has no version entry
  bool legacyDrawing;            // legacy drawing entries bound at start-up
  bool xojoCore;                 // the conversions from Xojo.Core types declared
};

const Gate kGates[] = {
    {"NoVersion", std::nullopt, true, false}, {"V2007_02", 2007.02, true, false},
    {"V2010_04", 2010.04, false, false},      {"V2015", 2015.0, false, true},
    {"V2018_02", 2018.02, false, true},       {"V100", 100.0, false, true},
};

void PrintTo(const Gate& gate, std::ostream* os) {
  *os << gate.name;
}

class Gates : public PlanarTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(Gates, StartUpLooksUpExactlyWhatTheVersionNeeds) {
  host::Host& h = startPlanar(GetParam().version);
  std::vector<std::string> expected = {
      "RegisterPluginVersion", "REALGetRBVersion",     "REALBuildString",     "REALUnlockString",
      "RuntimeAddString",      "REALLoadObjectMethod", "REALLoadGlobalMethod"};
  if (GetParam().legacyDrawing) {
    expected.push_back("RuntimeGraphicsFillRect");
    expected.push_back("RuntimeGraphicsDrawRect");
  }
  expected.push_back("PluginRegisterClass");
  EXPECT_EQ(h.lookupLog(), expected);
}

// Every declaration, method or property, that `c` registered.
std::set<std::string> declarations(const host::ClassInfo& c) {
  std::set<std::string> all;
  for (const host::MethodInfo& m : c.methods) all.insert(m.declaration.text);
  for (const host::PropertyInfo& p : c.properties) all.insert(p.name + " As " + p.type);
  return all;
}

// A host older than the Xojo.Core types gets every declaration a current host gets but the
// conversions from them.
TEST_P(Gates, OldHostsDoNotSeeTheXojoCoreConversions) {
  std::map<std::string, std::set<std::string>> current;
  for (const host::ClassInfo* c : startPlanar(2019.0).registrationOrder())
    current[c->name] = declarations(*c);
  const std::map<std::string, std::string> conversions = {
      {"PointF", "Operator_Convert(value as Xojo.Core.Point)"},
      {"SizeF", "Operator_Convert(value as Xojo.Core.Size)"},
      {"RectF", "Operator_Convert(value as Xojo.Core.Rect)"},
  };

  host::Host& h = startPlanar(GetParam().version);
  std::vector<std::string> order;
  for (const host::ClassInfo* c : h.registrationOrder()) {
    SCOPED_TRACE(c->name);
    order.push_back(c->name);
    EXPECT_EQ(c->flagsAtRegistration, 4u);
    std::set<std::string> expected = current[c->name];
    const std::string& conversion = conversions.at(c->name);
    ASSERT_TRUE(expected.count(conversion)) << "a current host gets " << conversion;
    if (!GetParam().xojoCore) expected.erase(conversion);
    EXPECT_EQ(declarations(*c), expected);
  }
  EXPECT_EQ(order, testing_support::classesOf("planar")) << "in the order of deliverables.def";
  // The conversion is unknown to Xojo code on an old host, and works on a current one.
  Value p = point(7, 7);
  Value core = h.newCoreObject("Xojo.Core.Point", {{"X", 1.5}, {"Y", -2.0}});
  if (GetParam().xojoCore) {
    call(p, "Operator_Convert", {core});
    EXPECT_SAME_PAIR(readPoint(p), (Pair{1.5, -2}));
  } else {
    EXPECT_THROW(call(p, "Operator_Convert", {core}), host::Error);
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, Gates, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.name); });

// Old hosts may offer Str only as the runtime entry "StringStr"; later hosts are not asked.
TEST_F(PlanarTest, StringStrStandsInForStrOnlyOnOldHosts) {
  struct Case {
    double version;
    int stringStrLookups;
    const char* text;
  };
  for (const Case& c : {Case{2007.02, 1, "(1.5 ; -2)"}, Case{2010.04, 0, ""}}) {
    SCOPED_TRACE(c.version);
    host::Host& h = startPlanar(c.version, [](host::Host& h) { h.removeGlobalMethod(kStr); });
    EXPECT_EQ(h.lookups("StringStr"), c.stringStrLookups);
    EXPECT_EQ(call(point(1.5, -2), "Operator_Convert").asString(), c.text);
    EXPECT_EQ(h.liveStrings(), 0u);
    EXPECT_EQ(h.liveObjects(), 0u);
  }
}

// A host without a global-method loader cannot give Str: the entry survives and the text is
// empty.
TEST_F(PlanarTest, NoGlobalMethodLoader) {
  startPlanar(2019.0, [](host::Host& h) { h.removeEntry("REALLoadGlobalMethod"); });
  std::vector<std::string> registered;
  for (const host::ClassInfo* c : host().registrationOrder()) registered.push_back(c->name);
  EXPECT_EQ(registered, testing_support::classesOf("planar"));
  EXPECT_EQ(call(point(1.5, -2), "Operator_Convert").asString(), "");
}

} // namespace
