// The finders of the peers' cases, on sources written by hand in the peers' forms: a pair
// missed here would be a case that never runs, without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "peer_cases.h"

namespace {

namespace fs = std::filesystem;
using regions::checks::PeerPair;

// A directory of its own holding `file` with `text`, removed after.
struct Sources {
  // Names the directory after the running test, so each test writes to its own place; it must be
  // built inside a test body, where current_test_info is set.
  Sources(const std::string& file, const std::string& text)
      : directory(fs::temp_directory_path() /
                  ("tessaline-peer-cases-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::create_directories(directory);
    // The unnamed stream closes at the end of the statement, so the text is on disk before a
    // finder reads the directory.
    std::ofstream(directory / file) << text;
  }
  // Removes the directory and the file in it when the test's `s` goes out of scope.
  ~Sources() { fs::remove_all(directory); }
  fs::path directory;
};

// Pairs must come in the finders' order; the size check stops the test before either vector is
// read past its end.
void expectPairs(const std::vector<PeerPair>& found, const std::vector<PeerPair>& expected) {
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].name, expected[i].name);
    EXPECT_EQ(found[i].a, expected[i].a);
    EXPECT_EQ(found[i].b, expected[i].b);
  }
}

// Expects two pairs: the array of two literals, whose joined pieces around a comment make one
// string, and the test_one call, each named by the line of its first geometry. The commented line,
// the one-element array and the call whose first operand is `case_1[0]` give none.
const char* const kBoostSource =
    R"source(// "POLYGON((0 0,1 0,1 1,0 0))", "POLYGON((0 0,1 0,1 1,0 0))";
static std::string case_1[2] = {
        "POLYGON((0 1,2 5,5 3,0 1))",
        "POLYGON((3 0,0 3,"  /* joined */ "4 5,3 0))" };
static std::string single[1] = {"POLYGON((0 0,1 0,1 1,0 0))"};
void run() {
    test_one<P, P, P>("named", "MULTIPOLYGON(((0 0,1 0,1 1,0 0)))", "LINESTRING(0 0,1 1)", 1);
    char quote = '"';
    test_one<P, P, P>("escaped \"name\"", case_1[0], "POLYGON((1 1,2 1,2 2,1 1))");
}
)source";

TEST(PeerCases, BoostStatements) {
  const Sources s("cases.hpp", kBoostSource);
  expectPairs(regions::checks::boostPairs(s.directory.string()),
              {{"cases.hpp:3 case_1", "POLYGON((0 1,2 5,5 3,0 1))", "POLYGON((3 0,0 3,4 5,3 0))"},
               {"cases.hpp:7 named", "MULTIPOLYGON(((0 0,1 0,1 1,0 0)))", "LINESTRING(0 0,1 1)"}});
}

// Expects cases 1 and 4, numbered by their place among uncommented cases. The description's line
// break and indent close up into one space, operand text keeps its whitespace, the unread operand
// passes through as written, and cases testing only a relation or having one operand give none.
const char* const kGeosSource = R"source(<run>
<!-- <case><a>POLYGON((0 0,1 0,1 1,0 0))</a><b>POLYGON((0 0,1 0,1 1,0 0))</b>
     <test><op name="union" arg1="A" arg2="B"/></test></case> -->
<case>
  <desc>AA -
    overlapping</desc>
  <a>
    POLYGON((0 0,4 0,4 4,0 0))
  </a>
  <b>POLYGON((1 1,5 1,5 5,1 1))</b>
  <test><op name="symdifferenceNG" arg1="A" arg2="B">POLYGON EMPTY</op></test>
</case>
<case>
  <desc>a relation only</desc>
  <a>POLYGON((0 0,4 0,4 4,0 0))</a>
  <b>POLYGON((1 1,5 1,5 5,1 1))</b>
  <test><op name="relate" arg1="A" arg2="B" arg3="212101212">true</op></test>
</case>
<case>
  <desc>one operand</desc>
  <a>POLYGON((0 0,4 0,4 4,0 0))</a>
  <test><op name="union" arg1="A">POLYGON((0 0,4 0,4 4,0 0))</op></test>
</case>
<case>
  <a>0103000000010000000400000000000000</a>
  <b>POLYGON((1 1,5 1,5 5,1 1))</b>
  <test><op name="overlayAreaTest" arg1="A" arg2="B">true</op></test>
</case>
</run>
)source";

TEST(PeerCases, GeosCases) {
  const Sources s("overlay.xml", kGeosSource);
  expectPairs(
      regions::checks::geosPairs(s.directory.string()),
      {{"overlay.xml case 1 AA - overlapping", "\n    POLYGON((0 0,4 0,4 4,0 0))\n  ",
        "POLYGON((1 1,5 1,5 5,1 1))"},
       {"overlay.xml case 4", "0103000000010000000400000000000000", "POLYGON((1 1,5 1,5 5,1 1))"}});
}

} // namespace
