/*
 * Reads 64-bit Mach-O images, thin or inside a universal (fat) file, into MachOImage records.
 * readMachOSlices looks for the big-endian fat magic. Without it the whole file is one slice; with
 * it, each slice named in the fat header is copied into its own FileBytes, so readSlice sees
 * offsets relative to that slice. readSlice walks the load commands once, collecting the
 * libraries, platform, signature and the locations of the export trie and symbol table. Only after
 * that loop does it walk the trie and the symbols, because the symbols' library ordinals index the
 * libraries gathered in that loop.
 */
#include "macho_image.h"

#include <cstring>
#include <stdexcept>

#include "support/file_bytes.h"

namespace targets {
namespace {

using testing_support::FileBytes;

// Load commands and record layouts, as the Mach-O format defines them.
constexpr uint32_t kMagic64 = 0xfeedfacf;
constexpr uint32_t kFatMagic = 0xcafebabe; // big-endian, as is the rest of the fat header
// Commands that the dynamic loader must understand carry this bit, so their codes below include it
// to match the stored cmd field.
constexpr uint32_t kReqDyld = 0x80000000;
constexpr uint32_t kSymtab = 0x2;
constexpr uint32_t kLoadDylib = 0xc;
constexpr uint32_t kLoadWeakDylib = 0x18 | kReqDyld;
constexpr uint32_t kReexportDylib = 0x1f | kReqDyld;
constexpr uint32_t kLazyLoadDylib = 0x20;
constexpr uint32_t kLoadUpwardDylib = 0x23 | kReqDyld;
constexpr uint32_t kDyldInfo = 0x22;
constexpr uint32_t kDyldInfoOnly = 0x22 | kReqDyld;
constexpr uint32_t kDyldExportsTrie = 0x33 | kReqDyld;
constexpr uint32_t kBuildVersion = 0x32;
constexpr uint32_t kVersionMinMacOSX = 0x24;
constexpr uint32_t kVersionMinIPhoneOS = 0x25;
constexpr uint32_t kCodeSignature = 0x1d;

constexpr uint8_t kStab = 0xe0; // debugger entries
// Within the type byte, the masked bits equal to 0 mean undefined, and the low bit marks an
// external symbol.
constexpr uint8_t kTypeMask = 0x0e;
constexpr uint8_t kUndefined = 0x0;
constexpr uint8_t kExternal = 0x01;

struct Header {
  uint32_t magic, cpuType, cpuSubtype, fileType, commandCount, commandBytes, flags, reserved;
};
struct Command {
  uint32_t cmd, size;
};
struct SymtabCommand {
  uint32_t cmd, size, symbolOffset, symbolCount, stringOffset, stringBytes;
};
struct DylibCommand {
  uint32_t cmd, size, nameOffset, timestamp, currentVersion, compatibilityVersion;
};
struct DyldInfoCommand {
  uint32_t cmd, size, rebaseOffset, rebaseBytes, bindOffset, bindBytes, weakBindOffset,
      weakBindBytes, lazyBindOffset, lazyBindBytes, exportOffset, exportBytes;
};
struct LinkeditDataCommand {
  uint32_t cmd, size, dataOffset, dataBytes;
};
struct BuildVersionCommand {
  uint32_t cmd, size, platform, minimumOs, sdk, toolCount;
};
struct VersionMinCommand {
  uint32_t cmd, size, version, sdk;
};
struct Symbol {
  uint32_t nameOffset;
  uint8_t type, section;
  uint16_t description;
  uint64_t value;
};
// The structs are read straight from the file's bytes, so their sizes must match the records on
// disk. Symbol has no padding because value falls at offset 8.
static_assert(sizeof(Header) == 32 && sizeof(Symbol) == 16);

// ULEB128 stores seven bits per byte, low group first, with the high bit meaning another byte
// follows. For example, E5 8E 26 gives 101 + 14·128 + 38·16384 = 624485. The shift limit stops the
// loop after ten bytes.
uint64_t readUleb(const uint8_t* trie, size_t size, size_t& offset) {
  uint64_t value = 0;
  for (unsigned shift = 0;; shift += 7) {
    if (offset >= size || shift > 63) throw std::runtime_error("bad number in export trie");
    uint8_t byte = trie[offset++];
    value |= uint64_t(byte & 0x7f) << shift;
    if (!(byte & 0x80)) return value;
  }
}

// Every name of the trie: a node is a terminal (its size, then the export's flags and address)
// followed by its edges (a label and the offset of the child node).
void walkTrie(const uint8_t* trie, size_t size, size_t node, const std::string& prefix,
              std::set<std::string>& names, unsigned depth) {
  // The depth limit ends the recursion when edges lead back into a cycle.
  if (depth > 512) throw std::runtime_error("export trie too deep");
  size_t offset = node;
  uint64_t terminalBytes = readUleb(trie, size, offset);
  // A nonzero terminal size marks an export whose name is the labels of the edges from the root;
  // its flags and address are skipped unread.
  if (terminalBytes) names.insert(prefix);
  // Comparing against size - offset avoids overflowing offset + terminalBytes, and readUleb leaves
  // offset no greater than size.
  if (terminalBytes > size - offset) throw std::runtime_error("bad export trie terminal");
  offset += terminalBytes;
  if (offset >= size) throw std::runtime_error("export trie truncated");
  // The child count is a single byte.
  unsigned children = trie[offset++];
  for (unsigned i = 0; i < children; ++i) {
    const void* nul = std::memchr(trie + offset, 0, size - offset);
    if (!nul) throw std::runtime_error("unterminated export trie edge");
    std::string label(reinterpret_cast<const char*>(trie + offset),
                      static_cast<const uint8_t*>(nul) - (trie + offset));
    offset += label.size() + 1;
    size_t child = readUleb(trie, size, offset);
    // Child offsets count from the start of the trie, where node 0 is the root.
    if (child >= size) throw std::runtime_error("export trie edge out of range");
    walkTrie(trie, size, child, prefix + label, names, depth + 1);
  }
}

// The ordinal is 1-based over the loaded libraries in load order, so with {libSystem, libc++},
// ordinal 2 gives libc++. An ordinal past the list gives "bad ordinal" instead of throwing.
std::string libraryOf(uint8_t ordinal, const std::vector<std::string>& libraries) {
  switch (ordinal) {
  case 0:
    return "self";
  case 0xfe:
    return "flat";
  case 0xff:
    return "main executable";
  default:
    return ordinal <= libraries.size() ? libraries[ordinal - 1] : "bad ordinal";
  }
}

} // namespace

namespace {

uint32_t bigEndian(const FileBytes& file, size_t offset) {
  const uint8_t* b = file.at(offset, 4);
  // The bytes are assembled most significant first, whatever the host's byte order.
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
}

MachOImage readSlice(const FileBytes& file) {
  auto header = file.read<Header>(0);
  if (header.magic != kMagic64) throw std::runtime_error("not a 64-bit Mach-O file");
  MachOImage image;
  image.cpuType = header.cpuType;
  image.fileType = header.fileType;

  SymtabCommand symtab{};
  size_t trieOffset = 0, trieBytes = 0;
  // The load commands follow the header directly, and each command's size leads to the next.
  size_t offset = sizeof(Header);
  for (uint32_t i = 0; i < header.commandCount; ++i) {
    auto command = file.read<Command>(offset);
    // A size below 8 would leave offset unmoved, or move it backwards, on the next step.
    if (command.size < sizeof(Command)) throw std::runtime_error("bad load command size");
    switch (command.cmd) {
    case kSymtab:
      symtab = file.read<SymtabCommand>(offset);
      break;
    case kLoadDylib:
    case kLoadWeakDylib:
    case kReexportDylib:
    case kLazyLoadDylib:
    case kLoadUpwardDylib: {
      auto dylib = file.read<DylibCommand>(offset);
      image.loadedLibraries.push_back(
          file.string(offset + dylib.nameOffset, offset + command.size));
      break;
    }
    case kDyldInfo:
    case kDyldInfoOnly: {
      auto info = file.read<DyldInfoCommand>(offset);
      // This command and the exports-trie command both locate the trie; whichever comes later in
      // the command list wins.
      trieOffset = info.exportOffset;
      trieBytes = info.exportBytes;
      break;
    }
    case kDyldExportsTrie: {
      auto data = file.read<LinkeditDataCommand>(offset);
      trieOffset = data.dataOffset;
      trieBytes = data.dataBytes;
      break;
    }
    case kBuildVersion: {
      auto version = file.read<BuildVersionCommand>(offset);
      image.platform = version.platform;
      image.minimumOs = version.minimumOs;
      break;
    }
    case kCodeSignature:
      image.codeSignature = true;
      break;
    case kVersionMinMacOSX:
    case kVersionMinIPhoneOS:
      // Whichever of these and LC_BUILD_VERSION comes last sets the platform and minimum.
      image.platform = command.cmd == kVersionMinMacOSX ? kPlatformMacOS : kPlatformIOS;
      image.minimumOs = file.read<VersionMinCommand>(offset).version;
      break;
    }
    offset += command.size;
  }

  if (trieBytes) walkTrie(file.at(trieOffset, trieBytes), trieBytes, 0, "", image.exports, 0);

  for (uint32_t i = 0; i < symtab.symbolCount; ++i) {
    auto symbol = file.read<Symbol>(symtab.symbolOffset + size_t{i} * sizeof(Symbol));
    // Only undefined external symbols that are not debugger entries are kept, which are the
    // imports.
    if ((symbol.type & kStab) || (symbol.type & kTypeMask) != kUndefined ||
        !(symbol.type & kExternal))
      continue;
    size_t strings = symtab.stringOffset;
    std::string name = file.string(strings + symbol.nameOffset, strings + symtab.stringBytes);
    // The library ordinal is the high byte of n_desc. A name seen twice keeps the last library.
    image.imports[name] = libraryOf(symbol.description >> 8, image.loadedLibraries);
  }
  return image;
}

} // namespace

std::vector<MachOImage> readMachOSlices(const std::string& path) {
  const FileBytes file = FileBytes::load(path, "Mach-O");
  // A file shorter than four bytes cannot hold the fat magic and is read as a thin file.
  if (file.size() < 4 || bigEndian(file, 0) != kFatMagic) return {readSlice(file)};
  // The fat header: a count, then per slice its CPU type and subtype, offset, size and alignment.
  std::vector<MachOImage> slices;
  const uint32_t count = bigEndian(file, 4);
  if (count == 0 || count > 16) throw std::runtime_error(path + ": bad number of slices");
  for (uint32_t i = 0; i < count; ++i) {
    // Entries are 20 bytes after the 8-byte header, with offset at +8 and size at +12, so the
    // second slice's entry starts at byte 28.
    const size_t entry = 8 + size_t{i} * 20;
    const uint32_t cpuType = bigEndian(file, entry), offset = bigEndian(file, entry + 8),
                   size = bigEndian(file, entry + 12);
    const uint8_t* slice = file.at(offset, size);
    slices.push_back(readSlice(FileBytes(std::vector<char>(slice, slice + size), "Mach-O")));
    // The slice's own header is checked against the CPU type in the fat entry only after the slice
    // is read.
    if (slices.back().cpuType != cpuType)
      throw std::runtime_error(path + ": a slice's CPU type differs from its fat header's");
  }
  return slices;
}

std::string versionText(uint32_t version) {
  // The major number is the top 16 bits, the minor the next 8, and the patch, the low 8, is
  // printed only when nonzero. So 0x000d0401 gives "13.4.1" and 0x000e0500 gives "14.5".
  std::string text = std::to_string(version >> 16) + "." + std::to_string((version >> 8) & 0xff);
  if (version & 0xff) text += "." + std::to_string(version & 0xff);
  return text;
}

} // namespace targets
