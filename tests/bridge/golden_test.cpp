// Every built library against the reviewed list of its profile (tests/golden/): the symbols it
// exports, and the host entries it asks for, at start-up on hosts of every version that changes
// what it binds and through its wrappers. The wrapper tests (catalog_test.cpp) show that each
// wrapper binds the entry its table row names; here those names meet a list kept apart from
// the tables, so that a wrong name in a row fails.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "support/catalog.h"
#include "support/golden_list.h"
#include "support/library_exports.h"
#include "support/plugin_test.h"

using namespace testing_support;

namespace {

// Differences of what a library does from what its profile's list says, named both ways.
void expectListed(const Deliverable& d, const std::string& kind,
                  const std::set<std::string>& actual) {
  const std::string profile(profileName(d.profile));
  const std::set<std::string> listed = goldenNames(profile, kind, d.family);
  for (const std::string& name : actual)
    EXPECT_TRUE(listed.count(name)) << d.name << " " << kind << ": " << name << " is not in ["
                                    << kind << "] of " << goldenPath(profile);
  for (const std::string& name : listed)
    EXPECT_TRUE(actual.count(name))
        << d.name << " " << kind << ": lacks " << name << ", listed in " << goldenPath(profile);
}

class Golden : public PluginTest, public ::testing::WithParamInterface<Deliverable> {};

TEST_P(Golden, ExportsAreTheReviewedOnes) {
  expectListed(GetParam(), "exports", exportedSymbols(host::Host::pluginPath(GetParam().name)));
}

// Hosts on either side of each version that changes what a library binds at start-up.
const std::optional<double> kHostVersions[] = {std::nullopt, 2007.02, 2010.03, 2010.04, 2014.0,
                                               2015.0,       2018.01, 2018.02, 2019.0};

TEST_P(Golden, HostEntriesAreTheReviewedOnes) {
  const Deliverable& d = GetParam();
  std::set<std::string> asked;
  for (const std::optional<double>& version : kHostVersions) {
    host::Host& h = start({}, host::Options(version));
    h.load(d.name);
    for (const std::string& name : h.lookupLog()) asked.insert(name);
  }
  for (const WrapperRow& row : catalogRows()) {
    if (!row.in(d.profile)) continue;
    for (const Scenario& s : row.scenarios(d.appleFlavour()))
      for (const std::string& name : {s.entry, s.fallback})
        if (!name.empty()) asked.insert(name);
  }
  expectListed(d, "host entries", asked);
}

INSTANTIATE_TEST_SUITE_P(Built, Golden, ::testing::ValuesIn(builtDeliverables()),
                         DeliverableName());

} // namespace
