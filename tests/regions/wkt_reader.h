// Well-known text of polygons and multipolygons, or their well-known binary in hexadecimal, as
// the peers' overlay cases give their operands: every ring becomes an outline (the closing corner
// dropped where it repeats the first), whatever polygon it belongs to and whichever way it runs,
// which is what the even-odd rule needs to read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geometry/types.h"

namespace regions::checks {

using Ring = std::vector<geo::Point>;

struct WktReading {
  std::vector<Ring> rings;
  // Empty when the text was read; else why not ("LINESTRING, not polygonal", or what was
  // malformed).
  std::string refused;
};

WktReading readPolygonal(std::string_view text);

} // namespace regions::checks
