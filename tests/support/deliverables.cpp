/*
 * Turns the host's deliverable table into Deliverable values with parsed profiles, filters them by
 * the list of deliverables the build made, and answers which classes a family registers and which
 * library of a profile registers a class. allDeliverables converts the table once and caches it,
 * while builtDeliverables and the filters built on it scan the build list again on each call. The
 * tested profile comes from the environment and falls back to the host's default.
 */
#include <gtest/gtest.h>

#include "deliverables.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "host/deliverables.h"

namespace testing_support {

Profile profileNamed(std::string_view name) {
  if (name == "ios") return kIos;
  if (name == "macos") return kMacos;
  if (name == "linux") return kLinux;
  if (name == "windows") return kWindows;
  // An unknown name throws, so a misspelt table row or environment value fails loudly instead of
  // mapping to some profile bit.
  throw std::invalid_argument("no profile " + std::string(name));
}

std::string_view profileName(Profile profile) {
  switch (profile) {
  case kIos:
    return "ios";
  case kMacos:
    return "macos";
  case kLinux:
    return "linux";
  case kWindows:
    return "windows";
  }
  // Reached when a Profile holds something other than one of the four bits, e.g. 3 from combining
  // kIos and kMacos; the message then shows the number.
  throw std::invalid_argument("no profile " + std::to_string(profile));
}

const std::vector<Deliverable>& allDeliverables() {
  // The static is filled once, on the first call, and every later call returns the same vector.
  static const std::vector<Deliverable> all = [] {
    std::vector<Deliverable> table;
    for (const host::Deliverable& d : host::kDeliverables)
      table.push_back({std::string(d.name), std::string(d.family), profileNamed(d.profile)});
    return table;
  }();
  return all;
}

bool isBuilt(const std::string& name) {
  // Only whole items match: "Tessaline1" does not count as built because "Tessaline1Linux" is.
  std::istringstream built(TESSALINE_BUILT_DELIVERABLES); // ";"-separated, set by the build
  for (std::string item; std::getline(built, item, ';');)
    if (item == name) return true;
  return false;
}

std::vector<Deliverable> builtDeliverables() {
  std::vector<Deliverable> built;
  for (const Deliverable& d : allDeliverables())
    if (isBuilt(d.name)) built.push_back(d);
  return built;
}

std::vector<Deliverable> builtVectorDeliverables() {
  return builtDeliverablesWhere([](const Deliverable& d) { return d.family == "vector"; });
}

std::vector<std::string> tableClasses() {
  std::vector<std::string> classes;
  for (const host::Family& f : host::kFamilies)
    host::forEachClass(f, [&](std::string_view c) { classes.emplace_back(c); });
  return classes;
}

std::vector<std::string> classesOf(const std::string& family) {
  std::vector<std::string> classes;
  for (const host::Family& f : host::kFamilies)
    if (f.name == family)
      host::forEachClass(f, [&](std::string_view c) { classes.emplace_back(c); });
  return classes;
}

std::string registering(const std::string& cls, Profile profile) {
  return std::string(host::deliverableRegistering(cls, profileName(profile)).name);
}

bool configured(const std::string& cls, Profile profile) {
  const std::string library = registering(cls, profile);
  // A class with no registering library yields an empty name, which is not built, so the class is
  // unconfigured.
  return !library.empty() && isBuilt(library);
}

Profile testedProfile() {
  const char* chosen = std::getenv("TESSALINE_TEST_PROFILE");
  // An empty variable counts as unset, so it falls back to the default profile.
  return profileNamed(chosen && *chosen ? chosen : host::kDefaultProfile);
}

std::string tested(const std::string& family) {
  return std::string(host::deliverableOf(family, profileName(testedProfile())).name);
}

} // namespace testing_support
