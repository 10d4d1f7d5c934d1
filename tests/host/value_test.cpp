// Values: how they name and show themselves, and the references they hold.
#include <gtest/gtest.h>

#include "host_test_support.h"

using host::Value;

namespace {

// Each test here reaches the host through host(), which FixtureTest supplies.
class Values : public host_tests::FixtureTest {};

// Each case gives a value, its type name and its rendering. A default Value has an empty type name
// and renders as Nothing, while Nil names and renders itself. A Color renders as &c and its RGB in
// hex, with the top byte added only when it is nonzero: 0x00336699 gives &c336699, and 0x80FF0000
// gives &cFF000080.
TEST_F(Values, TypeNamesAndRenderings) {
  struct Case {
    Value value;
    const char* typeName;
    const char* rendering;
  } cases[] = {
      {Value(), "", "Nothing"},
      {Value::nil(), "Nil", "Nil"},
      {true, "Boolean", "True"},
      {-2, "Integer", "-2"},
      {1.5, "Double", "1.5"},
      {0.1, "Double", "0.1"},
      {"abc", "String", "\"abc\""},
      {Value::color(0x00336699), "Color", "&c336699"},
      {Value::color(0x80FF0000), "Color", "&cFF000080"},
      {host().newCoreObject("Xojo.Core.Point", {}), "Xojo.Core.Point", "<Xojo.Core.Point>"},
      {host().create("Probe"), "Probe", "<Probe>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.typeName(), c.typeName);
    EXPECT_EQ(c.value.describe(), c.rendering);
  }
}

// Each accessor throws host::Error on a value of another kind, with no conversion: an Integer is
// no Double, and a plain 0x336699 is no Color, since only Value::color makes one. Nil still
// answers object(), with nullptr.
TEST_F(Values, AccessorsRefuseOtherKinds) {
  EXPECT_THROW(Value(1).asDouble(), host::Error);
  EXPECT_THROW(Value(1.0).asInteger(), host::Error);
  EXPECT_THROW(Value("True").asBoolean(), host::Error);
  EXPECT_THROW(Value().asString(), host::Error);
  EXPECT_THROW(Value(1).object(), host::Error);
  EXPECT_THROW(Value(0x336699).asColor(), host::Error);
  EXPECT_EQ(Value::color(0xFF000000).asColor(), 0xFF000000u);
  EXPECT_EQ(Value::nil().object(), nullptr);
}

// Each copy holds a reference of its own; the object dies with the last one.
TEST_F(Values, CopiesShareTheObjectUntilTheLastGoes) {
  Value first = host().create("Probe");
  Value copy = first;
  Value assigned;
  assigned = copy;
  Value moved = std::move(first);
  // Moving leaves the source holding Nothing, so first no longer counts as a reference.
  EXPECT_TRUE(first.isNothing());
  copy = Value();
  assigned = 1;
  // copy and assigned have given theirs back, and only moved still holds the Probe.
  EXPECT_EQ(host().liveObjects(), 1u);
  EXPECT_EQ(moved.typeName(), "Probe");
  moved = Value();
  EXPECT_EQ(host().liveObjects(), 0u);
}

TEST_F(Values, RetainAddsAReferenceAdoptTakesOne) {
  Value probe = host().create("Probe");
  // retain adds a reference of its own, so the Probe outlives probe's release.
  Value retained = Value::retain(probe.object());
  probe = Value();
  ASSERT_EQ(host().liveObjects(), 1u);
  // REALLockObject adds a reference that no Value owns. adopt takes over exactly that one, so
  // releasing retained leaves the Probe alive, held by adopted alone.
  host_tests::entry<void (*)(REALobjectStruct*)>("REALLockObject")(retained.object());
  Value adopted = Value::adopt(retained.object());
  retained = Value();
  EXPECT_EQ(host().liveObjects(), 1u);
  adopted = Value();
  EXPECT_EQ(host().liveObjects(), 0u);
  // A null handle gives Nil whether adopted or retained.
  EXPECT_TRUE(Value::adopt(nullptr).isNil());
  EXPECT_TRUE(Value::retain(nullptr).isNil());
}

} // namespace
