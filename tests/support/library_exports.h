// The names a plug-in library built for this system exports: the dynamic symbols of an ELF file,
// or the export table of a DLL on Windows.
#pragma once

#include <set>
#include <string>

#if defined(_WIN32)
#include "pe_image.h"
#else
#include "elf_symbols.h"
#endif

namespace testing_support {

inline std::set<std::string> exportedSymbols(const std::string& path) {
#if defined(_WIN32)
  return readPe(path).exports;
#else
  return readElf(path).exports;
#endif
}

} // namespace testing_support
