// The deliverables the stand-in host can load, as the table deliverables.def lists them, for the
// tests, the runner, the fuzz targets and the benchmarks.
#pragma once

#include <string_view>

namespace host {

struct Deliverable {
  std::string_view name;    // "Tessaline2Linux"
  std::string_view family;  // its classes: "planar", "lines" or "vector"
  std::string_view profile; // "ios", "macos", "linux" or "windows"
};

inline constexpr Deliverable kDeliverables[] = {
#define TESSALINE_DELIVERABLE(name, family, profile) {#name, #family, #profile},
#include "../deliverables.def"
};

// The deliverable of `family` built in `profile`; an empty name when the table has none.
constexpr Deliverable deliverableOf(std::string_view family, std::string_view profile) {
  for (const Deliverable& d : kDeliverables)
    if (d.family == family && d.profile == profile) return d;
  return {};
}

// The profile loaded unless another is chosen.
inline constexpr std::string_view kDefaultProfile =
#define TESSALINE_DEFAULT_PROFILE(profile) #profile
#include "../deliverables.def"
    ;

} // namespace host
