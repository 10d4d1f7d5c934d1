/*
 * Reads a PE file's headers, section table and data directories into a PeLibrary. readPe checks
 * the MZ and PE signatures, takes the machine, link time and DLL flag from the file header, and
 * picks PE32 or PE32+ from the optional header's magic. It registers every section with an Image
 * before reading any directory, because the export and import directories are given as relative
 * virtual addresses that only the section table turns into file offsets. readExports and
 * readImports then walk those tables through offsetOf and stringAt, which throw for an address
 * outside every section's stored bytes.
 */
#include "pe_image.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "file_bytes.h"

namespace testing_support {
namespace {

// The layout of the headers and tables read here (offsets from the start of each).
constexpr size_t kDosNewHeader = 0x3C;    // uint32: offset of "PE\0\0"
constexpr size_t kFileHeaderSize = 20;    // after the signature
constexpr size_t kSectionHeaderSize = 40; // VirtualSize 8, VirtualAddress 12, raw size 16,
                                          // raw offset 20
constexpr uint16_t kOptionalMagicPe32 = 0x10b;
constexpr uint16_t kOptionalMagicPe32Plus = 0x20b;
constexpr uint16_t kFileDll = 0x2000;
constexpr size_t kExportDirectory = 0, kImportDirectory = 1, kExceptionDirectory = 3;
constexpr size_t kImportDescriptorSize = 20; // OriginalFirstThunk 0, Name 12, FirstThunk 16

// The file with its sections, through which relative virtual addresses become file offsets.
class Image : public FileBytes {
public:
  explicit Image(FileBytes file) : FileBytes(std::move(file)) {}

  void addSection(uint32_t address, uint32_t size, uint32_t rawOffset, uint32_t rawSize) {
    // A section's span is the larger of its virtual and raw sizes, so an address in either counts
    // as inside it. For example, virtual size 0x180 with raw size 0x200 gives a span of 0x200, all
    // of it stored in the file.
    sections_.push_back({address, size > rawSize ? size : rawSize, rawOffset, rawSize});
  }
  // The file offset of a relative virtual address that lies in a section's stored bytes.
  size_t offsetOf(uint32_t rva) const {
    // The first section whose span holds the address decides. For example, a section at 0x1000
    // stored at file offset 0x400 maps 0x1010 to 0x410. Breaking out on the zero-filled tail
    // reaches the throw below rather than trying later sections.
    for (const Section& s : sections_)
      if (rva >= s.address && rva - s.address < s.size) {
        if (rva - s.address >= s.rawSize) break; // in the zero-filled tail: not in the file
        return size_t{s.rawOffset} + (rva - s.address);
      }
    throw std::runtime_error("PE address outside the file's sections");
  }
  // The file's size is passed as the limit of the string.
  std::string stringAt(uint32_t rva) const { return string(offsetOf(rva), size()); }

private:
  struct Section {
    uint32_t address, size, rawOffset, rawSize;
  };
  std::vector<Section> sections_;
};

void readExports(const Image& image, uint32_t directory, PeLibrary& library) {
  size_t at = image.offsetOf(directory);
  library.exportTime = image.read<uint32_t>(at + 4);
  uint32_t count = image.read<uint32_t>(at + 24); // NumberOfNames
  uint32_t names = image.read<uint32_t>(at + 32); // AddressOfNames
  // AddressOfNames holds `count` 32-bit addresses, one per named export, so an export by ordinal
  // alone never appears in the set.
  for (uint32_t i = 0; i < count; ++i)
    library.exports.insert(image.stringAt(image.read<uint32_t>(image.offsetOf(names) + 4 * i)));
}

void readImports(const Image& image, uint32_t directory, PeLibrary& library) {
  // Thunks are 8 bytes in PE32+ and 4 in PE32, and the top bit of a thunk marks an import by
  // ordinal.
  const size_t thunk = library.wide ? 8 : 4;
  const uint64_t byOrdinal = library.wide ? 1ull << 63 : 1ull << 31;
  for (size_t at = image.offsetOf(directory);; at += kImportDescriptorSize) {
    uint32_t lookup = image.read<uint32_t>(at);
    uint32_t name = image.read<uint32_t>(at + 12);
    uint32_t bound = image.read<uint32_t>(at + 16);
    // The descriptor array ends with an entry whose lookup, name and address fields are all zero.
    if (lookup == 0 && name == 0 && bound == 0) break;
    std::set<std::string>& symbols =
        library.imports.emplace_back(image.stringAt(name), std::set<std::string>()).second;
    // If OriginalFirstThunk is zero, the entries are read from FirstThunk instead.
    uint32_t table = lookup ? lookup : bound;
    for (size_t entry = image.offsetOf(table);; entry += thunk) {
      uint64_t value = library.wide ? image.read<uint64_t>(entry) : image.read<uint32_t>(entry);
      if (value == 0) break;
      // An ordinal import keeps only the low 16 bits, so 0x80000010 in PE32 gives "#16". Any other
      // value is the address of a hint/name entry, whose 2-byte hint comes before the name.
      if (value & byOrdinal)
        symbols.insert("#" + std::to_string(value & 0xFFFF));
      else
        symbols.insert(image.stringAt(static_cast<uint32_t>(value) + 2)); // after the hint
    }
  }
}

} // namespace

PeLibrary readPe(const std::string& path) {
  Image image(FileBytes::load(path, "PE"));
  if (std::memcmp(image.at(0, 2), "MZ", 2) != 0)
    throw std::runtime_error(path + " is not a PE file");
  const size_t pe = image.read<uint32_t>(kDosNewHeader);
  if (std::memcmp(image.at(pe, 4), "PE\0\0", 4) != 0)
    throw std::runtime_error(path + " has no PE signature");
  const size_t header = pe + 4;
  PeLibrary library;
  library.machine = image.read<uint16_t>(header);
  const uint16_t sections = image.read<uint16_t>(header + 2);
  library.linkTime = image.read<uint32_t>(header + 4);
  const uint16_t optionalSize = image.read<uint16_t>(header + 16);
  library.dll = image.read<uint16_t>(header + 18) & kFileDll;

  const size_t optional = header + kFileHeaderSize;
  const uint16_t magic = image.read<uint16_t>(optional);
  if (magic != kOptionalMagicPe32 && magic != kOptionalMagicPe32Plus)
    throw std::runtime_error(path + ": unknown optional header");
  library.wide = magic == kOptionalMagicPe32Plus;
  // NumberOfRvaAndSizes sits 16 bytes later in PE32+, whose wider 64-bit fields come before it.
  // Each directory after it is 8 bytes: an address, then a size.
  const size_t directoryCount = image.read<uint32_t>(optional + (library.wide ? 108 : 92));
  const size_t directories = optional + (library.wide ? 112 : 96);
  auto directory = [&](size_t index) -> uint32_t {
    // A directory beyond the declared count reads as 0, which the callers below treat as absent.
    return index < directoryCount ? image.read<uint32_t>(directories + 8 * index) : 0;
  };

  // The section table follows the optional header at the size the file header declares for it, not
  // at a fixed size.
  const size_t table = optional + optionalSize;
  for (size_t i = 0; i < sections; ++i) {
    const size_t s = table + i * kSectionHeaderSize;
    image.addSection(image.read<uint32_t>(s + 12), image.read<uint32_t>(s + 8),
                     image.read<uint32_t>(s + 20), image.read<uint32_t>(s + 16));
  }
  // This reads the exception directory's size word, at +4, rather than its address.
  library.functionTableSize = kExceptionDirectory < directoryCount
                                  ? image.read<uint32_t>(directories + 8 * kExceptionDirectory + 4)
                                  : 0;
  if (uint32_t exports = directory(kExportDirectory)) readExports(image, exports, library);
  if (uint32_t imports = directory(kImportDirectory)) {
    // This is set before reading, so a directory whose first descriptor is already the terminator
    // still counts as present, with no imports.
    library.importDirectory = true;
    readImports(image, imports, library);
  }
  return library;
}

} // namespace testing_support
