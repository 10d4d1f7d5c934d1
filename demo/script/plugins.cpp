/*
 * Decides which plug-in libraries a session loads, and prints the classes the host registered.
 * librariesToLoad walks host::kFamilies in order. The family that registers kChosenClass goes
 * through chosenLibrary, which checks the requested build against host::kDeliverables. Every other
 * family adds its default-profile library, but only when that plug-in file exists on disk.
 * listClasses only reads the host's registration order.
 */
#include "plugins.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "host/deliverables.h"

namespace script {

namespace {

// A library counts as built when a file exists at its plug-in path; nothing is opened here.
bool built(std::string_view library) {
  return std::filesystem::exists(host::Host::pluginPath(library));
}

// The build of kChosenClass to load: `vectorLibrary`, checked against the table.
std::optional<std::string> chosenLibrary(const host::Family& family,
                                         std::string_view vectorLibrary) {
  if (vectorLibrary == "none") return std::nullopt;
  bool known = false;
  // Gathers every build of this family into a comma-separated list, so the error for an unknown
  // name can list the valid ones.
  std::string builds;
  for (const host::Deliverable& d : host::kDeliverables) {
    if (d.family != family.name) continue;
    known = known || vectorLibrary == d.name;
    builds.append(builds.empty() ? "" : ", ").append(d.name);
  }
  if (!known)
    throw std::runtime_error(std::string(vectorLibrary) + " is not a build of " +
                             std::string(kChosenClass) + " (" + builds + ")");
  if (built(vectorLibrary)) return std::string(vectorLibrary);
  // A missing default build is skipped rather than reported, so a session still starts without it;
  // any other missing build throws.
  if (vectorLibrary != kDefaultVectorLibrary)
    throw std::runtime_error(std::string(vectorLibrary) + " was not built: no " +
                             host::Host::pluginPath(vectorLibrary));
  return std::nullopt;
}

} // namespace

std::vector<std::string> librariesToLoad(std::string_view vectorLibrary) {
  std::vector<std::string> libraries;
  for (const host::Family& family : host::kFamilies) {
    if (host::registers(family, kChosenClass)) {
      if (std::optional<std::string> chosen = chosenLibrary(family, vectorLibrary))
        libraries.push_back(*chosen);
      // The chosen family never falls through to the default-profile lookup, even when
      // chosenLibrary returns no library.
      continue;
    }
    std::string_view library = host::deliverableOf(family.name, host::kDefaultProfile).name;
    if (built(library)) libraries.emplace_back(library);
  }
  return libraries;
}

void listClasses(const host::Host& host, std::ostream& out) {
  const std::vector<const host::ClassInfo*> classes = host.registrationOrder();
  for (const host::ClassInfo* c : classes) {
    // Comparing against the first entry puts a blank line between classes but none before the
    // first.
    if (c != classes.front()) out << "\n";
    out << c->name << " (from " << c->library << ", " << c->dataSize << " bytes of data)\n";
    for (const host::PropertyInfo& p : c->properties)
      out << "  property " << p.name << " As " << p.type << (p.readOnly() ? ", read-only" : "")
          << "\n";
    for (const host::MethodInfo& m : c->methods)
      out << "  method   " << m.declaration.text << (m.setter ? ", assignable" : "") << "\n";
  }
}

} // namespace script
