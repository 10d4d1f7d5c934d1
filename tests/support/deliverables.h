// The deliverables this build made, with their families and profiles (deliverables.def), for
// tests that run on each of them, and the profile whose libraries the class suites load.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

enum Profile : unsigned { kIos = 1, kMacos = 2, kLinux = 4, kWindows = 8 };

struct Deliverable {
  std::string name;
  std::string family; // "planar", "lines" or "vector"
  Profile profile;
  bool appleFlavour() const { return profile == kIos || profile == kMacos; }
};

// Every deliverable of the table, in its order.
const std::vector<Deliverable>& allDeliverables();
// Those this build made.
std::vector<Deliverable> builtDeliverables();
bool isBuilt(const std::string& name);
// The built deliverables that carry VectorF_3D.
std::vector<Deliverable> builtVectorDeliverables();
// The built deliverables that `keep` accepts, for suites that concern one flavour or profile
// (such a suite may be empty in a build, see GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST).
template <class Keep> std::vector<Deliverable> builtDeliverablesWhere(Keep keep) {
  std::vector<Deliverable> kept;
  for (const Deliverable& d : builtDeliverables())
    if (keep(d)) kept.push_back(d);
  return kept;
}

// The name of a profile in the table ("linux"), and the profile of a name.
std::string_view profileName(Profile profile);
Profile profileNamed(std::string_view name);

// Every class of the table's families, in the table's order: what the libraries of a profile
// register between them.
std::vector<std::string> tableClasses();
// The classes the table says `family` registers, in order.
std::vector<std::string> classesOf(const std::string& family);

// The deliverable of `profile` that registers `cls`, e.g. "Tessaline2Linux" for PolygonF; empty
// when the table has none.
std::string registering(const std::string& cls, Profile profile);

// Whether this build made the library of `profile` that registers `cls`. A test that needs a
// class may skip only when the build left it out: a configured class that is not registered
// is a failure.
bool configured(const std::string& cls, Profile profile);

// The suites of one family's classes (planar, lines, the concurrency test) run on the libraries
// of one profile: $TESSALINE_TEST_PROFILE, which the build sets for each run of such a suite, or
// ios (Tessaline1, Tessaline2, Tessaline3) when run by hand.
Profile testedProfile();
// The deliverable of `family` in the tested profile, e.g. "Tessaline1Linux".
std::string tested(const std::string& family);

inline void PrintTo(const Deliverable& d, std::ostream* os) {
  *os << d.name;
}

// For parameterised tests: the deliverable's name as the test's name.
struct DeliverableName {
  std::string operator()(const testing::TestParamInfo<Deliverable>& info) const {
    return info.param.name;
  }
};

} // namespace testing_support
