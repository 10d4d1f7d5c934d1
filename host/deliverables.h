// The families and deliverables the stand-in host can load, as the table deliverables.def lists
// them, for the tests, the runner, the fuzz targets and the benchmarks. Who needs a class asks
// for the deliverable that registers it, rather than naming a family or a library. And the
// instruction sets they ship for, with what their library files carry, for the release checks.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

struct Family {
  std::string_view name;      // "lines"
  std::string_view directory; // its sources
  std::string_view classes;   // the classes it registers, in order, separated by blanks
};

struct Deliverable {
  std::string_view name;    // "Tessaline2Linux"
  std::string_view family;  // the name of its Family
  std::string_view profile; // "ios", "macos", "linux" or "windows"
};

inline constexpr Family kFamilies[] = {
#define TESSALINE_FAMILY(family, directory, classes) {#family, directory, classes},
#include "../deliverables.def"
};

inline constexpr Deliverable kDeliverables[] = {
#define TESSALINE_DELIVERABLE(name, family, profile) {#name, #family, #profile},
#include "../deliverables.def"
};

// The profile loaded unless another is chosen.
inline constexpr std::string_view kDefaultProfile =
#define TESSALINE_DEFAULT_PROFILE(profile) #profile
#include "../deliverables.def"
    ;

// Calls `visit` with each class `family` registers, in order.
template <class Visit> constexpr void forEachClass(const Family& family, Visit visit) {
  std::string_view rest = family.classes;
  while (!rest.empty()) {
    const size_t blank = rest.find(' ');
    const std::string_view cls = rest.substr(0, blank);
    if (!cls.empty()) visit(cls);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
}

constexpr bool registers(const Family& family, std::string_view cls) {
  bool found = false;
  forEachClass(family, [&](std::string_view c) { found = found || c == cls; });
  return found;
}

// The deliverable of `family` built in `profile`; an empty name when the table has none.
constexpr Deliverable deliverableOf(std::string_view family, std::string_view profile) {
  for (const Deliverable& d : kDeliverables)
    if (d.family == family && d.profile == profile) return d;
  return {};
}

// The deliverable of `profile` that registers `cls`; an empty name when the table has none.
constexpr Deliverable deliverableRegistering(std::string_view cls, std::string_view profile) {
  for (const Family& f : kFamilies)
    if (registers(f, cls)) return deliverableOf(f.name, profile);
  return {};
}

// An instruction set of the platforms (TESSALINE_ARCHITECTURE): what a library file for it
// carries. A zero: it has no files of that format.
struct Architecture {
  std::string_view name; // "x86_64", "arm64", "armhf": as the platforms' rows name it
  unsigned bits;         // the word size
  uint16_t elfMachine;   // e_machine
  uint32_t elfFlags;     // bits of e_flags every ELF file for it sets (ARM: the float ABI)
  uint32_t machOCpu;     // the Mach-O CPU type
  uint16_t peMachine;    // IMAGE_FILE_HEADER.Machine
};

inline constexpr Architecture kArchitectures[] = {
#define TESSALINE_ARCHITECTURE(name, processor, bits, elfMachine, elfFlags, machOCpu, peMachine,   \
                               fma, x87, fused)                                                    \
  {#name, bits, elfMachine, elfFlags, machOCpu, peMachine},
#include "../deliverables.def"
};

// The row of the architecture named `name`; an empty name when the table has none.
constexpr Architecture architectureNamed(std::string_view name) {
  for (const Architecture& a : kArchitectures)
    if (a.name == name) return a;
  return {};
}

} // namespace host
