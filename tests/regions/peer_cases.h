// The overlay cases Boost.Geometry and GEOS publish with their sources: pairs of operands in
// well-known text, found in Debian's source packages as the build fetched them.
#pragma once

#include <string>
#include <vector>

namespace regions::checks {

struct PeerPair {
  std::string name; // the file, the line or the case's own description
  std::string a, b; // well-known text, of any geometry type
};

// Boost.Geometry's test sources (*.hpp, *.cpp) under `directory`: the first two geometries
// written in one statement, as in `static std::string case_1[2] = {"POLYGON(...)", "..."};` or
// `test_one<...>("name", "POLYGON(...)", "MULTIPOLYGON(...)", ...);`.
std::vector<PeerPair> boostPairs(const std::string& directory);

// GEOS's XML tests (*.xml) under `directory`: each case with operands A and B and a test of
// their intersection, union, difference or symmetric difference, or of the areas of all four.
std::vector<PeerPair> geosPairs(const std::string& directory);

} // namespace regions::checks
