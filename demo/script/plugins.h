// Which plug-in libraries a session loads into the stand-in host, and the listing of the classes
// they register.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/deliverables.h"
#include "host/host.h"

namespace script {

// The class whose build a session chooses (--vector): every build registers the same class
// name, so one host holds only one of them.
inline constexpr std::string_view kChosenClass = "VectorF_3D";

// The build of kChosenClass loaded unless another is chosen.
inline constexpr std::string_view kDefaultVectorLibrary =
    host::deliverableRegistering(kChosenClass, host::kDefaultProfile).name;

// Every family's library of the default profile, in the table's order, except that the family
// of kChosenClass gives `vectorLibrary` ("none": no build of it); each when it was built.
// Throws std::runtime_error for a vector library that is not a build of kChosenClass or was not
// built.
std::vector<std::string> librariesToLoad(std::string_view vectorLibrary);

// Every class the host has registered, with its properties and method declarations as the host
// sees them.
void listClasses(const host::Host& host, std::ostream& out);

} // namespace script
