// A long session keeps only the most recent dead records: a stale handle to one of them is still
// recognised as dead, an older one is no longer the host's, and nothing is recorded of drawing.
// Tests keep every dead record by default.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "host_test_support.h"

using host::Host;
using host::Value;
using host_tests::entry;
using host_tests::ObjectOp;
using host_tests::StringOp;

namespace {

std::vector<std::string> misuseOf(Host& h, const std::function<void()>& act) {
  const size_t before = h.violations().size();
  act();
  const std::vector<std::string> all = h.violations();
  return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

TEST(Retention, ALongSessionForgetsAllButTheRecentDead) {
  host::Options options = host::Options::longSession();
  options.deadRecordsKept = 3;
  Host h(options);
  host_tests::loadFixture(h);
  // All made before any dies: a freed record's address may be taken by the next object.
  std::vector<Value> probes(5);
  std::vector<REALobjectStruct*> objects;
  std::vector<REALstringStruct*> strings;
  for (Value& p : probes) {
    p = h.create("Probe");
    objects.push_back(p.object());
    strings.push_back(h.newString("gone"));
  }
  for (int i = 0; i < 5; ++i) {
    probes[i] = Value(); // dies
    h.unlockString(strings[i]);
  }
  auto unlock = entry<ObjectOp>("REALUnlockObject");
  auto lockString = entry<StringOp>("REALLockString");
  for (int i : {2, 4}) {
    EXPECT_EQ(misuseOf(h, [&] { unlock(objects[i]); }),
              std::vector<std::string>{"REALUnlockObject: a dead Probe"});
    EXPECT_EQ(misuseOf(h, [&] { lockString(strings[i]); }),
              std::vector<std::string>{"REALLockString: a dead string"});
  }
  for (int i : {0, 1}) {
    const std::vector<std::string> misuse = misuseOf(h, [&] { unlock(objects[i]); });
    ASSERT_EQ(misuse.size(), 1u);
    EXPECT_TRUE(misuse[0].starts_with("REALUnlockObject: not an object of the host")) << misuse[0];
    EXPECT_EQ(misuseOf(h, [&] { lockString(strings[i]); }),
              std::vector<std::string>{"REALLockString: not a string of the host"});
  }

  Value g = h.newGraphics();
  h.call(g, "DrawLine", {1, 2, 3, 4});
  EXPECT_TRUE(h.drawLog().empty());
  g = Value();
  EXPECT_EQ(h.liveObjects(), 0u);
  EXPECT_EQ(h.liveStrings(), 0u);
}

TEST(Retention, TestsKeepEveryDeadRecord) {
  Host h;
  host_tests::loadFixture(h);
  REALobjectStruct* first = h.create("Probe").object();
  for (int i = 0; i < 10000; ++i) h.create("Token", {i});
  EXPECT_EQ(misuseOf(h, [&] { entry<ObjectOp>("REALUnlockObject")(first); }),
            std::vector<std::string>{"REALUnlockObject: a dead Probe"});
}

} // namespace
