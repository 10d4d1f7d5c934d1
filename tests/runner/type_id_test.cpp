// The handle an operand carries its type in: one handle per spelling, exactly as spelled, found
// alike from any thread, and the language's own types among them as the constants.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "script/type_id.h"

namespace {

using script::TypeId;

struct Spelling {
  const char* text;
  int numberBits; // 0: no number type
};

// The constants, number types by their registered spellings, and others the runner meets: a
// class, an array type, a spelling that differs from a language type only in case or by alias.
const Spelling kSpellings[] = {
    {"", 0},        {"Integer", 64},  {"Double", 64}, {"Single", 32}, {"Int8", 8},
    {"UInt16", 16}, {"UInt64", 64},   {"String", 0},  {"Boolean", 0}, {"Variant", 0},
    {"PointF", 0},  {"Integer()", 0}, {"integer", 0}, {"Int64", 0},   {"TypeIdTestClass", 0},
};

TEST(TypeId, OneHandleForEachSpellingKeepingItsTextAndNumberType) {
  for (const Spelling& s : kSpellings) {
    SCOPED_TRACE(s.text);
    std::string source = s.text;
    const TypeId first(source);
    source.assign("overwritten"); // the handle keeps a text of its own
    const TypeId again{std::string_view(s.text)};
    EXPECT_TRUE(first == again);
    EXPECT_EQ(first.str(), s.text);
    EXPECT_TRUE(first == std::string(s.text));
    EXPECT_EQ(first.number() ? first.number()->bits : 0, s.numberBits);
    for (const Spelling& other : kSpellings)
      EXPECT_EQ(first == TypeId(other.text), std::string_view(other.text) == s.text) << other.text;
  }
}

TEST(TypeId, TheConstantsAreTheHandlesOfTheirSpellings) {
  EXPECT_TRUE(TypeId() == TypeId::Nil);
  const std::pair<TypeId, const char*> constants[] = {
      {TypeId::Nil, ""},
      {TypeId::Integer, "Integer"},
      {TypeId::Double, "Double"},
      {TypeId::String, "String"},
      {TypeId::Boolean, "Boolean"},
      {TypeId::Color, "Color"},
      {TypeId::Variant, "Variant"},
      {TypeId::Object, "Object"},
  };
  for (const auto& [constant, text] : constants) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(constant == TypeId(std::string(text)));
    EXPECT_EQ(constant.str(), text);
  }
}

// Scripts run on threads of their own: spellings first met on several threads at once still
// make one handle each.
TEST(TypeId, SpellingsInternedOnSeveralThreadsAtOnceMakeOneHandleEach) {
  constexpr int kThreads = 4, kNames = 300;
  std::vector<std::vector<TypeId>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&seen, t] {
      for (int i = 0; i < kNames; ++i)
        seen[t].emplace_back(std::string("ConcurrentClass") + std::to_string(i));
    });
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kNames; ++i) {
    EXPECT_EQ(seen[0][i].str(), "ConcurrentClass" + std::to_string(i));
    for (int t = 1; t < kThreads; ++t) EXPECT_TRUE(seen[t][i] == seen[0][i]) << i;
  }
}

} // namespace
