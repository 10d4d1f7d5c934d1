// What the checks of Windows libraries read from a PE file (a DLL): its machine and word size,
// the names in its export table and the DLLs it imports from. Written for any system, so that
// the release checks read the DLLs on this machine and the suite reads them under Windows.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

struct PeLibrary {
  uint16_t machine = 0;           // IMAGE_FILE_HEADER.Machine
  bool wide = false;              // PE32+ (a 64-bit image)
  bool dll = false;               // IMAGE_FILE_DLL
  uint32_t linkTime = 0;          // IMAGE_FILE_HEADER.TimeDateStamp
  uint32_t exportTime = 0;        // the export directory's TimeDateStamp
  std::set<std::string> exports;  // names in the export table
  bool importDirectory = false;   // the file has an import directory (a DLL may need no other)
  uint32_t functionTableSize = 0; // bytes of the exception directory (.pdata: how to unwind)
  // The DLLs of the import table, in order, each with the names imported from it (an import by
  // ordinal as "#<ordinal>").
  std::vector<std::pair<std::string, std::set<std::string>>> imports;
};

// Throws std::runtime_error for a file that is not a well-formed little-endian PE file.
PeLibrary readPe(const std::string& path);

} // namespace testing_support
