#include "plugins.h"

#include <filesystem>
#include <stdexcept>

#include "host/deliverables.h"

namespace script {

namespace {

bool built(std::string_view library) {
  return std::filesystem::exists(host::Host::pluginPath(library));
}

} // namespace

std::vector<std::string> librariesToLoad(std::string_view vectorLibrary) {
  std::vector<std::string> libraries;
  for (const char* family : {"planar", "lines"}) {
    std::string_view library = host::deliverableOf(family, host::kDefaultProfile).name;
    if (built(library)) libraries.emplace_back(library);
  }
  if (vectorLibrary == "none") return libraries;
  bool known = false;
  std::string builds;
  for (const host::Deliverable& d : host::kDeliverables) {
    if (d.family != "vector") continue;
    known = known || vectorLibrary == d.name;
    builds.append(builds.empty() ? "" : ", ").append(d.name);
  }
  if (!known)
    throw std::runtime_error(std::string(vectorLibrary) + " is not a build of VectorF_3D (" +
                             builds + ")");
  if (built(vectorLibrary))
    libraries.emplace_back(vectorLibrary);
  else if (vectorLibrary != kDefaultVectorLibrary)
    throw std::runtime_error(std::string(vectorLibrary) + " was not built: no " +
                             host::Host::pluginPath(vectorLibrary));
  return libraries;
}

void listClasses(const host::Host& host, std::ostream& out) {
  const std::vector<const host::ClassInfo*> classes = host.registrationOrder();
  for (const host::ClassInfo* c : classes) {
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
