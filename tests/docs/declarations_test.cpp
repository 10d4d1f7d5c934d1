// Every class a library registers has its page, docs/<class>.md, and the page's member
// headings are exactly the declarations the library registers, letter for letter: the
// properties as "Name As Type" (marked read-only where they have no setter), the methods as
// their declarations (marked assignable where they have a setter). A declaration that only
// current hosts get is marked with the version from which hosts get it. The pages are checked
// against the libraries of every profile this build made in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "bridge/host_version.h"
#include "host/deliverables.h"
#include "pages.h"
#include "support/deliverables.h"
#include "support/plugin_test.h"

namespace {

using namespace docs_testing;

struct Member {
  std::string declaration;
  std::string mark; // "read-only", "assignable" or ""
};

// class name -> its members, in registration order, as a host of `version` gets them.
using Registered = std::map<std::string, std::vector<Member>>;

class DocsDeclarations : public testing_support::PluginTest {
protected:
  Registered registeredOn(double version, std::string_view profile) {
    host::Host& h = start({}, host::Options(version));
    for (const host::Family& f : host::kFamilies) h.load(host::deliverableOf(f.name, profile).name);
    Registered all;
    for (const host::ClassInfo* c : h.registrationOrder()) {
      std::vector<Member>& members = all[c->name];
      for (const host::PropertyInfo& p : c->properties)
        members.push_back({p.name + " As " + p.type, p.readOnly() ? "read-only" : ""});
      for (const host::MethodInfo& m : c->methods)
        members.push_back({m.declaration.text, m.setter ? "assignable" : ""});
    }
    return all;
  }
};

bool holds(const std::string& text, const std::string& word) {
  return text.find(word) != std::string::npos;
}

// The pages against the declarations a current and an older host get.
void checkPages(const Registered& current, const Registered& older) {
  const std::string fromVersion =
      "hosts from " + std::to_string(static_cast<int>(tl::kXojoCoreFrom));
  std::vector<std::string> names;
  for (const auto& entry : current) names.push_back(entry.first);
  std::vector<std::string> expected = testing_support::tableClasses();
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(names, expected) << "the classes registered are those of deliverables.def";

  for (const auto& [cls, members] : current) {
    const std::filesystem::path page = docsDir() / (cls + ".md");
    ASSERT_TRUE(std::filesystem::exists(page)) << cls << " has no page " << page;
    std::set<std::string> onOlderHost;
    for (const Member& m : older.at(cls)) onOlderHost.insert(m.declaration);

    std::map<std::string, MemberHeading> named;
    for (const MemberHeading& h : memberHeadings(readFile(page))) {
      const std::string where = page.filename().string() + ":" + std::to_string(h.line);
      EXPECT_TRUE(named.emplace(h.declaration, h).second)
          << where << ": `" << h.declaration << "` has a second heading";
    }
    for (const Member& m : members) {
      const auto found = named.find(m.declaration);
      if (found == named.end()) {
        ADD_FAILURE() << cls << ".md lacks the registered `" << m.declaration << "`";
        continue;
      }
      const MemberHeading& h = found->second;
      const std::string where = page.filename().string() + ":" + std::to_string(h.line);
      for (const char* mark : {"read-only", "assignable"})
        EXPECT_EQ(holds(h.note, mark), m.mark == mark)
            << where << ": `" << m.declaration << "` " << (m.mark == mark ? "is " : "is not ")
            << mark;
      const bool currentOnly = !onOlderHost.count(m.declaration);
      EXPECT_EQ(holds(h.note, fromVersion), currentOnly)
          << where << ": `" << m.declaration << "`"
          << (currentOnly ? " must say that only " + fromVersion + " get it"
                          : " is registered with older hosts too");
      named.erase(found);
    }
    for (const auto& [declaration, h] : named)
      ADD_FAILURE() << cls << ".md:" << h.line << ": `" << declaration
                    << "` is not registered by the library";
  }
}

// The profiles of which this build made every family's library.
std::vector<std::string_view> profilesBuiltInFull() {
  std::vector<std::string_view> profiles;
  for (const host::Deliverable& d : host::kDeliverables) {
    bool full = std::find(profiles.begin(), profiles.end(), d.profile) == profiles.end();
    for (const host::Family& f : host::kFamilies)
      full = full &&
             testing_support::isBuilt(std::string(host::deliverableOf(f.name, d.profile).name));
    if (full) profiles.push_back(d.profile);
  }
  return profiles;
}

TEST_F(DocsDeclarations, EveryClassPageNamesExactlyTheRegisteredDeclarations) {
  const std::vector<std::string_view> profiles = profilesBuiltInFull();
  ASSERT_FALSE(profiles.empty()) << "no profile's libraries were all built";
  for (std::string_view profile : profiles) {
    SCOPED_TRACE(profile);
    checkPages(registeredOn(2019, profile), registeredOn(tl::kXojoCoreFrom - 1, profile));
  }
}

} // namespace
