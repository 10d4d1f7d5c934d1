// What the checks of ELF libraries read from a file: its class and machine, the symbols it
// exports and imports (from its dynamic symbol table) and the libraries it needs. ELF32 and
// ELF64, any machine.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

struct ElfLibrary {
  bool wide = false;    // ELFCLASS64
  uint16_t machine = 0; // e_machine: EM_X86_64, EM_AARCH64, EM_ARM, ...
  uint32_t flags = 0;   // e_flags (on ARM: the float ABI)
  // Defined global or weak symbols of default or protected visibility in .dynsym.
  std::set<std::string> exports;
  // Undefined global or weak symbols in .dynsym, without their versions.
  std::set<std::string> imports;
  std::vector<std::string> needed; // DT_NEEDED, in order
};

// Throws std::runtime_error for a file that is not a well-formed ELF file.
ElfLibrary readElf(const std::string& path);

} // namespace testing_support
