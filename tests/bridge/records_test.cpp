// The class definition, property and method records as the host receives them, byte by byte,
// in the word size of the target, for the classes each library registers as deliverables.def
// lists them. Which members a class declares is the documentation's check
// (tests/docs/declarations_test.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bridge/class_records.h"
#include "support/deliverables.h"
#include "support/plugin_test.h"

using namespace testing_support;

namespace {

// Records are read in words of the target's pointer width, 8 bytes on a 64-bit build and 4 on a
// 32-bit one, so a word index below is the byte offset index * kWord.
constexpr size_t kWord = sizeof(void*);
constexpr bool kWide = kWord == 8;
// 32-bit x86 Linux's C ABI aligns a 64-bit integer in a structure to 4 bytes, where 32-bit ARM's
// and Windows' align it to 8: blocks that end in an address after 64-bit fields are shorter.
#if defined(__i386__) && !defined(_WIN32)
constexpr bool kPackedInt64 = true;
#else
constexpr bool kPackedInt64 = false;
#endif

// Reads the word at an index counted in target words by copying kWord bytes, which avoids an
// unaligned or type-punned load; on a 32-bit target only 4 bytes are copied, and the result is
// widened to 64 bits.
uint64_t word(const void* record, size_t index) {
  uintptr_t value;
  std::memcpy(&value, static_cast<const char*>(record) + index * kWord, kWord);
  return value;
}
// Reads a 32-bit field at a byte offset, for the fields that stay 32 bits wide on every target.
uint32_t word32(const void* record, size_t offset) {
  uint32_t value;
  std::memcpy(&value, static_cast<const char*>(record) + offset, 4);
  return value;
}
// Turns a record word back into the C string it points to; the word must hold a valid address.
const char* text(uint64_t address) {
  return reinterpret_cast<const char*>(address);
}
// An all-ones word of the target's width, 0xFFFFFFFF on a 32-bit target, zero-extended like the
// values word() returns so that the two compare equal.
constexpr uint64_t kDirect = static_cast<uint64_t>(static_cast<uintptr_t>(-1));

struct ExpectedClass {
  const char* name;
  XojoInteger dataSize;
  bool constructor, destructor;
};

// Worked sizes: a polygon is 2*8 + 3*8 = 40 bytes on 64-bit, and on 32-bit 16 + 3*4 = 28, rounded
// up to 32 where 64-bit fields align to 8; a region is likewise 24 + 24 = 48, 24 + 12 = 36, or 40.
const ExpectedClass kClasses[] = {
    {"PointF", 16, false, false},
    {"SizeF", 16, false, false},
    {"RectF", 32, true, false},
    {"LineF", 32, false, false},
    // A polygon's block holds two 64-bit counts and three addresses of the target's width; a
    // region's three 64-bit fields and three addresses.
    {"PolygonF",
     kWide          ? 40
     : kPackedInt64 ? 28
                    : 32,
     true, true},
    {"VectorF_3D", 24, false, false},
    {"RegionF",
     kWide          ? 48
     : kPackedInt64 ? 36
                    : 40,
     true, true},
};

// Finds the expected record by exact name, or returns nullptr for a class kClasses does not list,
// which the test turns into a failed assertion.
const ExpectedClass* expectedClass(const std::string& name) {
  for (const ExpectedClass& e : kClasses)
    if (name == e.name) return &e;
  return nullptr;
}

class Records : public PluginTest, public ::testing::WithParamInterface<Deliverable> {};

// Registration order, and the words every record leaves zero.
TEST_P(Records, ClassDefinitionsAsRegistered) {
  host::Host& h = start({});
  h.load(GetParam().name);

  // Only classes registered by the library under test are kept, in registration order, so classes
  // of other loaded libraries do not shift the comparison.
  std::vector<const host::ClassInfo*> registered;
  std::vector<std::string> names;
  for (const host::ClassInfo* c : h.registrationOrder())
    if (c->library == GetParam().name) {
      registered.push_back(c);
      names.push_back(c->name);
    }
  // An assertion, not an expectation: a wrong list or order ends the test before any record is
  // matched against its expectation by name.
  ASSERT_EQ(names, classesOf(GetParam().family)) << "registered in the order of deliverables.def";

  for (const host::ClassInfo* registeredClass : registered) {
    const host::ClassInfo& c = *registeredClass;
    SCOPED_TRACE(c.name);
    const ExpectedClass* found = expectedClass(c.name);
    ASSERT_NE(found, nullptr) << "no expected record for " << c.name;
    const ExpectedClass& e = *found;
    const void* r = c.record;
    EXPECT_EQ(c.flagsAtRegistration, 4u) << "console-safe before registration";
    EXPECT_EQ(word32(r, 0), 13u);
    // On a 64-bit target the 32-bit field at offset 0 shares word 0 with four more bytes, which
    // must be zero so that the whole word reads the same value.
    if (kWide) {
      EXPECT_EQ(word32(r, 4), 0u);
    }
    EXPECT_STREQ(text(word(r, 1)), e.name);
    EXPECT_EQ(word(r, 2), 0u);
    // Word 3 holds the instance data size as a full word, compared with the per-target sizes in
    // kClasses.
    EXPECT_EQ(word(r, 3), static_cast<uint64_t>(e.dataSize));
    EXPECT_EQ(word(r, 5) != 0, e.constructor);
    EXPECT_EQ(word(r, 6) != 0, e.destructor);
    for (size_t w = 11; w <= 19; ++w) EXPECT_EQ(word(r, w), 0u) << "word " << w;
    // Byte offset 160 on 64-bit and 80 on 32-bit are both word 20, the one word between the zero
    // runs of words 11 to 19 and 21 to 28.
    EXPECT_EQ(word32(r, kWide ? 160 : 80), 4u);
    if (kWide) {
      EXPECT_EQ(word32(r, 164), 0u);
    }
    for (size_t w = 21; w <= 28; ++w) EXPECT_EQ(word(r, w), 0u) << "word " << w;

    // Word 7 points to the property array and word 9 to the method array; each loop takes its
    // bound from the host's ClassInfo lists and steps by the size of one record.
    const auto* properties = reinterpret_cast<const char*>(word(r, 7));
    for (size_t p = 0; p < c.properties.size(); ++p) {
      const void* pr = properties + p * sizeof(REALproperty);
      SCOPED_TRACE(text(word(pr, 1)));
      EXPECT_EQ(word(pr, 0), 0u);
      EXPECT_EQ(word(pr, 3), 4u);
      EXPECT_NE(word(pr, 4), 0u) << "every property can be read";
      // A getter word equal to kDirect marks a property stored in the instance data, whose offset
      // in word 6 must be a multiple of 8; any other non-zero getter is an accessor and leaves
      // word 6 at 0.
      if (word(pr, 4) == kDirect)
        EXPECT_EQ(word(pr, 6) % 8, 0u) << "a stored double or Integer is aligned";
      else
        EXPECT_EQ(word(pr, 6), 0u) << "accessors get 0";
      for (size_t w = 7; w <= 11; ++w) EXPECT_EQ(word(pr, w), 0u);
    }
    const auto* methods = reinterpret_cast<const char*>(word(r, 9));
    for (size_t m = 0; m < c.methods.size(); ++m) {
      const void* mr = methods + m * sizeof(REALmethodDefinition);
      std::string declaration = text(word(mr, 2));
      SCOPED_TRACE(declaration);
      EXPECT_NE(word(mr, 0), 0u);
      // Declarations that mention WebGraphics carry 0x100 in word 3, where all others carry 4.
      bool web = declaration.find("WebGraphics") != std::string::npos;
      EXPECT_EQ(word(mr, 3), web ? 0x100u : 4u);
      EXPECT_EQ(word(mr, 4), 0u);
      EXPECT_EQ(word(mr, 5), 0u);
    }
  }
}

using VectorRecords = Records;

// The worked example of the vector class, byte for byte.
TEST_P(VectorRecords, ByteImage) {
  host::Host& h = start({GetParam().name.c_str()});
  const host::ClassInfo* c = h.findClass("VectorF_3D");
  ASSERT_NE(c, nullptr);
  const unsigned char* r = reinterpret_cast<const unsigned char*>(c->record);
  // The first four bytes are compared as bytes: 0x0D in the first byte followed by three zeros,
  // the value word32 reads at offset 0 on a little-endian target.
  const unsigned char version[] = {0x0D, 0, 0, 0};
  EXPECT_EQ(std::memcmp(r, version, 4), 0);
  EXPECT_EQ(word(r, 3), 24u);
  // One byte is checked at the offset of word 20, the byte that holds the 4 that the other test
  // reads through word32.
  EXPECT_EQ(r[kWide ? 160 : 80], 0x04);

  const void* properties = reinterpret_cast<const void*>(word(r, 7));
  const char* names[] = {"x", "y", "z"};
  // x, y and z are stored Doubles at offsets 0, 8 and 16 (8 * p), read and written directly, so
  // both the getter and the setter word hold kDirect.
  for (size_t p = 0; p < 3; ++p) {
    const void* pr = static_cast<const char*>(properties) + p * sizeof(REALproperty);
    EXPECT_STREQ(text(word(pr, 1)), names[p]);
    EXPECT_STREQ(text(word(pr, 2)), "Double");
    EXPECT_EQ(word(pr, 4), kDirect);
    EXPECT_EQ(word(pr, 5), kDirect);
    EXPECT_EQ(word(pr, 6), 8 * p);
  }
  // The fourth property is Clone, typed VectorF_3D: an accessor getter that is neither 0 nor
  // kDirect, a zero setter word, and offset 0.
  const void* clone = static_cast<const char*>(properties) + 3 * sizeof(REALproperty);
  EXPECT_STREQ(text(word(clone, 1)), "Clone");
  EXPECT_STREQ(text(word(clone, 2)), "VectorF_3D");
  EXPECT_NE(word(clone, 4), 0u);
  EXPECT_NE(word(clone, 4), kDirect);
  EXPECT_EQ(word(clone, 5), 0u);
  EXPECT_EQ(word(clone, 6), 0u);

  // The first method record is the parameterless constructor, with word 1 zero and the usual 4 in
  // word 3.
  const void* first = reinterpret_cast<const void*>(word(r, 9));
  EXPECT_STREQ(text(word(first, 2)), "Constructor()");
  EXPECT_EQ(word(first, 1), 0u);
  EXPECT_EQ(word(first, 3), 4u);
}

INSTANTIATE_TEST_SUITE_P(Built, Records, ::testing::ValuesIn(builtDeliverables()),
                         DeliverableName());
// The byte image runs only over the deliverables that hold the vector class, while Records runs
// over every built one.
INSTANTIATE_TEST_SUITE_P(Built, VectorRecords, ::testing::ValuesIn(builtVectorDeliverables()),
                         DeliverableName());

} // namespace
